#pragma once
// What the fuzz targets share: a quiet process (the log to nowhere, alert boxes answered at once,
// the game's error box turned into an exception), a scratch folder for readers that take a file
// name, the walk that reads every entry of a mounted archive, and patches laid over a record.

#include <cstddef>
#include <cstdint>
#include <string>

class KResourceArchive;

namespace orvfuzz {

/** Thrown in place of ending the process when the game's error box closes. */
struct Aborted {
    int32_t nStatus;
};

/** Once per process: log lines to /dev/null, alerts answered with their first button, the game's
 *  exit turned into Aborted, and the bundle folder and the user state folder (XDG_DATA_HOME) set
 *  in the scratch folder. */
void beQuiet();

/** A folder of the process's own (under TMPDIR), removed at exit. */
const std::string &scratchFolder();

/** Writes the bytes to a file of the scratch folder (folders made as needed); its full path. */
std::string writeScratch(const std::string &szName, const uint8_t *lpData, size_t nSize);

/** Runs fn; false when it ended in the game's error box. */
template <class Fn> bool survivesAbort(Fn fn) {
    try {
        fn();
    } catch (const Aborted &) {
        return false;
    }
    return true;
}

/** Reads every entry the archive lists, folder by folder from its top: stat, a whole load, and an
 *  open file read piece by piece with seeks. */
void walkArchive(KResourceArchive &archive);

/** Lays patches over a record: each is a 32-bit little-endian offset (taken modulo the record's
 *  size), a length byte and that many bytes, cut at the record's end. Bytes past the last whole
 *  patch are ignored. */
void applyPatches(uint8_t *lpRecord, size_t nRecordSize, const uint8_t *lpData, size_t nSize);

/** Touches every byte, so that a short array shows up under the sanitizers. */
void touch(const void *lpData, size_t nSize);

} // namespace orvfuzz
