// KSysiPhone's life and the services this platform does not have: no system view is ever
// shown over the game (a library's modal view laid over the window stands for one), and the
// desktop shell takes no accelerometer readings.

#include "KSysiPhone.h"

#include "KQRN.h"
#include "KWindowOverlay.h"

namespace {

/** The one instance of the engine's service classes. Nothing is detected when it is made: the
 *  browser and the mail program are looked for at each call; the song player is ended by the
 *  audio session before the sound module goes. */
KSysiPhone g_sysiPhone;

void logUnavailable(const char *lpszService) {
    KQRN::logMessage("iPhone: %s unavailable", lpszService);
}

} // namespace

KSysiPhone::KSysiPhone() {
    // The browser and the mail program are looked for at each call (KDesktopServices); the
    // local game service is installed before main by KSysiPhoneGameService.cpp.
}

KSysiPhone::~KSysiPhone() = default;

bool KSysiPhone::isModalViewDisplayed() {
    // No system view is ever shown over the game here; a library's modal view may be.
    return KWindowOverlay::isShowingModal();
}

bool KSysiPhone::isAccelerometerAvailable() {
    static const bool g_bLogged = (logUnavailable("accelerometer"), true);
    (void)g_bLogged;
    return false;
}

void KSysiPhone::sysHandleAudioSession(bool) {}
