// Loading and freeing pictures and sounds by resource id. A missing file ends the game with
// the error box; on the loading screen's worker the failure is handed to the main thread.

#include "GGame.h"
#include "GGameLoader.h"
#include "GOptions.h"

#include "GMessageIds.h"
#include "KDebug.h"
#include "KGraphic.h"
#include "KQRN.h"
#include "KResource.h"
#include "KSound.h"
#include "KSysDebug.h"
#include "KWindow.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

namespace {

// Written by the worker thread before it completes, taken by the main thread afterwards.
std::mutex g_failureMutex;
// Holds a single failure, so a later one replaces an earlier one. Its default message id of 0
// means nothing went wrong.
GLoader::Failure g_workerFailure;

// Returns false in every case, so a loader can record the failure and leave in one statement. A
// null name becomes empty, and a name over 255 characters is cut.
bool fail(GLoader::Failure &failure, uint32_t nMessageId, const char *lpszName) {
    failure.nMessageId = nMessageId;
    snprintf(failure.szName, sizeof(failure.szName), "%s", lpszName ? lpszName : "");
    return false;
}

// Compares with case, so ".JPG" does not match ".jpg". The length test comes first because a text
// shorter than the ending would put the compare before its start.
bool endsWith(const char *lpszText, const char *lpszEnd) {
    size_t nText = strlen(lpszText), nEnd = strlen(lpszEnd);
    return nText >= nEnd && strcmp(lpszText + nText - nEnd, lpszEnd) == 0;
}

/** The name the codecs choose the format by: the content's own kind where it shows one (a
 *  ".j2k" file has no codec of its name), else the table's name. */
const char *formatNameFor(const unsigned char *lpData, uint32_t nSize, const char *lpszTableName) {
    static const unsigned char kPng[4] = {0x89, 'P', 'N', 'G'};
    // The size is tested before the bytes, so very short data falls through to the table's name.
    // The returned name is not opened as a file; the data is already in memory.
    if (nSize >= 3 && lpData[0] == 0xFF && lpData[1] == 0xD8 && lpData[2] == 0xFF)
        return "retry.jpg";
    if (nSize >= 4 && memcmp(lpData, kPng, 4) == 0)
        return "retry.png";
    return lpszTableName;
}

/** The second try of a picture: the same path ending in ".j2k". */
bool loadRetry(KGraphic *lpGraphic, const char *lpszPath, const char *lpszTableName, bool bTrueColor,
               const GGfxEntry &row, int32_t nMode, KGraphicSpliceStruct *lpSplices) {
    char szRetry[260];
    if (!GLoader::makeRetryPath(lpszPath, szRetry, sizeof(szRetry)))
        return false;
    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    if (!KResource::loadResource(szRetry, lpData, nSize))
        return false;
    // The size is passed on as a signed number, so anything above 0x7FFFFFFF would turn negative.
    // Such data skips the decoding but still reaches the delete below.
    bool bOk = nSize <= 0x7FFFFFFFu &&
               lpGraphic->loadPictureFromPtr(formatNameFor(lpData, nSize, lpszTableName), lpData,
                                             static_cast<int32_t>(nSize), bTrueColor, true, row.bSplice, nMode,
                                             lpSplices);
    delete[] lpData;
    return bOk;
}

bool loadPicture(int32_t nId, bool bPreload, GLoader::Failure &failure) {
    const GGfxEntry &row = GGame::_gfx[nId];
    // A filled slot counts as success, so loading the same id twice neither leaks nor replaces the
    // picture. Preloading passes by pictures not marked for the start.
    if (GGame::_lpGfx[nId] || (bPreload && !row.bStart))
        return true;
    bool bTrueColor = row.nQuality == 1 || row.nQuality == 2;
    // Kept per id because finishPicture must hand the same colour choice to the second stage.
    GGame::_bIsHiDef[nId] = bTrueColor;

    KGraphic *lpGraphic = KQRN::createKGraphic();
    if (!lpGraphic) {
        KQRN::logMessage("Game: no picture can be made for %s", row.lpszFileName);
        return fail(failure, G_MSG_ERR_FILE, row.lpszFileName);
    }
    if (nId == G_GFX_MENU_MAIN)
        lpGraphic->setTextureColorPriority(true);

    char szName[256];
    const char *lpszLanguage = GGame::_lpOptions ? GGame::_lpOptions->szLanguage : "english";
    // Only "channel.jpg" varies by language: "french" gives "channel_french.jpg". The language is
    // cut at 240 characters, so the longest name is 8 + 240 + 4 = 252 and fits the buffer.
    bool bLocal = strcmp(row.lpszFileName, "channel.jpg") == 0 && strcmp(lpszLanguage, "english") != 0;
    int nLength = bLocal ? snprintf(szName, sizeof(szName), "channel_%.240s.jpg", lpszLanguage)
                         : snprintf(szName, sizeof(szName), "%s", row.lpszFileName);
    char szPath[260];
    // Copied because getPath builds each path in _szPathBuffer, which its next call overwrites,
    // while this path is needed for both tries below.
    nLength = snprintf(szPath, sizeof(szPath), "%s", GGame::getPath(szName, G_PATH_IMAGES));
    (void)nLength;

    int32_t nMode = bPreload ? K_LOADMODE_DECODE : K_LOADMODE_FULL;
    KGraphicSpliceStruct *lpSplices = GResources::spliceTableFor(nId);
    // The ".j2k" try runs only when the first one fails. If both fail, the slot stays null and the
    // error names the table's file, not the language variant or the retry.
    bool bOk = lpGraphic->loadPicture(szPath, bTrueColor, true, row.bSplice, nMode, lpSplices) ||
               loadRetry(lpGraphic, szPath, szName, bTrueColor, row, nMode, lpSplices);
    if (!bOk) {
        delete lpGraphic;
        return fail(failure, G_MSG_ERR_FILE, row.lpszFileName);
    }
    KAssert(lpGraphic->getWidth() > 0);
    KAssert(lpGraphic->getHeight() > 0);
    // A preloaded picture is only decoded at this point; finishPicture turns the quality on once
    // it has made the textures.
    if (!bPreload)
        lpGraphic->setTextureQuality(true);
    GGame::_lpGfx[nId] = lpGraphic;
    return true;
}

/** The whole file of a sound, or null with the failure filled in. */
unsigned char *readSoundFile(const char *lpszFileName, uint32_t &nSize, GLoader::Failure &failure) {
    KResource file;
    if (file.open(GGame::getPath(lpszFileName, G_PATH_SFX), K_RES_READ) != K_RES_OK) {
        fail(failure, G_MSG_ERR_FILE, lpszFileName);
        return nullptr;
    }
    int32_t nEnd = 0;
    // The size is found by moving to the end, so the position must go back to the start before
    // reading. An empty file counts as a failure.
    if (file.seek(K_RES_END, 0) != K_RES_OK || file.tell(nEnd) != K_RES_OK || nEnd <= 0 ||
        file.seek(K_RES_BEGIN, 0) != K_RES_OK) {
        fail(failure, G_MSG_ERR_FILE, lpszFileName);
        return nullptr;
    }
    nSize = static_cast<uint32_t>(nEnd);
    // Without nothrow a failed allocation would throw; here it becomes a failure with its own
    // message id.
    unsigned char *lpData = new (std::nothrow) unsigned char[nSize];
    if (!lpData) {
        fail(failure, G_MSG_OUT_OF_MEMORY, lpszFileName);
        return nullptr;
    }
    memset(lpData, 0, nSize);
    if (file.read(lpData, nSize) != K_RES_OK) {
        delete[] lpData;
        fail(failure, G_MSG_ERR_FILE, lpszFileName);
        return nullptr;
    }
    return lpData;
}

bool loadSound(int32_t nId, bool bPreload, GLoader::Failure &failure) {
    int32_t nSound = nId - GResources::kFirstSfxId;
    const GSfxEntry &row = GGame::_sfx[nSound];
    // The flag works the other way round from pictures: a sound is preloaded unless it is marked
    // on demand, a picture only if it is marked for the start.
    if (GGame::_lpSfx[nSound] || (bPreload && row.bOnDemand))
        return true;
    KSound *lpSound = new KSound();
    int32_t nFormat = strlen(row.lpszFileName) > 3 && endsWith(row.lpszFileName, ".wav") ? KSound::kFormatWav
                                                                                          : KSound::kFormatOgg;
    uint32_t nSize = 0;
    unsigned char *lpData = readSoundFile(row.lpszFileName, nSize, failure);
    if (!lpData) {
        delete lpSound;
        return false;
    }
    // One success proves that sound works, and from then on a failure ends the load. If the first
    // two sounds fail and the third loads, the first two stay as silent objects, but a failing
    // fourth is reported.
    if (lpSound->loadSampleFromPtr(lpData, nSize, nFormat, 100, false, 1)) {
        GGame::_bCanSfxLoadingFail = true;
    } else if (GGame::_bCanSfxLoadingFail) {
        delete lpSound;
        delete[] lpData;
        return fail(failure, G_MSG_ERR_FILE, row.lpszFileName);
    }
    // A failure before any sound loaded means there is no audio output: keep the silent sound.
    delete[] lpData;
    // Stays at 0 until playSfx sets the real volume just before it starts a sound that is not
    // playing.
    lpSound->setVolume(0);
    GGame::_lpSfx[nSound] = lpSound;
    return true;
}

} // namespace

