#pragma once
// A level object over a data folder of the test's own: the game's paths and error box as in the
// registry's tests, a physics world, and pictures 138 and 140 (the entry cannon and the exit)
// standing in at the sizes the level measures with. Level, table and path files are written by
// each test.

#include "GGameFixture.h"
#include "GLevel.h"

#include <memory>
#include <string>

namespace leveltest {

/** The entry cannon's and the exit's picture sizes the fixture gives. */
constexpr double kEntryWidth = 50, kEntryHeight = 70;
constexpr double kExitWidth = 131, kExitHeight = 130;

/** A one-path ".fpt" file: a straight line from (x1, y) to (x2, y) in nSegments segments, with
 *  a tag. */
std::string straightPath(double x1, double x2, double y, int nSegments, const char *lpszTag);
/** A two-path ".fpt" file: two straight lines (tags #ff0000 and #00ff00); the second runs from
 *  a point on the first to another point on it, below it by 0 pixels, so that it can be a
 *  switch's side path. */
std::string twoPaths();

/** The chain's part of one tick of the level loop: the waves, the motion sub-steps with matching
 *  and wave collisions until the chain has settled, the chain counters, the stray pushers and
 *  waves. */
void chainTick(GLevel &level);

class LevelFixture : public ggametest::GGameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /** Writes a file into the configuration folder. */
    void writeConfig(const std::string &szName, const std::string &szContent);
    /** Writes "level1.ini" with the given text after a usable [assets] section (background 1,
     *  path "ball.fpt") and the default launcher paths and ball path. */
    void writeLevel(const std::string &szExtra, const std::string &szAssets = "");
    /** Reads "level1.ini" into the active slot; the text of the error box, "" when none. */
    std::string readLevel();

    std::unique_ptr<GLevel> _level;
};

} // namespace leveltest
