// The game's bridge calls answered by the publisher library.

#include "vrxGameBridge.h"

#include "GVrxLib.h"
#include "TesselPreLaunch.h"
#include "vrxAnalyticsLog.h"
#include "vrxEndpoint.h"
#include "vrxMailAlert.h"
#include "vrxMailComposer.h"
#include "vrxPendingComponents.h"
#include "vrxPreLaunch.h"
#include "vrxRating.h"
#include "vrxReporting.h"
#include "vrxScreen.h"
#include "vrxSplash.h"
#include "vrxStrings.h"
#include "vrxValue.h"
#include "vrxsettings.h"
#include "udidTrackerClient.h"

#include <algorithm>

namespace {

bool readsNonZero(const char *lpszKey) { return vrxValues::toFlag(vrxsettings::get(lpszKey)); }

} // namespace

void vrxGameBridge::install() {
    GVrxLib::setBackend(&shared());
    TesselPreLaunch::setHook(&vrxPreLaunch::preLaunch);
}

void vrxGameBridge::uninstall() {
    GVrxLib::setBackend(nullptr);
    TesselPreLaunch::setHook(nullptr);
}

void vrxGameBridge::reset() {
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

void vrxGameBridge::initAds() { vrxPendingComponents::initAds(); }

void vrxGameBridge::updateAds() {
    const vrxValue types = vrxsettings::get(kAllowedAdTypesKey, vrxValue::array());
    if (types.is_array() && std::find(types.begin(), types.end(), vrxValue(kOwnAdType)) != types.end())
        return;
    vrxsettings::set(kAllowedAdTypesKey, vrxValue::array({kOwnAdType, kOwnAdType}));
}

void vrxGameBridge::logAnalyticsEvent(const char *lpszEvent) { vrxReporting::logEvent(lpszEvent); }

void vrxGameBridge::logAnalyticsEvent1Param(const char *lpszEvent, const char *lpszKey, const char *lpszValue) {
    vrxReporting::logEvent(lpszEvent, {{lpszKey, lpszValue}});
}

void vrxGameBridge::signalSignificantRatingEvent() { vrxRating::userDidSignificantEvent(true); }

bool vrxGameBridge::mustGoToMainMenu() { return vrxPreLaunch::mustGoToMainMenu(); }

void vrxGameBridge::rateImmediately() { vrxRating::immediateTrigger(); }

bool vrxGameBridge::isRatingDone() {
    return readsNonZero(vrxRating::kRatedCurrentVersionKey) || readsNonZero(vrxRating::kDeclinedToRateKey);
}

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
