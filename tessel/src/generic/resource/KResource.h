#pragma once
// Read-only access to every data file of the bundle or of a mounted archive. A KResource is one
// open file; the static side is the registry of archive kinds and mounted archives. Names are
// looked up in every mounted archive in mount order, then in the folder tree.

#include "KList.h"
#include "KObjectBase.h"

#include <atomic>
#include <cstdint>

typedef int32_t KResourceMode;
static constexpr KResourceMode K_RES_READ = 1000;

typedef int32_t KResourceWhence; // 0 from the start, 1 from the current position, 2 from the end
static constexpr KResourceWhence K_RES_BEGIN = 0;
static constexpr KResourceWhence K_RES_CURRENT = 1;
static constexpr KResourceWhence K_RES_END = 2;

typedef int32_t KResourceResult;
static constexpr KResourceResult K_RES_OK = 0;
static constexpr KResourceResult K_RES_NOTOPEN = 1000;
static constexpr KResourceResult K_RES_UNSUPPORTED = 1001;
static constexpr KResourceResult K_RES_IOERROR = 1002;
static constexpr KResourceResult K_RES_NOTFOUND = 1003;
static constexpr KResourceResult K_RES_NOMANAGER = 1004;

struct KResourceStat {
    bool bIsFolder;
    bool bInArchive;
    uint32_t nModTime;
    uint32_t nSize;
};

/** One open file of an archive kind. */
class KResourceFile : public KObjectListable {
public:
    virtual KResourceResult seek(KResourceWhence nWhence, int32_t nOffset) = 0;
    virtual KResourceResult tell(int32_t &nPosition) = 0;
    virtual KResourceResult read(void *lpBuffer, uint32_t nCount) = 0;
};

typedef bool (*KResourceEnumCallback)(const char *lpszName, bool bIsFolder, void *lpUser);

/** One mounted archive. */
class KResourceArchive : public KObjectListable {
public:
    virtual KResourceResult openArchive(const char *lpszArchiveName, int32_t nFlags, const char *lpszPassword) = 0;
    virtual bool enumerateFolder(const char *lpszFolderName, KResourceEnumCallback lpCallback, void *lpUser) = 0;
    virtual bool statFile(const char *lpszFileName, KResourceStat *lpStat) = 0;
    virtual KResourceFile *openFile(const char *lpszFileName) = 0;
    virtual bool loadFile(const char *lpszFileName, unsigned char *&lpBuffer, uint32_t &nSize) = 0;
};

/** Makes archive objects of one kind. */
class KResourceArchiveManager : public KObjectListable {
public:
    virtual KResourceArchive *createArchive() = 0;
};

class KResource : public KObjectBase {
public:
    KResource() = default;
    ~KResource() override;
    KResource(const KResource &) = delete;
    KResource &operator=(const KResource &) = delete;

    KResourceResult open(const char *lpszFileName, KResourceMode nMode = K_RES_READ);
    void close();
    KResourceResult read(void *lpBuffer, uint32_t nCount);
    KResourceResult seek(KResourceWhence nWhence, int32_t nOffset);
    KResourceResult tell(int32_t &nPosition);

    static void initialize();
    static void cleanup();
    /** The registry owns the manager from now on; the latest manager is asked first. */
    static void addArchiveManager(KResourceArchiveManager *lpManager);
    /** Mounts an archive file; flag bit 0 silences the log line when no kind accepts it. */
    static KResourceResult addArchive(const char *lpszArchiveName, int32_t nFlags, const char *lpszPassword);
    /** Loads a whole file into a new[] array that the caller deletes with delete[]. */
    static bool loadResource(const char *lpszFileName, unsigned char *&lpBuffer, uint32_t &nSize);

    /** When set, open and loadResource log where each file came from or that it was not found. */
    static inline std::atomic<bool> g_bEnableLogging{false};

private:
    /** Asks one archive for a name; true when the archive delivered the file. */
    typedef bool (*KResourceAsk)(KResourceArchive *lpArchive, const char *lpszName, void *lpUser);
    /** Asks the mounted archives, then the folder tree; logs the outcome when logging is on.
     *  false when no archive delivered the file. */
    static bool searchArchives(const char *lpszFileName, KResourceAsk lpAsk, void *lpUser);

    KResourceFile *_lpFile = nullptr;
};
