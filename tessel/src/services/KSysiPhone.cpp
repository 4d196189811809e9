// KSysiPhone's life and the services this platform does not have. The song picker and the
// system music player do not exist on the desktop: their calls log that they are unavailable
// and give neutral answers, and the game shows its own requesters.

#include "KSysiPhone.h"

#include "KQRN.h"

#include <initializer_list>

namespace {

/** The one instance of the engine's service classes; at exit it ends the song player. Nothing is
 *  detected when it is made: the browser and the mail program are looked for at each call. */
KSysiPhone g_sysiPhone;

void logUnavailable(const char *lpszService) {
    KQRN::logMessage("iPhone: %s unavailable", lpszService);
}

} // namespace

KSysiPhone::KSysiPhone() {
    // The browser and the mail program are looked for at each call (KDesktopServices); the
    // local game service is installed before main by KSysiPhoneGameService.cpp.
}

KSysiPhone::~KSysiPhone() {
    cleanupSongPlayer();
}

bool KSysiPhone::isModalViewDisplayed() {
    return false; // no system view is ever shown over the game here
}

bool KSysiPhone::isSongPickerAvailable() {
    return false;
}

void KSysiPhone::initSongPlayer() {}
void KSysiPhone::cleanupSongPlayer() {}

int32_t KSysiPhone::songPickerSelectList(const char *) {
    logUnavailable("song picker");
    return 0;
}

void KSysiPhone::songPickerDismissed(void *) {}
void KSysiPhone::songPickerStart() {}
void KSysiPhone::songPickerStop() {}
void KSysiPhone::songPickerPause() {}
void KSysiPhone::songPickerGoForward() {}
void KSysiPhone::songPickerGoBack() {}

int32_t KSysiPhone::songPickerGetStatus() {
    return 0;
}

void KSysiPhone::songPickerSetVolume(int32_t) {}

int32_t KSysiPhone::songPickerGetVolume() {
    return 0;
}

void KSysiPhone::songPickerGetCurrentItemName(char *lpszTitle, char *lpszArtist, char *lpszAlbum, int32_t nSize) {
    if (nSize <= 0)
        return;
    for (char *lpszBuffer : {lpszTitle, lpszArtist, lpszAlbum}) {
        if (lpszBuffer)
            lpszBuffer[0] = '\0';
    }
}

void KSysiPhone::sysHandleAudioSession(bool) {}
