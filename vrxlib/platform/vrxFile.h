#pragma once
// Reading the library's files whole, with their size checked before a byte is read. Every file
// the library writes goes through KSafeFile, and a file its reader refuses is kept aside with
// KSafeFile::keepAside ("<file>.bad").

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

/** readWhole, and a file that is there but too large or unreadable is kept aside ("<file>.bad",
 *  with a log line saying why). */
vrxRead readOrKeepAside(const std::string &szPath, size_t nMaxSize, std::string &szBytes);

} // namespace vrxFile
