#pragma once
// MD5 message digest (RFC 1321). The game seals its players file and saved games with the
// digest of their plain contents; the publisher library checks downloaded packages with it.

#include "KObjectBase.h"

#include <cstddef>
#include <cstdint>
#include <string>

class KMd5 : public KObjectBase {
public:
    KMd5();

    /** Starts a new message: initial chaining words, no bytes counted. */
    void init();
    /** Adds nCount bytes to the message; any count, any number of calls. */
    void update(const unsigned char *lpData, uint32_t nCount);
    /** Pads the message, writes its 16-byte digest and starts a new message. */
    void final(unsigned char lpDigest[16]);

    /** The digest of nSize bytes as 32 hexadecimal digits, lower case unless asked otherwise
     *  (the publisher library sends and compares digests as text). */
    static std::string hexDigest(const void *lpData, size_t nSize, bool bUpperCase = false);

private:
    void transform(const unsigned char *lpBlock);

    /** The four chaining words A, B, C, D. */
    uint32_t _nState[4];
    /** Message length in bits, low word first. */
    uint32_t _nBitCount[2];
    /** Bytes of the current block not processed yet. */
    unsigned char _buffer[64];
};
