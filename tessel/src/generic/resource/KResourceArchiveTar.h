#pragma once
// Tar files (POSIX ustar, with GNU long names) as resource archives. The entries are listed once
// at mount time; open files read their bytes from the archive's file on demand, with positioned
// reads, so that several threads may read entries of one archive at the same time.

#include "KList.h"
#include "KResource.h"

#include <cstdio>

class KTarEntry : public KObjectListable {
public:
    /** At most 255 characters. */
    char _szName[256] = {};
    /** Where the entry's data starts in the archive file (0 for a folder). */
    int64_t _nOffset = 0;
    int32_t _nSize = 0;
    int32_t _nModTime = 0;
    bool _bFolder = false;
};

class KResourceFileTar : public KResourceFile {
public:
    /** The stream stays the archive's: deleting the file does not close it. */
    KResourceFileTar(FILE *lpFile, int64_t nOffset, int32_t nSize) : _lpFile(lpFile), _nOffset(nOffset), _nSize(nSize) {}

    KResourceResult seek(KResourceWhence nWhence, int32_t nOffset) override;
    KResourceResult tell(int32_t &nPosition) override;
    /** Bytes outside the entry read as zeros and make the result K_RES_IOERROR. */
    KResourceResult read(void *lpBuffer, uint32_t nCount) override;

private:
    FILE *_lpFile;
    int64_t _nOffset;
    int32_t _nSize;
    int32_t _nPos = 0;
};

class KResourceArchiveTar : public KResourceArchive {
public:
    KResourceArchiveTar() = default;
    ~KResourceArchiveTar() override;
    KResourceArchiveTar(const KResourceArchiveTar &) = delete;
    KResourceArchiveTar &operator=(const KResourceArchiveTar &) = delete;

    /** K_RES_OK for a tar file (an empty file included), K_RES_NOTFOUND when it cannot be opened,
     *  K_RES_NOMANAGER when its first header is no tar header. Flags and password are ignored. */
    KResourceResult openArchive(const char *lpszArchiveName, int32_t nFlags, const char *lpszPassword) override;
    bool enumerateFolder(const char *lpszFolderName, KResourceEnumCallback lpCallback, void *lpUser) override;
    bool statFile(const char *lpszFileName, KResourceStat *lpStat) override;
    KResourceFile *openFile(const char *lpszFileName) override;
    bool loadFile(const char *lpszFileName, unsigned char *&lpBuffer, uint32_t &nSize) override;
    /** Closes the file and forgets the entries. */
    void cleanup();

    /** Reads nCount bytes at nOffset of the stream; the number of bytes delivered. */
    static uint32_t readAt(FILE *lpFile, int64_t nOffset, void *lpBuffer, uint32_t nCount);

private:
    /** Lists the entries; false when the first header shows that the file is no tar. */
    bool listEntries(const char *lpszArchiveName, int64_t nLength);
    KTarEntry *findEntry(const char *lpszFileName, bool bFolders) const;

    FILE *_lpFile = nullptr;
    KList<KTarEntry> _lEntries;
};

class KResourceArchiveManagerTar : public KResourceArchiveManager {
public:
    KResourceArchive *createArchive() override { return new KResourceArchiveTar(); }
};
