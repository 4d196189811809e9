#pragma once
// What an explosion of balls is worth: the chain factor that scales its particles, the points a
// player earns and the reward text shown over it. Pure arithmetic, checked by a table.

#include <cstdint>

namespace GExplosionScore {

/** Message ids of the reward texts. */
constexpr uint32_t kTextChain = 1167;  // "PLAY_COMBO", given nChain - 1
constexpr uint32_t kTextCombo = 1168;  // "PLAY_ROW", given nCombo
constexpr uint32_t kTextSkill = 1169;  // "PLAY_SKILL", shown as it is

/** The size factor of an explosion's particles: 1, then a quarter more per link of the chain. */
double chainFactor(int32_t nChain);

/** Points for n balls exploded by the player at chain length nChain and combo nCombo. */
int32_t points(int32_t nBalls, int32_t nChain, int32_t nCombo, bool bSpecial);

/** The reward text: its message id (0 for none) and the number it is given (-1 for none). */
struct Text {
    uint32_t nMessage = 0;
    int32_t nValue = -1;
};
Text rewardText(int32_t nChain, int32_t nCombo, bool bSpecial);

}  // namespace GExplosionScore
