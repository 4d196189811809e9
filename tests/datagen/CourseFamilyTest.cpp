// Each course has the shape its family names, measured on its main path as the game will run
// it: how far it turns each way, where it crosses itself, its straight runs, and how a side
// path keeps beside it. A course filed under the wrong family, or a shape that lost what makes
// it one (a spiral that no longer winds round its exit, an eight whose loops turn the same
// way), fails here.

#include "CourseShapes.h"
#include "LevelDesigns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace datagen;

namespace {

constexpr double kStep = 3;

/** The main path sampled, with the heading turned so far (degrees, right positive). */
struct Turning {
    std::vector<CurveSample> samples;
    std::vector<double> turned;
};

Turning turningOf(const Curve &path) {
    Turning t;
    t.samples = sampleCurve(path, kStep);
    double sum = 0;
    t.turned.push_back(0);
    for (size_t i = 1; i < t.samples.size(); i++) {
        double d = headingOf(t.samples[i].direction) - headingOf(t.samples[i - 1].direction);
        d = std::remainder(d, 360.0);
        sum += d;
        t.turned.push_back(sum);
    }
    return t;
}

/** Where the main path crosses itself: the two passes' sample indexes, earlier first. */
std::vector<std::pair<size_t, size_t>> selfCrossings(const Turning &t) {
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t i = 0; i < t.samples.size(); i++)
        for (size_t j = i + 1; j < t.samples.size(); j++) {
            const CurveSample &a = t.samples[i], &b = t.samples[j];
            if (b.along - a.along < 150 || distance(a.point, b.point) > kStep) continue;
            bool known = false;
            for (auto [p, q] : out) known = known || distance(t.samples[p].point, a.point) < 40;
            if (!known) out.push_back({i, j});
        }
    return out;
}

/** How often the path changes the way it turns, counting stretches that turn 15 degrees or more. */
int turnsBackAndForth(const Turning &t) {
    int stretches = 0, counted = 0, way = 0;
    double since = 0;
    for (size_t i = 1; i < t.turned.size(); i++) {
        const double d = t.turned[i] - t.turned[i - 1];
        if (std::fabs(d) < 1e-6) continue;
        const int now = d > 0 ? 1 : -1;
        if (now != way) {
            way = now;
            since = 0;
        }
        since += std::fabs(d);
        if (since >= 15 && counted != way) {
            stretches++;
            counted = way;
        }
    }
    return std::max(0, stretches - 1);
}

/** Lengths of the straight runs that are level (or upright). */
std::vector<double> straightRuns(const Turning &t, bool upright) {
    std::vector<double> out;
    double run = 0;
    for (size_t i = 1; i < t.samples.size(); i++) {
        const Vec2 d = t.samples[i].direction;
        const bool straight = std::fabs(t.turned[i] - t.turned[i - 1]) < 0.01 && std::fabs(upright ? d.x : d.y) < 0.01;
        if (straight) run += t.samples[i].along - t.samples[i - 1].along;
        if ((!straight || i + 1 == t.samples.size()) && run > 0) {
            out.push_back(run);
            run = 0;
        }
    }
    return out;
}

int runsOfAtLeast(const std::vector<double> &runs, double length) {
    int n = 0;
    for (double r : runs) n += r >= length;
    return n;
}

/** Whether the path passes the point on all four sides (above, below, left and right). */
bool enclosedBy(const Turning &t, Vec2 p) {
    bool up = false, down = false, left = false, right = false;
    for (const CurveSample &s : t.samples) {
        const Vec2 d = s.point - p;
        if (std::fabs(d.x) < kStep && d.y < -60) up = true;
        if (std::fabs(d.x) < kStep && d.y > 60) down = true;
        if (std::fabs(d.y) < kStep && d.x < -60) left = true;
        if (std::fabs(d.y) < kStep && d.x > 60) right = true;
    }
    return up && down && left && right;
}

/** A crossing whose loop turns one way while the rest of the path turns the other: an eight. */
bool crossesBetweenOppositeLoops(const Turning &t) {
    for (auto [a, b] : selfCrossings(t)) {
        const double inside = t.turned[b] - t.turned[a], outside = t.turned.back() - inside;
        if (std::fabs(inside) >= 150 && std::fabs(outside) >= 150 && (inside > 0) != (outside > 0)) return true;
    }
    return false;
}

} // namespace

TEST(CourseFamilies, SixOrMoreNoneOnMoreThanAQuarterOfTheCourses) {
    std::map<CourseFamily, int> count;
    for (const LevelDesign &d : levelDesigns()) count[d.family]++;
    EXPECT_GE(count.size(), 6u);
    for (const auto &[family, n] : count) EXPECT_LE(n * 4, int(levelDesigns().size())) << familyName(family) << " on " << n << " courses";
}

