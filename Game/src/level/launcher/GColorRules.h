#pragma once
// How a launcher's loaded and next colours are chosen so that they fit what is left to hit:
// the colours on the path (and those close to the exit), and those the puzzles still need.
// Plain arithmetic over the launcher's six ball kinds; random draws come from the game's
// seeded generator.

#include <cstdint>

namespace GColorRules {

/** Sets of colours 0 to 5 at three nearness levels. */
enum : int32_t {
    kPresent = 0,
    kNear = 1,
    kVeryNear = 2,
};

/** A ball's distance to the exit that counts as near and as very near. */
constexpr double kNearRange = 700;
constexpr double kVeryNearRange = 300;

struct GColorSets {
    bool bIn[3][6] = {};
    /** Colours in each set. */
    int32_t nColors[3] = {};
    /** The nearest set that holds a colour: 0 present, 1 near, 2 very near. */
    int32_t nLevel = kPresent;

    /** Puts a colour into a set (counted once). */
    void add(int32_t nSet, int32_t nColor);
    /** A ball on the path: its colour is present; with a known layer and a distance to the exit
     *  above 0, it may also be near or very near. */
    void addBall(int32_t nColor, double fExitDistance, bool bLayerKnown);
};

/** The launcher's six ball kinds: 0 the loaded ball, 1 to 4 further shots, 5 the next ball. */
constexpr int32_t kLoaded = 0;
constexpr int32_t kNext = 5;

/** Chooses the loaded and next balls for the sets; returns true when the cursor is to follow
 *  the loaded ball. With no colour present, a special loaded ball falls back to the next
 *  ball's kind (colour 1 when that is special too). Else colours no longer present are
 *  dropped; after a drop (or when bForce is set) new balls are drawn until both the loaded and
 *  the next ball are set: the next ball moves up and a new next colour is drawn from the
 *  nearest set, unlike the loaded one when that set offers a choice. */
bool chooseColors(int32_t nKind[6], GColorSets sets, bool bForce);

}  // namespace GColorRules
