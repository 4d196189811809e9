#pragma once
// What the game's stored files share: the digest that seals a record, reading a file of a fixed
// size (the size is checked before a byte is read), and writing through the crash-safe writer
// with a failed write remembered, so that the player is told once a session that the game could
// not be saved (the state folder full or read-only; the old files stay whole). A refused file
// is kept beside as "<file>.bad" (KSafeFile::keepAside) so that nothing is lost when the
// defaults take over.

#include <cstddef>
#include <cstdint>
#include <string>

namespace GStoredFile {

enum class GRead {
    kMissing,   // no file
    kEmpty,     // a file of 0 bytes
    kWrongSize, // a size the reader does not take; nothing was read
    kFailed,    // the file could not be opened or read
    kRead,      // the buffer holds the file's first nSize bytes
};

/** Reads the file into lpBuffer when it holds exactly nSize bytes. */
GRead readExact(const std::string &szPath, void *lpBuffer, size_t nSize);

/** Reads the first nSize bytes of a file that holds at least that many; nExtra receives how
 *  many bytes follow them (0 unless the result is kRead). */
GRead readStart(const std::string &szPath, void *lpBuffer, size_t nSize, uint64_t &nExtra);

/** Writes a stored file through KSafeFile; false when it could not be written (the old file is
 *  kept and the writer logged why), which is remembered for failedSaveToTell. Any thread. */
bool write(const std::string &szPath, const void *lpData, size_t nSize);

/** True once a session, after the first write that failed: the player is to be told now. */
bool failedSaveToTell();

/** Forgets the failed writes and whether the player was told (a new session; tests). */
void resetFailedSaves();

/** The MD5 digest of nSize bytes. */
void digest(const void *lpData, size_t nSize, uint8_t lpDigest[16]);

/** The path of a file in the user state folder, never cut; empty when the game has no state
 *  folder. */
std::string statePath(const char *lpszFileName);

} // namespace GStoredFile