TEST(CourseFamilies, EachCourseHasTheShapeOfItsFamily) {
    const std::vector<std::pair<CourseFamily, std::function<std::string(const LevelDesign &, const Turning &)>>> shapes = {
        {CourseFamily::Rows,
         [](const LevelDesign &, const Turning &t) -> std::string {
             if (!selfCrossings(t).empty()) return "it crosses itself";
             return runsOfAtLeast(straightRuns(t, false), 250) >= 3 ? "" : "fewer than three level runs of 250";
         }},
        {CourseFamily::Arches,
         [](const LevelDesign &d, const Turning &t) -> std::string {
             if (!selfCrossings(t).empty()) return "it crosses itself";
             if (std::fabs(d.entry.heading + 90) > 1) return "the cannon does not point up";
             return runsOfAtLeast(straightRuns(t, true), 150) >= 2 ? "" : "fewer than two upright runs of 150";
         }},
        {CourseFamily::Columns,
         [](const LevelDesign &, const Turning &t) -> std::string {
             if (!selfCrossings(t).empty()) return "it crosses itself";
             return runsOfAtLeast(straightRuns(t, true), 150) >= 4 ? "" : "fewer than four upright runs of 150";
         }},
        {CourseFamily::Spiral,
         [](const LevelDesign &d, const Turning &t) -> std::string {
             if (!selfCrossings(t).empty()) return "it crosses itself";
             if (std::fabs(t.turned.back()) < 540) return "it winds less than one and a half times round";
             return enclosedBy(t, d.exit) ? "" : "its laps do not surround the exit";
         }},
        {CourseFamily::Loop,
         [](const LevelDesign &, const Turning &t) -> std::string {
             if (selfCrossings(t).empty()) return "it never crosses itself";
             return crossesBetweenOppositeLoops(t) ? "its loops turn opposite ways, as an eight's do" : "";
         }},
        {CourseFamily::FigureEight,
         [](const LevelDesign &, const Turning &t) -> std::string {
             return crossesBetweenOppositeLoops(t) ? "" : "no crossing between two loops that turn opposite ways";
         }},
        {CourseFamily::Waves,
         [](const LevelDesign &, const Turning &t) -> std::string {
             if (!selfCrossings(t).empty()) return "it crosses itself";
             return turnsBackAndForth(t) >= 12 ? "" : "it turns back and forth fewer than twelve times";
         }},
        {CourseFamily::Lanes,
         [](const LevelDesign &d, const Turning &t) -> std::string {
             if (d.paths.size() < 2) return "no side path";
             const std::vector<CurveSample> side = sampleCurve(d.paths[1], kStep);
             int beside = 0;
             for (const CurveSample &s : side) {
                 double nearest = 1e9;
                 for (const CurveSample &m : t.samples) nearest = std::min(nearest, distance(s.point, m.point));
                 beside += nearest < 110;
             }
             if (side.back().along < 500) return "a side path shorter than 500";
             return beside * 3 >= int(side.size()) * 2 ? "" : "the side path keeps beside the main one for less than two thirds of its way";
         }},
    };
    for (const LevelDesign &d : levelDesigns()) {
        const Turning t = turningOf(d.paths[0]);
        for (const auto &[family, misses] : shapes)
            if (family == d.family) {
                const std::string why = misses(d, t);
                EXPECT_EQ(why, "") << d.name << " is filed as " << familyName(d.family);
            }
    }
}

TEST(CourseFamilies, ShapesAreToldApart) {
    // The measures above on shapes drawn for the purpose: a loop is not an eight, rows do not
    // wave, and a spiral that stops short of its middle does not surround its exit.
    const auto turning = [](const std::vector<Waypoint> &w) { return turningOf(buildCourse(w, kMainPathTag).curve); };
    EXPECT_TRUE(crossesBetweenOppositeLoops(turning(figureEight())));
    EXPECT_TRUE(crossesBetweenOppositeLoops(turning(wideEight())));
    EXPECT_FALSE(crossesBetweenOppositeLoops(turning(curls())));
    EXPECT_FALSE(crossesBetweenOppositeLoops(turning(pretzel())));
    EXPECT_EQ(selfCrossings(turning(curls())).size(), 2u);
    EXPECT_GE(turnsBackAndForth(turning(waveRows(40, {70, 170, 270}, 40, 760, 5, 35, 700))), 12);
    EXPECT_LT(turnsBackAndForth(turning(rowsAt(40, {45, 125, 205, 295}, {760, 40, 760}, 300))), 12);
    const std::vector<Waypoint> spiral = spiralIn(40, 45, 760, 420, 80, 195, 8, 420);
    EXPECT_TRUE(enclosedBy(turning(spiral), spiral.back().point));
    EXPECT_FALSE(enclosedBy(turning(spiral), {400, 20}));
}
