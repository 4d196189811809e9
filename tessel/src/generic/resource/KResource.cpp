// The resource handle and the search for a name: the mounted archives in mount order, then the
// folder tree. Names are normalised into per-call buffers, so any thread may read files.

#include "KResource.h"

#include "KMiscTools.h"
#include "KQRN.h"
#include "KResourceNames.h"
#include "KResourceRegistry.h"

#include <vector>

KResource::~KResource() {
    close();
}

void KResource::close() {
    delete _lpFile;
    _lpFile = nullptr;
}

KResourceResult KResource::read(void *lpBuffer, uint32_t nCount) {
    if (!_lpFile)
        return K_RES_NOTOPEN;
    return _lpFile->read(lpBuffer, nCount);
}

KResourceResult KResource::seek(KResourceWhence nWhence, int32_t nOffset) {
    if (!_lpFile)
        return K_RES_NOTOPEN;
    return _lpFile->seek(nWhence, nOffset);
}

KResourceResult KResource::tell(int32_t &nPosition) {
    if (!_lpFile)
        return K_RES_NOTOPEN;
    return _lpFile->tell(nPosition);
}

bool KResource::searchArchives(const char *lpszFileName, KResourceAsk lpAsk, void *lpUser) {
    if (!lpszFileName || !lpszFileName[0])
        return false;
    // Names come from data files too: none may climb out of the bundle. Only what follows the
    // bundle folder is checked, so a bundle folder given as ".../x/../bundle" still serves.
    char szName[KResourceNames::kPathSize];
    KResourceNames::normalizeForArchive(lpszFileName, KMiscTools::getGameFolder(), szName);
    if (KResourceNames::hasParentComponent(szName)) {
        KQRN::logMessage("Resource: refused '%s' (the name climbs out of its folder)", lpszFileName);
        return false;
    }

    std::vector<KResourceArchive *> mounted;
    KResourceArchive *lpDirect = nullptr;
    KResourceRegistry::snapshot(mounted, lpDirect);

    if (!mounted.empty()) {
        for (KResourceArchive *lpArchive : mounted) {
            if (lpAsk(lpArchive, szName, lpUser)) {
                if (g_bEnableLogging)
                    KQRN::logMessage("Resource: opened '%s' (archive)", lpszFileName);
                return true;
            }
        }
    }

    KResourceNames::cleanForFolder(lpszFileName, szName);
    if (lpDirect && lpAsk(lpDirect, szName, lpUser)) {
        if (g_bEnableLogging)
            KQRN::logMessage("Resource: opened '%s' (filesystem)", lpszFileName);
        return true;
    }

    if (g_bEnableLogging)
        KQRN::logMessage("Resource: failed to open '%s'", lpszFileName);
    return false;
}

KResourceResult KResource::open(const char *lpszFileName, KResourceMode nMode) {
    close();
    if (nMode != K_RES_READ)
        return K_RES_UNSUPPORTED;

    auto ask = [](KResourceArchive *lpArchive, const char *lpszName, void *lpUser) {
        KResourceFile *&lpFile = *static_cast<KResourceFile **>(lpUser);
        lpFile = lpArchive->openFile(lpszName);
        return lpFile != nullptr;
    };
    if (!searchArchives(lpszFileName, ask, &_lpFile))
        return K_RES_NOTFOUND;
    return K_RES_OK;
}

bool KResource::loadResource(const char *lpszFileName, unsigned char *&lpBuffer, uint32_t &nSize) {
    struct Load {
        unsigned char *&lpBuffer;
        uint32_t &nSize;
    } load{lpBuffer, nSize};

    auto ask = [](KResourceArchive *lpArchive, const char *lpszName, void *lpUser) {
        Load &to = *static_cast<Load *>(lpUser);
        return lpArchive->loadFile(lpszName, to.lpBuffer, to.nSize);
    };
    return searchArchives(lpszFileName, ask, &load);
}
