// The generated levels as a set: every design keeps the rules of the checker, the table
// holds the 111 levels of the ten worlds, each world brings its feature, puzzles fit the
// colours of the levels that play them, mirrored levels draw their pieces the right way
// round, every level runs the track its background shows, and the tutorial and the menu have
// what their scripts need.

#include "CourseShapes.h"
#include "LevelChecks.h"
#include "LevelDesigns.h"
#include "LevelLayouts.h"
#include "LevelPlacement.h"
#include "LevelTable.h"
#include "WorldMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

using namespace datagen;

namespace {

const LevelDesign &designOf(const LevelEntry &e) {
    const LevelDesign *d = findLevelDesign(e.file);
    EXPECT_NE(d, nullptr) << "level " << e.level << " plays file " << e.file;
    return d ? *d : levelDesigns().front();
}

bool hasOverlay(const LevelDesign &d, OverlayKind kind) {
    for (const OverlayDesign &o : d.overlays)
        if (o.kind == kind) return true;
    return false;
}

bool inside(Vec2 p, double x, double y, double w, double h) { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }

} // namespace

TEST(LevelSet, EveryDesignKeepsTheRules) {
    ASSERT_EQ(levelDesigns().size(), size_t(kLevelFileCount));
    for (const LevelDesign &d : levelDesigns())
        for (const std::string &problem : checkDesign(d)) ADD_FAILURE() << d.name << ": " << problem;
    for (const std::string &problem : checkDesign(menuDesign(), true)) ADD_FAILURE() << "menu: " << problem;
}

