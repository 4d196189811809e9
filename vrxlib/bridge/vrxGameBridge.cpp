// The game's bridge calls answered by the publisher library.

#include "vrxGameBridge.h"

#include "GVrxLib.h"
#include "KMiscTools.h"
#include "KSysiPhone.h"
#include "TesselPreLaunch.h"
#include "vrxPendingComponents.h"
#include "vrxPreLaunch.h"
#include "vrxStrings.h"
#include "vrxValue.h"
#include "vrxsettings.h"

#include <algorithm>

namespace {

bool readsNonZero(const char *lpszKey) { return vrxValues::toFlag(vrxsettings::get(lpszKey)); }

/** The library's text of a key, its string table loaded from the bundle when no other has been. */
std::string splashText(const char *lpszKey) {
    vrxStrings::loadStringFile(vrxGameBridge::kSplashStrings);
    return vrxStrings::stringFromKey(lpszKey);
}

} // namespace

void vrxGameBridge::install() {
    GVrxLib::setBackend(&shared());
    TesselPreLaunch::setHook(&vrxPreLaunch::preLaunch);
}

void vrxGameBridge::uninstall() {
    GVrxLib::setBackend(nullptr);
    TesselPreLaunch::setHook(nullptr);
}

vrxGameBridge &vrxGameBridge::shared() {
    static vrxGameBridge bridge;
    return bridge;
}

void vrxGameBridge::startAnalyticsSession() { vrxPendingComponents::startAnalyticsSession(); }

void vrxGameBridge::init() {
    vrxPendingComponents::initializeRating();
    vrxPendingComponents::submitDeviceReport();
}

void vrxGameBridge::initAds() { vrxPendingComponents::initAds(); }

void vrxGameBridge::updateAds() {
    const vrxValue types = vrxsettings::get(kAllowedAdTypesKey, vrxValue::array());
    if (types.is_array() && std::find(types.begin(), types.end(), vrxValue(kOwnAdType)) != types.end())
        return;
    vrxsettings::set(kAllowedAdTypesKey, vrxValue::array({kOwnAdType, kOwnAdType}));
}

void vrxGameBridge::logAnalyticsEvent(const char *lpszEvent) { vrxPendingComponents::logEvent(lpszEvent, {}); }

void vrxGameBridge::logAnalyticsEvent1Param(const char *lpszEvent, const char *lpszKey, const char *lpszValue) {
    vrxPendingComponents::logEvent(lpszEvent, {{lpszKey, lpszValue}});
}

void vrxGameBridge::signalSignificantRatingEvent() { vrxPendingComponents::userDidSignificantEvent(); }

bool vrxGameBridge::mustGoToMainMenu() { return vrxPreLaunch::mustGoToMainMenu(); }

void vrxGameBridge::rateImmediately() { vrxPendingComponents::immediateRatingTrigger(); }

bool vrxGameBridge::isRatingDone() { return readsNonZero(kRatedCurrentVersionKey) || readsNonZero(kDeclinedToRateKey); }

void vrxGameBridge::showNewsletter() {
    if (KSysiPhone::isMailComposeViewConfigured()) {
        vrxPendingComponents::displayNewsletter();
        return;
    }
    const std::string szTitle = splashText("vrxsplash/text_unabletosend");
    const std::string szMessage = splashText("vrxsplash/text_notconfigured");
    KMiscTools::alertBox(szTitle.c_str(), szMessage.c_str(), "OK", nullptr);
}

bool vrxGameBridge::isNewsletterSent() { return readsNonZero(kNewsletterSentKey); }
