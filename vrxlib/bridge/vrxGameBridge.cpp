// The game's bridge calls answered by the publisher library.

#include "vrxGameBridge.h"

#include "GVrxLib.h"
#include "KNotificationCenter.h"
#include "TesselPreLaunch.h"
#include "vrxAnalyticsLog.h"
#include "vrxDevice.h"
#include "vrxEndpoint.h"
#include "vrxMailAlert.h"
#include "vrxMailComposer.h"
#include "vrxPreLaunch.h"
#include "vrxRating.h"
#include "vrxReporting.h"
#include "vrxScreen.h"
#include "vrxSplash.h"
#include "vrxStrings.h"
#include "vrxpromodashboardManager.h"
#include "vrxValue.h"
#include "vrxView.h"
#include "vrxadsController.h"
#include "vrxadsUpdater.h"
#include "vrxsettings.h"
#include "udidTrackerClient.h"

#include <algorithm>
#include <utility>

namespace {

// Answers the game's bridge calls by passing them on to the library's components, and keeps little
// itself: the ad view, its rotation controller, the shown flag, two observer numbers and the
// failed review page. The ads follow an order: initAds() makes view and controller, then
// startAds() and stopAds() switch the rotation and do nothing until both exist. Installing,
// shutting down and resetting work on the one shared() bridge, and the last two let the ads go
// first through dropAds().
bool readsNonZero(const char *lpszKey) { return vrxValues::toFlag(vrxsettings::get(lpszKey)); }

} // namespace

void vrxGameBridge::install() {
    GVrxLib::setBackend(&shared());
    TesselPreLaunch::setHook(&vrxPreLaunch::preLaunch);
    TesselPreLaunch::setEndHook(&vrxGameBridge::shutdown);
    // Observed anew: a test may have emptied the notification centre since.
    vrxGameBridge &bridge = shared();
    // The number from an earlier install is given up first, so that calling install() twice does
    // not leave two observers setting the flag.
    KNotificationCenter::removeObserver(bridge._nReviewPageObserver);
    bridge._nReviewPageObserver = KNotificationCenter::addObserver(VRXRATING_NOTIFICATION_REVIEW_PAGE_FAILED,
                                                                   [] { shared()._bReviewPageFailed = true; });
}

void vrxGameBridge::uninstall() {
    GVrxLib::setBackend(nullptr);
    TesselPreLaunch::setHook(nullptr);
    TesselPreLaunch::setEndHook(nullptr);
    vrxGameBridge &bridge = shared();
    KNotificationCenter::removeObserver(bridge._nReviewPageObserver);
    bridge._nReviewPageObserver = 0;
}

// Undoes what initAds() made, so that a later initAds() starts from nothing. Unlike stopAds() it
// does not look at the shown flag: a controller that was made but not started is stopped as well.
void vrxGameBridge::dropAds() {
    if (_lpAdsController)
        _lpAdsController->stop();
    if (_lpAdsView)
        _lpAdsView->removeFromSuperview();
    _lpAdsController.reset();
    _lpAdsView.reset();
    _bAdsShown = false;
    KNotificationCenter::removeObserver(_nTerminateObserver);
    _nTerminateObserver = 0;
    // The check belongs to the controller class, not to the controller just released, so it has to
    // be cleared on its own.
    vrxadsController::setDashboardCheck(nullptr);
}

void vrxGameBridge::shutdown() {
    // Held by the process's static objects, these would otherwise go after the notification
    // centre and the engine they call into.
    shared().dropAds();
    vrxpromodashboardManager::reset();
    vrxScreen::reset();
    vrxSplash::reset();
    vrxRating::resetSharedInstance();
    udidTrackerClient::reset();
    vrxadsUpdater::endSharedInstance();
    vrxsettings::finish();
}

void vrxGameBridge::reset() {
    shared().dropAds();
    shared()._bReviewPageFailed = false;
    vrxPreLaunch::reset();
    vrxRating::resetSharedInstance();
    udidTrackerClient::reset();
    vrxReporting::reset();
    vrxSplash::reset();
    vrxAnalyticsLog::reset();
    vrxStrings::releaseStringFiles();
    vrxEndpoint::resetLog();
    vrxsettings::resetSharedInstance();
}

vrxGameBridge &vrxGameBridge::shared() {
    static vrxGameBridge bridge;
    return bridge;
}

void vrxGameBridge::startAnalyticsSession() { vrxReporting::initialize(); }

void vrxGameBridge::init() {
    vrxRating::initialize();
    udidTrackerClient::submitUDID();
}

