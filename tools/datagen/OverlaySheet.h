#pragma once
// Where each piece lies on the overlay sheets "mask1.tga" to "mask10.tga" (512 x 512, one
// per world, same places on every sheet). The painter and the level files both read this
// table, so a level's source rectangles always frame the piece the sheet holds.

#include "Canvas.h"

namespace datagen {

/** A rectangle of the sheet: left, top inclusive; right, bottom exclusive. */
struct SheetRect {
    int x0, y0, x1, y1;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

namespace sheet {
/** A covered stretch of track, running left to right (symmetric both ways). */
constexpr SheetRect kTunnelAcross{0, 0, 220, 72};
/** The same running top to bottom. */
constexpr SheetRect kTunnelDown{0, 80, 72, 300};
/** A covered quarter turn: the track comes in at the left edge's middle and leaves through the
 *  bottom edge's middle; other turns are this piece rotated by multiples of 90 degrees. */
constexpr SheetRect kTunnelBend{80, 80, 220, 220};
/** A bridge deck carrying the upper track left to right over a crossing. */
constexpr SheetRect kBridgeAcross{224, 0, 384, 72};
/** The same deck carrying the upper track top to bottom. */
constexpr SheetRect kBridgeDown{224, 80, 296, 240};
/** A round bumper (its body is a circle of 0.4 x the width). */
constexpr SheetRect kBumper{388, 0, 452, 64};
/** A steam vent whose nozzle blows to the right; its mouth is at kSteamMouth. */
constexpr SheetRect kSteamVent{456, 0, 504, 48};
constexpr int kSteamMouthX = 46, kSteamMouthY = 24;
/** The plate beside a path switch, and the arrow (pointing right) turned on top of it. */
constexpr SheetRect kSwitchPlate{300, 80, 364, 144};
constexpr SheetRect kSwitchArrow{368, 80, 416, 104};
/** Leaves, rocks or cloud in the world's look that hide a stretch of track (layer 1). */
constexpr SheetRect kCanopy{300, 150, 430, 280};
/** The wrecks of exploded entries, read from the first sheet only (sub-path 1, sub-path 0). */
constexpr SheetRect kWreckSecond{203, 408, 351, 499};
constexpr SheetRect kWreckFirst{363, 408, 511, 499};
} // namespace sheet

/** The overlay sheet of world 0..9. */
Canvas paintOverlaySheet(int width, int height, int world);

} // namespace datagen
