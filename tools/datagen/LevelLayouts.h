#pragma once
// The hand-made part of the levels: for every level file its world, its background and the
// polyline of its ball path (and side path), with the features its world brings. The
// designs (LevelDesigns.h) turn these into curves, covers, switches, puzzles and the rest.

#include "Course.h"
#include "LevelDesign.h"

#include <vector>

namespace datagen {

struct FeatureWish {
    int puzzles = 0;            // puzzle grids placed in open ground the launcher can reach
    int puzzleColumns = 2, puzzleRows = 2;
    bool puzzleHoles = false;   // cut the grids into shapes
    bool groupPuzzles = false;  // all grids in one group (they burst together)
    int bumpers = 0;
    bool swingBumpers = false;  // bumpers swing from side to side
    int steamVents = 0;
    bool switchStartsOnSide = false;
};

struct LayoutSpec {
    int file = 0;
    int world = 0;       // 0..9
    int background = 0;  // 1..50
    CourseFamily family = CourseFamily::Rows;
    std::vector<Waypoint> main;
    std::vector<Waypoint> side; // first and last points lie on a straight run of the main path
    FeatureWish wish;
    std::vector<PuzzleDesign> puzzles; // placed by hand (the tutorial's)
};

/** Every level file's layout, in file order: 1..50 on backgrounds 1..50, 51 the second file
 *  on background 1 (file 1 is the tutorial's version of the same course). */
const std::vector<LayoutSpec> &layoutSpecs();

/** The main menu's demonstration: two chains that come out of the machine and go back in. */
LayoutSpec menuLayout();

/** Number of level files. */
constexpr int kLevelFileCount = 51;

} // namespace datagen
