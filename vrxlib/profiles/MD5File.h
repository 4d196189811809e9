#pragma once
// A file kept in two copies beside the MD5 digest (RFC 1321) of each, so that a torn or damaged
// copy is found and the other one used. For a logical path P, three files lie side by side:
//     P.a     the data
//     P.b     the same data, a second copy
//     P.md5   32 raw bytes: the digest of P.a's data, then the digest of P.b's data
// Each is replaced whole through the crash-safe writer, in an order that keeps the data a reader
// gives in place until the new data is readable: first the copy a reader would not give now
// (P.b when P.a matches its digest, else P.a), then P.md5 naming the new copy and the other one
// still in place, then the other copy, then P.md5 naming both. A process killed anywhere in a
// write leaves the old data or the new readable, never neither and never an older one.
//
// A copy that does not match its digest, or is larger than kMaxDataSize, and a digest file that
// does not hold exactly two digests, are refused with a log line and kept aside ("<file>.bad"),
// so that nothing the reader refused is lost; the other copy is still read. A writer that finds
// such files before it writes keeps them aside too, rather than writing over them.
//
// Takes no lock: two writers must not write one path at once.

#include <cstddef>
#include <string>

class MD5File {
public:
    static constexpr size_t kDigestSize = 16;
    /** The largest data kept: what the writer writes the reader takes. */
    static constexpr size_t kMaxDataSize = 1u << 20;

    /** Writes the data as P.a, P.b and their digests. False, with a log line, when the data is
     *  larger than kMaxDataSize or a file could not be written; what was in place before then
     *  still reads as it did, or the new data does. */
    static bool writeToFile(const std::string &szPath, const std::string &szData);

    /** The data of the first copy that matches its digest: P.a, else P.b. False (szData empty)
     *  when neither does, or when there is no usable digest file. */
    static bool readFromFile(const std::string &szPath, std::string &szData);

    /** Removes P.a, P.b and P.md5, ignoring failures. */
    static void deleteFile(const std::string &szPath);
};
