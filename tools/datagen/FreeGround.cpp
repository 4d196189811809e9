// A distance grid of 4-pixel cells filled by stamping every track sample into the cells
// around it, and per-column lists of the track's heights for the questions about shots.

#include "FreeGround.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

constexpr double kStamp = 64;    // beyond this the exact distance no longer matters
constexpr double kShotReach = 26; // a shot this close to a ball's column hits the ball

double boxDistance(const Box &a, const Box &b) {
    double dx = std::max({a.x0 - b.x1, b.x0 - a.x1, 0.0});
    double dy = std::max({a.y0 - b.y1, b.y0 - a.y1, 0.0});
    return std::hypot(dx, dy);
}

/** The screen box around the cannon, with room for the wreck of an exploded entry. */
Box cannonBox(const CurveMark &entry) {
    Vec2 along = headingVector(entry.heading), across = headingVector(entry.heading + 90);
    Box box{1e9, 1e9, -1e9, -1e9};
    for (double a : {-32.0, double(kCannonBaseWidth + kCannonBarrel + 28)})
        for (double c : {-40.0, 40.0}) {
            Vec2 p = entry.point + along * a + across * c;
            box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
        }
    return box;
}

} // namespace

FreeGround::FreeGround(const LevelDesign &design)
    : _trackDistance(size_t(kColumns) * kRows, float(kStamp)), _lowestTrack(kColumns, -1e9f),
      _trackYs(kColumns) {
    for (const Curve &curve : design.paths)
        for (const CurveSample &s : sampleCurve(curve, 4)) {
            int cx0 = std::max(0, int((s.point.x - kStamp) / kCell)), cx1 = std::min(kColumns - 1, int((s.point.x + kStamp) / kCell));
            int cy0 = std::max(0, int((s.point.y - kStamp) / kCell)), cy1 = std::min(kRows - 1, int((s.point.y + kStamp) / kCell));
            for (int cy = cy0; cy <= cy1; cy++)
                for (int cx = cx0; cx <= cx1; cx++) {
                    double dx = (cx + 0.5) * kCell - s.point.x, dy = (cy + 0.5) * kCell - s.point.y;
                    float d = float(std::sqrt(dx * dx + dy * dy));
                    float &cell = _trackDistance[size_t(cy) * kColumns + size_t(cx)];
                    cell = std::min(cell, d);
                }
            int column = std::clamp(int(s.point.x / kCell), 0, kColumns - 1);
            _lowestTrack[size_t(column)] = std::max(_lowestTrack[size_t(column)], float(s.point.y));
            _trackYs[size_t(column)].push_back(float(s.point.y));
        }
    _blocked.push_back(cannonBox(design.entry));
    Vec2 exitCorner = exitScreenPosition(design.exit);
    _blocked.push_back(boxAt(exitCorner.x, exitCorner.y, kExitWidth, kExitHeight));
    for (const OverlayDesign &o : design.overlays) {
        _blocked.push_back(boxAt(o.x, o.y, o.source.width(), o.source.height()));
        if (o.animType == 1) _blocked.push_back(boxAt(o.animMin - o.source.width() / 2.0, o.y, o.animMax - o.animMin + o.source.width(), o.source.height()));
    }
    for (const PuzzleDesign &p : design.puzzles) _blocked.push_back(boxAt(p.x, p.y, 36.0 * p.columns, 36.0 * p.rows));
}

double FreeGround::trackClearance(const Box &box) const {
    // The nearest track to a box is at most the cell distance inside it, less half a cell.
    double best = kStamp;
    int cx0 = std::max(0, int(box.x0 / kCell)), cx1 = std::min(kColumns - 1, int((box.x1 - 1) / kCell));
    int cy0 = std::max(0, int(box.y0 / kCell)), cy1 = std::min(kRows - 1, int((box.y1 - 1) / kCell));
    for (int cy = cy0; cy <= cy1; cy++)
        for (int cx = cx0; cx <= cx1; cx++) best = std::min(best, double(_trackDistance[size_t(cy) * kColumns + size_t(cx)]));
    return std::max(0.0, best - kCell);
}

double FreeGround::blockClearance(const Box &box) const {
    double best = 1e9;
    for (const Box &b : _blocked) best = std::min(best, boxDistance(box, b));
    return best;
}

double FreeGround::reachFromBelow(const Box &box) const {
    int open = 0, total = 0;
    for (double x = box.x0 + 2; x < box.x1; x += kCell) {
        total++;
        bool blocked = false;
        int c0 = std::max(0, int((x - kShotReach) / kCell)), c1 = std::min(kColumns - 1, int((x + kShotReach) / kCell));
        for (int c = c0; c <= c1 && !blocked; c++) blocked = _lowestTrack[size_t(c)] > box.y1;
        if (!blocked) open++;
    }
    return total ? double(open) / total : 0;
}

bool FreeGround::trackAbove(const Box &box, double within) const {
    int c0 = std::max(0, int(box.x0 / kCell)), c1 = std::min(kColumns - 1, int(box.x1 / kCell));
    for (int c = c0; c <= c1; c++)
        for (float y : _trackYs[size_t(c)])
            if (y < box.y0 && y > box.y0 - within) return true;
    return false;
}

} // namespace datagen
