#pragma once
// The zip format's traditional password encryption (the three-key stream cipher). Debian's
// minizip is built without it, so encrypted entries are decrypted here.

#include <cstddef>
#include <cstdint>

class KZipCrypto {
public:
    /** Every encrypted entry starts with this many header bytes before its data. */
    static constexpr size_t kHeaderSize = 12;

    explicit KZipCrypto(const char *lpszPassword);

    /** Decrypts in place. */
    void decrypt(unsigned char *lpData, size_t nSize);
    /** Encrypts in place (the writer's side, used to make test archives). */
    void encrypt(unsigned char *lpData, size_t nSize);

private:
    unsigned char streamByte() const;
    void updateKeys(unsigned char nPlain);

    uint32_t _nKeys[3];
};
