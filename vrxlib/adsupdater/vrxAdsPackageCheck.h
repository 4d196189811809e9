#pragma once
// What a downloaded ad package must pass to be stored: its MD5 digest equals the one the answer
// gave, and once written (through the crash-safe writer) the file opens as the package manager
// will open it and can serve (vrxadPackage::servingFault: a zip of the library's shape whose
// rules give an ad to show and whose every picture named opens). Runs on the updater's worker
// thread, so that neither the digest, the disk nor the pictures' decoding holds up a frame. Any
// thread.

#include <string>
#include <string_view>

struct vrxPackageCheck {
    /** The package is stored at the path and opens. */
    bool bGood = false;
    /** Why the package was refused, for the log; empty when it passed. */
    std::string szWhy;
};

/** Checks the bytes against the expected digest (compared without regard to case; an empty one
 *  never matches); when they match, writes them to szPath and opens the file, its ads' pictures
 *  those of szLanguage (the player's, asked for by the caller on the main thread). A refused
 *  package leaves no file at szPath: one that was written is deleted. */
vrxPackageCheck vrxCheckAndStorePackage(std::string_view szBytes, std::string_view szExpectedMd5,
                                        const std::string &szPath, const std::string &szLanguage);
