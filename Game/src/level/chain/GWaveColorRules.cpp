#include "GWaveColorRules.h"

#include "GRandom.h"

#include <algorithm>

namespace GWaveColorRules {

namespace {

constexpr int32_t kMaxColors = 6;
constexpr int32_t kAttempts = 20;
// Redraws of one ball after which the next colour is taken outright; with two colours or more a
// redraw repeats the last colour with a chance of at most one half, so this is never reached in
// play, but the loop has an end whatever the generator gives.
constexpr int32_t kMaxRedraws = 64;

}  // namespace

Tuning fromRecord(const int32_t n[5]) {
    Tuning t;
    t.nMinPercent = std::clamp(n[0], 0, 100);
    t.nMaxPercent = std::clamp(n[1], 0, 100);
    t.nRunLimit = std::clamp(n[2], 0, 150);
    t.nRunGroup = std::clamp(n[3], 0, 150);
    t.nRememberPercent = std::clamp(n[4], 0, 100);
    return t;
}

int32_t clampColorCount(int32_t nColors) {
    return std::clamp(nColors, 1, kMaxColors);
}

void fillOnce(int32_t *nOut, int32_t nBalls, int32_t nColors, const Tuning &t) {
    if (nBalls <= 0) return;
    nOut[0] = 0;
    int32_t nPrev = -1, nAlt = -1, nRunA = 0, nRunB = 1;
    for (int32_t b = 1; b < nBalls; b++) {
        int32_t c = 0;
        for (int32_t nDraw = 0;; nDraw++) {
            c = (GRandom::next() / 1000) % nColors;
            if (c != nPrev && nAlt != -1 && nAlt != nPrev) {
                const int32_t r = (GRandom::next() / 13) % 100;
                if (r >= 100 - t.nRememberPercent) c = nAlt;
            }
            if (c != nPrev) break;
            if (nColors > 1 && nRunA > t.nRunLimit) {
                if (nDraw < kMaxRedraws) continue;
                c = (nPrev + 1) % nColors;
                break;
            }
            nRunA += 2;
            break;
        }
        if (c != nPrev) {
            nRunB = nRunA > 1 ? 1 : nRunB + 1;
            // The first coloured ball has no colour to fall back to.
            if (nRunB > t.nRunGroup + 1 && nPrev >= 0) {
                c = nPrev;
                nRunA += 1;
                nRunB = 1;
            } else {
                nAlt = nPrev;
                nRunA = 1;
            }
        }
        nOut[b] = c;
        nPrev = c;
    }
}

int32_t countDistinct(const int32_t *nIn, int32_t nBalls) {
    bool bSeen[kMaxColors] = {};
    int32_t nCount = 0;
    for (int32_t b = 1; b < nBalls; b++) {
        const int32_t c = nIn[b];
        if (c < 0 || c >= kMaxColors || bSeen[c]) continue;
        bSeen[c] = true;
        nCount++;
    }
    return nCount;
}

int32_t fill(int32_t *nOut, int32_t nBalls, int32_t nColors, const Tuning &t) {
    const int32_t nLeast = nColors * t.nMinPercent / 100;
    const int32_t nMost = nColors * t.nMaxPercent / 100;
    for (int32_t nAttempt = 1;; nAttempt++) {
        fillOnce(nOut, nBalls, nColors, t);
        const int32_t nDistinct = countDistinct(nOut, nBalls);
        if ((nDistinct >= nLeast && nDistinct <= nMost) || nAttempt >= kAttempts) return nAttempt;
    }
}

}  // namespace GWaveColorRules
