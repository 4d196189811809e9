// The courses of the 51 level files, each of a family players know (CourseShapes.h): every
// world mixes several, none of them takes more than a quarter of the files, and each world's
// features find room beside its courses.

#include "LevelLayouts.h"

#include "CourseShapes.h"

#include <cmath>

namespace datagen {

namespace {

using C = RunCover;
using F = CourseFamily;

LayoutSpec spec(int file, int world, CourseFamily family, std::vector<Waypoint> main, FeatureWish wish = {}) {
    LayoutSpec s;
    s.file = file;
    s.world = world;
    s.family = family;
    s.background = file;
    s.main = std::move(main);
    s.wish = wish;
    return s;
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

/** A long U of rows whose inside carries a side lane all the way round it, then a last row
 *  under it out to the exit. */
std::vector<Waypoint> twinU() { return {P(40, 45), P(760, 45, 120), P(760, 290, 120), P(40, 290, 45), P(40, 400, 45), P(520, 400)}; }
/** The same U between left and right with two more rows under it, the lane's two runs closer
 *  together, the exit on the last row at exitX. */
std::vector<Waypoint> twinRows(double left = 40, double right = 760, double exitX = 300) {
    return rowsAt(left, {45, 250, 340, 430}, {right, left, right}, exitX);
}
/** A twin course with its lane inside the U (offset 70 to the right of the way, -70 when
 *  flipped), from 160 along the first row to 360 along the third run. */
LayoutSpec withTwin(LayoutSpec s, double offset, bool startOnSide = false) {
    std::vector<Waypoint> side = alongside(s.main, 0, 160, 2, 360, offset);
    return withSide(std::move(s), std::move(side), startOnSide);
}

std::vector<LayoutSpec> buildSpecs() {
    std::vector<LayoutSpec> s;
    const FeatureWish plain;
    // World 1, the meadow: long courses and nothing but the chain.
    LayoutSpec tutorial = spec(1, 0, F::Rows, tutorialRows());
    tutorial.puzzles.push_back({0, 664, 230, 2, 2, {}});
    s.push_back(tutorial);
    s.push_back(spec(2, 0, F::Spiral, spiralIn(40, 45, 760, 420, 80, 195, 8, 420)));
    s.push_back(spec(3, 0, F::Waves, waveRows(40, {70, 170, 270, 370}, 40, 760, 5, 35, 100)));
    s.push_back(spec(4, 0, F::Arches, arches()));
    // World 2, the dunes: tunnels, leaves over the track, bridges; file 7 turns under tunnels.
    s.push_back(spec(5, 1, F::FigureEight, figureEight()));
    s.push_back(spec(6, 1, F::Loop, pretzel()));
    s.push_back(spec(7, 1, F::Rows, {P(40, 45), B(740, 45), B(740, 185, C::Tunnel), P(60, 185, 45), P(60, 275, 45), P(740, 275, 50),
                                     P(740, 375, 50), P(300, 375)}));
    {
        std::vector<Waypoint> w = flipped(arches());
        w[1].cover = C::Tunnel;
        w[5].cover = C::Canopy;
        s.push_back(spec(8, 1, F::Arches, w));
    }
    // World 3, the reef: a switch sends every other wave down a side lane.
    s.push_back(withTwin(spec(9, 2, F::Lanes, twinU()), 70));
    s.push_back(withSide(spec(10, 2, F::Lanes, wideArches()), lane(130, 670, 45, 70)));
    s.push_back(withSide(spec(11, 2, F::Rows, rowsAt(40, {45, 125, 265, 355}, {740, 40, 740}, 240)), lane(200, 600, 265, -70), true));
    s.push_back(withSide(spec(12, 2, F::Rows, rowsAt(40, {45, 135, 295, 385}, {760, 40, 720}, 200, {C::None, C::None, C::Tunnel})),
                         lane(640, 200, 135, 70)));
    // World 4, the forest: puzzles; waves keep coming until every grid is broken.
    s.push_back(spec(13, 3, F::Waves, waveRows(40, {75, 175, 275}, 40, 760, 5, 35, 700), puzzles(2, 2, 2)));
    s.push_back(spec(14, 3, F::Spiral, spiralIn(300, 45, 760, 420, 80, 150, 8, 180), puzzles(1, 3, 2)));
    s.push_back(spec(15, 3, F::Rows, rightRows(), puzzles(2, 3, 2)));
    s.push_back(withSide(spec(16, 3, F::Rows, flipped(rowsAt(40, {45, 135, 295, 385}, {760, 40, 480}, 120)), puzzles(1, 2, 3)),
                         lane(200, 600, 135, 70)));
    // World 5, the ice: a fifth colour.
    s.push_back(spec(17, 4, F::Columns, comb({60, 155, 250, 345, 440, 535, 630}, 120, 400)));
    s.push_back(withSide(spec(18, 4, F::Lanes, laneRows(), puzzles(2, 2, 2)), lane(160, 660, 45, 70)));
    s.push_back(spec(19, 4, F::Loop, pretzel(C::Tunnel)));
    s.push_back(spec(20, 4, F::Waves, flipped(waveRows(40, {75, 175, 275}, 40, 760, 7, 30, 700)), puzzles(2, 2, 2)));
    // World 6, the volcano: bumpers that turn shots aside.
    s.push_back(spec(21, 5, F::Rows, upperRows(), with(plain, 2, false, 0)));
    s.push_back(spec(22, 5, F::Arches, arches(), with(plain, 2, true, 0)));
    s.push_back(spec(23, 5, F::Rows, {P(40, 45), B(740, 45), P(740, 185, 70), P(60, 185, 45), P(60, 325, 40), P(740, 325, 40), P(740, 405, 40), P(300, 405)},
                     with(puzzles(1, 3, 2), 2, false, 0)));
    s.push_back(spec(24, 5, F::FigureEight, wideEight(), with(plain, 2, true, 0)));
    // World 7, the crystal caves: steam vents that blow shots across.
    s.push_back(spec(25, 6, F::Spiral, spiralIn(130, 45, 670, 420, 80, 170, 6, 190), with(plain, 0, false, 2)));
    s.push_back(spec(26, 6, F::Arches, narrowArches(), with(plain, 0, false, 2)));
    s.push_back(withSide(spec(27, 6, F::Rows, rowsAt(140, {45, 205, 305, 395}, {660, 140, 660}, 300, {C::None, C::Tunnel}), with(plain, 0, false, 2)),
                         lane(260, 560, 45, 70)));
    s.push_back(spec(28, 6, F::Waves, waveRows(110, {70, 170, 270}, 110, 690, 3, 40, 640), with(plain, 0, false, 2)));
    // World 8, the sky isles: a sixth colour.
    s.push_back(spec(29, 7, F::Waves, flipped(waveRows(40, {70, 170, 270}, 40, 760, 7, 35, 730)), with(plain, 1, false, 0)));
    {
        std::vector<Waypoint> w = flipped(spiralIn(40, 45, 760, 420, 80, 195, 8, 420));
        w[0].cover = C::Tunnel;
        s.push_back(spec(30, 7, F::Spiral, w));
    }
    s.push_back(spec(31, 7, F::Loop, doubleLoop(), with(plain, 0, false, 1)));
    s.push_back(spec(32, 7, F::Columns, flipped(comb({60, 155, 250, 345, 440, 535, 630}, 120, 400))));
    // World 9, the ruins: puzzle cells that take two hits and pods that close.
    s.push_back(spec(33, 8, F::Spiral, flipped(spiralIn(300, 45, 760, 420, 80, 150, 8, 180)), puzzles(3, 3, 3, true, true)));
    s.push_back(spec(34, 8, F::Arches, arches(), puzzles(1, 3, 2)));
    s.push_back(withSide(spec(35, 8, F::Lanes, laneRows(), with(puzzles(2, 3, 2), 1, false, 0)), lane(160, 660, 45, 70)));
    s.push_back(spec(36, 8, F::Rows, flipped(rightRows()), with(puzzles(2, 3, 3, true), 0, false, 1)));
    // World 10, the moon palace: everything, fast.
    s.push_back(spec(37, 9, F::Arches, flipped(arches()), with(puzzles(1, 3, 2), 1, true, 0)));
    s.push_back(spec(38, 9, F::Loop, pretzel(C::Tunnel), with(plain, 1, false, 1)));
    s.push_back(withTwin(spec(39, 9, F::Lanes, flipped(twinRows(40, 760, 560)), with(plain, 1, false, 1)), -70));
    s.push_back(spec(40, 9, F::Waves, waveRows(110, {70, 170, 270}, 110, 690, 5, 40, 640), with(plain, 2, true, 1)));
    // The duel arenas, one per world, each its world's finale.
    s.push_back(spec(41, 0, F::Waves, waveRows(40, {55, 150, 245, 340, 430}, 40, 760, 7, 30, 730)));
    s.push_back(spec(42, 1, F::Loop, curls()));
    s.push_back(withTwin(spec(43, 2, F::Lanes, twinU()), 70));
    s.push_back(spec(44, 3, F::Columns, comb({330, 425, 520, 615, 710}, 45, 420), puzzles(3, 2, 2, false, true)));
    s.push_back(spec(45, 4, F::Spiral, spiralIn(280, 45, 760, 425, 85, 170, 8, 200), puzzles(2, 2, 3)));
    s.push_back(spec(46, 5, F::Loop, flipped(curls()), with(plain, 3, true, 0)));
    s.push_back(withTwin(spec(47, 6, F::Lanes, twinRows(140, 660, 400), with(plain, 0, false, 2)), 70));
    s.push_back(spec(48, 7, F::FigureEight, flipped(figureEight()), with(plain, 1, true, 1)));
    s.push_back(spec(49, 8, F::FigureEight, flipped(wideEight()), with(puzzles(2, 3, 3, true, true), 1, false, 0)));
    s.push_back(withTwin(spec(50, 9, F::Lanes, twinU(), with(puzzles(2, 2, 2, true), 1, true, 1)), 70, true));
    // The tutorial's course again, without its puzzle, for the first world's later levels (on
    // the tutorial's background, which shows that course).
    s.push_back(onBackground(spec(51, 0, F::Rows, tutorialRows()), 1));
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
