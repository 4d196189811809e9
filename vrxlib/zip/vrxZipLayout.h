#pragma once
// The zip records the library's reader walks, as written by any zip tool: the end record that
// closes the archive, one central directory header per entry, and the local header in front of
// each entry's bytes. All numbers are little-endian and unaligned, so they are read byte-wise,
// and always through a bounded reader that has checked the record lies inside the bytes.

#include <cstddef>
#include <cstdint>

namespace vrxZipLayout {

// End record: the last 22 bytes of an archive without a comment.
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr size_t kEndSize = 22;
constexpr size_t kEndEntryCount = 10;      // 2 bytes: entries in the whole archive
constexpr size_t kEndDirectorySize = 12;   // 4 bytes
constexpr size_t kEndDirectoryOffset = 16; // 4 bytes, from the file's start

// Central directory header: 46 bytes, then the name, the extra field and the comment.
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr size_t kCentralSize = 46;
constexpr size_t kCentralNameLength = 28;    // 2 bytes
constexpr size_t kCentralExtraLength = 30;   // 2 bytes
constexpr size_t kCentralCommentLength = 32; // 2 bytes
constexpr size_t kCentralLocalOffset = 42;   // 4 bytes

// Local header: 30 bytes, then the name and the extra field, then the entry's bytes.
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kLocalSize = 30;
constexpr size_t kLocalMethod = 8;           // 2 bytes: 0 is stored
constexpr size_t kLocalCompressedSize = 18;  // 4 bytes
constexpr size_t kLocalNameLength = 26;      // 2 bytes
constexpr size_t kLocalExtraLength = 28;     // 2 bytes

constexpr uint16_t kMethodStored = 0;

/** Little-endian numbers at an offset of a record the caller has bounds-checked. */
inline uint16_t read16(const uint8_t *lpRecord, size_t nOffset) {
    return static_cast<uint16_t>(lpRecord[nOffset] | lpRecord[nOffset + 1] << 8);
}
inline uint32_t read32(const uint8_t *lpRecord, size_t nOffset) {
    return static_cast<uint32_t>(lpRecord[nOffset]) | static_cast<uint32_t>(lpRecord[nOffset + 1]) << 8 |
           static_cast<uint32_t>(lpRecord[nOffset + 2]) << 16 | static_cast<uint32_t>(lpRecord[nOffset + 3]) << 24;
}

} // namespace vrxZipLayout
