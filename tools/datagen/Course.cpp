// Rounding: at a corner turning by phi with radius r the arc starts and ends r tan(phi / 2)
// before and after the corner, so every run keeps its direction and the turns are exact
// circles. Layer-1 stretches reach a little beyond the piece that covers them, so that a
// ball is already under the cover's layer when the cover's edge reaches it.

#include "Course.h"

#include "CurveBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace datagen {

namespace {

constexpr double kBendRadius = 70;
constexpr double kLeadIn = 22;      // layer-1 track beyond a cover's edge
constexpr double kUnderHalf = 64;   // half the layer-1 stretch of a run under a bridge

struct Run {
    Vec2 from, to; // the straight part
    Vec2 dir;
    double length = 0;
    std::vector<std::pair<double, double>> under; // layer-1 intervals along the run
};

double turnBetween(Vec2 a, Vec2 b) {
    double t = headingOf(b) - headingOf(a);
    while (t > 180) t -= 360;
    while (t <= -180) t += 360;
    return t;
}

bool level(Vec2 d) { return std::fabs(d.y) < 1e-6; }
bool upright(Vec2 d) { return std::fabs(d.x) < 1e-6; }

/** Crossing of two straight parts: the length along a, or -1. */
double crossing(const Run &a, const Run &b) {
    Vec2 r = a.to - a.from, s = b.to - b.from;
    double den = r.x * s.y - r.y * s.x;
    if (std::fabs(den) < 1e-9) return -1;
    Vec2 q = b.from - a.from;
    double t = (q.x * s.y - q.y * s.x) / den, u = (q.x * r.y - q.y * r.x) / den;
    if (t <= 0 || t >= 1 || u <= 0 || u >= 1) return -1;
    return t * a.length;
}

int normaliseAngle(double a) {
    int d = int(std::lround(a)) % 360;
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

} // namespace

Course buildCourse(const std::vector<Waypoint> &points, uint32_t tag) {
    Course course;
    const size_t n = points.size();
    if (n < 2) {
        course.problem = "a course needs two points";
        return course;
    }
    std::vector<Vec2> dir(n - 1);
    std::vector<double> edge(n - 1), turn(n, 0), tangent(n, 0);
    for (size_t i = 0; i + 1 < n; i++) {
        edge[i] = distance(points[i].point, points[i + 1].point);
        dir[i] = (points[i + 1].point - points[i].point) * (1.0 / std::max(edge[i], 1e-9));
    }
    for (size_t i = 1; i + 1 < n; i++) {
        turn[i] = turnBetween(dir[i - 1], dir[i]);
        if (std::fabs(turn[i]) > 179) course.problem = "a corner turns back on itself";
        double r = points[i].coveredTurn ? kBendRadius : points[i].radius;
        tangent[i] = r * std::tan(std::fabs(turn[i]) * std::numbers::pi / 360);
    }
    std::vector<Run> runs(n - 1);
    for (size_t i = 0; i + 1 < n; i++) {
        Run &run = runs[i];
        run.dir = dir[i];
        run.from = points[i].point + dir[i] * tangent[i];
        run.to = points[i + 1].point - dir[i] * tangent[i + 1];
        run.length = edge[i] - tangent[i] - tangent[i + 1];
        if (run.length < -1e-6) course.problem = "corners too close for their radii";
    }
    // Covers over runs, and the layer-1 stretches under them.
    for (size_t i = 0; i + 1 < n; i++) {
        Run &run = runs[i];
        Vec2 mid = run.from + run.dir * (run.length / 2);
        switch (points[i].cover) {
        case RunCover::Tunnel: {
            if (!level(run.dir) && !upright(run.dir)) course.problem = "a tunnel on a slanted run";
            SheetRect piece = level(run.dir) ? sheet::kTunnelAcross : sheet::kTunnelDown;
            double half = std::max(piece.width(), piece.height()) / 2.0;
            if (run.length < 2 * (half + kLeadIn)) course.problem = "a run too short for its tunnel";
            course.covers.push_back({piece, mid, 0, true});
            run.under.push_back({run.length / 2 - half - kLeadIn, run.length / 2 + half + kLeadIn});
            break;
        }
        case RunCover::Canopy: {
            double half = sheet::kCanopy.width() / 2.0;
            if (run.length < 2 * half) course.problem = "a run too short for its canopy";
            course.covers.push_back({sheet::kCanopy, mid, 0, false});
            run.under.push_back({run.length / 2 - half + 10, run.length / 2 + half - 10});
            break;
        }
        case RunCover::Under:
            for (size_t j = 0; j + 1 < n; j++) {
                if (j + 1 >= i && j <= i + 1) continue;
                double at = crossing(run, runs[j]);
                if (at < 0) continue;
                if (!level(runs[j].dir) && !upright(runs[j].dir)) course.problem = "a bridge on a slanted run";
                // A run that crosses aslant stays low for longer, until it is as far from the
                // bridge's run as a square crossing gets.
                const double across = std::fabs(run.dir.x * runs[j].dir.y - run.dir.y * runs[j].dir.x);
                if (across < 0.7) course.problem = "a crossing too shallow for a bridge";
                const double half = kUnderHalf / std::max(across, 0.7);
                if (at < half || at > run.length - half) course.problem = "a crossing too close to a turn";
                SheetRect deck = level(runs[j].dir) ? sheet::kBridgeAcross : sheet::kBridgeDown;
                course.covers.push_back({deck, run.from + run.dir * at, 0, false});
                run.under.push_back({at - half, at + half});
            }
            break;
        case RunCover::None: break;
        }
    }
    // Tunnels over quarter turns.
    for (size_t i = 1; i + 1 < n; i++) {
        if (!points[i].coveredTurn) continue;
        double h = headingOf(dir[i - 1]);
        bool right = turn[i] > 0;
        if (std::fabs(std::fabs(turn[i]) - 90) > 0.5 || std::fmod(std::fabs(h) + 0.5, 90.0) > 1)
            course.problem = "a covered turn that is not a level quarter turn";
        Vec2 start = runs[i - 1].to, end = runs[i].from;
        CoverPiece bend{sheet::kTunnelBend, {}, 0, true};
        if (right) {
            bend.centre = start + headingVector(h) * kBendRadius;
            bend.angle = normaliseAngle(-h);
        } else {
            bend.centre = end + headingVector(h + 90) * kBendRadius;
            bend.angle = normaliseAngle(-(h + 90));
        }
        course.covers.push_back(bend);
        runs[i - 1].under.push_back({runs[i - 1].length - kLeadIn, runs[i - 1].length + 1});
        runs[i].under.push_back({-1, kLeadIn});
    }
    // The curve: each run cut into its layer stretches, then the turn at its end.
    CurveBuilder b(points[0].point, headingOf(dir[0]));
    for (size_t i = 0; i + 1 < n; i++) {
        Run &run = runs[i];
        std::vector<std::pair<double, double>> cuts;
        for (auto [a, z] : run.under) cuts.push_back({std::clamp(a, 0.0, run.length), std::clamp(z, 0.0, run.length)});
        std::sort(cuts.begin(), cuts.end());
        double at = 0;
        for (auto [a, z] : cuts) {
            if (z <= at) continue;
            a = std::max(a, at);
            b.layer(0).line(a - at);
            b.layer(1).line(z - a);
            at = z;
        }
        b.layer(0).line(run.length - at);
        if (i + 2 < n && std::fabs(turn[i + 1]) > 1e-6) {
            double r = points[i + 1].coveredTurn ? kBendRadius : points[i + 1].radius;
            b.layer(points[i + 1].coveredTurn ? 1 : 0).arc(r, turn[i + 1]);
        }
    }
    course.curve = b.curve(tag);
    return course;
}

CurveSample nearestOnCurve(const Curve &curve, Vec2 p) {
    CurveSample best{};
    double bestDistance = 1e18;
    for (const CurveSample &s : sampleCurve(curve, 0.5)) {
        double d = distance(s.point, p);
        if (d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    return best;
}

} // namespace datagen
