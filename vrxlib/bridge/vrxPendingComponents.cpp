// Components the bridge reaches that are not built yet: each logs once and does nothing.

#include "vrxPendingComponents.h"

#include "KQRN.h"

namespace {

void logOnce(bool &bLogged, const char *lpszLine) {
    if (bLogged)
        return;
    bLogged = true;
    KQRN::logMessage("%s", lpszLine);
}

bool g_bNewsletterLogged = false;

} // namespace

namespace vrxPendingComponents {

void displayNewsletter() { logOnce(g_bNewsletterLogged, "vrxsplash: no newsletter mail composer; no mail is written"); }

} // namespace vrxPendingComponents
