#pragma once
// Big-endian readers over a run of bytes: 32- and 16-bit integers, single bytes and strings
// that carry their length before them, as the publisher's binary files hold them. The reader
// knows where its bytes end: a read that would pass the end gives nothing, leaves the cursor
// where it was and marks the reader failed, and every later read gives nothing too, so a caller
// reads a whole record and checks failed() once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class vrxByteReader {
public:
    vrxByteReader(const uint8_t *lpBytes, size_t nSize);
    explicit vrxByteReader(std::string_view szBytes);

    /** 4 bytes, big-endian, signed. */
    std::optional<int32_t> readInt();
    /** 2 bytes, big-endian, sign-extended. */
    std::optional<int16_t> readShort();
    /** 1 byte, 0 to 255. */
    std::optional<uint8_t> readUnsignedByte();
    /** 1 byte, -128 to 127. */
    std::optional<int8_t> readChar();
    /** A readInt length, then that many bytes as they are. A length below 1 gives nothing and
     *  consumes only the length (the reader does not fail); a length past the end fails. */
    std::optional<std::string> readString();

    /** Bytes read so far. */
    size_t offset() const { return _nOffset; }
    /** Bytes left after the cursor. */
    size_t remaining() const { return _nSize - _nOffset; }
    /** A read passed the end: nothing more is read. */
    bool failed() const { return _bFailed; }

private:
    /** The next nCount bytes, the cursor moved past them; null (and failed) when fewer are left. */
    const uint8_t *take(size_t nCount);

    const uint8_t *_lpBytes;
    size_t _nSize;
    size_t _nOffset = 0;
    bool _bFailed = false;
};
