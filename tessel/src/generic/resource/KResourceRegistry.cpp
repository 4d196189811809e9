// The process-wide registry of archive kinds (managers) and mounted archives. One lock guards
// the lists; it is never held while an archive reads, so the loader thread and the main thread
// can read files at the same time.

#include "KResourceRegistry.h"

#include "KMiscTools.h"
#include "KQRN.h"
#include "KResourceArchiveDirect.h"
#include "KResourceArchiveTar.h"
#include "KResourceArchiveZip.h"
#include "KSysLock.h"

namespace {

struct Registry {
    KSysLock lock;
    /** Asked from the head: the latest registered manager first, then zip, then tar. */
    KList<KResourceArchiveManager> lArchiveManagers;
    /** In mount order. */
    KList<KResourceArchive> lArchives;
    /** The folder tree, asked after every mounted archive. */
    KResourceArchive *lpArchiveDirect = nullptr;
    bool bManagersInitialized = false;
};

/** Made on first use and never destroyed, so that a clean-up at exit still finds it. */
Registry &registry() {
    static Registry *g_lpRegistry = new Registry;
    return *g_lpRegistry;
}

/** Makes the folder archive if there is none; the caller holds the lock. */
void ensureFolderArchive(Registry &reg) {
    if (reg.lpArchiveDirect)
        return;
    reg.lpArchiveDirect = new KResourceArchiveDirect();
    KMiscTools::addCleanupHook(&KResource::cleanup);
}

/** Moves every element to the tail of another list, in order. */
template <class T> void moveAll(KList<T> &from, KList<T> &to) {
    while (T *lpElem = from._lpHead) {
        from.remove(lpElem);
        to.addToTail(lpElem);
    }
}

} // namespace

void KResourceRegistry::snapshot(std::vector<KResourceArchive *> &mounted, KResourceArchive *&lpDirect) {
    Registry &reg = registry();
    KSysLockGuard guard(reg.lock);
    ensureFolderArchive(reg);
    mounted.clear();
    for (KResourceArchive *lpArchive = reg.lArchives._lpHead; lpArchive;
         lpArchive = static_cast<KResourceArchive *>(lpArchive->_lpNext))
        mounted.push_back(lpArchive);
    lpDirect = reg.lpArchiveDirect;
}

void KResource::initialize() {
    Registry &reg = registry();
    KSysLockGuard guard(reg.lock);
    ensureFolderArchive(reg);
}

void KResource::cleanup() {
    Registry &reg = registry();
    KList<KResourceArchive> archives;
    KList<KResourceArchiveManager> managers;
    KResourceArchive *lpDirect = nullptr;
    {
        KSysLockGuard guard(reg.lock);
        moveAll(reg.lArchives, archives);
        moveAll(reg.lArchiveManagers, managers);
        lpDirect = reg.lpArchiveDirect;
        reg.lpArchiveDirect = nullptr;
        g_bEnableLogging = false;
        reg.bManagersInitialized = false;
    }
    // Deleted outside the registry's lock: an archive takes its own lock as it closes, and a
    // zip being mounted holds its lock while it asks the registry for its file.
    kDeleteAll(archives);
    kDeleteAll(managers);
    delete lpDirect;
}

void KResource::addArchiveManager(KResourceArchiveManager *lpManager) {
    KAssert(lpManager != nullptr);
    if (!lpManager)
        return;
    Registry &reg = registry();
    KSysLockGuard guard(reg.lock);
    ensureFolderArchive(reg);
    reg.lArchiveManagers.addToHead(lpManager);
}

KResourceResult KResource::addArchive(const char *lpszArchiveName, int32_t nFlags, const char *lpszPassword) {
    Registry &reg = registry();
    std::vector<KResourceArchiveManager *> managers;
    {
        KSysLockGuard guard(reg.lock);
        ensureFolderArchive(reg);
        if (!reg.bManagersInitialized) {
            reg.lArchiveManagers.addToTail(new KResourceArchiveManagerZip());
            reg.lArchiveManagers.addToTail(new KResourceArchiveManagerTar());
            reg.bManagersInitialized = true;
        }
        for (KResourceArchiveManager *lpManager = reg.lArchiveManagers._lpHead; lpManager;
             lpManager = static_cast<KResourceArchiveManager *>(lpManager->_lpNext))
            managers.push_back(lpManager);
    }

    // Opening an archive may read through KResource (a zip inside a mounted archive), so the
    // lock is not held meanwhile.
    if (lpszArchiveName) {
        for (KResourceArchiveManager *lpManager : managers) {
            KResourceArchive *lpArchive = lpManager->createArchive();
            KAssert(lpArchive != nullptr);
            if (!lpArchive)
                continue;
            if (lpArchive->openArchive(lpszArchiveName, nFlags, lpszPassword) == K_RES_OK) {
                KSysLockGuard guard(reg.lock);
                reg.lArchives.addToTail(lpArchive);
                return K_RES_OK;
            }
            delete lpArchive;
        }
    }

    if (!(nFlags & 1))
        KQRN::logMessage("Resource: missing archive '%s'", lpszArchiveName ? lpszArchiveName : "(null)");
    return K_RES_NOMANAGER;
}
