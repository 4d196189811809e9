/*
 * Works out particle size, points and reward text from the chain and combo counters alone, without
 * keeping any state.
 */
#include "GExplosionScore.h"

#include <algorithm>
#include <cstdint>

namespace GExplosionScore {

namespace {
constexpr int64_t kSpecialBonus = 5000;
}

double chainFactor(int32_t nChain) {
    return nChain < 1 ? 1.0 : 1.0 + (nChain - 1) * 0.25;
}

int32_t points(int32_t nBalls, int32_t nChain, int32_t nCombo, bool bSpecial) {
    // Counters of a tampered record could be anything: work wide and clamp.
    int64_t p = 100 * int64_t(nBalls) * nChain;
    // Three balls at chain 2 and combo 3 give 600 + 100 = 700.
    if (nCombo >= 3) p += 100 * int64_t(nCombo) - 200;
    if (bSpecial) p += kSpecialBonus;
    return int32_t(std::clamp<int64_t>(p, 0, INT32_MAX));
}

Text rewardText(int32_t nChain, int32_t nCombo, bool bSpecial) {
    // The chain text wins over the others; chain 3 shows 2.
    if (nChain >= 2) return {kTextChain, nChain - 1};
    if (bSpecial) return {kTextSkill, -1};
    if (nCombo >= 3) return {kTextCombo, nCombo};
    return {};
}

}  // namespace GExplosionScore
