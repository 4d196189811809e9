#pragma once
// Zip archives made byte by byte for the publisher library's tests, benchmarks and fuzz seeds:
// stored or "compressed" entries, folders, extra fields and an archive comment, with the offsets
// of every record so that a test can damage exactly one field.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vrxtest {

/** Where the records of a built archive lie. */
struct ZipLayout {
    std::vector<size_t> localHeaders;   // one per entry, in order
    std::vector<size_t> centralHeaders; // one per entry, in order
    size_t nDirectory = 0;              // the first central header
    size_t nEnd = 0;                    // the end record
};

class ZipBuilder {
public:
    /** An entry with these bytes; nMethod is written as is (the bytes are not compressed). */
    ZipBuilder &add(const std::string &szName, const std::string &szBytes, uint16_t nMethod = 0,
                    const std::string &szExtra = std::string());
    /** A folder entry: the name with a "/" at its end, no bytes. */
    ZipBuilder &addFolder(const std::string &szName);
    /** The archive's comment, after the end record. */
    ZipBuilder &setComment(const std::string &szComment);

    /** The archive's bytes; lpLayout, when given, receives where its records lie. */
    std::string build(ZipLayout *lpLayout = nullptr) const;

private:
    struct Entry {
        std::string szName, szBytes, szExtra;
        uint16_t nMethod;
    };
    std::vector<Entry> _entries;
    std::string _szComment;
};

/** Little-endian numbers written over the archive's bytes at an offset. */
void put16(std::string &szBytes, size_t nOffset, uint16_t nValue);
void put32(std::string &szBytes, size_t nOffset, uint32_t nValue);

} // namespace vrxtest
