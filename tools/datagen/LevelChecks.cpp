// Samples every 6 units along each path and compares them pairwise; pieces are checked as
// boxes against the samples. A design of the generator is small enough for that to take a
// few milliseconds.

#include "LevelChecks.h"

#include "LevelPlacement.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

// Turns a design into a list of complaint lines, empty when it keeps the rules. checkDesign first
// samples the paths into one flat list, each sample carrying its path's number and total length;
// the passes for spacing, cannon, exit, tunnels and pieces all read that list. Several scans stop
// at their first hit, so a line tells where a rule is first broken, not how often. A path count
// other than one or two ends the check at once, because later steps index the paths. The menu's
// design returns before the cannon, exit and piece rules.
constexpr double kStep = 6;
constexpr double kBranch = 130;     // how far from its ends a side path may run close to its main path
constexpr double kExitHole = 80;    // other track keeps this far from the exit's centre
constexpr int kMaxSegments = 100, kMaxOverlays = 30, kMaxSwitches = 5, kMaxPuzzles = 10, kMaxGrid = 10;

struct Sample {
    CurveSample s;
    int path;
    double total;
};

std::string where(Vec2 p) { return "(" + std::to_string(int(std::lround(p.x))) + ", " + std::to_string(int(std::lround(p.y))) + ")"; }

// On each axis the max picks the gap on the side where p lies, or 0 within the box's span, so a
// point inside gives 0. For a box from 0 to 10 both ways and p at (13, 14), dx is 3, dy is 4 and
// the result 5.
double boxDistance(Vec2 p, double x0, double y0, double x1, double y1) {
    double dx = std::max({x0 - p.x, 0.0, p.x - x1}), dy = std::max({y0 - p.y, 0.0, p.y - y1});
    return std::hypot(dx, dy);
}

/** Whether two samples may lie close: neighbours along one path, a crossing on two layers, or
 *  a side path near the ends where it leaves and rejoins its main path. */
bool mayBeClose(const Sample &a, const Sample &b) {
    // Samples lie 6 apart, far under kTrackSpacing, so without this each path would be reported
    // against itself. Turns that double back within these 100 units are left to checkSmoothness.
    if (a.path == b.path && std::fabs(a.s.along - b.s.along) < 100) return true;
    if (a.s.layer != b.s.layer) return true;
    // Only the side path's own position counts, measured against its own length: with a side path
    // 500 long, its samples before 130 and after 370 may lie close to the main path.
    auto nearBranch = [](const Sample &x) { return x.path == 1 && (x.s.along < kBranch || x.s.along > x.total - kBranch); };
    return a.path != b.path && (nearBranch(a) || nearBranch(b));
}

/** Segments whose four points coincide, and turns tighter than the chain can follow. */
void checkSmoothness(const Curve &c, int path, std::vector<std::string> &out) {
    // The sum is near zero only when all four control points coincide; such a segment has no
    // direction to follow. One line per path is enough, hence the break.
    for (const CubicSegment &s : c.segments)
        if (distance(s.p[0], s.p[1]) + distance(s.p[1], s.p[2]) + distance(s.p[2], s.p[3]) < 0.01) {
            out.push_back("path " + std::to_string(path) + " has a segment of no length at " + where(s.p[0]));
            break;
        }
    // Steps of 2 rather than kStep, so that a short sharp bend is not averaged away between two
    // samples.
    const std::vector<CurveSample> fine = sampleCurve(c, 2);
    for (size_t i = 1; i < fine.size(); i++) {
        const Vec2 a = fine[i - 1].direction, b = fine[i].direction;
        // Rounding can push the dot product of two equal directions just past 1, where acos would
        // return NaN and the comparison below would silently fail.
        const double turn = std::acos(std::clamp(a.x * b.x + a.y * b.y, -1.0, 1.0));
        // Arc length over turning angle in radians is the radius. A step of 2 that turns 0.1 gives
        // 20, under kTightestTurn, and is reported. The first test keeps straight stretches from
        // dividing by zero.
        if (turn > 1e-9 && (fine[i].along - fine[i - 1].along) / turn < kTightestTurn) {
            out.push_back("path " + std::to_string(path) + " turns tighter than the chain can follow at " + where(fine[i].point));
            break;
        }
    }
}