namespace GLoader {

bool makeRetryPath(const char *lpszPath, char *lpszRetry, uint32_t nRetrySize) {
    size_t nLength = lpszPath ? strlen(lpszPath) : 0;
    // Both endings have four characters, as has ".j2k", so the result is as long as the input and
    // one length check covers it. "a/b.jpg" becomes "a/b.j2k"; the five bytes copied include the
    // terminator.
    if (nLength <= 4 || nLength >= nRetrySize || (!endsWith(lpszPath, ".jpg") && !endsWith(lpszPath, ".tga")))
        return false;
    memcpy(lpszRetry, lpszPath, nLength - 4);
    memcpy(lpszRetry + nLength - 4, ".j2k", 5);
    return true;
}

bool loadResource(int32_t nId, bool bPreload, Failure &failure) {
    bool bEmptyRow = nId >= 0 && nId < GResources::kGfxCount && !GResources::isPictureId(nId);
    if (bEmptyRow && bPreload)
        return true; // an empty row has no start flag: the loading screen passes it by
    if (nId < 0 || bEmptyRow) {
        // Negative ids and the empty picture rows name no file: refuse them.
        KQRN::logMessage("Game: resource id %d holds no file", nId);
        KAssert(false);
        return true;
    }
    if (nId < GResources::kGfxCount)
        return loadPicture(nId, bPreload, failure);
    if (nId <= GResources::kLastResourceId)
        return loadSound(nId, bPreload, failure);
    // Ids past the last resource count as success and load nothing.
    return true;
}

void finishPicture(int32_t nId) {
    if (nId < 0 || nId >= GResources::kGfxCount) {
        KAssert(false);
        return;
    }
    KGraphic *lpGraphic = GGame::_lpGfx[nId];
    const GGfxEntry &row = GGame::_gfx[nId];
    if (!lpGraphic || !row.bStart)
        return;
    // No file name is needed, since the picture was decoded earlier. A failure here is only
    // logged, and the picture keeps its slot.
    if (!lpGraphic->loadPicture(nullptr, GGame::_bIsHiDef[nId], true, row.bSplice, K_LOADMODE_UPLOAD,
                                GResources::spliceTableFor(nId)))
        KQRN::logMessage("Game: cannot make the textures of %s", row.lpszFileName);
    lpGraphic->setTextureQuality(true);
}

void abortWith(const Failure &failure) {
    // Only the missing-file message takes a name; the others, such as out of memory, are shown
    // without one.
    if (failure.nMessageId == G_MSG_ERR_FILE)
        KDebug::abort(G_MSG_ERR_FILE, failure.szName);
    KDebug::abort(failure.nMessageId);
}

Failure takeWorkerFailure() {
    std::lock_guard<std::mutex> guard(g_failureMutex);
    Failure failure = g_workerFailure;
    // Resetting it under the same lock means a second call returns a failure that is not set.
    g_workerFailure = Failure();
    return failure;
}

} // namespace GLoader

