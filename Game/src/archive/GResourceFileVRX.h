#pragma once
// One open file inside a game package. All files of a package read through the package's one
// file handle, so every read positions and reads under the package's lock.

#include "KResource.h"
#include "KSysLock.h"

#include <cstdint>
#include <cstdio>

class GResourceFileVRX : public KResourceFile {
public:
    GResourceFileVRX(FILE *lpFile, KSysLock *lpLock, int32_t nOffset, int32_t nSize, uint8_t nMask);
    ~GResourceFileVRX() override;
    GResourceFileVRX(const GResourceFileVRX &) = delete;
    GResourceFileVRX &operator=(const GResourceFileVRX &) = delete;

    /** Any position inside the signed 32-bit range is accepted, also before the start or past the
     *  end (reads there deliver zeros or nothing); a position outside that range gives 1002. */
    KResourceResult seek(KResourceWhence nWhence, int32_t nOffset) override;
    KResourceResult tell(int32_t &nPosition) override;
    /** Reads at the position: before the data's start the buffer gets zeros, past its end the read
     *  comes up short with 1002. The position always moves on by the count. */
    KResourceResult read(void *lpBuffer, uint32_t nCount) override;

private:
    /** The package's handle and lock, shared with the package and every file of it; not owned. */
    FILE *_lpFile;
    KSysLock *_lpLock;
    int32_t _nOffset;
    int32_t _nSize;
    /** Relative to the file's data. */
    int32_t _nPosition = 0;
    uint8_t _nMask;
};
