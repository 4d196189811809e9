#pragma once
// The offers of the current ad package's "weeklyspecial.json" in the file's order, and the
// choice of the one to show: the last offer running now (strictly between its start and its
// end; an offer without both dates never runs), else the last default offer. Offers without a
// store link are dropped. Main thread only.

#include "vrxpromodashboardWeeklyDeal.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZipLoaderVM;

class vrxpromodashboardWeeklyDealManager {
public:
    /** The largest "weeklyspecial.json" read, and the most offers kept. */
    static constexpr size_t kMaxFileSize = 1u << 20;
    static constexpr size_t kMaxDeals = 256;

    /** The manager of the package's file in the user's language; null when there is no
     *  package or the file is missing, no JSON object or empty. */
    static std::unique_ptr<vrxpromodashboardWeeklyDealManager> init(const ZipLoaderVM *lpPackage);
    /** The manager of a parsed file for a language; null when it is no object or empty. */
    static std::unique_ptr<vrxpromodashboardWeeklyDealManager> fromValue(const vrxValue &file,
                                                                         const std::string &szLanguage);

    /** The offer to show at nowSeconds; null when none. */
    const vrxpromodashboardWeeklyDeal *getActiveDeal(int64_t nNowSeconds) const;

    const std::vector<vrxpromodashboardWeeklyDeal> &deals() const { return _deals; }

private:
    vrxpromodashboardWeeklyDealManager() = default;

    std::vector<vrxpromodashboardWeeklyDeal> _deals;
};
