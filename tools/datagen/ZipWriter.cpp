// A local header and the data for each entry, then the central directory and its end record.
// The time fields hold a fixed date, so that the same entries always give the same bytes.

#include "ZipWriter.h"

#include <zlib.h>

#include <cstdio>
#include <limits>

namespace datagen {

namespace {

constexpr uint16_t kDosTime = 0;
constexpr uint16_t kDosDate = (2026 - 1980) << 9 | 1 << 5 | 1; // 2026-01-01

void put16(std::vector<uint8_t> &out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t> &out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

/** The fields that the local and the central header share, from the version needed on. */
void putCommon(std::vector<uint8_t> &out, const OutputFile &entry, uint32_t crc) {
    put16(out, 10);     // version needed: stored
    put16(out, 1 << 11); // names are UTF-8
    put16(out, 0);      // stored
    put16(out, kDosTime);
    put16(out, kDosDate);
    put32(out, crc);
    put32(out, uint32_t(entry.bytes.size()));
    put32(out, uint32_t(entry.bytes.size()));
    put16(out, uint32_t(entry.path.size()));
    put16(out, 0); // no extra field
}

} // namespace

std::vector<uint8_t> storedZip(const std::vector<OutputFile> &entries) {
    std::vector<uint8_t> out, directory;
    for (const OutputFile &entry : entries) {
        if (entry.path.size() > 0xffff || entry.bytes.size() >= std::numeric_limits<uint32_t>::max() ||
            out.size() + entry.bytes.size() >= std::numeric_limits<uint32_t>::max() || entries.size() >= 0xffff) {
            std::fprintf(stderr, "datagen: %s does not fit a zip archive\n", entry.path.c_str());
            return {};
        }
        const uint32_t crc = uint32_t(crc32(0, entry.bytes.data(), uInt(entry.bytes.size())));
        const uint32_t offset = uint32_t(out.size());

        put32(out, 0x04034b50);
        putCommon(out, entry, crc);
        out.insert(out.end(), entry.path.begin(), entry.path.end());
        out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());

        put32(directory, 0x02014b50);
        put16(directory, 20); // made by: version 2.0
        putCommon(directory, entry, crc);
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory.insert(directory.end(), entry.path.begin(), entry.path.end());
    }
    const uint32_t directoryOffset = uint32_t(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    put32(out, 0x06054b50);
    put16(out, 0); // this disk
    put16(out, 0); // the directory's disk
    put16(out, uint32_t(entries.size()));
    put16(out, uint32_t(entries.size()));
    put32(out, uint32_t(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0); // no comment
    return out;
}

} // namespace datagen
