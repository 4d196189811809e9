// The minigame state's checks.

#include "GMinigameStateCheck.h"

#include <cmath>

namespace {

bool inRange(int32_t nValue, int32_t nLow, int32_t nHigh) { return nValue >= nLow && nValue <= nHigh; }

/** Doubles by value: they may lie on 4-byte boundaries. */
bool isFinite(double fValue) { return std::isfinite(fValue); }

// Copies the doubles into a local array, so the loop never refers to a double inside the packed
// record. A number that is not finite must not pass: in wrap, for example, NaN fails every
// comparison and infinity stays infinite, so such a balloon would never return to the playfield.
bool hasFiniteNumbers(const GMinigameBalloon &b) {
    const double fValues[] = {b.fX,          b.fY,         b.fAngle,     b.fSpeed,    b.fVX,   b.fVY,
                              b.fRingRadius, b.fRingSpeed, b.fRingTimer, b.fRingX,    b.fRingY};
    for (double fValue : fValues)
        if (!isFinite(fValue))
            return false;
    return isFinite(b.fAlpha) && isFinite(b.fGlow) && isFinite(b.fScale);
}

// Tests fields one by one and names the first bad one; a link of -1 passes as the list's end.
const char *findBalloonFault(const GMinigameBalloon &b) {
    if (!inRange(b.nNextFree, -1, GMinigameState::kBalloons - 1))
        return "a balloon's next free index";
    if (!inRange(b.nState, 0, 2))
        return "a balloon's state";
    if (!inRange(b.nType, 0, GMinigameState::kMine))
        return "a balloon's type";
    if (!inRange(b.nHitBy, -1, 1))
        return "a balloon's launcher";
    if (!hasFiniteNumbers(b))
        return "a balloon's numbers";
    return nullptr;
}

/** The free list from its head: every link names a free balloon, none twice. */
bool isFreeListSound(const GMinigameState &state) {
    bool bSeen[GMinigameState::kBalloons] = {};
    for (int32_t nIndex = state.nFreeHead; nIndex != -1; nIndex = state.balloons[nIndex].nNextFree) {
        // The range test must come first, since it guards both array reads after it. The seen mark
        // ends a loop such as 0 -> 1 -> 0 at the second visit to 0, so the walk takes at most 100
        // good steps.
        if (!inRange(nIndex, 0, GMinigameState::kBalloons - 1) || bSeen[nIndex] ||
            state.balloons[nIndex].nState != 0)
            return false;
        bSeen[nIndex] = true;
    }
    return true;
}

} // namespace

namespace GMinigameStateCheck {

const char *findFault(const GMinigameState &state, bool bUnderWay) {
    constexpr int32_t kBalloons = GMinigameState::kBalloons;
    if (!inRange(state.nToSpawn, 0, kBalloons))
        return "the balloons to set up";
    // There is no upper limit here because split children also count towards the total, which can
    // therefore pass the number set up.
    if (state.nColorTotal < 0 || state.nColorLeft < 0)
        return "the colour balloon counts";
    if (!inRange(state.nFreeHead, -1, kBalloons - 1))
        return "the free list's head";
    for (const GMinigameBalloon &balloon : state.balloons)
        if (const char *lpszFault = findBalloonFault(balloon))
            return lpszFault;
    // An all-zero slot would fail this walk: head 0 leads to balloon 0, whose link 0 leads back to
    // itself. Hence the list is walked only for a minigame under way.
    if (bUnderWay && !isFreeListSound(state))
        return "the free list";
    return nullptr;
}

} // namespace GMinigameStateCheck
