// KSysiPhone's player's-own-music calls on the desktop: the list of songs chosen from the music
// folder in the installed picker, played one after another by the installed player; songs
// chosen while a list is under way come after it, and stopping lets the list go. A song that
// ends is followed by the next, checked at the start of every pass of the main run loop; every
// change goes to the game as a K_EVENT_MUSIC_PLAYER event in the run loop's next pass.

#include "KSysiPhone.h"

#include "KEvent.h"
#include "KMiscTools.h"
#include "KMusicFolder.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "KSongPlayerBackend.h"
#include "KSysiPhoneInternal.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

enum : int32_t { kStopped = 0, kPlaying = 1, kPaused = 2 };
constexpr size_t kMaxTagBytes = 255;

KSongPlayerBackend *g_lpPlayer = nullptr;
KSongPickerView *g_lpView = nullptr;
std::vector<KSongFile> g_songs;
size_t g_nCurrent = 0;
/** The current song is open in the player. */
bool g_bOpen = false;
int32_t g_nStatus = kStopped;
int32_t g_nPassHook = -1;

void logUnavailable() { KQRN::logMessage("iPhone: song picker unavailable"); }

void postChange() {
    KRunLoop::post([] {
        KEvent event = makeKEvent(K_EVENT_MUSIC_PLAYER);
        KSysiPhoneInternal::dispatchEvent(event);
    });
}

/** Opens the current song, or the first after it that opens; false when none does. */
bool openCurrent() {
    g_bOpen = false;
    if (!g_lpPlayer || g_songs.empty())
        return false;
    for (size_t nTried = 0; nTried < g_songs.size(); nTried++) {
        if (g_lpPlayer->open(g_songs[g_nCurrent].szPath.c_str())) {
            g_bOpen = true;
            return true;
        }
        KQRN::logMessage("iPhone: the song '%s' cannot be played; the next one is tried",
                         g_songs[g_nCurrent].szName.c_str());
        g_nCurrent = (g_nCurrent + 1) % g_songs.size();
    }
    return false;
}

/** Moves to another song of the list; a playing list goes on playing there. */
void step(int32_t nDirection) {
    if (!g_lpPlayer || g_songs.empty())
        return;
    const size_t n = g_songs.size();
    g_nCurrent = nDirection > 0 ? (g_nCurrent + 1) % n : (g_nCurrent + n - 1) % n;
    const bool bWasPlaying = g_nStatus == kPlaying;
    g_lpPlayer->stop();
    g_nStatus = kStopped;
    if (openCurrent() && bWasPlaying && g_lpPlayer->play())
        g_nStatus = kPlaying;
    postChange();
}

/** At the start of every pass: a song that played to its end is followed by the next. */
void checkEnd() {
    if (g_nStatus == kPlaying && g_lpPlayer && g_lpPlayer->hasEnded())
        step(1);
}

void copyText(char *lpszDest, const std::string &szText, int32_t nSize) {
    if (!lpszDest)
        return;
    size_t nLength = std::min(szText.size(), static_cast<size_t>(nSize - 1));
    // Never cut a character in two.
    while (nLength > 0 && nLength < szText.size() && (static_cast<unsigned char>(szText[nLength]) & 0xC0) == 0x80)
        nLength--;
    memcpy(lpszDest, szText.data(), nLength);
    lpszDest[nLength] = '\0';
}

} // namespace

void KSysiPhone::setSongPlayer(KSongPlayerBackend *lpPlayer) {
    if (lpPlayer == g_lpPlayer)
        return;
    cleanupSongPlayer();
    g_lpPlayer = lpPlayer;
}

void KSysiPhone::setSongPickerView(KSongPickerView *lpView) { g_lpView = lpView; }

bool KSysiPhone::isSongPickerAvailable() { return g_lpView && g_lpPlayer && g_lpPlayer->isAvailable(); }

void KSysiPhone::initSongPlayer() {
    if (g_nPassHook < 0)
        g_nPassHook = KRunLoop::addPassHook(checkEnd);
}

