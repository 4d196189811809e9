// The level validator: the generator's files written into a data folder and every level read
// the way the level loop reads it before play (table, set-up, level file), then every path
// checked as the game holds it: its length, every point on the play field, no path over the
// game's 100 segments, the tags the level file names, and switches whose side path leaves and
// rejoins its main path where the game finds it. The game reads past a section it cannot use
// with a log line; the generator's levels must hold no such section.

#include "LevelFixture.h"

#include "GGame.h"
#include "LevelDesigns.h"
#include "LevelFiles.h"
#include "LevelTable.h"

#include <cmath>
#include <string>

using namespace datagen;

namespace {

const char *const kAssertion = "assertion failed";
/** The game reads past a level file's section it cannot use with a log line starting so; the
 *  generator's own levels hold none. */
const char *const kSkippedSection = "Game: level file";

class GeneratedLevels : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        for (const OutputFile &f : makeLevelFiles()) writeData(f.path, std::string(f.bytes.begin(), f.bytes.end()));
    }

    /** Reads level n into the game slot as the level loop does; the error box's text or "". */
    std::string load(int32_t n) {
        _level->_nActiveState = 1;
        _level->resetState(1);
        _level->state().nLevel = n;
        return ggametest::abortTextOf([&] {
            _level->readLevelTable();
            _level->setup();
            std::string name = "level" + std::to_string(_level->state().nLevelFile) + ".ini";
            _level->readLevel(name.c_str());
        });
    }

    /** Checks every path of the slot's ball path against the design it came from. */
    void checkPaths(const LevelDesign &d, double bottom) {
        const GBezier &path = _level->state().ballPath;
        ASSERT_EQ(path._nPaths, int32_t(d.paths.size()));
        for (int32_t p = 0; p < path._nPaths; p++) {
            SCOPED_TRACE("path " + std::to_string(p));
            EXPECT_GT(path._nSegments[p], 0);
            EXPECT_LE(path._nSegments[p], 100);
            EXPECT_EQ(path._nTag[p], d.paths[size_t(p)].tag);
            double total = path.getTotalLength(p);
            EXPECT_NEAR(total, curveLength(d.paths[size_t(p)]), 2.0);
            EXPECT_GE(total, p == 0 ? (d.name == "menu" ? 1100.0 : 1900.0) : 300.0);
            for (double at = p == 0 ? kHiddenInCannon : 0; at <= total; at += 8) {
                GPoint point;
                GVector tangent;
                int32_t segment = -1;
                path.computeFromLength(point, tangent, segment, p, at);
                ASSERT_TRUE(point.x >= kFieldLeft - 1 && point.x <= kFieldRight + 1 && point.y >= kFieldTop - 1 && point.y <= bottom + 1)
                    << "at " << at << ": " << point.x << ", " << point.y;
                ASSERT_TRUE(segment >= 0 && segment < path._nSegments[p]);
            }
        }
    }
};

TEST_F(GeneratedLevels, EveryLevelLoadsAndKeepsItsPathsOnTheField) {
    for (const LevelEntry &e : levelTable()) {
        SCOPED_TRACE("level " + std::to_string(e.level));
        const int assertions = ggametest::logLinesWith(kAssertion);
        const int skipped = ggametest::logLinesWith(kSkippedSection);
        ASSERT_EQ(load(e.level), "");
        EXPECT_EQ(ggametest::logLinesWith(kAssertion), assertions);
        EXPECT_EQ(ggametest::logLinesWith(kSkippedSection), skipped) << "a section the game read past";
        const GState &s = _level->state();
        ASSERT_EQ(s.nLevelFile, e.file);
        const LevelDesign *d = findLevelDesign(e.file);
        ASSERT_NE(d, nullptr);
        // The table's values as the game stores them.
        EXPECT_EQ(s.bMirror != 0, e.mirror);
        EXPECT_EQ(s.nColors, e.colors);
        double speed = s.fSpeed, pods = s.fPodOpenClose;
        EXPECT_NEAR(speed, 1 + (e.speed - 1) * 0.1, 1e-9);
        EXPECT_EQ(s.bTutorial != 0, e.tutorial);
        EXPECT_EQ(s.nPuzzleHits, e.puzzleHits);
        EXPECT_DOUBLE_EQ(pods, e.podPeriod);
        EXPECT_EQ(s.nBackground, d->background);
        EXPECT_EQ(s.areas[0].bValid, 1);
        checkPaths(*d, kFieldBottom);
        // The level file's pieces all arrived, and each switch found its side path's ends on
        // the main path (within the game's 2 pixels).
        EXPECT_EQ(s.nOverlays, int32_t(d->overlays.size()));
        EXPECT_EQ(s.nPuzzles, int32_t(d->puzzles.size()));
        ASSERT_EQ(s._nSwitchCount, int32_t(d->switches.size()));
        for (int32_t k = 0; k < s._nSwitchCount; k++) {
            const GSwitch &sw = s._switch[k];
            double entry = sw.fEntry, exit = sw.fExit;
            EXPECT_EQ(sw.nMainPath, 0);
            EXPECT_EQ(sw.nSidePath, 1);
            EXPECT_GE(entry, 0);
            EXPECT_GT(exit, entry);
        }
        // The player's launcher path spans the screen.
        EXPECT_NEAR(s.launcherPath[0].getTotalLength(0), 800, 0.5);
        _level->cleanup();
    }
}

TEST_F(GeneratedLevels, MenuDemonstrationLoads) {
    const int assertions = ggametest::logLinesWith(kAssertion);
    const int skipped = ggametest::logLinesWith(kSkippedSection);
    _level->_nActiveState = 0;
    _level->resetState(0);
    std::string error = ggametest::abortTextOf([&] {
        _level->setup();
        _level->readLevel("menu.ini");
        _level->resetForMenu();
    });
    ASSERT_EQ(error, "");
    EXPECT_EQ(ggametest::logLinesWith(kAssertion), assertions);
    EXPECT_EQ(ggametest::logLinesWith(kSkippedSection), skipped) << "a section the game read past";
    EXPECT_EQ(_level->state().nColors, 6);
    checkPaths(menuDesign(), 552 - 18);
    _level->cleanup();
}

} // namespace
