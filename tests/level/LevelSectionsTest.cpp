// The overlay, switch and puzzle sections of a level file, read straight from a reader, with
// mirroring, defaults and the content they refuse.

#include "LevelFixture.h"

#include "KIniReader.h"

#include <cmath>
#include <set>

using namespace leveltest;

namespace {

// Feeds small ini texts to the overlay, switch and puzzle readers and checks what lands in the
// level's state. Each wrapper writes the text to a file, opens it and returns the section reader's
// verdict, so tests can check refusals as well as values. The readers take their context from the
// slot, so mirroring, level file, default mask and colour count must be set before the call.
// Switch colours are looked up in the ball path, which loadTwoPaths must have read first.
class LevelSectionsTest : public LevelFixture {
protected:
    GState &slot() { return _level->state(); }
    /** Runs one section reader on a file of the given text. */
    template <class Read> bool readSections(const std::string &szText, Read read) {
        // The file name is fixed, so each call replaces the text of the one before.
        writeConfig("sections.ini", szText);
        KIniReader reader;
        EXPECT_TRUE(reader.setIni(GGame::getPath("sections.ini", G_PATH_CONFIG)));
        return read(&reader);
    }
    bool overlays(const std::string &szText) {
        return readSections(szText, [&](KIniReader *r) { return _level->readLevelOverlays(r, "sections.ini"); });
    }
    bool switches(const std::string &szText) {
        _level->setup();
        return readSections(szText, [&](KIniReader *r) { return _level->readLevelSwitches(r, "sections.ini"); });
    }
    bool puzzles(const std::string &szText) {
        return readSections(szText, [&](KIniReader *r) { return _level->readLevelPuzzles(r, "sections.ini"); });
    }
    /** Reads the two-path ball path into the slot. */
    void loadTwoPaths() {
        // In this path file #ff0000 is path 0 and #00ff00 is path 1; the switch and colour tests
        // rely on that order.
        writeConfig("two.fpt", twoPaths());
        slot().ballPath.read("two.fpt");
    }
};

/** An overlay section of width 50 and height 40 at (100, 200), of mask 1 unless the keys
 *  given name another. */
std::string overlay(const std::string &szType, const std::string &szMore = "") {
    // The default mask is added only when the caller gives none, so the section never holds the
    // key twice. The bottom right corner is inclusive: 59 - 10 + 1 is 50 wide and 59 - 20 + 1 is
    // 40 high.
    std::string szMask = szMore.find("mask=") == std::string::npos ? "mask=1\n" : "";
    return "[overlay1]\ntype=" + szType + "\n" + szMask + "xsrctopleft=10\nysrctopleft=20\nxsrcbottomright=59\n"
           "ysrcbottomright=59\nxscreen=100\nyscreen=200\n" + szMore;
}

TEST_F(LevelSectionsTest, OverlayFieldsAndDefaults) {
    slot().nMask = 3;
    ASSERT_TRUE(overlays(overlay("tunnel", "mask=0\nlayer=-1\nangle=15\ncolleftmargin=1\ncoltopmargin=2\n"
                                           "colrightmargin=3\ncolbottommargin=4\nxsteamoffs=5\nysteamoffs=6\n"
                                           "steamperiod=500\nxrotateoffs=7\nyrotateoffs=8\n")));
    ASSERT_EQ(slot().nOverlays, 1);
    const GOverlay &o = slot().overlay[0];
    EXPECT_EQ(o.nType, 2);
    EXPECT_EQ(o.nMask, 3) << "mask 0 takes the level's mask";
    EXPECT_EQ(o.nLayer, -1);
    EXPECT_DOUBLE_EQ(o.fAngle, 15);
    // The inclusive corner 59 is stored as the exclusive edge 60.
    EXPECT_DOUBLE_EQ(o.rcSrc.x2, 60);
    EXPECT_DOUBLE_EQ(o.rcSrc.y2, 60);
    EXPECT_DOUBLE_EQ(o.ptScreen.x, 100);
    EXPECT_DOUBLE_EQ(o.ptPos.y, 200);
    // Each margin moves its edge inwards from the screen rectangle (100, 200) to (150, 240), which
    // leaves (101, 202) to (147, 236).
    EXPECT_DOUBLE_EQ(o.rcCollision.x1, 101);
    EXPECT_DOUBLE_EQ(o.rcCollision.y1, 202);
    EXPECT_DOUBLE_EQ(o.rcCollision.x2, 100 - 3 + 50);
    EXPECT_DOUBLE_EQ(o.rcCollision.y2, 200 - 4 + 40);
    EXPECT_DOUBLE_EQ(o.ptSteam.x, 105);
    EXPECT_DOUBLE_EQ(o.ptSteam.y, 206);
    EXPECT_DOUBLE_EQ(o.fSteamPeriod, 2000) << "a period below 2000 ms is raised";
    // The timer starts at the raised period, not at the 500 in the file.
    EXPECT_DOUBLE_EQ(o.fSteamTimer, 2000);
    EXPECT_DOUBLE_EQ(o.ptRotateOffs.y, 8);
    EXPECT_EQ(o.nSwitch, 0);
    // Arrow keys that the section lacks leave -1 in their fields, since 0 would be a valid offset
    // or angle.
    EXPECT_DOUBLE_EQ(o.rcArrowSrc.x1, -1);
    EXPECT_DOUBLE_EQ(o.ptArrowOffs.y, -1);
    EXPECT_DOUBLE_EQ(o.fArrowAngle, -1);
    EXPECT_EQ(o.nAnimType, 0);
    EXPECT_DOUBLE_EQ(o.fAnimSpeed, 1.0);
}

// Mirroring turns masks and steam by 180 degrees and leaves tunnels and bumpers as they are. Level
// file 7 adds a further 180 to an angle still below zero: the mask at -300 goes to -120 and then
// to 60, while the tunnel at -200 gets only that second turn and ends at -20.
TEST_F(LevelSectionsTest, MirroredOverlays) {
    struct Case {
        const char *lpszType;
        int32_t nLevelFile;
        double fAngle;
        double fExpected;
    } cases[] = {
        {"tunnel", 3, 30, 30}, {"mask", 3, 30, 210}, {"steam", 3, -10, 170}, {"bumper", 3, 5, 5},
        // Level file 7 turns an angle that is still negative.
        {"tunnel", 7, -200, -20}, {"mask", 7, -300, 60}, {"tunnel", 8, -200, -200},
    };
    slot().bMirror = 1;
    for (const Case &c : cases) {
        slot().nLevelFile = c.nLevelFile;
        // The cast keeps the key a whole number, as std::to_string would write a double as
        // 30.000000.
        ASSERT_TRUE(overlays(overlay(c.lpszType, "angle=" + std::to_string(static_cast<int>(c.fAngle)) + "\n")));
        const GOverlay &o = slot().overlay[0];
        EXPECT_DOUBLE_EQ(o.fAngle, c.fExpected) << c.lpszType << " in level file " << c.nLevelFile;
        // For type 3 only the collision rectangle is compared. The mirrored left edge is 800 - 100
        // - 50 = 650, the width being taken off because x names the left side.
        if (o.nType != 3) {
            EXPECT_DOUBLE_EQ(o.ptScreen.x, 650) << "x 100 of width 50";
        }
        EXPECT_DOUBLE_EQ(o.rcCollision.x1, 650);
    }
}

TEST_F(LevelSectionsTest, SwitchArrowAndAnimation) {
    slot().bMirror = 1;
    // Switch numbers in a section count from 1, so with two switches 2 names the last one.
    slot()._nSwitchCount = 2;
    ASSERT_TRUE(overlays(overlay("mask", "switch=2\nxarrowtopleft=0\nyarrowtopleft=0\nxarrowbottomright=9\n"
                                         "yarrowbottomright=4\nxarrowscreenoffs=12\nyarrowscreenoffs=3\n"
                                         "arrowmainangle=90\narrowaltangle=180\nanimtype=horizontal\n"
                                         "animspeed=1.5\nanimmin=100\nanimmax=300\n")));
    const GOverlay &o = slot().overlay[0];
    EXPECT_EQ(o.nSwitch, 2);
    EXPECT_DOUBLE_EQ(o.rcArrowSrc.x2, 10);
    // The arrow is mirrored inside its overlay, not on the screen: width 50, less the arrow's 10
    // and the offset 12, gives 28.
    EXPECT_DOUBLE_EQ(o.ptArrowOffs.x, 50 - 10 - 12);
    // The two switch angles are stored as read even in a mirrored level.
    EXPECT_DOUBLE_EQ(o.fArrowMainAngle, 90);
    EXPECT_DOUBLE_EQ(o.fArrowAltAngle, 180);
    EXPECT_DOUBLE_EQ(o.fArrowAngle, -1);
    EXPECT_EQ(o.nAnimType, 1);
    EXPECT_DOUBLE_EQ(o.fAnimSpeed, 1.5);
    // The range is mirrored on the 800 wide screen and its ends change places, 800 - 300 and 800 -
    // 100, so the minimum stays below the maximum.
    EXPECT_DOUBLE_EQ(o.fAnimMin, 500);
    EXPECT_DOUBLE_EQ(o.fAnimMax, 700);
}

TEST_F(LevelSectionsTest, ABumperGetsItsBodyWhereItsAnimationPutsIt) {
    ASSERT_TRUE(overlays(overlay("bumper", "animtype=vertical\nanimmin=100\nanimmax=300\n")));
    GOverlay &o = slot().overlay[0];
    // The middle of 100 and 300 is 200, and half the height of 40 is taken off to get the top
    // edge, 180. The yscreen of 200 in the section plays no part.
    EXPECT_DOUBLE_EQ(o.ptScreen.y, 200 - 20) << "centred between min and max";
    EXPECT_DOUBLE_EQ(o.ptPos.y, o.ptScreen.y);
    EXPECT_TRUE(o.body.hasBody());
    EXPECT_EQ(o.body._nCollisionSfx, 7);
    GPoint centre;
    o.body.getPosition(centre);
    // The body sits at the overlay's centre, not its corner: 100 + 25 across and 180 + 20 down.
    EXPECT_NEAR(centre.x, 125, 1e-4);
    EXPECT_NEAR(centre.y, 200, 1e-4);
    // Reading the sections again lets the old body go.
    ASSERT_TRUE(overlays(overlay("bumper")));
    EXPECT_EQ(GBody::getBodyCount(), 1);
}

TEST_F(LevelSectionsTest, OverlaysTheLevelCannotShow) {
    struct Case {
        std::string szText;
        bool bAccepted;
    } cases[] = {
        {"[overlay1]\nmask=1\n", true},                 // no type: no overlay
        {overlay("mask", "mask=11\n"), false},          // masks 0 to 10 name pictures
        {overlay("mask", "mask=-1\n"), false},
        {overlay("mask", "layer=2\n"), false},          // layers 1, 0 and -1
        {"[overlay1]\ntype=mask\nmask=1\nxsrctopleft=10\nxsrcbottomright=5\nysrcbottomright=5\n", false},
    };
    // A section without a type is skipped and still counts as accepted. In the last case the
    // source's right edge lies left of its left edge, 5 against 10, so the picture would have no
    // width.
    for (const Case &c : cases)
        EXPECT_EQ(overlays(c.szText), c.bAccepted) << c.szText;
}

TEST_F(LevelSectionsTest, Switches) {
    loadTwoPaths();
    ASSERT_TRUE(switches("[switch1]\nmain=#ff0000\nalt=#00ff00\ndefault=alt\n"
                         "[switch3]\nmain=#FF0000\nalt=#00ff00\ndefault=main\n"));
    GState &s = slot();
    // Section 2 is absent, and the switches are stored without a gap: section 3 becomes entry 1.
    // Its upper case colour finds the same path.
    ASSERT_EQ(s._nSwitchCount, 2);
    EXPECT_EQ(s._switch[0].nKind, 2);
    EXPECT_EQ(s._switch[0].nMainPath, 0);
    EXPECT_EQ(s._switch[0].nSidePath, 1);
    // The side path leaves the main path at (300, 300) and re-joins it at (500, 300).
    EXPECT_DOUBLE_EQ(s._switch[0].fEntry, 200);
    // Entry and exit are distances along the main path, so their difference of 200 is the stretch
    // from x 300 to x 500.
    EXPECT_DOUBLE_EQ(s._switch[0].fExit, 400);
    EXPECT_EQ(s._switch[1].nKind, 1);

    // In order: an empty default, a default in the wrong case, a colour no path has, no side path,
    // and a main colour that is not written as a colour.
    const char *kBad[] = {
        "[switch1]\nmain=#ff0000\nalt=#00ff00\ndefault=\n",
        "[switch1]\nmain=#ff0000\nalt=#00ff00\ndefault=Alt\n",
        "[switch1]\nmain=#ff0000\nalt=#0000ff\ndefault=main\n",
        "[switch1]\nmain=#ff0000\ndefault=main\n",
        "[switch2]\nmain=red\nalt=#00ff00\ndefault=main\n",
    };
    for (const char *lpszText : kBad)
        EXPECT_FALSE(switches(lpszText)) << lpszText;
    EXPECT_TRUE(switches("[switch1]\nalt=#00ff00\ndefault=main\n")) << "a switch without a main path is none";
    // The count is 0 and not the 2 of the first read, so each read starts the list afresh.
    EXPECT_EQ(slot()._nSwitchCount, 0);
}

TEST_F(LevelSectionsTest, PathsByColour) {
    loadTwoPaths();
    struct Case {
        const char *lpszColor;
        int32_t nPath;
    } cases[] = {
        {"#ff0000", 0}, {"#00FF00", 1}, {"#00ff00 ", 1}, {"#0000ff", -1},
        {"", -1},       {"ff0000", -1}, {"#", -1},       {"#zz", -1},
    };
    // The result is -1 both for a well-formed colour that no path has and for text that is no
    // colour. Case and a trailing blank do not matter, but the # must be there.
    for (const Case &c : cases)
        EXPECT_EQ(_level->getPathFromColor(c.lpszColor), c.nPath) << "'" << c.lpszColor << "'";
}

TEST_F(LevelSectionsTest, PuzzlesWithGroupsHolesAndMirroring) {
    slot().bMirror = 1;
    slot().nColors = 4;
    slot().nPuzzleHits = 2;
    slot().fPodOpenClose = 3000;
    ASSERT_TRUE(puzzles("[puzzle1]\ngroup=3\nxscreen=100\nyscreen=50\ncolumns=4\nrows=2\nmatrix1=  1001\n"
                        "[puzzle2]\ncolumns=0\nrows=3\n"
                        "[puzzle3]\nxscreen=10\nyscreen=60\ncolumns=1\nrows=1\n"));
    GState &s = slot();
    // The second section has no columns and is skipped, so the third becomes puzzle 1. Its
    // automatic group still comes from its place in the file, 10 + 2, and cannot meet a group
    // given by hand, as those end at 9.
    ASSERT_EQ(s.nPuzzles, 2);
    EXPECT_EQ(s.nPuzzleGroup[0], 3);
    EXPECT_EQ(s.nPuzzleGroup[1], 12) << "no group: 10 + its own section index";
    EXPECT_EQ(s.nPuzzleGroup[2], -1);
    EXPECT_EQ(s.nGroupCount[3], 1);
    EXPECT_EQ(s.nGroupCount[12], 1);

    const GPuzzle &grid = s.puzzle[0];
    // 800 - 100 - 4 * 36 = 556, with 36 for each column.
    EXPECT_EQ(grid.fX, 556) << "a 4-column grid at 100, mirrored";
    EXPECT_EQ(grid.fY, 50);
    EXPECT_EQ(grid.nColumns, 4);
    EXPECT_EQ(grid.nRows, 2);
    // Row "1001" removes columns 1 and 2, mirrored: columns 2 and 1.
    for (int32_t c = 0; c < 4; c++) {
        bool bHole = c == 1 || c == 2;
        EXPECT_EQ(grid.cells[0][c].bRemoved, bHole) << c;
        EXPECT_EQ(grid.cells[0][c].nState, bHole ? 0 : 1) << c;
    }
    // Eight cells less the two holes; the second row has no matrix line and stays whole.
    EXPECT_EQ(grid.nTotal, 6);
    EXPECT_EQ(grid.nRemaining, 6);
    EXPECT_EQ(grid.cells[1][3].nHits, 2);
    EXPECT_EQ(grid.cells[1][3].nScanId, -1);
    EXPECT_DOUBLE_EQ(grid.fPeriod, 3000);
    EXPECT_DOUBLE_EQ(grid.fCountdown, 0);
    EXPECT_EQ(grid.nInactive, 0);
}

TEST_F(LevelSectionsTest, PuzzleColumnsHoldEachColourOnce) {
    slot().nColors = 4;
    ASSERT_TRUE(puzzles("[puzzle1]\ncolumns=10\nrows=4\n[puzzle2]\ncolumns=3\nrows=2\n"));
    const GPuzzle &grid = slot().puzzle[0];
    // The colours are checked as a property of each column and not as fixed values. Four rows that
    // give a set of four colours leave no room for a repeat.
    for (int32_t c = 0; c < grid.nColumns; c++) {
        std::set<int32_t> colors;
        for (int32_t r = 0; r < grid.nRows; r++) {
            EXPECT_GE(grid.cells[r][c].nColor, 0);
            EXPECT_LT(grid.cells[r][c].nColor, 4);
            colors.insert(grid.cells[r][c].nColor);
        }
        EXPECT_EQ(colors.size(), 4u) << "column " << c;
    }
    EXPECT_EQ(slot().puzzle[1].nTotal, 6);
}

TEST_F(LevelSectionsTest, PuzzlesTheLevelCannotHold) {
    slot().nColors = 4;
    const char *kBad[] = {
        "[puzzle1]\ngroup=10\ncolumns=1\nrows=1\n",   "[puzzle1]\ngroup=-1\ncolumns=1\nrows=1\n",
        "[puzzle1]\ncolumns=-1\nrows=1\n",             "[puzzle1]\ncolumns=11\nrows=1\n",
        "[puzzle1]\ncolumns=2\nrows=1\nmatrix1=1x\n", "[puzzle1]\ncolumns=3\nrows=1\nmatrix1=10\n",
        // Five rows cannot hold four colours once each.
        "[puzzle1]\ncolumns=2\nrows=5\n", "[puzzle1]\ncolumns=1\nrows=5\nmatrix1=0\n",
    };
    // Refused are groups outside 0 to 9, column counts outside 0 to 10, a matrix row with a
    // character other than 0 or 1, and a row shorter than the grid. The last case shows that a
    // removed cell does not make room for a fifth row.
    for (const char *lpszText : kBad)
        EXPECT_FALSE(puzzles(lpszText)) << lpszText;
}

} // namespace
