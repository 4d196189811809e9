#pragma once
// Reading the fields of a 512-byte tar header block, without ever reading past a field.

#include <cstddef>
#include <cstdint>

namespace KTarHeader {

constexpr size_t kBlockSize = 512;

/** What a header block is. */
enum class Kind { kZero, kValid, kInvalid };

/** All zeros, or a header whose checksum adds up and whose magic is "ustar". */
Kind classify(const unsigned char *lpBlock);

/** Parses an octal field of nWidth bytes: leading blanks, a sign, octal digits, then a NUL or a
 *  blank before the field's end. false when the field holds no such number or no terminator,
 *  or when the value does not fit 32 bits. */
bool parseOctal(const unsigned char *lpField, size_t nWidth, int64_t &nValue);

/** The POSIX magic "ustar" and a zero byte, after which the prefix field counts. */
bool hasPosixMagic(const unsigned char *lpBlock);

/** The entry name of a header: the prefix (POSIX magic only), "/" and the name field (at most
 *  99 characters), cut to nOutSize - 1 characters. */
void entryName(const unsigned char *lpBlock, char *lpszOut, size_t nOutSize);

// Field offsets of a header block.
constexpr size_t kName = 0, kNameWidth = 100;
constexpr size_t kSize = 124, kSizeWidth = 12;
constexpr size_t kModTime = 136, kModTimeWidth = 12;
constexpr size_t kChecksum = 148, kChecksumWidth = 8;
constexpr size_t kType = 156;
constexpr size_t kMagic = 257;
constexpr size_t kPrefix = 345, kPrefixWidth = 155;

} // namespace KTarHeader
