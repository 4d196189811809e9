#pragma once
// The walk over a zip archive's central directory that builds the reader's name table, over
// bytes held in memory (the reader's mapping, or a test's exact-size buffer). It reads only
// inside those bytes: the end record, the directory it names, every header in the directory and
// every local header and entry's bytes are checked against their bounds before a byte of them is
// read, so a damaged or crafted archive is refused rather than read past its end.
//
// The library's archives are written for it: entries stored (not compressed), no comment, flat,
// each name once. An entry of no bytes (a folder, an empty file) is left out of the table. What
// does not fit that shape is irregular, said in the list the walk fills and in the log: an entry
// stored compressed is left out (its bytes are not its content), as is an entry whose name is no
// file name (empty, from the root, or with a "." or ".." step); of a name given to two entries
// the later one is read. In entry names every "/" becomes the two characters "\/", so an entry
// inside a folder is found only under its escaped name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

/** Where an entry's bytes lie in the archive. */
struct vrxZipEntry {
    size_t nOffset = 0;
    size_t nSize = 0;
};

using vrxZipTable = std::unordered_map<std::string, vrxZipEntry>;

namespace vrxZipDirectory {

enum class vrxZipRead {
    kNoDirectory, // no end record in the last 22 bytes (an archive with a comment, or no zip)
    kRefused,     // the directory or an entry lies outside the bytes, or a header is not one
    kRead,        // the table holds the archive's entries
};

/** Where an archive's central directory lies and how many entries its end record lists. */
struct vrxCentralDirectory {
    uint64_t nStart = 0;
    uint64_t nSize = 0;
    uint32_t nEntryCount = 0;
};

/** The end record in the last 22 of the nSize bytes at lpBytes, and the directory it names:
 *  kRead when the directory lies before the end record and can hold its entries' headers;
 *  kNoDirectory without an end record; kRefused otherwise (szWhy says why). */
vrxZipRead findCentralDirectory(const uint8_t *lpBytes, size_t nSize, vrxCentralDirectory &directory,
                                std::string &szWhy);

/** Walks the directory that findCentralDirectory found into table (emptied first; left empty
 *  unless kRead), and the irregular entries into irregular (emptied first), each as a sentence
 *  ("entry '..' is no file name; left out"). lpszLabel names the archive in log lines; szWhy
 *  says why it was refused. */
vrxZipRead loadFileAddresses(const uint8_t *lpBytes, size_t nSize, const vrxCentralDirectory &directory,
                             const char *lpszLabel, vrxZipTable &table, std::vector<std::string> &irregular,
                             std::string &szWhy);

/** True when an entry's name (as the archive writes it) names a file: not empty, not from the
 *  root, and no step of it "." or "..". */
bool isFileName(const char *lpName, size_t nLength);

/** The name as the table holds it: every "/" written as "\/". */
std::string escapeName(const char *lpName, size_t nLength);

} // namespace vrxZipDirectory