TEST(LevelChecks, CatchCoursesTheChainCannotRun) {
    // Each case spoils a good design in one way; the checker must name that fault.
    struct Case {
        const char *what;
        int file;
        std::function<void(LevelDesign &)> spoil;
        const char *found;
    };
    const Case cases[] = {
        {"a point off the field", 2, [](LevelDesign &d) { d.paths[0].segments[3].p[2].y = 590; }, "leaves the play field"},
        {"a run laid twice", 2, [](LevelDesign &d) { d.paths[0].segments.push_back(d.paths[0].segments[1]); }, "two stretches of track"},
        {"two segments meeting at an angle", 2,
         [](LevelDesign &d) {
             // The end of segment 4 and the start of segment 5 leave their shared point 30 degrees apart.
             CubicSegment &s = d.paths[0].segments[4];
             Vec2 pivot = s.p[3], handle = s.p[2] - pivot;
             const double a = 30 * 3.14159265358979 / 180;
             s.p[2] = pivot + Vec2{handle.x * std::cos(a) - handle.y * std::sin(a), handle.x * std::sin(a) + handle.y * std::cos(a)};
         },
         "turns tighter than the chain can follow"},
        {"a corner rounded too tightly", 0,
         [](LevelDesign &d) {
             d = *findLevelDesign(4);
             d.paths[0] = buildCourse({P(60, 440), P(60, 50, 15), P(740, 50, 50), P(740, 300)}, kMainPathTag).curve;
         },
         "turns tighter than the chain can follow"},
        {"a crossing without its bridge", 6,
         [](LevelDesign &d) {
             std::erase_if(d.overlays, [](const OverlayDesign &o) { return o.source.x0 == sheet::kBridgeAcross.x0 || o.source.x0 == sheet::kBridgeDown.x0; });
         },
         "a crossing with no bridge or tunnel over it"},
        {"a segment of no length", 2,
         [](LevelDesign &d) {
             CubicSegment dot;
             for (Vec2 &p : dot.p) p = d.paths[0].segments[5].p[3];
             d.paths[0].segments.insert(d.paths[0].segments.begin() + 6, dot);
         },
         "a segment of no length"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LevelDesign d = c.file ? *findLevelDesign(c.file) : LevelDesign{};
        ASSERT_TRUE(checkDesign(d).empty() || c.file == 0);
        c.spoil(d);
        std::string all;
        for (const std::string &problem : checkDesign(d)) all += problem + "\n";
        EXPECT_NE(all.find(c.found), std::string::npos) << all;
    }
}


TEST(LevelSet, TableHolds111LevelsInWorldOrder) {
    const std::vector<LevelEntry> &table = levelTable();
    ASSERT_EQ(table.size(), size_t(kLevelCount));
    size_t at = 0;
    for (int w = 0; w < kWorldCount; w++)
        for (int k = 0; k < worldPaths()[size_t(w)].levels; k++, at++) {
            const LevelEntry &e = table[at];
            EXPECT_EQ(e.level, int(at) + 1);
            EXPECT_EQ(e.world, w) << "level " << e.level;
            bool last = k == worldPaths()[size_t(w)].levels - 1;
            EXPECT_EQ(e.arena, last) << "level " << e.level;
            const LevelDesign &d = designOf(e);
            // The world's duel background for its last level, its own four for the others.
            if (last) {
                EXPECT_EQ(d.background, 41 + w) << "level " << e.level;
            } else {
                EXPECT_TRUE(d.background >= 4 * w + 1 && d.background <= 4 * w + 4) << "level " << e.level;
            }
            EXPECT_EQ(d.mask, w + 1);
            EXPECT_EQ(e.tutorial, e.level == 1);
            EXPECT_TRUE(e.colors >= 4 && e.colors <= 6);
            EXPECT_TRUE(e.speed >= 1 && e.speed <= 8);
            if (at > 0) {
                EXPECT_GE(e.colors, table[at - 1].colors);
                if (e.world != table[at - 1].world) {
                    EXPECT_GE(e.speed, table[at - 1].speed - 1) << "level " << e.level;
                }
            }
        }
    // Every family of the table fits the game's twenty keys.
    for (auto value : {+[](const LevelEntry &e) { return e.mirror ? 1 : 0; }, +[](const LevelEntry &e) { return e.colors; },
                       +[](const LevelEntry &e) { return e.speed; }, +[](const LevelEntry &e) { return e.puzzleHits; },
                       +[](const LevelEntry &e) { return e.podPeriod; }})
        EXPECT_LE(levelRanges(value, 0).size(), 20u);
    // Several levels share a background, and every single-player background is played.
    std::map<int, int> plays;
    for (const LevelEntry &e : table) plays[designOf(e).background]++;
    for (int b = 1; b <= 50; b++) EXPECT_GE(plays[b], 1) << "background " << b;
}

TEST(LevelSet, FeaturesArriveOneWorldAtATime) {
    // The first world in which each feature shows (the tutorial's one puzzle aside).
    const std::vector<std::pair<const char *, std::function<bool(const LevelEntry &, const LevelDesign &)>>> features = {
        {"tunnels", [](const LevelEntry &, const LevelDesign &d) { return hasOverlay(d, OverlayKind::Tunnel); }},
        {"switches", [](const LevelEntry &, const LevelDesign &d) { return !d.switches.empty(); }},
        {"puzzles", [](const LevelEntry &e, const LevelDesign &d) { return !e.tutorial && !d.puzzles.empty(); }},
        {"five colours", [](const LevelEntry &e, const LevelDesign &) { return e.colors >= 5; }},
        {"bumpers", [](const LevelEntry &, const LevelDesign &d) { return hasOverlay(d, OverlayKind::Bumper); }},
        {"steam", [](const LevelEntry &, const LevelDesign &d) { return hasOverlay(d, OverlayKind::Steam); }},
        {"six colours", [](const LevelEntry &e, const LevelDesign &) { return e.colors >= 6; }},
        {"closing pods", [](const LevelEntry &e, const LevelDesign &d) { return e.podPeriod > 0 && !d.puzzles.empty(); }},
    };
    int previous = 0;
    for (const auto &[name, has] : features) {
        int first = -1;
        for (const LevelEntry &e : levelTable())
            if (has(e, designOf(e))) {
                first = e.world;
                break;
            }
        EXPECT_GT(first, previous) << name << " arrives in world " << first + 1;
        previous = std::max(previous, first);
    }
}

TEST(LevelSet, PuzzlesFitTheLevelsThatPlayThem) {
    for (const LevelEntry &e : levelTable()) {
        const LevelDesign &d = designOf(e);
        for (const PuzzleDesign &p : d.puzzles)
            for (int c = 0; c < p.columns; c++) {
                // The game deals a column's cells distinct colours: no more cells than colours.
                int standing = 0;
                for (int r = 0; r < p.rows; r++) standing += p.matrix.empty() || p.matrix[size_t(r)][size_t(c)] == '1';
                EXPECT_LE(standing, e.colors) << "level " << e.level;
            }
        if (d.puzzles.empty()) continue;
        // An exploded entry shows its wreck over the cannon, on the screen.
        PlacedLevel placed = placeLevel(d, e.mirror, e.level);
        Quad wreck = entryWreck(placed);
        // (Its picture leaves four transparent pixels at the edges.)
        for (Vec2 corner : wreck) EXPECT_TRUE(inside(corner, -4, -4, 808, 556)) << "level " << e.level << " corner " << corner.x << ", " << corner.y;
        Quad base = turnedPicture(placed.entryPosition.x, placed.entryPosition.y, kCannonBaseWidth, kCannonBaseHeight, -placed.entryAngle,
                                  -kCannonBaseWidth / 2.0, 0);
        for (Vec2 corner : base) EXPECT_LT(distanceToQuad(corner, wreck), 1.0) << "level " << e.level;
    }
    // The two levels whose wreck the game shifts blow their entries open.
    EXPECT_FALSE(designOf(levelTable()[37]).puzzles.empty());
    EXPECT_FALSE(designOf(levelTable()[52]).puzzles.empty());
}

TEST(LevelSet, MirroredLevelsDrawTheirPiecesTheRightWayRound) {
    bool angleFixUsed = false;
    for (const LevelEntry &e : levelTable()) {
        if (!e.mirror) continue;
        const LevelDesign &d = designOf(e);
        PlacedLevel placed = placeLevel(d, true, e.level);
        for (size_t i = 0; i < d.overlays.size(); i++) {
            const OverlayDesign &o = d.overlays[i];
            const PlacedOverlay &m = placed.overlays[i];
            auto same = [](int a, int b) { return ((a - b) % 360 + 360) % 360 == 0; };
            bool bend = o.source.x0 == sheet::kTunnelBend.x0 && o.source.y0 == sheet::kTunnelBend.y0;
            if (bend) {
                // A turned piece drawn mirrored shows the mirror image only at the opposite turn.
                EXPECT_TRUE(same(m.design.angle, -o.angle)) << d.name << " level " << e.level << " overlay " << i + 1;
            } else {
                // The other pieces are symmetric top to bottom: level or half turned is right.
                EXPECT_TRUE(same(o.angle, 0) || same(o.angle, 180)) << d.name << " overlay " << i + 1;
            }
            if (o.kind == OverlayKind::Steam) {
                EXPECT_EQ(o.steamY * 2, o.source.height()) << d.name;
            }
            if (d.file == 7 && o.angle < 0 && o.kind == OverlayKind::Tunnel) angleFixUsed = true;
        }
    }
    EXPECT_TRUE(angleFixUsed) << "level file 7 should be played mirrored with a turned tunnel";
}

TEST(LevelSet, TutorialLevelLeavesRoomForItsLessons) {
    const LevelEntry &first = levelTable()[0];
    ASSERT_TRUE(first.tutorial);
    const LevelDesign &d = designOf(first);
    // The chain's head must pass 2200 with room to spare before the exit. (Where the waves the
    // tutorial feeds by hand stop, the headless player measures on the level itself.)
    EXPECT_GE(curveLength(d.paths[0]), 2650);
    ASSERT_EQ(d.puzzles.size(), 1u);
    EXPECT_EQ(d.paths.size(), 1u);
}

TEST(LevelSet, EveryLevelRunsTheTrackItsBackgroundShows) {
    // A background has the track of one design painted in: every design on it runs that track.
    for (const LevelDesign &d : levelDesigns()) {
        const LevelDesign *painted = designOnBackground(d.background);
        ASSERT_NE(painted, nullptr) << d.name;
        ASSERT_EQ(d.paths.size(), painted->paths.size()) << d.name << " on " << painted->name << "'s background";
        for (size_t p = 0; p < d.paths.size(); p++) {
            const std::vector<CubicSegment> &mine = d.paths[p].segments, &shown = painted->paths[p].segments;
            ASSERT_EQ(mine.size(), shown.size()) << d.name << " on " << painted->name << "'s background";
            for (size_t k = 0; k < mine.size(); k++)
                for (int i = 0; i < 4; i++)
                    EXPECT_LT(distance(mine[k].p[i], shown[k].p[i]), 0.01) << d.name << " segment " << k;
        }
    }
}

TEST(LevelSet, MenuChainsComeOutOfTheMachineOnBothSides) {
    const LevelDesign &menu = menuDesign();
    ASSERT_EQ(menu.paths.size(), 2u);
    EXPECT_TRUE(menu.switches.empty());
    for (const Curve &path : menu.paths) {
        EXPECT_GE(curveLength(path), 1100); // the demonstration queues waves up to 1090 along
        int shown = 0;
        for (const CurveSample &s : sampleCurve(path, 10)) shown += !inside(s.point, 130, 88, 550, 424);
        EXPECT_GT(shown, 40);
    }
}

TEST(LevelPlacement, MirrorsAsTheGameDoes) {
    LevelDesign d;
    d.file = 3;
    d.paths.push_back({});
    d.entry = {{100, 135}, 90, 0};
    d.exit = {300, 200};
    OverlayDesign tunnel;
    tunnel.kind = OverlayKind::Tunnel;
    tunnel.source = {0, 0, 50, 20};
    tunnel.x = 100;
    tunnel.angle = -90;
    OverlayDesign mask = tunnel;
    mask.kind = OverlayKind::Mask;
    d.overlays = {tunnel, mask};
    d.puzzles.push_back({0, 100, 50, 4, 1, {"1100"}});
    PlacedLevel m = placeLevel(d, true, 5);
    EXPECT_DOUBLE_EQ(m.entryAngle, 450);           // 540 - 90, not brought back into 0..360
    EXPECT_DOUBLE_EQ(m.entryPosition.x, 700);
    EXPECT_DOUBLE_EQ(m.exitPosition.x, 800 - (300 - 65.5) - 131);
    EXPECT_EQ(m.overlays[0].design.x, 650);        // 800 - 100 - 50
    EXPECT_TRUE(m.overlays[0].flipped);
    EXPECT_EQ(m.overlays[0].design.angle, -90);    // tunnels keep their angle...
    EXPECT_EQ(m.overlays[1].design.angle, 90);     // ...masks turn half round
    EXPECT_FALSE(m.overlays[1].flipped);
    EXPECT_EQ(m.puzzles[0].x, 556);                // 800 - 100 - 4 x 36
    EXPECT_EQ(m.puzzles[0].matrix[0], "0011");
    d.file = 7;                                    // the one file whose negative angles turn
    EXPECT_EQ(placeLevel(d, true, 5).overlays[0].design.angle, 90);
    EXPECT_EQ(placeLevel(d, false, 5).overlays[0].design.angle, -90);
}
