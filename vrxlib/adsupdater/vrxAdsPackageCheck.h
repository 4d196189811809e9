#pragma once
// What a downloaded ad package must pass before it is stored: its MD5 digest equals the one the
// answer gave, and it opens as a package (a zip whose "rules.json" reads as a JSON object). Pure
// work on the bytes, run on the updater's worker thread. Any thread.

#include <string>
#include <string_view>

/** The MD5 digest of the bytes as 32 lower-case hexadecimal digits. */
std::string vrxMd5Hex(std::string_view szBytes);

struct vrxPackageCheck {
    bool bGood = false;
    /** Why the package was refused, for the log; empty when it passed. */
    std::string szWhy;
};

/** Checks the bytes against the expected digest (compared without regard to case; an empty
 *  one never matches) and opens them as a package. */
vrxPackageCheck vrxCheckPackage(std::string_view szBytes, std::string_view szExpectedMd5);
