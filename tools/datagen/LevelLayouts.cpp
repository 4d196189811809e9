// The courses of the 51 level files. The launcher shoots straight up from the bottom, so a
// course mostly winds downwards: the front of the chain, nearest the exit, is then the part
// the player can reach, and the rows above show where the chain comes from. Parallel runs
// keep 80 pixels apart (a ball is 36 wide), so a shot finds its way between them.

#include "LevelLayouts.h"

#include <cmath>

namespace datagen {

namespace {

using C = RunCover;

Waypoint P(double x, double y, double r = 45, RunCover cover = RunCover::None) { return {{x, y}, r, cover, false}; }
/** A corner whose quarter turn runs under a tunnel. */
Waypoint B(double x, double y, RunCover cover = RunCover::None) { return {{x, y}, 70, cover, true}; }

/** Rows at the given heights (the turn between two rows has half their distance as radius):
 *  row 0 from entryX to ends[0], row k from ends[k - 1] to ends[k], the last to exitX. */
std::vector<Waypoint> rowsAt(double entryX, const std::vector<double> &ys, const std::vector<double> &ends, double exitX,
                             const std::vector<RunCover> &covers = {}) {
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

/** Mirrors a course left to right (a design of its own, not the level table's mirroring). */
std::vector<Waypoint> flipped(std::vector<Waypoint> w) {
    for (Waypoint &p : w) p.point.x = 800 - p.point.x;
    return w;
}

LayoutSpec spec(int file, int world, std::vector<Waypoint> main, FeatureWish wish = {}) {
    LayoutSpec s;
    s.file = file;
    s.world = world;
    s.background = file;
    s.main = std::move(main);
    s.wish = wish;
    return s;
}

/** A side lane beside the straight run from (ax, y) to (bx, y): it leaves and rejoins the run
 *  at 45 degrees and runs offset below it (above for a negative offset). */
std::vector<Waypoint> lane(double ax, double bx, double y, double offset) {
    double dir = bx > ax ? 1 : -1, o = std::abs(offset);
    return {P(ax, y), P(ax + dir * 40, y, 30), P(ax + dir * (40 + o), y + offset, 30), P(bx - dir * (40 + o), y + offset, 30),
            P(bx - dir * 40, y, 30), P(bx, y)};
}

LayoutSpec withSide(LayoutSpec s, std::vector<Waypoint> side, bool startOnSide = false) {
    s.side = std::move(side);
    s.wish.switchStartsOnSide = startOnSide;
    return s;
}

LayoutSpec onBackground(LayoutSpec s, int background) {
    s.background = background;
    return s;
}

/** The tutorial's course, which the first world plays again without its puzzle. The tutorial
 *  feeds its first two waves by hand and brakes them; each stops where its lesson points and
 *  clear of the bubbles on show. The second one (about 660 to 925 along) lies at the top right,
 *  its front where the arrow of "here comes a longer chain" points, the bubbles on the left. The
 *  first one (about 1720 to 1885 along) lies on the third row under the arrow of "touch where
 *  you want your ball to go", left of its bubble and far from the exit at the bottom left. */
std::vector<Waypoint> tutorialRows() { return rowsAt(66, {45, 168, 354, 444}, {740, 98, 740}, 160); }

/** Three nested arches from the bottom left, the exit inside the last one. */
std::vector<Waypoint> arches() {
    return {P(60, 440), P(60, 50, 50), P(740, 50, 50), P(740, 390, 40), P(660, 390, 40), P(660, 140, 50), P(140, 140, 50),
            P(140, 390, 40), P(220, 390, 40), P(220, 240, 45), P(520, 240, 45), P(520, 380)};
}

/** Arches with room for a lane under the outer top bar. */
std::vector<Waypoint> wideArches() {
    return {P(60, 440), P(60, 45, 50), P(740, 45, 50), P(740, 395, 40), P(660, 395, 40), P(660, 185, 50), P(140, 185, 50),
            P(140, 395, 40), P(220, 395, 40), P(220, 280, 45), P(520, 280, 45), P(520, 400)};
}

/** Narrow arches in the middle of the screen, the sides left open. */
std::vector<Waypoint> narrowArches(double top = 50, double inner = 140) {
    return {P(140, 440), P(140, top, 50), P(660, top, 50), P(660, 390, 40), P(580, 390, 40), P(580, inner, 50), P(220, inner, 50),
            P(220, 390, 40), P(300, 390, 40), P(300, inner + 100, 45), P(480, inner + 100, 45), P(480, 390)};
}

/** Stairs down to the right, a row back under them, and a last row out to the exit. */
std::vector<Waypoint> stairs(RunCover back = RunCover::None) {
    return {P(40, 50), P(215, 50, 25), P(215, 100, 25), P(390, 100, 25), P(390, 150, 25), P(565, 150, 25), P(565, 200, 25),
            P(740, 200, 40), P(740, 280, 40, back), P(60, 280, 50), P(60, 380, 50), P(680, 380)};
}

/** Rows leaning from side to side, between left and right. */
std::vector<Waypoint> zigzag(double left = 40, double right = 740) {
    return {P(left, 45), P(right, 85, 40), P(right, 165, 40), P(left + 20, 195, 40), P(left + 20, 275, 40), P(right, 300, 40),
            P(right, 380, 40), P(left + 260, 400)};
}

/** Rows in the upper part of the screen, leaving open ground above the launcher. */
std::vector<Waypoint> upperRows() { return rowsAt(40, {45, 125, 205, 295}, {760, 40, 760}, 300); }

/** Columns up and down across the screen, from the top left to the exit at the bottom. */
std::vector<Waypoint> comb() {
    std::vector<Waypoint> w{P(60, 45)};
    const double xs[] = {60, 155, 250, 345, 440, 535, 630};
    for (int i = 0; i < 7; i++) {
        bool down = i % 2 == 0;
        if (i > 0) w.push_back(P(xs[i], down ? 120 : 400, 47.5));
        if (i < 6) w.push_back(P(xs[i], down ? 400 : 120, 47.5));
    }
    w.push_back(P(630, 385));
    return w;
}

/** Rows confined to the right part of the screen (x 240..760), leaving the left side open. */
std::vector<Waypoint> rightRows() { return rowsAt(760, {45, 130, 215, 300, 395}, {240, 760, 240, 760}, 400); }

/** Rows on the right with room for a lane under the first one. */
std::vector<Waypoint> rightLaneRows() { return rowsAt(760, {52, 205, 295, 385}, {240, 760, 240}, 600); }

/** A row course whose third row ties a loop under itself, crossing on a bridge. */
std::vector<Waypoint> pretzel(RunCover second = RunCover::None) {
    return {P(40, 45), P(760, 45), P(760, 135, 45, second), P(40, 135), P(40, 225), P(500, 225, 30, C::Under), P(500, 420, 30),
            P(360, 420, 30), P(360, 320, 30), P(700, 320)};
}

/** Two loops that cross three times. */
std::vector<Waypoint> doubleLoop() {
    return {P(40, 45), P(620, 45), P(620, 410), P(220, 410), P(220, 160, 45, C::Under), P(740, 160), P(740, 280, 45, C::Under),
            P(100, 280), P(100, 400)};
}

/** Long rows with a wide gap under the first for a lane. */
std::vector<Waypoint> laneRows(RunCover second = RunCover::None) {
    return {P(40, 45), P(760, 45, 80), P(760, 205, 80, second), P(240, 205, 45), P(240, 295, 45), P(760, 295, 45), P(760, 385, 45), P(400, 385)};
}

FeatureWish puzzles(int count, int columns, int rows, bool holes = false, bool grouped = false) {
    FeatureWish w;
    w.puzzles = count;
    w.puzzleColumns = columns;
    w.puzzleRows = rows;
    w.puzzleHoles = holes;
    w.groupPuzzles = grouped;
    return w;
}

FeatureWish with(FeatureWish w, int bumpers, bool swing, int steam) {
    w.bumpers = bumpers;
    w.swingBumpers = swing;
    w.steamVents = steam;
    return w;
}

std::vector<LayoutSpec> buildSpecs() {
    std::vector<LayoutSpec> s;
    const FeatureWish plain;
    // World 1, the meadow: long courses and nothing but the chain.
    LayoutSpec tutorial = spec(1, 0, tutorialRows());
    tutorial.puzzles.push_back({0, 664, 230, 2, 2, {}});
    s.push_back(tutorial);
    s.push_back(spec(2, 0, arches()));
    s.push_back(spec(3, 0, stairs()));
    s.push_back(spec(4, 0, zigzag()));
    // World 2, the dunes: tunnels, leaves over the track, bridges; file 7 turns under tunnels.
    s.push_back(spec(5, 1, rowsAt(40, {50, 145, 240, 335}, {760, 40, 720}, 200, {C::None, C::Tunnel, C::None, C::Canopy})));
    s.push_back(spec(6, 1, pretzel()));
    s.push_back(spec(7, 1, {P(40, 45), B(740, 45), B(740, 185, C::Tunnel), P(60, 185, 45), P(60, 275, 45), P(740, 275, 50),
                            P(740, 375, 50), P(300, 375)}));
    {
        std::vector<Waypoint> w = flipped(arches());
        w[1].cover = C::Tunnel;
        w[5].cover = C::Canopy;
        s.push_back(spec(8, 1, w));
    }
    // World 3, the reef: a switch sends every other wave down a side lane.
    s.push_back(withSide(spec(9, 2, rowsAt(40, {45, 205, 295, 385}, {760, 40, 720}, 200)), lane(200, 600, 45, 70)));
    s.push_back(withSide(spec(10, 2, wideArches()), lane(200, 600, 45, 70)));
    s.push_back(withSide(spec(11, 2, rowsAt(40, {45, 125, 265, 355}, {740, 40, 740}, 240)), lane(200, 600, 265, -70), true));
    s.push_back(withSide(spec(12, 2, rowsAt(40, {45, 135, 295, 385}, {760, 40, 720}, 200, {C::None, C::None, C::Tunnel})),
                         lane(640, 200, 135, 70)));
    // World 4, the forest: puzzles; waves keep coming until every grid is broken.
    s.push_back(spec(13, 3, rowsAt(40, {45, 135, 225, 315}, {760, 40, 500}, 120), puzzles(2, 2, 2)));
    s.push_back(spec(14, 3, flipped(arches()), puzzles(1, 3, 2)));
    s.push_back(spec(15, 3, rightRows(), puzzles(2, 3, 2)));
    s.push_back(withSide(spec(16, 3, flipped(rowsAt(40, {45, 135, 295, 385}, {760, 40, 480}, 120)), puzzles(1, 2, 3)), lane(200, 600, 135, 70)));
    // World 5, the ice: a fifth colour.
    s.push_back(spec(17, 4, comb()));
    s.push_back(withSide(spec(18, 4, laneRows(), puzzles(2, 2, 2)), lane(200, 600, 45, 70)));
    s.push_back(spec(19, 4, pretzel(C::Tunnel)));
    s.push_back(spec(20, 4, flipped(upperRows()), puzzles(2, 2, 2)));
    // World 6, the volcano: bumpers that turn shots aside.
    s.push_back(spec(21, 5, upperRows(), with(plain, 2, false, 0)));
    s.push_back(spec(22, 5, arches(), with(plain, 2, true, 0)));
    s.push_back(spec(23, 5, {P(40, 45), B(740, 45), P(740, 185, 70), P(60, 185, 45), P(60, 325, 40), P(740, 325, 40), P(740, 405, 40), P(300, 405)},
                     with(puzzles(1, 3, 2), 2, false, 0)));
    s.push_back(withSide(spec(24, 5, rowsAt(40, {45, 205, 300}, {760, 40}, 620), with(plain, 2, true, 0)), lane(200, 600, 45, 70)));
    // World 7, the crystal caves: steam vents that blow shots across.
    s.push_back(spec(25, 6, rowsAt(700, {45, 135, 225, 315}, {140, 660, 140}, 460), with(plain, 0, false, 2)));
    s.push_back(spec(26, 6, narrowArches(), with(plain, 0, false, 2)));
    s.push_back(withSide(spec(27, 6, rowsAt(140, {45, 205, 305, 395}, {660, 140, 660}, 300, {C::None, C::Tunnel}), with(plain, 0, false, 2)),
                         lane(260, 560, 45, 70)));
    s.push_back(spec(28, 6, zigzag(110, 690), with(plain, 0, false, 2)));
    // World 8, the sky isles: a sixth colour.
    s.push_back(spec(29, 7, zigzag(), with(plain, 1, false, 0)));
    s.push_back(spec(30, 7, stairs(C::Tunnel)));
    s.push_back(spec(31, 7, pretzel(), with(plain, 0, false, 1)));
    s.push_back(spec(32, 7, flipped(comb())));
    // World 9, the ruins: puzzle cells that take two hits and pods that close.
    s.push_back(spec(33, 8, rightRows(), puzzles(3, 3, 3, true, true)));
    s.push_back(spec(34, 8, arches(), puzzles(1, 3, 2)));
    s.push_back(withSide(spec(35, 8, laneRows(), with(puzzles(2, 3, 2), 1, false, 0)), lane(200, 600, 45, 70)));
    s.push_back(spec(36, 8, flipped(rightRows()), with(puzzles(2, 3, 3, true), 0, false, 1)));
    // World 10, the moon palace: everything, fast.
    s.push_back(spec(37, 9, flipped(arches()), with(puzzles(1, 3, 2), 1, true, 0)));
    s.push_back(spec(38, 9, pretzel(C::Tunnel), with(plain, 1, false, 1)));
    s.push_back(withSide(spec(39, 9, rowsAt(40, {45, 205, 295, 385}, {560, 40, 560}, 200), with(puzzles(2, 3, 3, true, true), 0, false, 1)),
                         lane(200, 500, 45, 70)));
    s.push_back(spec(40, 9, zigzag(), with(plain, 2, true, 1)));
    // The duel arenas, one per world, each its world's finale.
    s.push_back(spec(41, 0, rowsAt(40, {45, 130, 215, 300, 400}, {760, 40, 760, 40}, 460)));
    s.push_back(spec(42, 1, doubleLoop()));
    s.push_back(withSide(spec(43, 2, rowsAt(40, {45, 245, 385}, {760, 40}, 600, {C::None, C::Tunnel})), lane(200, 640, 45, 100)));
    s.push_back(spec(44, 3, {P(480, 45), P(40, 45, 40), P(40, 125, 40), P(480, 125, 40), P(480, 205, 40), P(40, 205, 40), P(40, 285, 40),
                             P(480, 285, 50), P(480, 385, 50), P(120, 385)},
                     puzzles(3, 2, 2, false, true)));
    s.push_back(withSide(spec(45, 4, rightLaneRows(), puzzles(2, 2, 3)), lane(600, 300, 52, 70)));
    s.push_back(spec(46, 5, {P(40, 45), B(740, 45), P(740, 185, 70), P(60, 185, 45), P(60, 325, 40), P(740, 325, 40), P(740, 405, 40), P(300, 405)},
                     with(plain, 3, true, 0)));
    s.push_back(withSide(spec(47, 6, narrowArches(45, 185), with(plain, 0, false, 2)), lane(240, 560, 45, 70)));
    s.push_back(spec(48, 7, doubleLoop(), with(plain, 1, true, 1)));
    s.push_back(withSide(spec(49, 8, rightLaneRows(), with(puzzles(3, 3, 3, true, true), 1, false, 0)), lane(600, 300, 52, 70)));
    s.push_back(withSide(spec(50, 9, laneRows(C::Tunnel), with(puzzles(2, 3, 2, true), 1, true, 1)), lane(200, 600, 45, 70), true));
    // The tutorial's course again, without its puzzle, for the first world's later levels (on
    // the tutorial's background, which shows that course).
    s.push_back(onBackground(spec(51, 0, tutorialRows()), 1));
    return s;
}

} // namespace

const std::vector<LayoutSpec> &layoutSpecs() {
    static const std::vector<LayoutSpec> specs = buildSpecs();
    return specs;
}

LayoutSpec menuLayout() {
    // Each chain comes out of the machine low on its side, climbs the open strip beside it and
    // goes back in under the title at the top, ending under the machine's top, above its disc.
    LayoutSpec s;
    s.world = 0;
    s.background = 1;
    s.main = {P(330, 490), P(30, 490, 50), P(30, 30, 50), P(360, 30, 50), P(360, 150)};
    s.side = flipped(s.main);
    return s;
}

} // namespace datagen
