#pragma once
// The device's folder tree seen as one more archive: the registry asks it last, with the full
// path. Files are read through the C library's buffered streams.

#include "KResource.h"

#include <cstdio>

class KResourceFileDirect : public KResourceFile {
public:
    /** Takes ownership of the stream. */
    explicit KResourceFileDirect(FILE *lpFile) : _lpFile(lpFile) {}
    ~KResourceFileDirect() override;
    KResourceFileDirect(const KResourceFileDirect &) = delete;
    KResourceFileDirect &operator=(const KResourceFileDirect &) = delete;

    KResourceResult seek(KResourceWhence nWhence, int32_t nOffset) override;
    KResourceResult tell(int32_t &nPosition) override;
    KResourceResult read(void *lpBuffer, uint32_t nCount) override;

private:
    FILE *_lpFile;
};

class KResourceArchiveDirect : public KResourceArchive {
public:
    /** The folder tree is never mounted: always K_RES_NOTOPEN. */
    KResourceResult openArchive(const char *lpszArchiveName, int32_t nFlags, const char *lpszPassword) override;
    /** Lists nothing. */
    bool enumerateFolder(const char *lpszFolderName, KResourceEnumCallback lpCallback, void *lpUser) override;
    bool statFile(const char *lpszFileName, KResourceStat *lpStat) override;
    /** Regular files only: a folder or a device opens as nothing. */
    KResourceFile *openFile(const char *lpszFileName) override;
    bool loadFile(const char *lpszFileName, unsigned char *&lpBuffer, uint32_t &nSize) override;
};
