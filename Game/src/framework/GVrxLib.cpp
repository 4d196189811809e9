// The bridge's calls over the installed publisher library, or nothing without one.

#include "GVrxLib.h"

#include "GVrxLibBackend.h"
#include "KQRN.h"
#include "vrxReachability.h"

namespace {

// Not owned: nothing here deletes it, so an installed library must outlive the calls made through
// it.
GVrxLibBackend *g_lpBackend = nullptr;
// Never cleared, so removing a library later does not log a second time.
bool g_bUnavailableLogged = false;

/** The installed library; null, and one log line for the whole run, without one. */
GVrxLibBackend *backend() {
    if (!g_lpBackend && !g_bUnavailableLogged) {
        g_bUnavailableLogged = true;
        KQRN::logMessage("vrxlib: the publisher library is not available; its calls do nothing");
    }
    return g_lpBackend;
}

} // namespace

// Replaces whatever was installed, and null removes it. Calls made while none is installed are
// dropped, not kept for the next one.
void GVrxLib::setBackend(GVrxLibBackend *lpBackend) { g_lpBackend = lpBackend; }

void GVrxLib::initAds() {
    if (GVrxLibBackend *lpLib = backend())
        lpLib->initAds();
}

void GVrxLib::startAds() {
    if (GVrxLibBackend *lpLib = backend())
        lpLib->startAds();
}

void GVrxLib::stopAds() {
    if (GVrxLibBackend *lpLib = backend())
        lpLib->stopAds();
}

void GVrxLib::showAds() {
    if (GVrxLibBackend *lpLib = backend())
        lpLib->showAds();
}

void GVrxLib::hideAds() {
    if (GVrxLibBackend *lpLib = backend())
        lpLib->hideAds();
}

void GVrxLib::logAnalyticsEvent(const char *lpszEvent) {
    // The library is looked up before the text is tested, so a null event can still cause the log
    // line about a missing library.
    if (GVrxLibBackend *lpLib = backend(); lpLib && lpszEvent)
        lpLib->logAnalyticsEvent(lpszEvent);
}

void GVrxLib::logAnalyticsEvent1Param(const char *lpszEvent, const char *lpszKey, const char *lpszValue) {
    // One null text drops the whole event; it is not sent without its parameter.
    if (GVrxLibBackend *lpLib = backend(); lpLib && lpszEvent && lpszKey && lpszValue)
        lpLib->logAnalyticsEvent1Param(lpszEvent, lpszKey, lpszValue);
}

void GVrxLib::signalSignificantRatingEvent() {
    if (GVrxLibBackend *lpLib = backend())
        lpLib->signalSignificantRatingEvent();
}

bool GVrxLib::mustGoToMainMenu() {
    GVrxLibBackend *lpLib = backend();
    // Without a library the answer is false, so the caller carries on as if nothing had been asked
    // for.
    return lpLib && lpLib->mustGoToMainMenu();
}

void GVrxLib::updateAds() {
    if (GVrxLibBackend *lpLib = backend())
        lpLib->updateAds();
}

void GVrxLib::rateImmediately() {
    if (GVrxLibBackend *lpLib = backend())
        lpLib->rateImmediately();
}

bool GVrxLib::isRatingDone() {
    GVrxLibBackend *lpLib = backend();
    return lpLib && lpLib->isRatingDone();
}

bool GVrxLib::reviewPageFailed() {
    GVrxLibBackend *lpLib = backend();
    return lpLib && lpLib->reviewPageFailed();
}

void GVrxLib::showNewsletter() {
    if (GVrxLibBackend *lpLib = backend())
        lpLib->showNewsletter();
}

bool GVrxLib::isNewsletterSent() {
    GVrxLibBackend *lpLib = backend();
    return lpLib && lpLib->isNewsletterSent();
}

// Asking goes through backend() too, so this check may be what writes the single log line.
bool GVrxLib::isAvailable() { return backend() != nullptr; }

// This does not depend on the installed library: it can be true while isAvailable() is false.
bool GVrxLib::isNetworkReachable() { return vrxReachability::isNetworkReachable(); }
