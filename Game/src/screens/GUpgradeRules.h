#pragma once
// The upgrade shop's rules: the prices of "upgrades_device.ini" and buying and selling a level of
// an upgrade as a pure function of the level and the coins. Selling gives back exactly what
// buying took, so a purchase can always be undone at no cost.

#include <cstdint>

namespace GUpgradeRules {

constexpr int32_t kUpgrades = 5;
constexpr int32_t kMaxLevel = 5;
/** The shop offers upgrades 1 to 4; upgrade 0 keeps its level. */
constexpr int32_t kFirstOffered = 1;

/** price[n]: from level n to level n + 1. */
struct GPrices {
    int32_t price[kMaxLevel] = {};
};

/** Reads the [cost] section's "strength1" to "strength5" from "upgrades_device.ini" in the
 *  configuration folder. A missing or unreadable file ends the game with message 1000, a price
 *  below 1 (or a missing key) with message 1001, both naming the file. */
GPrices readPrices();

/** A level as the shop takes it: 0 to 5 (a damaged saved game may hold anything). */
int32_t clampLevel(int32_t nLevel);

/** What the next level costs; 0 once the upgrade is at level 5. */
int32_t nextPrice(const GPrices &prices, int32_t nLevel);

enum GResult : int32_t {
    kNothing = 0,
    kBought = 1,
    kSold = 2,
    /** Too few coins: the requester shows, nothing changes. */
    kTooFewCoins = 3,
};

/** "+": at level 5 nothing; with fewer coins than price[level] the requester; otherwise the
 *  coins pay price[level] and the level goes up by one. The level is clamped first. */
GResult buy(const GPrices &prices, int32_t &nLevel, int32_t &nCoins);
/** "-": at level 0 nothing; otherwise the level goes down by one and the coins get back
 *  price[new level] (held at the largest 32-bit count). The level is clamped first. */
GResult sell(const GPrices &prices, int32_t &nLevel, int32_t &nCoins);

} // namespace GUpgradeRules
