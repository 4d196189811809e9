#pragma once
// One open file inside a game package. All files of a package read through the package's one
// file handle, by way of the package's data reader, which positions and reads under one lock.

#include "GVRXDataReader.h"
#include "KResource.h"

#include <cstdint>

class GResourceFileVRX : public KResourceFile {
public:
    GResourceFileVRX(GVRXDataReader *lpReader, int32_t nOffset, int32_t nSize, uint8_t nMask);
    ~GResourceFileVRX() override;
    GResourceFileVRX(const GResourceFileVRX &) = delete;
    GResourceFileVRX &operator=(const GResourceFileVRX &) = delete;

    /** Any position inside the signed 32-bit range is accepted, also before the start or past the
     *  end (reads there deliver zeros or nothing); a position outside that range gives
     *  K_RES_IOERROR. */
    KResourceResult seek(KResourceWhence nWhence, int32_t nOffset) override;
    KResourceResult tell(int32_t &nPosition) override;
    /** Reads at the position: before the data's start the buffer gets zeros, past its end the read
     *  comes up short with K_RES_IOERROR. The position always moves on by the count. */
    KResourceResult read(void *lpBuffer, uint32_t nCount) override;

private:
    /** The package's shared handle, behind its lock; owned by the package, which must outlive
     *  its files. */
    GVRXDataReader *_lpReader;
    int32_t _nOffset;
    int32_t _nSize;
    /** Relative to the file's data. */
    int32_t _nPosition = 0;
    uint8_t _nMask;
};