void GGame::load(int32_t nId, bool bPreload) {
    if (_lpKWindow)
        _lpKWindow->processEvents();
    GLoader::Failure failure;
    if (!GLoader::loadResource(nId, bPreload, failure))
        GLoader::abortWith(failure);
}

void GGame::loadThreadFunc(void *, int32_t nId) {
    // The worker leaves the window alone and never shows a box: the main thread does.
    GLoader::Failure failure;
    // Preload is always on here, so pictures are only decoded and still need finishPicture on the
    // main thread. The lock is held just for the copy, not during the load.
    if (!GLoader::loadResource(nId, true, failure)) {
        std::lock_guard<std::mutex> guard(g_failureMutex);
        g_workerFailure = failure;
    }
}

void GGame::unload(int32_t nId) {
    // The id -1 frees everything by calling this method for each id; slots that are already empty
    // do no harm.
    if (nId == -1) {
        for (int32_t i = 0; i <= GResources::kLastResourceId; i++)
            unload(i);
        return;
    }
    if (nId >= 0 && nId < GResources::kGfxCount) {
        delete _lpGfx[nId];
        // A null slot lets a later load fetch the picture again and keeps a second unload from
        // deleting it twice.
        _lpGfx[nId] = nullptr;
        return;
    }
    int32_t nSound = nId - GResources::kFirstSfxId;
    if (nSound < 0 || nSound >= GResources::kSfxCount) {
        KAssert(false);
        return;
    }
    delete _lpSfx[nSound];
    _lpSfx[nSound] = nullptr;
}
