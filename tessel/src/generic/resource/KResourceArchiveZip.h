#pragma once
// Zip files as resource archives, read by minizip through KResource, so that a zip may itself lie
// inside an archive mounted before it. The entries are listed once at mount time; an opened
// entry is inflated whole into memory.

#include "KList.h"
#include "KResource.h"
#include "KResourceNames.h"
#include "KSysLock.h"

#include <unzip.h>

class KResourceArchiveZipEntry : public KObjectListable {
public:
    /** The name as stored in the zip, at most 259 characters. */
    char _szName[KResourceNames::kPathSize] = {};
    int32_t _nNameLength = 0;
    /** The name ends with "/". */
    bool _bFolder = false;
    unz_file_info _fileInfo = {};
    /** Where the entry sits in the central directory, to go back to it without a search. */
    unz_file_pos _filePos = {};
};

class KResourceArchiveZip : public KResourceArchive {
public:
    KResourceArchiveZip() = default;
    ~KResourceArchiveZip() override;
    KResourceArchiveZip(const KResourceArchiveZip &) = delete;
    KResourceArchiveZip &operator=(const KResourceArchiveZip &) = delete;

    /** K_RES_OK when minizip opened the zip, else K_RES_NOMANAGER. The flags are ignored. */
    KResourceResult openArchive(const char *lpszArchiveName, int32_t nFlags, const char *lpszPassword) override;
    bool enumerateFolder(const char *lpszFolderName, KResourceEnumCallback lpCallback, void *lpUser) override;
    bool statFile(const char *lpszFileName, KResourceStat *lpStat) override;
    KResourceFile *openFile(const char *lpszFileName) override;
    bool loadFile(const char *lpszFileName, unsigned char *&lpBuffer, uint32_t &nSize) override;
    /** Closes the zip and forgets the entries. */
    void cleanup();

    /** An entry claiming more than this is refused before anything is allocated. */
    static constexpr uint32_t kMaxEntrySize = 1u << 30;

    // minizip's file callbacks; the stream is a KResource handle.
    static voidpf ZCALLBACK zipOpenFile(voidpf lpOpaque, const char *lpszFileName, int nMode);
    static uLong ZCALLBACK zipReadFile(voidpf lpOpaque, voidpf lpStream, void *lpBuffer, uLong nSize);
    static uLong ZCALLBACK zipWriteFile(voidpf lpOpaque, voidpf lpStream, const void *lpBuffer, uLong nSize);
    static long ZCALLBACK zipTellFile(voidpf lpOpaque, voidpf lpStream);
    static long ZCALLBACK zipSeekFile(voidpf lpOpaque, voidpf lpStream, uLong nOffset, int nOrigin);
    static int ZCALLBACK zipCloseFile(voidpf lpOpaque, voidpf lpStream);
    static int ZCALLBACK zipErrorFile(voidpf lpOpaque, voidpf lpStream);

private:
    void listEntries();
    KResourceArchiveZipEntry *findEntry(const char *lpszFileName, bool bFolders) const;
    bool entrySizeIsPlausible(const KResourceArchiveZipEntry *lpEntry) const;
    /** Positions, opens and reads one entry whole; the caller holds the lock. */
    bool readEntry(const char *lpszFileName, unsigned char *&lpData, uint32_t &nSize);
    /** Reads an entry's packed bytes straight from the archive file, once minizip has opened it. */
    bool readPacked(const KResourceArchiveZipEntry *lpEntry, unsigned char *lpPacked, uint32_t nPacked);
    /** A stored, unencrypted entry: its bytes are its data, read without minizip's copy and
     *  without a CRC pass. */
    bool readStoredEntry(const KResourceArchiveZipEntry *lpEntry, unsigned char *lpData);
    /** An encrypted entry: decrypted with the archive's password, then inflated or copied. */
    bool readEncryptedEntry(const KResourceArchiveZipEntry *lpEntry, unsigned char *lpData);

    unzFile _zipHandle = nullptr;
    char _szPassword[256] = {};
    KList<KResourceArchiveZipEntry> _lEntries;
    /** One entry is open in minizip at a time. */
    KSysLock _lock;
    /** The archive file as minizip reads it (made by zipOpenFile), and its length. */
    KResource *_lpStream = nullptr;
    uint32_t _nArchiveSize = 0;
    char _szArchiveName[KResourceNames::kPathSize] = {};
};

class KResourceArchiveManagerZip : public KResourceArchiveManager {
public:
    KResourceArchive *createArchive() override { return new KResourceArchiveZip(); }
};
