// The checks a level record from a saved game must pass: every record the level itself makes
// passes them (a fresh slot, a slot set up for a level, a level read with overlays, a switch and
// puzzles, a level read past its unusable sections, the menu's demonstration), and file names
// that could leave the data folder do not.

#include "LevelFixture.h"

#include "GStateCheck.h"

using namespace leveltest;

namespace {

class RecordCheckTest : public LevelFixture {};

const char *kSections = "[overlay1]\ntype=bumper\nmask=1\nxsrctopleft=10\nysrctopleft=20\nxsrcbottomright=59\n"
                        "ysrcbottomright=59\nxscreen=100\nyscreen=200\nanimtype=vertical\nanimmin=100\nanimmax=300\n"
                        "[overlay2]\ntype=tunnel\nmask=2\nlayer=1\nxsrctopleft=0\nysrctopleft=0\nxsrcbottomright=40\n"
                        "ysrcbottomright=40\nxscreen=300\nyscreen=100\nswitch=1\n"
                        "[switch1]\nmain=#ff0000\nalt=#00ff00\ndefault=alt\n"
                        "[puzzle1]\ngroup=3\nxscreen=100\nyscreen=50\ncolumns=4\nrows=2\nmatrix1=1001\n"
                        "[puzzle2]\nxscreen=500\nyscreen=50\ncolumns=10\nrows=6\n";

TEST_F(RecordCheckTest, EveryRecordTheLevelMakesPasses) {
    for (const GState &s : _level->_state)
        EXPECT_EQ(GStateCheck::findFault(s), nullptr);

    _level->_nActiveState = 1;
    GState &s = _level->state();
    s.nLevel = 111;
    s.nBestLevel = 111;
    s.nColors = 6;
    _level->setup();
    EXPECT_EQ(GStateCheck::findFault(s), nullptr);
    writeConfig("two.fpt", twoPaths());
    writeLevel(kSections, "background=50\nmask=10\npath=two.fpt\n");
    ASSERT_EQ(readLevel(), "");
    ASSERT_EQ(s.nOverlays, 2);
    ASSERT_EQ(s._nSwitchCount, 1);
    ASSERT_EQ(s.nPuzzles, 2);
    const char *lpszFault = GStateCheck::findFault(s);
    EXPECT_EQ(lpszFault, nullptr) << lpszFault;

    // What the level reads past or reads otherwise than written: an overlay of mask 0 in a level
    // without a mask, an arrow of a switch the level does not have.
    _level->cleanup();
    _level->setup();
    writeLevel("[overlay1]\ntype=mask\nmask=0\nxsrcbottomright=9\nysrcbottomright=9\nswitch=9\n"
               "[overlay2]\ntype=Bumper\n",
               "background=1\nmask=0\npath=two.fpt\n");
    ASSERT_EQ(readLevel(), "");
    ASSERT_EQ(s.nOverlays, 1);
    lpszFault = GStateCheck::findFault(s);
    EXPECT_EQ(lpszFault, nullptr) << lpszFault;

    _level->resetForMenu();
    EXPECT_EQ(GStateCheck::findFault(_level->_state[0]), nullptr);
}

TEST(RecordCheck, PathFileNamesStayInTheDataFolder) {
    const struct {
        const char *lpszName;
        bool bPlain;
    } cases[] = {
        {"", true},           {"level12.fpt", true}, {"launcherdef.fpt", true}, {"../level1.fpt", false},
        {"a/b.fpt", false},   {"a\\b.fpt", false},   {".fpt", false},           {"/etc/passwd", false},
    };
    for (const auto &c : cases) {
        char szField[GState::kPathNameSize] = {};
        snprintf(szField, sizeof(szField), "%s", c.lpszName);
        EXPECT_EQ(GStateCheck::isPlainFileName(szField, sizeof(szField)), c.bPlain) << c.lpszName;
    }
    char szFull[GState::kPathNameSize];
    memset(szFull, 'a', sizeof(szFull));
    EXPECT_FALSE(GStateCheck::isPlainFileName(szFull, sizeof(szFull))) << "no end within the field";
}

} // namespace
