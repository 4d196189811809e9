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

bool g_bAdsLogged = false;

} // namespace

namespace vrxPendingComponents {

void initAds() { logOnce(g_bAdsLogged, "vrxads: no ad controller; no ads are shown"); }

} // namespace vrxPendingComponents