void KSysiPhone::cleanupSongPlayer() {
    if (g_lpPlayer)
        g_lpPlayer->stop();
    g_songs.clear();
    g_nCurrent = 0;
    g_bOpen = false;
    g_nStatus = kStopped;
    if (g_nPassHook >= 0)
        KRunLoop::removePassHook(g_nPassHook);
    g_nPassHook = -1;
}

int32_t KSysiPhone::songPickerSelectList(const char *lpszPrompt) {
    if (!isSongPickerAvailable()) {
        logUnavailable();
        return 0;
    }
    const std::string szFolder = KMusicFolder::locate();
    std::vector<KSongFile> songs = KMusicFolder::scan(szFolder);
    std::vector<int32_t> chosen;
    if (!g_lpView->pickSongs(lpszPrompt ? lpszPrompt : "", szFolder, songs, chosen))
        return 0;
    std::vector<KSongFile> list;
    for (int32_t nIndex : chosen)
        if (nIndex >= 0 && static_cast<size_t>(nIndex) < songs.size())
            list.push_back(songs[static_cast<size_t>(nIndex)]);
    if (list.empty())
        return 0;
    if (!g_songs.empty()) {
        // A list is under way: the songs come after it, and the current song goes on as it was.
        g_songs.insert(g_songs.end(), list.begin(), list.end());
    } else {
        cleanupSongPlayer();
        g_songs = std::move(list);
        initSongPlayer();
        openCurrent();
    }
    postChange();
    return 1;
}

void KSysiPhone::songPickerDismissed(void *) {}

void KSysiPhone::songPickerStart() {
    if (!g_lpPlayer || g_songs.empty() || g_nStatus == kPlaying)
        return;
    KMiscTools::stopBackgroundMusic();
    if ((g_bOpen || openCurrent()) && g_lpPlayer->play())
        g_nStatus = kPlaying;
    postChange();
}

void KSysiPhone::songPickerStop() {
    if (!g_lpPlayer || g_songs.empty())
        return;
    // The player is let go with its list: the next choice starts a list of its own.
    cleanupSongPlayer();
    postChange();
}

void KSysiPhone::songPickerPause() {
    if (!g_lpPlayer || g_nStatus != kPlaying)
        return;
    g_lpPlayer->pause();
    g_nStatus = kPaused;
    postChange();
}

void KSysiPhone::songPickerGoForward() { step(1); }

void KSysiPhone::songPickerGoBack() { step(-1); }

int32_t KSysiPhone::songPickerGetStatus() { return g_nStatus; }

void KSysiPhone::songPickerSetVolume(int32_t nVolume) {
    if (g_lpPlayer)
        g_lpPlayer->setVolume(static_cast<float>(std::clamp(nVolume, 0, 100)) / 100.0f);
}

int32_t KSysiPhone::songPickerGetVolume() {
    return g_lpPlayer ? static_cast<int32_t>(g_lpPlayer->getVolume() * 100.0f + 0.5f) : 0;
}

void KSysiPhone::songPickerGetCurrentItemName(char *lpszTitle, char *lpszArtist, char *lpszAlbum, int32_t nSize) {
    if (nSize <= 0)
        return;
    KSongTags tags;
    if (!g_songs.empty()) {
        if (g_bOpen && g_lpPlayer)
            tags = g_lpPlayer->getTags();
        // Tags come from the files as they are.
        for (std::string *lpText : {&tags.szTitle, &tags.szArtist, &tags.szAlbum})
            *lpText = KMusicFolder::displayName(*lpText, kMaxTagBytes);
        if (tags.szTitle.empty())
            tags.szTitle = g_songs[g_nCurrent].szName;
    }
    copyText(lpszTitle, tags.szTitle, nSize);
    copyText(lpszArtist, tags.szArtist, nSize);
    copyText(lpszAlbum, tags.szAlbum, nSize);
}
