#pragma once
// An open file of a zip archive: the whole inflated entry held in memory, so reads and seeks
// cost only copies and the file does not depend on its archive once made.

#include "KResource.h"

class KResourceFileZip : public KResourceFile {
public:
    /** Takes ownership of the array (made with new[]). */
    KResourceFileZip(unsigned char *lpData, uint32_t nSize) : _lpData(lpData), _nSize(nSize) {}
    ~KResourceFileZip() override { delete[] _lpData; }
    KResourceFileZip(const KResourceFileZip &) = delete;
    KResourceFileZip &operator=(const KResourceFileZip &) = delete;

    /** Moves without bounds; positions outside the file read as zeros. */
    KResourceResult seek(KResourceWhence nWhence, int32_t nOffset) override;
    KResourceResult tell(int32_t &nPosition) override;
    /** Bytes outside the file are delivered as zeros and make the result K_RES_IOERROR. */
    KResourceResult read(void *lpBuffer, uint32_t nCount) override;

private:
    unsigned char *_lpData;
    uint32_t _nSize;
    int32_t _nPos = 0;
};
