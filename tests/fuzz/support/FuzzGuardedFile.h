#pragma once
// A guarded file's three files (MD5File: P.md5, P.a, P.b) as one fuzz input, shared by its fuzz
// target and the seed maker: a flags byte (bit 0: P.md5 is there, bit 1: P.a, bit 2: P.b), the
// digest file's length in one byte and its bytes, P.a's length in 32 bits little-endian and its
// bytes (both cut at the input's end), and the rest as P.b.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace orvfuzz {

struct GuardedFiles {
    bool bDigests = false, bFirst = false, bSecond = false;
    std::string szDigests, szFirst, szSecond;
};

inline GuardedFiles splitGuardedFiles(const uint8_t *lpData, size_t nSize) {
    GuardedFiles files;
    size_t nAt = 0;
    auto take = [&](size_t nLength) {
        nLength = std::min(nLength, nSize - nAt);
        std::string szBytes(reinterpret_cast<const char *>(lpData) + nAt, nLength);
        nAt += nLength;
        return szBytes;
    };
    const std::string szFlags = take(1);
    const uint8_t nFlags = szFlags.empty() ? 0 : static_cast<uint8_t>(szFlags[0]);
    files.bDigests = nFlags & 1;
    files.bFirst = nFlags & 2;
    files.bSecond = nFlags & 4;
    const std::string szDigestLength = take(1);
    files.szDigests = take(szDigestLength.empty() ? 0 : static_cast<uint8_t>(szDigestLength[0]));
    const std::string szFirstLength = take(4);
    size_t nFirstLength = 0;
    for (size_t i = szFirstLength.size(); i-- > 0;)
        nFirstLength = nFirstLength << 8 | static_cast<uint8_t>(szFirstLength[i]);
    files.szFirst = take(nFirstLength);
    files.szSecond = take(nSize - nAt);
    return files;
}

/** The input that splitGuardedFiles reads back as the files (a digest file of at most 255 bytes). */
inline std::string joinGuardedFiles(const GuardedFiles &files) {
    std::string szInput;
    szInput += static_cast<char>((files.bDigests ? 1 : 0) | (files.bFirst ? 2 : 0) | (files.bSecond ? 4 : 0));
    szInput += static_cast<char>(std::min<size_t>(files.szDigests.size(), 255));
    szInput += files.szDigests.substr(0, 255);
    for (int i = 0; i < 4; i++)
        szInput += static_cast<char>(files.szFirst.size() >> (8 * i) & 0xFF);
    return szInput + files.szFirst + files.szSecond;
}

} // namespace orvfuzz
