// The traditional zip cipher: three keys updated with every plain byte through CRC-32 steps.

#include "KZipCrypto.h"

#include <zlib.h>

namespace {

/** One CRC-32 step of a single byte, as the cipher's key schedule uses it. */
uint32_t crcStep(uint32_t nCrc, unsigned char nByte) {
    static const z_crc_t *g_lpTable = get_crc_table();
    return g_lpTable[(nCrc ^ nByte) & 0xff] ^ (nCrc >> 8);
}

} // namespace

KZipCrypto::KZipCrypto(const char *lpszPassword) : _nKeys{0x12345678u, 0x23456789u, 0x34567890u} {
    for (const char *lpCur = lpszPassword; lpCur && *lpCur; lpCur++)
        updateKeys(static_cast<unsigned char>(*lpCur));
}

unsigned char KZipCrypto::streamByte() const {
    uint32_t nTemp = (_nKeys[2] | 2) & 0xffff;
    return static_cast<unsigned char>((nTemp * (nTemp ^ 1)) >> 8);
}

void KZipCrypto::updateKeys(unsigned char nPlain) {
    _nKeys[0] = crcStep(_nKeys[0], nPlain);
    _nKeys[1] = (_nKeys[1] + (_nKeys[0] & 0xff)) * 134775813u + 1;
    _nKeys[2] = crcStep(_nKeys[2], static_cast<unsigned char>(_nKeys[1] >> 24));
}

void KZipCrypto::decrypt(unsigned char *lpData, size_t nSize) {
    for (size_t i = 0; i < nSize; i++) {
        lpData[i] ^= streamByte();
        updateKeys(lpData[i]);
    }
}

void KZipCrypto::encrypt(unsigned char *lpData, size_t nSize) {
    for (size_t i = 0; i < nSize; i++) {
        unsigned char nPlain = lpData[i];
        lpData[i] ^= streamByte();
        updateKeys(nPlain);
    }
}
