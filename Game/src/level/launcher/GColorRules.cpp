/*
 * Gathers the colours left on the path by their closeness to the exit, then redraws the launcher's
 * loaded and next balls from them. The sets have to be filled before chooseColors runs; it takes
 * them by value, so lowering the level there leaves the caller's copy alone. New colours are found
 * by drawing until one fits, so the number of draws taken from GRandom varies.
 */
#include "GColorRules.h"

#include "GRandom.h"

namespace GColorRules {

namespace {

bool isColor(int32_t nKind) { return nKind >= 0 && nKind <= 5; }

/** A colour from 0 to 5 as the game has always drawn it. */
int32_t drawColor() { return (GRandom::next() / 451) % 6; }

} // namespace

void GColorSets::add(int32_t nSet, int32_t nColor) {
    if (nSet < kPresent || nSet > kVeryNear || !isColor(nColor) || bIn[nSet][nColor])
        return;
    bIn[nSet][nColor] = true;
    nColors[nSet]++;
}

void GColorSets::addBall(int32_t nColor, double fExitDistance, bool bLayerKnown) {
    if (!isColor(nColor))
        return;
    add(kPresent, nColor);
    // Written as a negation so that a distance that is not a number also stops here.
    if (!bLayerKnown || !(fExitDistance > 0))
        return;
    if (fExitDistance <= kNearRange) {
        add(kNear, nColor);
        if (nLevel < kNear)
            nLevel = kNear;
    }
    if (fExitDistance <= kVeryNearRange) {
        add(kVeryNear, nColor);
        nLevel = kVeryNear;
    }
}

bool chooseColors(int32_t nKind[6], GColorSets sets, bool bForce) {
    if (sets.nColors[kPresent] == 0) {
        if (nKind[kLoaded] > 5)
            nKind[kLoaded] = nKind[kNext] > 5 ? 1 : nKind[kNext];
        return false;
    }
    bool bChanged = bForce;
    for (int32_t i = 0; i < 6; i++) {
        if (isColor(nKind[i]) && !sets.bIn[kPresent][nKind[i]]) {
            nKind[i] = -1;
            bChanged = true;
        }
    }
    if (!bChanged)
        return nKind[kLoaded] != -1;
    // A set the level points at always holds a colour; guard against a record that says else.
    if (sets.nLevel < kPresent || sets.nLevel > kVeryNear || sets.nColors[sets.nLevel] == 0)
        sets.nLevel = kPresent;
    // If the next ball was dropped, the first pass moves its -1 into the loaded slot, so a second
    // pass is needed to fill both.
    do {
        nKind[kLoaded] = nKind[kNext];
        int32_t nColor;
        for (;;) {
            nColor = drawColor();
            // When the nearest set holds just the loaded colour, a wider one is tried: with 4
            // alone near and 1 and 4 present, a loaded 4 gets 1 as its next.
            if (nColor == nKind[kLoaded] && sets.nColors[sets.nLevel] < 2 && sets.nLevel > kPresent)
                sets.nLevel--;
            const int32_t nLevel = sets.nLevel;
            if (sets.bIn[nLevel][nColor] && (sets.nColors[nLevel] < 2 || nColor != nKind[kLoaded]))
                break;
        }
        nKind[kNext] = nColor;
    } while (nKind[kLoaded] == -1 || nKind[kNext] == -1);
    return true;
}

}  // namespace GColorRules
