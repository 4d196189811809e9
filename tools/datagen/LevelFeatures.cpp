// Every placement scans candidate spots in a fixed order and keeps the best score, so the
// same course always gets the same pieces.

#include "LevelFeatures.h"

#include "FreeGround.h"

#include <cmath>

namespace datagen {

namespace {

// Places pieces one at a time, each where it fits best at that moment, without going back on
// earlier choices. Puzzles, bumpers and vents score each spot that keeps its distance from the
// track and from blocked boxes; the switch plate takes the first spot that fits. A placed piece
// goes into the design and is also blocked in the FreeGround: without the second step the next
// scan could put a piece on top of it. A scan that finds nothing suitable records a problem and
// gives up the remaining pieces of its kind.
constexpr int kCell = 36;          // a puzzle cell

/** Shapes cut into puzzle grids: '1' a cell, '0' a hole; at most four cells in a column. */
std::vector<std::string> puzzleShape(int columns, int rows, int variant) {
    // The variant's parity picks one of two cuts. Sizes without a shape return an empty matrix,
    // which means a full grid.
    if (columns == 3 && rows == 3) return variant % 2 ? std::vector<std::string>{"101", "010", "101"} : std::vector<std::string>{"010", "111", "010"};
    if (columns == 4 && rows == 3) return variant % 2 ? std::vector<std::string>{"1001", "1111", "1001"} : std::vector<std::string>{"0110", "1111", "0110"};
    if (columns == 4 && rows == 4) return {"0110", "1111", "1111", "0110"};
    if (columns == 5 && rows == 3) return {"10101", "11111", "01010"};
    return {};
}

struct Spot {
    double score = -1e9;
    double x = 0, y = 0;
};

/** Notes in the design when the scan found no spot at all; true then. */
bool noSpot(LevelDesign &design, const Spot &best, const std::string &what) {
    // The threshold lies between the starting score of -1e9 and anything a real spot can score, so
    // it tells whether the scan accepted a spot at all.
    if (best.score > -1e8) return false;
    design.problem = "no open ground for " + what;
    return true;
}

/** A piece of the overlay sheet on the upper layer with its top-left at (x, y). */
OverlayDesign piece(OverlayKind kind, const SheetRect &source, double x, double y) {
    OverlayDesign o;
    o.kind = kind;
    o.layer = 0;
    o.source = source;
    o.x = int(std::lround(x));
    o.y = int(std::lround(y));
    return o;
}

} // namespace

void placePuzzles(LevelDesign &design, const FeatureWish &wish, FreeGround &ground) {
    for (int n = 0; n < wish.puzzles; n++) {
        const double w = kCell * wish.puzzleColumns, h = kCell * wish.puzzleRows;
        Spot best;
        for (double y = 40; y + h <= kFieldBottom - 4; y += 8)
            for (double x = 28; x + w <= 772; x += 8) {
                Box box = boxAt(x, y, w, h);
                // Stricter than checkPieces, which asks for 26 from the track where this asks for
                // 32.
                if (ground.trackClearance(box) < kBallRadius + 14 || ground.blockClearance(box) < 14) continue;
                // Reach from below weighs most; the small terms choose between spots of similar
                // reach, favouring mid-height, room around the grid and distance from other
                // puzzles. The caps stop one large gap from outweighing the rest.
                double score = ground.reachFromBelow(box) * 100 - std::fabs(y + h / 2 - 230) * 0.05;
                score += std::min(ground.trackClearance(box), 60.0) * 0.2 + std::min(ground.blockClearance(box), 60.0) * 0.1;
                for (const PuzzleDesign &p : design.puzzles) score += std::min(std::hypot(p.x - x, p.y - y), 300.0) * 0.02;
                if (score > best.score) best = {score, x, y};
            }
        // Also catches a scan without any spot. For a first puzzle the clearance terms add at most
        // 12 + 6, so 50 takes a reach of at least 0.32.
        if (best.score < 50) {
            design.problem = "no open ground for puzzle " + std::to_string(n + 1);
            return;
        }
        PuzzleDesign puzzle;
        puzzle.group = wish.groupPuzzles ? 1 : 0;
        puzzle.x = int(best.x);
        puzzle.y = int(best.y);
        puzzle.columns = wish.puzzleColumns;
        puzzle.rows = wish.puzzleRows;
        // Adding n makes neighbouring puzzles alternate where two cuts exist: in level 7 a first
        // grid of 3 by 3 gets the odd cut, the second the even one.
        if (wish.puzzleHoles) puzzle.matrix = puzzleShape(wish.puzzleColumns, wish.puzzleRows, design.file + n);
        design.puzzles.push_back(puzzle);
        ground.block(boxAt(puzzle.x, puzzle.y, w, h));
    }
}

void placeBumpers(LevelDesign &design, const FeatureWish &wish, FreeGround &ground) {
    const double size = sheet::kBumper.width(), radius = 0.4 * size;
    for (int n = 0; n < wish.bumpers; n++) {
        // Tests the bumper's body, not its picture, at a given centre. It is used both for the
        // resting place and for each step of a possible swing.
        auto clear = [&](double cx, double cy) {
            Box body = boxAt(cx - radius, cy - radius, 2 * radius, 2 * radius);
            return ground.trackClearance(body) >= kBallRadius + 10 && ground.blockClearance(body) >= 16 && cx - radius >= 24 &&
                   cx + radius <= 776 && cy - radius >= 30 && cy + radius <= kFieldBottom;
        };
        Spot best;
        double bestLeft = 0, bestRight = 0;
        for (double cy = 60; cy <= kFieldBottom - 30; cy += 8)
            for (double cx = 60; cx <= 740; cx += 8) {
                if (!clear(cx, cy)) continue;
                Box body = boxAt(cx - radius, cy - radius, 2 * radius, 2 * radius);
                // Free room to each side, felt out in steps of 8 up to 120 and ended by the first
                // step that is not clear.
                double left = 0, right = 0;
                while (left < 120 && clear(cx - left - 8, cy)) left += 8;
                while (right < 120 && clear(cx + right + 8, cy)) right += 8;
                if (!ground.trackAbove(body, 200)) continue; // a bumper turns shots on their way to the chain
                double score = ground.reachFromBelow(body) * 40 - std::fabs(cx - 400) * 0.02;
                // The swing is symmetrical about the centre, so only the shorter side is worth
                // anything.
                if (wish.swingBumpers) score += std::min(left, right) * 0.3;
                for (const OverlayDesign &o : design.overlays)
                    if (o.kind == OverlayKind::Bumper) score += std::min(std::hypot(o.x + size / 2 - cx, o.y + size / 2 - cy), 300.0) * 0.1;
                // Strictly greater, so among equal spots the first in scan order wins and the
                // result is repeatable.
                if (score > best.score) {
                    best = {score, cx, cy};
                    bestLeft = left;
                    bestRight = right;
                }
            }
        if (noSpot(design, best, "bumper " + std::to_string(n + 1))) return;
        OverlayDesign o = piece(OverlayKind::Bumper, sheet::kBumper, best.x - size / 2, best.y - size / 2);
        // With 120 free on the left and 40 on the right the swing is 40, and a centre at 400 moves
        // between 360 and 440. Under 24 the bumper stays still even when a swing is wished for.
        double swing = std::min(bestLeft, bestRight);
        if (wish.swingBumpers && swing >= 24) {
            o.animType = 1;
            o.animSpeed = 0.5 + 0.1 * (design.file % 4);
            o.animMin = int(best.x - swing);
            o.animMax = int(best.x + swing);
        }
        design.overlays.push_back(o);
        ground.block(boxAt(o.x, o.y, size, size));
        // The whole swept strip is blocked at the picture's full size, so that later pieces stay
        // out of the bumper's way and not just off its resting place.
        if (o.animType == 1) ground.block(boxAt(o.animMin - size / 2, o.y, o.animMax - o.animMin + size, size));
    }
}

void placeSteamVents(LevelDesign &design, const FeatureWish &wish, FreeGround &ground) {
    const double size = sheet::kSteamVent.width();
    for (int n = 0; n < wish.steamVents; n++) {
        Spot best;
        bool bestBlowsLeft = false;
        for (int side = 0; side < 2; side++) {
            bool blowsLeft = side == 1;
            // Vents stand 24 from the left or right edge and blow inwards, so only the height is
            // searched.
            double x = blowsLeft ? 800 - 24 - size : 24;
            for (double y = 50; y + size <= kFieldBottom; y += 8) {
                Box vent = boxAt(x, y, size, size);
                if (ground.trackClearance(vent) < kBallRadius + 6 || ground.blockClearance(vent) < 10) continue;
                // The 100 units in front of the mouth. The score looks at this box rather than at
                // the vent, since it is the steam that should meet the shots.
                Box jet = blowsLeft ? boxAt(x - 100, y, 100, size) : boxAt(x + size, y, 100, size);
                double score = (ground.trackAbove(jet, 160) ? 30 : 0) + ground.reachFromBelow(jet) * 20 - std::fabs(y - 260) * 0.02;
                // Another vent across the screen earns 25 and a difference in height at most 10,
                // so a second vent tends to go to the opposite side.
                for (const OverlayDesign &o : design.overlays)
                    if (o.kind == OverlayKind::Steam) score += (std::fabs(o.x - x) > 100 ? 25 : 0) + std::min(std::fabs(o.y - y), 200.0) * 0.05;
                if (score > best.score) {
                    best = {score, x, y};
                    bestBlowsLeft = blowsLeft;
                }
            }
        }
        if (noSpot(design, best, "steam vent " + std::to_string(n + 1))) return;
        OverlayDesign o = piece(OverlayKind::Steam, sheet::kSteamVent, best.x, best.y);
        o.angle = bestBlowsLeft ? 180 : 0;
        o.steamX = sheet::kSteamMouthX;
        o.steamY = sheet::kSteamMouthY;
        // Runs from 3000 to 4500 in steps of 500, and successive vents of a level differ: in level
        // 7 the first gets 4500, the second 3000.
        o.steamPeriod = 3000 + 500 * ((design.file + n) % 4);
        design.overlays.push_back(o);
        ground.block(boxAt(o.x, o.y, size, size));
    }
}

void placeSwitchPlate(LevelDesign &design, FreeGround &ground) {
    if (design.paths.size() < 2) return;
    const Curve &side = design.paths[1];
    CurveSample start = curveAt(side, 0), away = curveAt(side, 100);
    Vec2 normal = headingVector(headingOf(start.direction) + 90);
    // Projects the side path's first 100 units onto the normal; a positive value means the lane
    // bends off to that side.
    double lean = (away.point.x - start.point.x) * normal.x + (away.point.y - start.point.y) * normal.y;
    if (lean > 0) normal = normal * -1.0; // the plate goes on the other side from the side lane if it can
    const double size = sheet::kSwitchPlate.width();
    // The loops' order is the order of preference: the side away from the lane before the other,
    // near before far, and level with the fork before slid along it. The first candidate that
    // passes is taken.
    for (double flip : {1.0, -1.0})
        for (double offset : {62.0, 80.0, 100.0})
        for (double slide : {0.0, -40.0, 40.0, -80.0, 80.0, 120.0}) {
            Vec2 c = start.point + normal * (offset * flip) + start.direction * slide;
            Box plate = boxAt(c.x - size / 2, c.y - size / 2, size, size);
            if (plate.x0 < 8 || plate.x1 > 792 || plate.y0 < 8 || plate.y1 > kFieldBottom + 20) continue;
            if (ground.trackClearance(plate) < kBallRadius + 4 || ground.blockClearance(plate) < 6) continue;
            OverlayDesign o = piece(OverlayKind::Mask, sheet::kSwitchPlate, plate.x0, plate.y0);
            o.switchNumber = 1;
            o.arrowX = (sheet::kSwitchPlate.width() - sheet::kSwitchArrow.width()) / 2;
            o.arrowY = (sheet::kSwitchPlate.height() - sheet::kSwitchArrow.height()) / 2;
            // Both headings are read 60 units past the fork, because at the fork itself the two
            // paths may still point almost the same way and the arrow would hardly turn.
            o.arrowMainAngle = int(std::lround(headingOf(curveAt(design.paths[0], nearestOnCurve(design.paths[0], start.point).along + 60).direction)));
            o.arrowAltAngle = int(std::lround(headingOf(curveAt(side, 60).direction)));
            design.overlays.push_back(o);
            ground.block(plate);
            return;
        }
}

} // namespace datagen
