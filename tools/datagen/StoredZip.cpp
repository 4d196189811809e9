// Stored zip archives: local headers, the central directory and the end record, little-endian.

#include "StoredZip.h"

#include <zlib.h>

#include <string>

namespace datagen {

namespace {

/** 1 January 2010, 00:00, in the archive's DOS form. */
constexpr uint16_t kDosTime = 0;
constexpr uint16_t kDosDate = ((2010 - 1980) << 9) | (1 << 5) | 1;

void put16(std::vector<uint8_t> &out, uint32_t v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

void put32(std::vector<uint8_t> &out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

/** What the local and the central header share after their signature and versions. */
void putEntryFields(std::vector<uint8_t> &out, uint32_t nCrc, uint32_t nSize, const std::string &name) {
    put16(out, 0); // flags
    put16(out, 0); // stored
    put16(out, kDosTime);
    put16(out, kDosDate);
    put32(out, nCrc);
    put32(out, nSize); // compressed
    put32(out, nSize); // uncompressed
    put16(out, uint32_t(name.size()));
    put16(out, 0); // extra field
}

} // namespace

std::vector<uint8_t> makeStoredZip(const std::vector<OutputFile> &files) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> directory;
    for (const OutputFile &file : files) {
        const auto nSize = uint32_t(file.bytes.size());
        const auto nCrc = uint32_t(crc32(0L, file.bytes.data(), uInt(file.bytes.size())));
        const auto nOffset = uint32_t(out.size());

        put32(out, 0x04034b50);
        put16(out, 10); // version needed
        putEntryFields(out, nCrc, nSize, file.path);
        out.insert(out.end(), file.path.begin(), file.path.end());
        out.insert(out.end(), file.bytes.begin(), file.bytes.end());

        put32(directory, 0x02014b50);
        put16(directory, 20); // version made by
        put16(directory, 10); // version needed
        putEntryFields(directory, nCrc, nSize, file.path);
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, nOffset);
        directory.insert(directory.end(), file.path.begin(), file.path.end());
    }
    const auto nDirectoryOffset = uint32_t(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    put32(out, 0x06054b50);
    put16(out, 0); // this disk
    put16(out, 0); // the directory's disk
    put16(out, uint32_t(files.size()));
    put16(out, uint32_t(files.size()));
    put32(out, uint32_t(directory.size()));
    put32(out, nDirectoryOffset);
    put16(out, 0); // comment
    return out;
}

} // namespace datagen