/** The pieces that hide the lower layer where two stretches cross: bridges, leaves, tunnels. */
std::vector<Quad> coversOf(const LevelDesign &d) {
    std::vector<Quad> covers;
    // A mask with a switch number is a switch plate, which stands beside the track and hides no
    // crossing.
    for (const OverlayDesign &o : d.overlays)
        if (o.layer == 1 && (o.kind == OverlayKind::Tunnel || (o.kind == OverlayKind::Mask && o.switchNumber == 0)))
            covers.push_back(turnedPicture(o.x, o.y, o.source.width(), o.source.height(), o.angle));
    return covers;
}

// Gathers a box and a clearance for each solid piece, reporting grid and field faults on the way,
// then tests the boxes against the track and against each other. Clearances are measured to the
// line of the balls' centres, so none may be less than kBallRadius.
void checkPieces(const LevelDesign &d, const std::vector<Sample> &samples, std::vector<std::string> &out) {
    struct Piece {
        std::string name;
        double x0, y0, x1, y1, clearance;
    };
    std::vector<Piece> pieces;
    for (const OverlayDesign &o : d.overlays) {
        double w = o.source.width(), h = o.source.height();
        switch (o.kind) {
        case OverlayKind::Bumper: {
            // The same 0.4 of the picture's width that placeBumpers uses for the body; the two
            // must change together. Placement asks for kBallRadius + 10 from the track, so
            // rounding to whole pixels stays within the + 4 asked here.
            double r = 0.4 * w, cx = o.x + w / 2, cy = o.y + h / 2;
            pieces.push_back({"bumper", cx - r, cy - r, cx + r, cy + r, kBallRadius + 4});
            // animMin and animMax are positions of the centre, so the body's radius is added at
            // both ends to get the whole swept box.
            if (o.animType == 1) pieces.push_back({"bumper swing", o.animMin - r, cy - r, o.animMax + r, cy + r, kBallRadius + 4});
            break;
        }
        case OverlayKind::Steam: pieces.push_back({"steam vent", double(o.x), double(o.y), o.x + w, o.y + h, kBallRadius}); break;
        case OverlayKind::Mask:
            // Masks without a switch number are bridges and leaves, which belong on the track and
            // so are not listed; tunnels are left out for the same reason.
            if (o.switchNumber > 0) pieces.push_back({"switch plate", double(o.x), double(o.y), o.x + w, o.y + h, kBallRadius});
            break;
        case OverlayKind::Tunnel: break;
        }
        // A quarter-turn tunnel only fills the part of its square near the turn.
        double spare = o.source.x0 == sheet::kTunnelBend.x0 && o.source.y0 == sheet::kTunnelBend.y0 ? 36 : 0;
        if (o.x < -spare || o.y < -spare || o.x + w > 800 + spare || o.y + h > 560) out.push_back("an overlay off the play field at " + where({double(o.x), double(o.y)}));
    }
    for (const PuzzleDesign &p : d.puzzles) {
        pieces.push_back({"puzzle", double(p.x), double(p.y), p.x + 36.0 * p.columns, p.y + 36.0 * p.rows, kBallRadius + 8});
        if (p.columns < 1 || p.rows < 1 || p.columns > kMaxGrid || p.rows > kMaxGrid) out.push_back("a puzzle grid of a size the game refuses");
        // An empty matrix stands for a full grid, so neither this loop nor the row count below
        // objects to it.
        for (const std::string &row : p.matrix)
            if (int(row.size()) != p.columns || row.find_first_not_of("01") != std::string::npos) out.push_back("a puzzle row that is not " + std::to_string(p.columns) + " cells of 0 and 1");
        if (!p.matrix.empty() && int(p.matrix.size()) != p.rows) out.push_back("a puzzle with a row count unlike its matrix");
        if (p.group < 0 || p.group > 9) out.push_back("a puzzle group outside 0..9");
        if (p.x < 4 || p.x + 36 * p.columns > 796 || p.y < 4 || p.y + 36 * p.rows > kFieldBottom + 10) out.push_back("a puzzle off the play field");
    }
    for (const Piece &piece : pieces)
        for (const Sample &s : samples)
            if (boxDistance(s.s.point, piece.x0, piece.y0, piece.x1, piece.y1) < piece.clearance) {
                out.push_back("a " + piece.name + " on the track at " + where(s.s.point));
                break;
            }
    for (size_t i = 0; i < pieces.size(); i++)
        for (size_t j = i + 1; j < pieces.size(); j++) {
            const Piece &a = pieces[i], &b = pieces[j];
            // A bumper always lies within its own swing box. The swing is pushed right after its
            // bumper, so testing the names in this order is enough.
            if (a.name == "bumper" && b.name == "bumper swing") continue;
            // Boxes count as overlapping when the gap is under 4 on both axes: spans 0 to 36 and
            // 39 to 75 are too close if their heights also meet.
            if (a.x0 < b.x1 + 4 && b.x0 < a.x1 + 4 && a.y0 < b.y1 + 4 && b.y0 < a.y1 + 4)
                out.push_back("a " + a.name + " over a " + b.name + " at " + where({a.x0, a.y0}));
        }
}

} // namespace

