// The launcher shoots straight up from the bottom, so a course mostly winds downwards: the
// front of the chain, nearest the exit, is then the part the player can reach. Parallel runs
// keep 80 pixels apart (a ball is 36 wide), so a shot finds its way between them. A bridge
// carries a level or upright run; the run under it may slant.

#include "CourseShapes.h"

#include <cmath>
#include <numbers>

namespace datagen {

namespace {

using C = RunCover;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

/** The unit vector to the right of a run's way (y grows down the screen). */
Vec2 rightOf(Vec2 dir) { return {-dir.y, dir.x}; }

} // namespace

Waypoint P(double x, double y, double r, RunCover cover) { return {{x, y}, r, cover, false}; }
Waypoint B(double x, double y, RunCover cover) { return {{x, y}, 70, cover, true}; }

CornerWalk::CornerWalk(Vec2 start, double heading, RunCover cover) : _at(start), _fHeading(heading) {
    _points.push_back({start, 45, cover, false});
}

CornerWalk &CornerWalk::corner(double length, double degrees, double radius, RunCover cover) {
    _at = _at + headingVector(_fHeading) * length;
    _points.push_back({_at, radius, cover, false});
    _fHeading += degrees;
    return *this;
}

std::vector<Waypoint> CornerWalk::end(double length) {
    std::vector<Waypoint> out = _points;
    out.push_back({_at + headingVector(_fHeading) * length, 45, RunCover::None, false});
    return out;
}

std::vector<Waypoint> flipped(std::vector<Waypoint> w) {
    for (Waypoint &p : w) p.point.x = 800 - p.point.x;
    return w;
}

std::vector<Waypoint> rowsAt(double entryX, const std::vector<double> &ys, const std::vector<double> &ends, double exitX,
                             const std::vector<RunCover> &covers) {
    auto cover = [&](size_t row) { return row < covers.size() ? covers[row] : RunCover::None; };
    std::vector<Waypoint> w{P(entryX, ys[0], 45, cover(0))};
    for (size_t k = 0; k < ends.size(); k++) {
        double r = (ys[k + 1] - ys[k]) / 2;
        w.push_back(P(ends[k], ys[k], r));
        w.push_back(P(ends[k], ys[k + 1], r, cover(k + 1)));
    }
    w.push_back(P(exitX, ys.back()));
    return w;
}

std::vector<Waypoint> upperRows() { return rowsAt(40, {45, 125, 205, 295}, {760, 40, 760}, 300); }
std::vector<Waypoint> rightRows() { return rowsAt(760, {45, 130, 215, 300, 395}, {240, 760, 240, 760}, 400); }

std::vector<Waypoint> laneRows(RunCover second) {
    return {P(40, 45), P(760, 45, 80), P(760, 205, 80, second), P(240, 205, 45), P(240, 295, 45), P(760, 295, 45), P(760, 385, 45), P(400, 385)};
}

std::vector<Waypoint> arches() {
    return {P(60, 440), P(60, 50, 50), P(740, 50, 50), P(740, 390, 40), P(660, 390, 40), P(660, 140, 50), P(140, 140, 50),
            P(140, 390, 40), P(220, 390, 40), P(220, 240, 45), P(520, 240, 45), P(520, 380)};
}

std::vector<Waypoint> wideArches() {
    return {P(60, 440), P(60, 45, 50), P(740, 45, 50), P(740, 395, 40), P(660, 395, 40), P(660, 185, 50), P(140, 185, 50),
            P(140, 395, 40), P(220, 395, 40), P(220, 280, 45), P(520, 280, 45), P(520, 400)};
}

std::vector<Waypoint> narrowArches(double top, double inner) {
    return {P(140, 440), P(140, top, 50), P(660, top, 50), P(660, 390, 40), P(580, 390, 40), P(580, inner, 50), P(220, inner, 50),
            P(220, 390, 40), P(300, 390, 40), P(300, inner + 100, 45), P(480, inner + 100, 45), P(480, 390)};
}


std::vector<Waypoint> comb(const std::vector<double> &xs, double top, double bottom) {
    // The cannon stands above the first column, on the top row of the screen.
    std::vector<Waypoint> w{P(xs[0], 45)};
    const double r = (xs[1] - xs[0]) / 2;
    for (size_t i = 0; i < xs.size(); i++) {
        const bool down = i % 2 == 0;
        if (i > 0) w.push_back(P(xs[i], down ? top : bottom, r));
        if (i + 1 < xs.size()) w.push_back(P(xs[i], down ? bottom : top, r));
    }
    w.push_back(P(xs.back(), xs.size() % 2 ? bottom - 15 : top + 15));
    return w;
}

std::vector<Waypoint> spiralIn(double left, double top, double right, double bottom, double pitch, double firstRadius, int corners,
                               double finish) {
    std::vector<Waypoint> w{P(left, top)};
    for (int k = 0; k < corners; k++) {
        const double in = (k / 4) * pitch;
        Vec2 corner;
        switch (k % 4) {
        case 0: corner = {right - in, top + in}; break;
        case 1: corner = {right - in, bottom - in}; break;
        case 2: corner = {left + in, bottom - in}; break;
        default: corner = {left + in, top + in + pitch}; break;
        }
        w.push_back(P(corner.x, corner.y, firstRadius - k * pitch / 4));
    }
    // The last two corners turn the course round into the middle of the room the last lap
    // leaves, halfway between the runs on either side of it.
    const int last = corners - 1;
    const double in = (last / 4) * pitch;
    if (last % 4 == 3) {
        const double mid = (top + bottom) / 2, r = (bottom - in - mid) / 2;
        w.back().point.y = mid;
        w[w.size() - 2].radius = w.back().radius = r;
    } else if (last % 4 == 1) {
        const double mid = (top + bottom + pitch) / 2, r = (mid - top - in) / 2;
        w.back().point.y = mid;
        w[w.size() - 2].radius = w.back().radius = r;
    }
    // After corner k the course runs down, left, up or right.
    const Vec2 onward[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    const Vec2 exit = w.back().point + onward[last % 4] * finish;
    w.push_back(P(exit.x, exit.y));
    return w;
}

std::vector<Waypoint> pretzel(RunCover second) {
    return {P(40, 45), P(760, 45), P(760, 135, 45, second), P(40, 135), P(40, 225), P(500, 225, 30, C::Under), P(500, 420, 30),
            P(360, 420, 30), P(360, 320, 30), P(700, 320)};
}

std::vector<Waypoint> doubleLoop() {
    return {P(40, 45), P(620, 45), P(620, 410), P(220, 410), P(220, 160, 45, C::Under), P(740, 160), P(740, 280, 45, C::Under),
            P(100, 280), P(100, 400)};
}

std::vector<Waypoint> curls() {
    // Each loop rises from its row, comes back down through it under a bridge and turns onto
    // the next row down, further left.
    return {P(760, 170), P(360, 170, 50), P(360, 45, 50), P(560, 45, 50, C::Under), P(560, 300, 50), P(100, 300, 50), P(100, 175, 50),
            P(300, 175, 50, C::Under), P(300, 420, 50), P(80, 420)};
}

std::vector<Waypoint> figureEight() {
    // The cannon's row runs across the middle; the lower loop comes back up it at 60 degrees,
    // the upper loop comes down across it to the exit.
    return {P(40, 250), P(760, 250, 85), P(760, 420, 85), P(568, 420, 60, C::Under), P(352, 45, 60), P(250, 45, 60, C::Under), P(250, 410, 60),
            P(430, 410)};
}

std::vector<Waypoint> wideEight(double entryX) {
    // From the top round the upper loop to the middle row, round the lower loop, and back up
    // through the middle at 60 degrees into the upper loop, where the exit is.
    return {P(entryX, 45), P(40, 45, 90), P(40, 250, 90), P(760, 250, 85), P(760, 420, 85), P(498, 420, 60, C::Under), P(342, 150, 60),
            P(200, 150)};
}

std::vector<Waypoint> waveRows(double entryX, const std::vector<double> &ys, double left, double right, int halfWaves, double slope,
                               double exitX) {
    // An odd number of half waves brings each row back to its own height.
    halfWaves |= 1;
    const bool eastFirst = entryX < (left + right) / 2;
    // The waves fill the same stretch of every row, so that the rows run in step.
    double widest = 0;
    for (size_t row = 0; row + 1 < ys.size(); row++) widest = std::max(widest, ys[row + 1] - ys[row]);
    const double margin = std::max(widest / 2, 60.0) + 60;
    const double waveLeft = left + margin, waveRight = right - margin, span = waveRight - waveLeft;
    const double t = std::tan(radians(slope)), half = std::tan(radians(slope / 2)), c = std::cos(radians(slope));
    const double full = span / (c * (halfWaves + half / t)); // corner to corner between two crests
    const double r = full / (2 * t), edge = full / 2 + r * half;
    CornerWalk walk({entryX, ys[0]}, eastFirst ? 0 : 180);
    double sign = -1; // the first row rises first
    for (size_t row = 0; row < ys.size(); row++) {
        const bool east = (row % 2 == 0) == eastFirst;
        const double from = east ? waveLeft : waveRight;
        walk.corner(std::fabs(from - walk.at().x), sign * slope, r);
        double turn = sign * slope;
        walk.corner(edge, -2 * turn, r);
        for (int k = 1; k < halfWaves; k++) {
            turn = -turn;
            walk.corner(full, -2 * turn, r);
        }
        walk.corner(edge, turn, r);
        if (row + 1 == ys.size()) break;
        const double side = east ? right : left, u = east ? 90 : -90;
        const double gap = ys[row + 1] - ys[row];
        walk.corner(std::fabs(side - walk.at().x), u, gap / 2);
        walk.corner(gap, u, gap / 2);
        // Row k + 1 runs back over the same waves: it starts the way row k ended.
        if (halfWaves % 2) sign = -sign;
    }
    return walk.end(std::fabs(exitX - walk.at().x));
}

std::vector<Waypoint> lane(double ax, double bx, double y, double offset) {
    double dir = bx > ax ? 1 : -1, o = std::abs(offset);
    return {P(ax, y), P(ax + dir * 40, y, 30), P(ax + dir * (40 + o), y + offset, 30), P(bx - dir * (40 + o), y + offset, 30),
            P(bx - dir * 40, y, 30), P(bx, y)};
}

std::vector<Waypoint> alongside(const std::vector<Waypoint> &main, size_t fromRun, double from, size_t toRun, double to, double offset) {
    auto dirOf = [&](size_t run) { return unit(main[run + 1].point - main[run].point); };
    const double o = std::fabs(offset);
    const Vec2 d0 = dirOf(fromRun), d1 = dirOf(toRun);
    const Vec2 a = main[fromRun].point + d0 * from, b = main[toRun].point + d1 * to;
    std::vector<Waypoint> w{P(a.x, a.y), P(a.x + d0.x * 40, a.y + d0.y * 40, 30)};
    Vec2 ramp = a + d0 * (40 + o) + rightOf(d0) * offset;
    w.push_back(P(ramp.x, ramp.y, 30));
    for (size_t k = fromRun + 1; k <= toRun; k++) {
        const Vec2 in = dirOf(k - 1), out = dirOf(k), nIn = rightOf(in), nOut = rightOf(out);
        const double dot = nIn.x * nOut.x + nIn.y * nOut.y;
        const Vec2 p = main[k].point + (nIn + nOut) * (offset / (1 + dot));
        // Turning towards the lane's side tightens its corner, turning away widens it.
        const double cross = in.x * out.y - in.y * out.x;
        w.push_back(P(p.x, p.y, main[k].radius - (cross > 0 ? offset : -offset)));
    }
    ramp = b - d1 * (40 + o) + rightOf(d1) * offset;
    w.push_back(P(ramp.x, ramp.y, 30));
    w.push_back(P(b.x - d1.x * 40, b.y - d1.y * 40, 30));
    w.push_back(P(b.x, b.y));
    return w;
}

} // namespace datagen
