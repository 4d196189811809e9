#pragma once
// A level file as the game lays it out on the screen for one level: mirrored or not, with
// the places and turns the game gives the cannon, the exit, the overlays, the puzzles and the
// wreck of an exploded entry. The previews draw from it and the tests check it, so both see
// what the player will see.

#include "LevelDesign.h"

#include <array>
#include <vector>

namespace datagen {

using Quad = std::array<Vec2, 4>; // corners in drawing order round the shape

struct PlacedOverlay {
    OverlayDesign design; // x, y, angle and anim range as the game holds them
    bool flipped = false; // drawn mirrored left to right
    Quad drawn{};         // the picture's corners on the screen
    Vec2 steam{};         // the vent's mouth (steam only)
    Vec2 arrow{};         // top-left of the switch arrow (switch plates only)
    double arrowMain = 0, arrowAlt = 0; // the arrow's turn as drawn for each setting
};

struct PlacedLevel {
    int level = 0; // play order number, 0 for the menu
    bool mirror = false;
    std::vector<Curve> paths;
    Vec2 entryPosition; // "xscreen", "yscreen" of the entry after mirroring
    double entryAngle = 0;
    Quad cannon{};       // the cannon base and barrel
    Vec2 exitPosition;
    double exitAngle = 0;
    bool exitFlipped = false;
    Quad exit{};
    std::vector<PlacedOverlay> overlays;
    std::vector<PuzzleDesign> puzzles; // x and holes mirrored
};

/** Lays a design out for a level (level numbers matter for the wreck). */
PlacedLevel placeLevel(const LevelDesign &design, bool mirror, int level);

/** The corners of a w x h picture drawn with its top-left at (x, y), turned by angle degrees
 *  (counter-clockwise on the screen) about its middle moved by (cx, cy), as the game blits. */
Quad turnedPicture(double x, double y, double w, double h, double angle, double cx = 0, double cy = 0);

/** Where the wreck of the exploded entry of sub-path 0 is drawn. */
Quad entryWreck(const PlacedLevel &level);

/** The mirrored x of a path point. */
inline double mirrorX(double x) { return 800 - x; }

} // namespace datagen
