#pragma once
// Reading the library's files whole, with their size checked before a byte is read, and keeping
// a file that its reader refuses out of the way. Every file the library writes goes through
// KSafeFile.

#include <cstddef>
#include <string>

namespace vrxFile {

enum class vrxRead {
    kMissing,  // no file at the path
    kTooLarge, // larger than the caller allows; nothing was read
    kFailed,   // not a regular file, or it could not be opened or read
    kRead,     // szBytes holds the whole file
};

/** Reads the whole file when it holds at most nMaxSize bytes; szWhy says why not. */
vrxRead readWhole(const std::string &szPath, size_t nMaxSize, std::string &szBytes, std::string &szWhy);

/** Renames a refused file to "<file>.bad" (replacing an older one), so that the next write
 *  cannot destroy what it held, and logs one line with lpszWhy. True when the file was moved. */
bool keepAside(const std::string &szPath, const char *lpszWhy);

} // namespace vrxFile