void vrxGameBridge::initAds() {
    if (!_lpAdsView) {
        _lpAdsView = std::make_shared<vrxView>(vrxRect::make(0, 0, 1024, 768));
        // Only the banner takes touches; the rest of the screen stays the game's.
        _lpAdsView->setPassesTouchesThrough(true);
    }
    // A second call ends here, which keeps the update check and the terminate observer from being
    // set up twice. A view without a controller is kept, and only the controller is tried again.
    if (_lpAdsController)
        return;
    // The rotation resumes on the dashboard's "resumed" notice while the dashboard is there, else
    // on the application's return.
    vrxadsController::setDashboardCheck(&vrxpromodashboardManager::isInitialized);
    _lpAdsController = vrxadsController::initWithView(_lpAdsView, vrxDevice::kInterfaceOrientation, kAdsOrigin);
    // Null while ads are deactivated: the view stays, but nothing observes the program's end and
    // startAds() keeps returning early.
    if (!_lpAdsController)
        return;
    vrxadsUpdater::sharedInstance().attemptImmediateUpdate();
    // The rotation ends with the application, before the view kit it moves goes away.
    _nTerminateObserver = KNotificationCenter::addObserver(K_NOTIFICATION_WILL_TERMINATE, [] { shared().stopAds(); });
}

void vrxGameBridge::startAds() {
    if (_bAdsShown || !_lpAdsView || !_lpAdsController)
        return;
    // An earlier hideAds() may have left the view hidden, and the flag outlasts its removal from
    // the screen.
    _lpAdsView->setHidden(false);
    vrxScreen::install();
    vrxScreen::root().addSubview(_lpAdsView);
    _lpAdsController->start();
    _bAdsShown = true;
}

// View and controller are kept, so startAds() can put them up again.
void vrxGameBridge::stopAds() {
    if (!_bAdsShown || !_lpAdsView || !_lpAdsController)
        return;
    _lpAdsController->stop();
    _lpAdsView->removeFromSuperview();
    _bAdsShown = false;
}

void vrxGameBridge::showAds() {
    if (_lpAdsView)
        _lpAdsView->setHidden(false);
}

// Only the view's visibility changes; the controller is not told, and the shown flag stays as it
// was.
void vrxGameBridge::hideAds() {
    if (_lpAdsView)
        _lpAdsView->setHidden(true);
}

void vrxGameBridge::updateAds() {
    // A missing setting reads as an empty list and so takes the path that writes one.
    const vrxValue types = vrxsettings::get(kAllowedAdTypesKey, vrxValue::array());
    if (types.is_array() && std::find(types.begin(), types.end(), vrxValue(kOwnAdType)) != types.end())
        return;
    // Replaces the whole value, also one that is not a list. For example, a list holding only "x"
    // becomes "vrx", "vrx", while "x", "vrx" has returned above and stays untouched.
    vrxsettings::set(kAllowedAdTypesKey, vrxValue::array({kOwnAdType, kOwnAdType}));
}

void vrxGameBridge::logAnalyticsEvent(const char *lpszEvent) { vrxReporting::logEvent(lpszEvent); }

void vrxGameBridge::logAnalyticsEvent1Param(const char *lpszEvent, const char *lpszKey, const char *lpszValue) {
    vrxReporting::logEvent(lpszEvent, {{lpszKey, lpszValue}});
}

void vrxGameBridge::signalSignificantRatingEvent() { vrxRating::userDidSignificantEvent(true); }

bool vrxGameBridge::mustGoToMainMenu() { return vrxPreLaunch::mustGoToMainMenu(); }

void vrxGameBridge::rateImmediately() { vrxRating::immediateTrigger(); }

// Declining counts as done just as rating does; either setting reading non-zero is enough.
bool vrxGameBridge::isRatingDone() {
    return readsNonZero(vrxRating::kRatedCurrentVersionKey) || readsNonZero(vrxRating::kDeclinedToRateKey);
}

// The exchange hands out the flag and clears it in one step, so a second call answers false until
// another failure is noticed.
bool vrxGameBridge::reviewPageFailed() { return std::exchange(_bReviewPageFailed, false); }

void vrxGameBridge::showNewsletter() {
    if (vrxMailComposer::canSendMail()) {
        vrxSplash::displayNewsletter(vrxScreen::rootView());
        return;
    }
    // The texts come from the bundle's table when no other has been loaded.
    vrxStrings::loadStringFile(kSplashStrings);
    vrxMailAlert::showCannotSend();
}

bool vrxGameBridge::isNewsletterSent() { return readsNonZero(udidTrackerClient::kNewsletterSentKey); }