// Takes the distance to the nearest edge, unless the point is on the inner side of all four. The
// corners must run around the quad, but either direction will do.
double distanceToQuad(Vec2 p, const std::array<Vec2, 4> &quad) {
    bool inside = true;
    double best = 1e18;
    for (size_t i = 0; i < 4; i++) {
        Vec2 a = quad[i], b = quad[(i + 1) % 4], e = b - a, v = p - a;
        double cross = e.x * v.y - e.y * v.x;
        Vec2 q = quad[(i + 2) % 4] - a;
        // The corner two places on lies on the inner side of this edge, so opposite signs mean p
        // is outside. A point exactly on the edge has a cross of 0 and still counts as inside.
        if ((e.x * q.y - e.y * q.x) * cross < 0) inside = false;
        // The clamp keeps the nearest point between the two corners. The tiny floor under the
        // divisor makes an edge of no length fall back to its corner instead of dividing by zero.
        double t = std::clamp((v.x * e.x + v.y * e.y) / std::max(e.x * e.x + e.y * e.y, 1e-12), 0.0, 1.0);
        best = std::min(best, distance(p, a + e * t));
    }
    return inside ? 0 : best;
}

std::vector<std::string> checkDesign(const LevelDesign &d, bool menu) {
    std::vector<std::string> out;
    if (!d.problem.empty()) out.push_back(d.problem);
    if (d.paths.empty() || d.paths.size() > 2) {
        out.push_back("a path file must hold one or two paths");
        return out;
    }
    std::vector<Sample> samples;
    for (size_t p = 0; p < d.paths.size(); p++) {
        const Curve &c = d.paths[p];
        if (c.segments.empty() || c.segments.size() > size_t(kMaxSegments)) out.push_back("a path of " + std::to_string(c.segments.size()) + " segments");
        checkSmoothness(c, int(p), out);
        double total = curveLength(c);
        for (const CurveSample &s : sampleCurve(c, kStep)) {
            samples.push_back({s, int(p), total});
            // The sample is already in the list, so the spacing rules still see it; only the field
            // limits are waived, as the cannon may stand at the edge.
            if (p == 0 && s.along < kHiddenInCannon) continue;
            Vec2 q = s.point;
            const double bottom = menu ? 552 - kBallRadius : kFieldBottom;
            if (q.x < kFieldLeft - 1 || q.x > kFieldRight + 1 || q.y < kFieldTop - 1 || q.y > bottom + 1) {
                out.push_back("path " + std::to_string(p) + " leaves the play field at " + where(q));
                // Leaving the loop also ends the sampling of this path: the later passes see it
                // only up to this point.
                break;
            }
        }
    }
    if (d.paths.size() == 2 && !menu) {
        const Curve &side = d.paths[1];
        for (Vec2 end : {side.segments.front().p[0], side.segments.back().p[3]}) {
            double best = 1e9;
            for (const Sample &s : samples)
                if (s.path == 0) best = std::min(best, distance(s.s.point, end));
            // The samples lie 6 apart: the nearest one is within 3 of the nearest point.
            if (best > 3.5) out.push_back("the side path ends " + std::to_string(best) + " from the main path at " + where(end));
        }
    }
    // Stretches on two layers may come close only under a piece that hides the lower one.
    const std::vector<Quad> covers = coversOf(d);
    // Each kind of fault is reported once, and the pairwise scan ends when both have been found.
    bool open = false, close = false;
    for (size_t i = 0; i < samples.size() && !(open && close); i++)
        for (size_t j = i + 1; j < samples.size(); j++) {
            const Sample &a = samples[i], &b = samples[j];
            if (distance(a.s.point, b.s.point) >= kTrackSpacing) continue;
            // This comes before mayBeClose, which lets any two layers pass. Neighbours on one path
            // are excused here too, since the layer changes somewhere along it.
            if (!open && a.s.layer != b.s.layer && !(a.path == b.path && std::fabs(a.s.along - b.s.along) < 100)) {
                const Vec2 middle = (a.s.point + b.s.point) * 0.5;
                bool covered = false;
                for (const Quad &q : covers) covered = covered || distanceToQuad(middle, q) == 0;
                if (!covered) {
                    out.push_back("a crossing with no bridge or tunnel over it at " + where(middle));
                    open = true;
                }
            }
            if (close || mayBeClose(a, b)) continue;
            out.push_back("two stretches of track " + std::to_string(int(distance(a.s.point, b.s.point))) + " apart at " + where(a.s.point) +
                          " and " + where(b.s.point));
            close = true;
        }
    if (menu) return out;
    PlacedLevel placed = placeLevel(d, false, 0);
    for (Vec2 corner : placed.cannon)
        if (corner.x < 0 || corner.x > 800 || corner.y < 0 || corner.y > kFieldBottom + 20) out.push_back("the cannon reaches off the play field");
    for (Vec2 corner : placed.exit)
        if (corner.x < -2 || corner.x > 802 || corner.y < 0 || corner.y > 552) out.push_back("the exit reaches off the play field");
    const double mainLength = samples.empty() ? 0 : curveLength(d.paths[0]);
    for (const Sample &s : samples) {
        // The main path starts in the cannon, so its first 120 units are excused; all other track,
        // later laps of the main path included, must stay 24 from the cannon's outline. The exit
        // below works the same way with the last 100 units.
        bool own = s.path == 0 && s.s.along < 120;
        if (!own && distanceToQuad(s.s.point, placed.cannon) < kBallRadius + 6) {
            out.push_back("track under the cannon at " + where(s.s.point));
            break;
        }
    }
    for (const Sample &s : samples) {
        bool own = s.path == 0 && s.s.along > mainLength - 100;
        if (!own && distance(s.s.point, d.exit) < kExitHole) {
            out.push_back("track under the exit at " + where(s.s.point));
            break;
        }
    }
    for (const OverlayDesign &o : d.overlays) {
        if (o.kind != OverlayKind::Tunnel) continue;
        // The picture is shrunk by 12 on each side before it is turned, so track that only brushes
        // its rim is not counted. Layer 0 is the upper one.
        Quad cover = turnedPicture(o.x + 12, o.y + 12, o.source.width() - 24, o.source.height() - 24, o.angle);
        for (const Sample &s : samples)
            if (s.s.layer == 0 && distanceToQuad(s.s.point, cover) == 0) {
                out.push_back("track on the upper layer under a tunnel at " + where(s.s.point));
                break;
            }
    }
    checkPieces(d, samples, out);
    if (d.overlays.size() > size_t(kMaxOverlays)) out.push_back("more than 30 overlays");
    if (d.switches.size() > size_t(kMaxSwitches)) out.push_back("more than 5 switches");
    if (d.puzzles.size() > size_t(kMaxPuzzles)) out.push_back("more than 10 puzzles");
    if (!d.switches.empty() && d.paths.size() < 2) out.push_back("a switch without a side path");
    return out;
}

} // namespace datagen
