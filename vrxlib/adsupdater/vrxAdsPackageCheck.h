#pragma once
// What a downloaded ad package must pass to be stored: its MD5 digest equals the one the answer
// gave, and once written (through the crash-safe writer) the file opens as a package, a zip whose
// "rules.json" holds the rules "rules"/"0" as an object, as the package manager will open it. Runs on the
// updater's worker thread, so that neither the digest nor the disk holds up a frame. Any thread.

#include <string>
#include <string_view>

/** The MD5 digest of the bytes as 32 lower-case hexadecimal digits. */
std::string vrxMd5Hex(std::string_view szBytes);

struct vrxPackageCheck {
    /** The package is stored at the path and opens. */
    bool bGood = false;
    /** Why the package was refused, for the log; empty when it passed. */
    std::string szWhy;
};

/** Checks the bytes against the expected digest (compared without regard to case; an empty one
 *  never matches); when they match, writes them to szPath and opens the file. A refused package
 *  leaves no file at szPath: one that was written is deleted. */
vrxPackageCheck vrxCheckAndStorePackage(std::string_view szBytes, std::string_view szExpectedMd5,
                                        const std::string &szPath);
