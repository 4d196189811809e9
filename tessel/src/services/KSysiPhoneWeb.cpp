// Web pages open in the desktop's browser (KDesktopServices::openWebPage: xdg-open, http and
// https only). The browser is a window of its own beside the game, so there is no page view
// to close and nothing to wait for: the call returns at once and the game goes on. Once the
// browser has the page, or it is clear that none could open it, the window gets
// K_EVENT_WEB_VIEW with the outcome, so that the game can tell the player of a page that did
// not open.

#include "KSysiPhone.h"

#include "KDesktopServices.h"
#include "KEvent.h"
#include "KRunLoop.h"
#include "KSysiPhoneInternal.h"

namespace {

void sendOutcome(bool bOpened) {
    KEvent event = makeKEvent(K_EVENT_WEB_VIEW);
    event.nWebViewResult = bOpened ? 1 : 0;
    KSysiPhoneInternal::dispatchEvent(event);
}

} // namespace

void KSysiPhone::webViewBrowse(const char *lpszUrl, const char *) {
    if (!KDesktopServices::openWebPage(lpszUrl, sendOutcome))
        KRunLoop::post([] { sendOutcome(false); });
}

void KSysiPhone::webViewDismissed() {}
