// The game's own rules for a mirrored level, applied to a design: points move to 800 - x,
// the cannon turns to 540 - angle, the exit and the puzzles keep their left edge's mirror,
// masks and vents turn half round (and in level file 7 an angle still below 0 gets another
// half turn), tunnels and bumpers are drawn mirrored.

#include "LevelPlacement.h"

#include <cmath>
#include <numbers>

namespace datagen {

namespace {


/** A point turned by degrees counter-clockwise on the screen about a centre. */
Vec2 turnAbout(Vec2 p, Vec2 centre, double degrees) {
    // Screen y grows downwards, so the sine terms have the opposite signs to the textbook
    // rotation. A point 10 to the right of the centre turned by 90 ends 10 above it.
    double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    Vec2 v = p - centre;
    return {centre.x + v.x * c + v.y * s, centre.y - v.x * s + v.y * c};
}

// Works on its own copy, so the design stays as it was. Mirroring the control points mirrors the
// whole curve; their order stays, and with it the direction of travel and each segment's layer.
Curve mirrored(Curve c) {
    for (CubicSegment &s : c.segments)
        for (Vec2 &p : s.p) p.x = mirrorX(p.x);
    return c;
}

PlacedOverlay placeOverlay(const OverlayDesign &o, bool mirror, int file) {
    PlacedOverlay placed;
    placed.design = o;
    // From here d holds the placed values and o the untouched ones; the mirrored values below are
    // computed from o where an earlier line may already have changed d.
    OverlayDesign &d = placed.design;
    const double w = o.source.width(), h = o.source.height();
    if (mirror) {
        // x is the left edge, so the width comes off too: a picture 64 wide at 100 moves to 636.
        d.x = int(std::lround(800 - o.x - w));
        if (o.kind == OverlayKind::Mask || o.kind == OverlayKind::Steam) d.angle += 180;
        // Must follow the half turn above, as it tests the resulting angle: a tunnel at -90
        // becomes 90 here, while a mask at -90 is already at 90 and stays.
        if (file == 7 && d.angle < 0) d.angle += 180;
        if (o.switchNumber > 0) d.arrowX = int(w) - sheet::kSwitchArrow.width() - o.arrowX;
        // Mirroring swaps the ends of the range: 100 to 300 becomes 500 to 700.
        if (o.animType == 1) {
            d.animMin = 800 - o.animMax;
            d.animMax = 800 - o.animMin;
        }
        placed.flipped = o.kind == OverlayKind::Tunnel || o.kind == OverlayKind::Bumper;
    }
    placed.drawn = turnedPicture(d.x, d.y, w, h, d.angle);
    Vec2 centre{d.x + w / 2, d.y + h / 2};
    // The vent's offset is not mirrored, because the half turn in d.angle carries the mouth
    // across: one at the middle of the left edge ends at the middle of the right edge.
    placed.steam = turnAbout({double(d.x + d.steamX), double(d.y + d.steamY)}, centre, d.angle);
    placed.arrow = {double(d.x + d.arrowX), double(d.y + d.arrowY)};
    placed.arrowMain = mirror ? 540 + d.arrowMainAngle : -d.arrowMainAngle;
    placed.arrowAlt = mirror ? 540 + d.arrowAltAngle : -d.arrowAltAngle;
    return placed;
}

} // namespace

Quad turnedPicture(double x, double y, double w, double h, double angle, double cx, double cy) {
    // The offset moves only the pivot; the unturned picture stays at (x, y).
    Vec2 pivot{x + w / 2 + cx, y + h / 2 + cy};
    return {turnAbout({x, y}, pivot, angle), turnAbout({x + w, y}, pivot, angle), turnAbout({x + w, y + h}, pivot, angle),
            turnAbout({x, y + h}, pivot, angle)};
}

PlacedLevel placeLevel(const LevelDesign &design, bool mirror, int level) {
    PlacedLevel p;
    p.level = level;
    p.mirror = mirror;
    for (const Curve &c : design.paths) p.paths.push_back(mirror ? mirrored(c) : c);
    Vec2 entry = entryScreenPosition(design.entry);
    // Rounded like the entryangle that levelFileText writes, so that the preview turns the cannon
    // by the angle in the file.
    double angle = std::lround(design.entry.heading);
    p.entryPosition = {mirror ? mirrorX(entry.x) : entry.x, entry.y};
    p.entryAngle = mirror ? 540 - angle : angle;
    const double barrel = kCannonBaseWidth + kCannonBarrel;
    // Shifting the pivot by half the length puts it on the middle of the left edge, which is the
    // entry position itself. That is why the entry mirrors as a plain point, while the exit below
    // also gives up its width.
    p.cannon = turnedPicture(p.entryPosition.x, p.entryPosition.y, barrel, kCannonBaseHeight, -p.entryAngle, -barrel / 2, 0);
    Vec2 exit = exitScreenPosition(design.exit);
    p.exitPosition = {mirror ? 800 - exit.x - kExitWidth : exit.x, exit.y};
    p.exitAngle = std::lround(design.exitAngle);
    p.exitFlipped = mirror;
    p.exit = turnedPicture(p.exitPosition.x, p.exitPosition.y, kExitWidth, kExitHeight, mirror ? p.exitAngle : -p.exitAngle);
    for (const OverlayDesign &o : design.overlays) p.overlays.push_back(placeOverlay(o, mirror, design.file));
    for (PuzzleDesign puzzle : design.puzzles) {
        if (mirror) {
            // Cells are 36 wide, so three columns at 100 move to 592. Each row is reversed as
            // well, to keep the holes in their mirrored places: "110" becomes "011".
            puzzle.x = 800 - puzzle.x - 36 * puzzle.columns;
            for (std::string &row : puzzle.matrix) row = std::string(row.rbegin(), row.rend());
        }
        p.puzzles.push_back(puzzle);
    }
    return p;
}

Quad entryWreck(const PlacedLevel &level) {
    double a = level.entryAngle, along = -29, across = -5, cx = -77, cy = -9;
    // The angle is compared as it stands, not reduced to one turn; 450 is what an entry at 90
    // becomes when mirrored.
    int whole = int(std::lround(a));
    if (whole == 0) across = -7;
    else if (whole == 90 || whole == 450) cx = -74, cy = -4;
    else if (whole == 180) cy = -8;
    else if (whole == 270) along = -24, across = -4;
    // These two go by the play order number, not the file, and add to whatever the angle chose
    // above, so they must come after it.
    if (level.level == 38) along += 10, across -= 4;
    if (level.level == 53) across += 6;
    Vec2 at = level.entryPosition + headingVector(a) * along + headingVector(a + 90) * across;
    const SheetRect &w = sheet::kWreckFirst;
    return turnedPicture(at.x, at.y, w.width(), w.height(), -a, cx, cy);
}

} // namespace datagen
