// The upgrade prices and the shop's buying and selling.

#include "GUpgradeRules.h"

#include "GGame.h"
#include "GMessageIds.h"
#include "KDebug.h"
#include "KIniReader.h"
#include "KQRN.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace GUpgradeRules {

namespace {

// Reads the price table from the configuration file, then moves levels and coins against it. The
// table from readPrices goes into nextPrice, buy and sell, which clamp the level before it becomes
// an index; buy and sell write the caller's level and coins in place.
constexpr const char *kFileName = "upgrades_device.ini";

} // namespace

GPrices readPrices() {
    auto lpIni = std::make_unique<KIniReader>();
    if (!lpIni->setIni(GGame::getPath(kFileName, G_PATH_CONFIG))) {
        // Freed by hand, as the destructor would not run if abort does not return.
        lpIni.reset();
        KDebug::abort(G_MSG_ERR_FILE, kFileName);
    }
    GPrices prices;
    for (int32_t n = 0; n < kMaxLevel; n++) {
        char szKey[32];
        snprintf(szKey, sizeof(szKey), "strength%d", n + 1);
        // A missing key gives 0 and so falls under the check below.
        prices.price[n] = lpIni->getValue("cost", szKey, 0);
        if (prices.price[n] < 1) {
            KQRN::logMessage("Game: %s: %s is %d, below 1", kFileName, szKey, prices.price[n]);
            lpIni.reset();
            KDebug::abort(G_MSG_ERR_CONTENTS, kFileName);
        }
    }
    return prices;
}

int32_t clampLevel(int32_t nLevel) { return nLevel < 0 ? 0 : nLevel > kMaxLevel ? kMaxLevel : nLevel; }

int32_t nextPrice(const GPrices &prices, int32_t nLevel) {
    const int32_t n = clampLevel(nLevel);
    return n < kMaxLevel ? prices.price[n] : 0;
}

GResult buy(const GPrices &prices, int32_t &nLevel, int32_t &nCoins) {
    const int32_t n = clampLevel(nLevel);
    if (n >= kMaxLevel)
        return kNothing;
    if (nCoins < prices.price[n])
        return kTooFewCoins;
    nCoins -= prices.price[n];
    // Written from the clamped level: a stored -2 becomes 1 for price[0].
    nLevel = n + 1;
    return kBought;
}

GResult sell(const GPrices &prices, int32_t &nLevel, int32_t &nCoins) {
    const int32_t n = clampLevel(nLevel);
    if (n <= 0)
        return kNothing;
    nLevel = n - 1;
    const int32_t nRefund = prices.price[n - 1];
    // Compared before adding, because the sum itself could overflow.
    nCoins = nCoins > INT32_MAX - nRefund ? INT32_MAX : nCoins + nRefund;
    return kSold;
}

} // namespace GUpgradeRules
