#pragma once
// The entry cannon's animation and the placement of its pictures, as plain arithmetic: the
// cannon's states (raising, firing, idle) with its barrel and swing, the animation frame, and
// the exit's warning pulse.

#include "GGeometry.h"

#include <cstdint>

namespace GGateRules {

/** Entry states: the waves wait for idle, put it into raising, and a passing wave fires it. */
enum : int32_t {
    kRaising = 0,
    kFiring = 1,
    kIdle = 2,
};

/** The cannon animation's frames: 71 cells of 43 by 61, 11 to a row. */
constexpr int32_t kCannonFrames = 71;
constexpr int32_t kCannonFramesPerRow = 11;
constexpr double kCannonCellW = 43;
constexpr double kCannonCellH = 61;
/** The entry picture's box is this much wider than the cannon base. */
constexpr double kEntryExtraWidth = 43;

struct GGateMotion {
    int32_t nState = kIdle;
    /** Barrel extension, 0 to 90 degrees. */
    double fOpening = 0;
    /** Animation drive, 0 to 90 degrees. */
    double fSwing = 0;
    /** Animation frame position; grows without bound. */
    double fPhase = 0;
};

/** One logic tick of an entry cannon. */
void step(GGateMotion &gate);

/** The frame of the cannon animation at a phase, its cell's top-left in the picture, and the
 *  share of the next frame drawn over it (0 when the phase is on a whole frame). */
struct GCannonFrame {
    int32_t nFrame;
    double sx;
    double sy;
    double fNextShare;
};
GCannonFrame cannonFrame(double fPhase);
/** The cell's top-left of a frame (0 to 70). */
GPoint cannonCell(int32_t nFrame);

/** Where the cannon animation is drawn for an entry at (x, y) with angle a (degrees), a base
 *  picture of w by h and the barrel's opening. */
GPoint cannonPoint(const GPoint &entry, double fAngle, double w, double h, double fOpening);

/** How the wreck of an exploded entry is placed: along and across the entry's direction, and
 *  its rotation centre offset. Levels 38 and 53 have their wreck moved to fit their art. */
struct GWreckPlacement {
    double fAlong;
    double fAcross;
    double cx;
    double cy;
};
GWreckPlacement wreckPlacement(double fEntryAngle, int32_t nLevel);

/** Milliseconds to the next exit pulse for a warning level (0 to 1). */
double exitPulseDelay(double fWarningLevel);

}  // namespace GGateRules
