#pragma once
// Falling bonus items as rules over the level record: the kinds and their groups, making an item,
// choosing the kind that may drop now, and the fall of one item. The level object adds the
// sparkles, sounds and drawing (GLevelCatchables.cpp, GLevelCatchablesDraw.cpp).

#include "GGeometry.h"
#include "GStateFormat.h"

#include <cstdint>

namespace GCatchableRules {

constexpr int32_t kCoin = 10;
constexpr int32_t kFiveCoins = 11;
constexpr int32_t kAccuracyShot = 9;
constexpr int32_t kChainScanner = 3;
/** The coins' group: several of its items may fall at once, and catching one is not kept. */
constexpr int32_t kCoinGroup = 5;
constexpr double kScreenWidth = 800;
constexpr double kScreenHeight = 600;

/** True for the bonus kinds 0 to 13; any other kind (from a caller or a damaged saved game) is
 *  refused wherever it would index a table. */
bool isKind(int32_t nKind);
/** The bonus group of a kind, -1 for no kind. */
int32_t groupOf(int32_t nKind);
/** 25 for a coin, 21 for five coins, 30 for the others. */
double radiusOf(int32_t nKind);

/** Makes a falling item of a kind in the first free of the 20 slots, its x kept on the screen
 *  (the point takes the x used) and counts it (statistic 5); returns the slot, or -1 when the
 *  kind is refused or every slot is busy (the item is then dropped without a word). */
int32_t add(GState &state, GPoint &point, int32_t nKind);

/** Index of a set flag chosen uniformly among the first nCount (at most 100), -1 when none. */
int32_t selectRandomlyAmong(int32_t nCount, const bool *lpbFlags);

/** The kinds that may drop now. Clears the caught flags first (groups 1 to 5 always, group 0
 *  once a slow was caught) as a drop does. */
void allowedKinds(GState &state, bool lpbAllowed[GState::kBonusKinds]);

/** Maybe drops an item of an allowed kind at the rectangle's centre; its group and every group
 *  of a cooldown no longer than its own start their cooldowns. Returns the kind dropped, -1 for
 *  none. */
int32_t drop(GState &state, const GRectangle &rect);

/** One tick of one item: animation and timers, the fall (unless frozen), and a falling item
 *  that leaves the screen frees its slot. */
void moveItem(GCatchable &item, double fElapsed, bool bFrozen);
/** A caught item fades out and then frees its slot. */
void fadeCaught(GCatchable &item);

/** Every group cooldown drops by the elapsed milliseconds, to 0. */
void coolDown(GState &state, double fElapsed);

} // namespace GCatchableRules
