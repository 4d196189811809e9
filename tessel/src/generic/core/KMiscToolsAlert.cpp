// Blocking alert boxes. The platform layer installs a presenter that shows them on the desktop;
// without one (headless runs, tools, tests) the title and text go to stderr and the log and the
// default button answers at once.

#include "KMiscTools.h"

#include "KQRN.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<KAlertPresenter> g_lpAlertPresenter{nullptr};

int presentHeadless(const char *lpszTitle, const char *lpszText, const char *, const char *) {
    fprintf(stderr, "%s\n%s\n", lpszTitle, lpszText);
    fflush(stderr);
    KQRN::logMessage("System: alert \"%s\": %s", lpszTitle, lpszText);
    return 0;
}

} // namespace

int KMiscTools::alertBox(const char *lpszTitle, const char *lpszText, const char *lpszButton1,
                         const char *lpszButton2) {
    if (!lpszTitle)
        lpszTitle = "";
    if (!lpszText)
        lpszText = "";
    if (!lpszButton1)
        lpszButton1 = "Ok";

    KAlertPresenter lpPresenter = g_lpAlertPresenter.load();
    int nButton = lpPresenter ? lpPresenter(lpszTitle, lpszText, lpszButton1, lpszButton2)
                              : presentHeadless(lpszTitle, lpszText, lpszButton1, lpszButton2);
    // Only a second button can answer 1; anything else counts as the first.
    return (lpszButton2 && nButton == 1) ? 1 : 0;
}

void KMiscTools::messageBox(const char *lpszTitle, const char *lpszText) {
    alertBox(lpszTitle, lpszText, "Ok", nullptr);
}

void KMiscTools::setAlertPresenter(KAlertPresenter lpPresenter) {
    g_lpAlertPresenter.store(lpPresenter);
}
