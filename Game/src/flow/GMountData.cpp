// The game's data: the archive "data_ipad.gpk" of the bundle, or the bundle's data/ folder when
// the archive cannot be used. Without either the game cannot start, and says so.

#include "GGameFlow.h"

#include "GMessageIds.h"
#include "GResourceArchiveManagerVRX.h"
#include "KDebug.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KResource.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

constexpr const char *kArchiveName = "data_ipad.gpk";
constexpr const char *kDataFolder = "data";

bool isFolder(const char *lpszPath) {
    struct stat info = {};
    return stat(lpszPath, &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const char *lpszPath) {
    struct stat info = {};
    return stat(lpszPath, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

namespace GFlow {

void mountGameData() {
    KResource::addArchiveManager(new GResourceArchiveManagerVRX());
    char szArchive[260];
    snprintf(szArchive, sizeof(szArchive), "%s", KMiscTools::makeFilePath(kArchiveName));
    KResourceResult nResult = KResource::addArchive(szArchive, 0, nullptr);
    if (nResult == K_RES_OK)
        return;

    bool bPresent = isFile(szArchive);
    KQRN::logMessage("Game: %s is %s (result %d)", szArchive, bPresent ? "refused" : "missing", nResult);
    if (isFolder(KMiscTools::makeFilePath(kDataFolder))) {
        KQRN::logMessage("Game: reading the game's data from the bundle's %s folder", kDataFolder);
        return;
    }
    KDebug::abort(bPresent ? G_MSG_ERR_CONTENTS : G_MSG_ERR_FILE, kArchiveName);
}

} // namespace GFlow
