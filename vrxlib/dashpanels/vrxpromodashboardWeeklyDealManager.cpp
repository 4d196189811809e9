// The offers of "weeklyspecial.json" and the choice of the one to show.

#include "vrxpromodashboardWeeklyDealManager.h"

#include "KQRN.h"
#include "ZipLoaderVM.h"
#include "vrxJson.h"
#include "vrxutils.h"

// Turns the package's offers into a list and picks the one to show at a given time. init reads and
// parses the file and hands it to fromValue, which keeps the usable offers; getActiveDeal then
// searches that list. The pointer it returns leads into the manager's own list, so it must not be
// used after the manager is gone.
std::unique_ptr<vrxpromodashboardWeeklyDealManager> vrxpromodashboardWeeklyDealManager::init(
    const ZipLoaderVM *lpPackage) {
    if (!lpPackage)
        return nullptr;
    std::optional<std::string> szText = lpPackage->fileAsText("weeklyspecial.json");
    // A package without the file is a normal case and passes silently; an unreadable file is
    // logged.
    if (!szText)
        return nullptr;
    vrxValue file;
    std::string szWhy;
    if (!vrxJson::parseObject(*szText, file, &szWhy, kMaxFileSize)) {
        KQRN::logMessage("vrxpromodashboardWeeklyDealManager: weeklyspecial.json is unreadable: %s", szWhy.c_str());
        return nullptr;
    }
    return fromValue(file, vrxutils::userPreferredLanguage());
}

std::unique_ptr<vrxpromodashboardWeeklyDealManager> vrxpromodashboardWeeklyDealManager::fromValue(
    const vrxValue &file, const std::string &szLanguage) {
    if (!file.is_object() || file.empty())
        return nullptr;
    std::unique_ptr<vrxpromodashboardWeeklyDealManager> lpManager(new vrxpromodashboardWeeklyDealManager());
    for (const auto &[szName, offer] : file.items()) {
        // The limit counts offers kept, not entries read, so entries dropped below do not use it
        // up.
        if (lpManager->_deals.size() >= kMaxDeals) {
            KQRN::logMessage("vrxpromodashboardWeeklyDealManager: more than %zu offers; the rest is left out",
                             kMaxDeals);
            break;
        }
        std::optional<vrxpromodashboardWeeklyDeal> deal =
            vrxpromodashboardWeeklyDeal::initFromDictionary(offer, szName, szLanguage);
        // An offer without a store link is dropped, even the default one. If none is left, the
        // manager exists but getActiveDeal returns null.
        if (deal && !deal->url.empty())
            lpManager->_deals.push_back(std::move(*deal));
    }
    return lpManager;
}

const vrxpromodashboardWeeklyDeal *vrxpromodashboardWeeklyDealManager::getActiveDeal(int64_t nNowSeconds) const {
    const vrxpromodashboardWeeklyDeal *lpRunning = nullptr;
    const vrxpromodashboardWeeklyDeal *lpDefault = nullptr;
    for (const vrxpromodashboardWeeklyDeal &deal : _deals) {
        // The default is set aside before the dates are looked at, so it never competes with a
        // running offer.
        if (deal.isDefault()) {
            lpDefault = &deal;
            continue;
        }
        // Both ends are exclusive: with start 100 and end 200 the offer runs from 101 to 199. When
        // several run at once, the last in the list wins.
        if (deal.start && deal.end && nNowSeconds > *deal.start && nNowSeconds < *deal.end)
            lpRunning = &deal;
    }
    return lpRunning ? lpRunning : lpDefault;
}
