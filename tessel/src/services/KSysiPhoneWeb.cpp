// Web pages open in the desktop's browser (KDesktopServices::openWebPage: xdg-open, http and
// https only). The browser is a window of its own beside the game, so there is no page view
// to close: the call returns once the browser has the page, or has said it cannot open it;
// meanwhile the main run loop turns, as it does under the tablet's page view.

#include "KSysiPhone.h"

#include "KDesktopServices.h"

void KSysiPhone::webViewBrowse(const char *lpszUrl, const char *) {
    KDesktopServices::openWebPage(lpszUrl);
}

void KSysiPhone::webViewDismissed() {}
