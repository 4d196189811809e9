#pragma once
// What the players file and the saved game share: the digest that seals a record, reading a
// file of one exact size (the size is checked before a byte is read), and keeping a refused
// file beside as "<file>.bad" so that nothing is lost when the defaults take over.

#include <cstddef>
#include <cstdint>
#include <string>

namespace GStoredFile {

enum class GRead {
    kMissing,   // no file
    kEmpty,     // a file of 0 bytes
    kWrongSize, // any other size than the one asked for; nothing was read
    kFailed,    // the file could not be opened or read
    kRead,      // the buffer holds the whole file
};

/** Reads the file into lpBuffer when it holds exactly nSize bytes. */
GRead readExact(const std::string &szPath, void *lpBuffer, size_t nSize);

/** The MD5 digest of nSize bytes. */
void digest(const void *lpData, size_t nSize, uint8_t lpDigest[16]);

/** Renames a refused file to "<file>.bad" (replacing an older one) and logs why, in one line. */
void keepRefused(const std::string &szPath, const char *lpszWhy);

/** The path of a file in the user state folder, never cut; empty when the game has no state
 *  folder. */
std::string statePath(const char *lpszFileName);

} // namespace GStoredFile
