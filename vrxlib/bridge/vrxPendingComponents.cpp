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
bool g_bNewsletterLogged = false;
bool g_bAnalyticsLogged = false;
bool g_bRatingLogged = false;
bool g_bReportLogged = false;

} // namespace

namespace vrxPendingComponents {

void initAds() { logOnce(g_bAdsLogged, "vrxads: no ad controller; no ads are shown"); }

void displayNewsletter() { logOnce(g_bNewsletterLogged, "vrxsplash: no newsletter mail composer; no mail is written"); }

void startAnalyticsSession() { logOnce(g_bAnalyticsLogged, "vrxlib: no analytics client; events are not recorded"); }

void logEvent(const std::string &, const std::map<std::string, std::string> &) { startAnalyticsSession(); }

void initializeRating() { logOnce(g_bRatingLogged, "vrxlib: no rating prompt"); }

void userDidSignificantEvent() { initializeRating(); }

void immediateRatingTrigger() { initializeRating(); }

void submitDeviceReport() { logOnce(g_bReportLogged, "vrxlib: no device report"); }

} // namespace vrxPendingComponents
