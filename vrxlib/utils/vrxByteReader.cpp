// The big-endian readers, every one bounded by the end of its bytes.

#include "vrxByteReader.h"

// Bounds checking sits in one place: the typed readers ask take for their bytes and only assemble
// what it returns. The first request that does not fit sets a flag that makes later ones fail as
// well. A null pointer counts as zero bytes, so it is never read through.
vrxByteReader::vrxByteReader(const uint8_t *lpBytes, size_t nSize)
    : _lpBytes(lpBytes), _nSize(lpBytes ? nSize : 0) {}

vrxByteReader::vrxByteReader(std::string_view szBytes)
    : vrxByteReader(reinterpret_cast<const uint8_t *>(szBytes.data()), szBytes.size()) {}

const uint8_t *vrxByteReader::take(size_t nCount) {
    // Compared with what is left, not added to the offset, so a huge count cannot wrap past the
    // check.
    if (_bFailed || nCount > remaining()) {
        _bFailed = true;
        return nullptr;
    }
    const uint8_t *lpAt = _lpBytes + _nOffset;
    _nOffset += nCount;
    return lpAt;
}

std::optional<int32_t> vrxByteReader::readInt() {
    const uint8_t *b = take(4);
    if (!b)
        return std::nullopt;
    const uint32_t n = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
    return static_cast<int32_t>(n);
}

std::optional<int16_t> vrxByteReader::readShort() {
    const uint8_t *b = take(2);
    if (!b)
        return std::nullopt;
    // Bytes FF FE make 0xFFFE, which the signed cast turns into -2.
    return static_cast<int16_t>(static_cast<uint16_t>((b[0] << 8) | b[1]));
}

std::optional<uint8_t> vrxByteReader::readUnsignedByte() {
    const uint8_t *b = take(1);
    if (!b)
        return std::nullopt;
    return b[0];
}

std::optional<int8_t> vrxByteReader::readChar() {
    const uint8_t *b = take(1);
    if (!b)
        return std::nullopt;
    return static_cast<int8_t>(b[0]);
}

std::optional<std::string> vrxByteReader::readString() {
    const size_t nStart = _nOffset;
    const std::optional<int32_t> nLength = readInt();
    if (!nLength || *nLength < 1)
        return std::nullopt;
    const uint8_t *b = take(static_cast<size_t>(*nLength));
    // The length was already consumed by readInt; the failed flag stays set even though the cursor
    // goes back.
    if (!b) {
        // The whole string or nothing: the cursor stays before its length.
        _nOffset = nStart;
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char *>(b), static_cast<size_t>(*nLength));
}
