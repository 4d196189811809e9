#pragma once
// A mounted game package ("data_ipad.gpk"): its directory, read once at mount time, and the one
// file handle that every file of the package reads through.

#include "GVRXDataReader.h"
#include "GVRXEntry.h"
#include "KList.h"
#include "KResource.h"

#include <cstdint>
#include <cstdio>

class GResourceArchiveVRX : public KResourceArchive {
public:
    GResourceArchiveVRX() = default;
    ~GResourceArchiveVRX() override;
    GResourceArchiveVRX(const GResourceArchiveVRX &) = delete;
    GResourceArchiveVRX &operator=(const GResourceArchiveVRX &) = delete;

    /** K_RES_OK when the file is a game package, K_RES_NOTFOUND when it cannot be opened,
     *  K_RES_NOMANAGER when it is no package or a broken one (a directory that points outside the
     *  file). Flags and password are not used. */
    KResourceResult openArchive(const char *lpszArchiveName, int32_t nFlags, const char *lpszPassword) override;
    bool enumerateFolder(const char *lpszFolderName, KResourceEnumCallback lpCallback, void *lpUser) override;
    bool statFile(const char *lpszFileName, KResourceStat *lpStat) override;
    KResourceFile *openFile(const char *lpszFileName) override;
    bool loadFile(const char *lpszFileName, unsigned char *&lpBuffer, uint32_t &nSize) override;

    /** The open package file, null while closed. */
    FILE *_lpFile = nullptr;
    int32_t _nVersion = 1;
    /** In directory order. */
    KList<GVRXEntry> _lEntries;

private:
    /** Closes the file and deletes every entry. */
    void close();
    /** Reads the directory of the open file; false (after a log line) when it is broken. */
    bool readDirectory(const char *lpszArchiveName, int64_t nFileLength, int64_t nFirstData);
    /** The first entry whose name matches without regard to case, or null. */
    GVRXEntry *findEntry(const char *lpszFileName) const;

    /** Reads file data through the shared handle for the package and its files. */
    GVRXDataReader _reader;
};
