// Fuzz target of the upgrade prices ("upgrades_device.ini"): the input read as the price list; a
// list the game keeps must let the shop buy and sell every level back to what it was.

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "GUpgradeRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::setUpGame();
    orvfuzz::writeScratch("data/config/upgrades_device.ini", lpData, nSize);
    GUpgradeRules::GPrices prices;
    if (!orvfuzz::survivesAbort([&] { prices = GUpgradeRules::readPrices(); }))
        return 0;
    for (int32_t nStart = 0; nStart <= GUpgradeRules::kMaxLevel; nStart++) {
        int32_t nLevel = nStart, nCoins = INT32_MAX;
        if (GUpgradeRules::buy(prices, nLevel, nCoins) != GUpgradeRules::kBought)
            continue;
        GUpgradeRules::sell(prices, nLevel, nCoins);
        if (nLevel != nStart || nCoins != INT32_MAX)
            __builtin_trap();
    }
    return 0;
}
