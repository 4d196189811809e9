// The level file: pictures, path files, offsets, the entry and exit with mirroring, reversed
// paths, the markers, the ranges a level file must keep, and the sections the level reads past
// with a log line.

#include "LevelFixture.h"

#include "FakeGraphic.h"

#include <cstring>

using namespace leveltest;

namespace {

// What readLevel() returns when the level file itself is refused; an accepted file gives an empty
// text.
const std::string kDamaged = "A game file is damaged:\nlevel1.ini";

class LevelFileTest : public LevelFixture {
protected:
    GState &slot() { return _level->state(); }
};

// Nearly every key has a value of its own, so a value read into the wrong field shows up in the
// checks.
const char *kEntryAndExit = "[launcherpath]\nxoffset=5\nyoffset=-7\n"
                            "[path]\nxoffset=2\nyoffset=3\nentryangle=90\nexitangle=30\n"
                            "[entry]\nxscreen=100\nyscreen=200\ncolleftmargin=1\ncoltopmargin=2\n"
                            "colrightmargin=3\ncolbottommargin=4\n"
                            "[exit]\nxscreen=600\nyscreen=250\ncolleftmargin=5\ncoltopmargin=6\n"
                            "colrightmargin=7\ncolbottommargin=8\n";

TEST_F(LevelFileTest, PicturesPathsOffsetsEntryAndExit) {
    writeLevel(kEntryAndExit, "background=3\nmask=2\npath=ball.fpt\n");
    ASSERT_EQ(readLevel(), "");
    GState &s = slot();
    EXPECT_EQ(s.nBackground, 3);
    EXPECT_EQ(s.nMask, 2);
    EXPECT_STREQ(s.szLauncherPath, "launcherdef.fpt");
    EXPECT_STREQ(s.szLauncherPath2, "launcherdefpvp2.fpt");
    EXPECT_STREQ(s.szBallPath, "ball.fpt");
    EXPECT_EQ(s.bStarted, 0);
    // Launcher path 1 is launcher path 0's copy, both with the launcher offset.
    EXPECT_EQ(s.launcherPath[0]._nSegments[0], 4);
    // Comparing the bytes of the whole object covers segments, offsets, mirroring and direction at
    // once, so the two launchers cannot differ in a field that has no check here.
    EXPECT_EQ(memcmp(&s.launcherPath[0], &s.launcherPath[1], sizeof(GBezier)), 0);
    EXPECT_DOUBLE_EQ(s.launcherPath[1]._fOffsetX, 5);
    EXPECT_DOUBLE_EQ(s.launcherPath[1]._fOffsetY, -7);
    EXPECT_DOUBLE_EQ(s.ballPath._fOffsetX, 2);
    EXPECT_DOUBLE_EQ(s.ballPath._fOffsetY, 3);
    EXPECT_DOUBLE_EQ(s.ballPath._fMirrorX, 0);

    const GArea &a = s.areas[0];
    EXPECT_EQ(a.bValid, 1);
    EXPECT_DOUBLE_EQ(a.fEntryAngle, 90);
    EXPECT_DOUBLE_EQ(a.fExitAngle, 30);
    // The entry rectangle (100, 200) to (193, 270) turned by 90 degrees about (100, 235), then
    // shrunk by the margins.
    EXPECT_NEAR(a.entryRect.x1, 65 + 1, 1e-9);
    // The pivot is the middle of the rectangle's left edge. After the quarter turn the height of
    // 70 spreads 35 to each side of x 100, and the width of 93 runs down from y 235 to 328. The
    // margins come off after the turn, so the left margin applies to the left side on the screen.
    EXPECT_NEAR(a.entryRect.y1, 235 + 2, 1e-9);
    EXPECT_NEAR(a.entryRect.x2, 135 - 3, 1e-9);
    EXPECT_NEAR(a.entryRect.y2, 328 - 4, 1e-9);
    EXPECT_DOUBLE_EQ(a.fExitX, 600);
    // The exit rectangle is not turned, although the exit has an angle of 30: each side is just
    // the picture's edge moved inwards by its margin, such as 600 + 5 on the left.
    EXPECT_DOUBLE_EQ(a.exitRect.x1, 605);
    EXPECT_DOUBLE_EQ(a.exitRect.y1, 256);
    EXPECT_DOUBLE_EQ(a.exitRect.x2, 600 - 7 + kExitWidth);
    EXPECT_DOUBLE_EQ(a.exitRect.y2, 250 - 8 + kExitHeight);
}

TEST_F(LevelFileTest, MirroredLevel) {
    // The flag has to be set before the file is read, because reading is what works out the
    // mirrored positions.
    slot().bMirror = 1;
    writeLevel(kEntryAndExit);
    ASSERT_EQ(readLevel(), "");
    const GArea &a = slot().areas[0];
    // Reflected about 270 degrees and not brought back into 0 to 360.
    EXPECT_DOUBLE_EQ(a.fEntryAngle, 450);
    // The entry's x is its pivot and is simply reflected: 800 - 100 = 700. The exit's x is the
    // left edge of its picture, so the picture's width has to come off as well. The angle is 2 *
    // 270 - 90 = 450.
    EXPECT_DOUBLE_EQ(a.fEntryX, 700);
    EXPECT_DOUBLE_EQ(a.fExitX, 800 - 600 - kExitWidth);
    EXPECT_DOUBLE_EQ(slot().ballPath._fMirrorX, 800);
    EXPECT_DOUBLE_EQ(slot().launcherPath[0]._fMirrorX, 800);
    EXPECT_DOUBLE_EQ(slot().launcherPath[1]._fMirrorX, 800);
}

TEST_F(LevelFileTest, ANamedLauncherPathServesBothLaunchers) {
    writeConfig("own.fpt", straightPath(100, 700, 500, 2, "#ffffff"));
    writeLevel("", "background=1\npath=ball.fpt\nlauncher=own.fpt\nreverselauncher2=1\n");
    ASSERT_EQ(readLevel(), "");
    EXPECT_STREQ(slot().szLauncherPath, "own.fpt");
    EXPECT_STREQ(slot().szLauncherPath2, "own.fpt");
    EXPECT_EQ(slot().bStarted, 1);
    // Two segments show that own.fpt was read, as the default launcher path has four. The reversal
    // is applied to launcher 1 alone, so the two paths are no longer equal copies here.
    EXPECT_EQ(slot().launcherPath[0]._nSegments[0], 2);
    EXPECT_EQ(slot().launcherPath[1]._nSegments[0], 2);
    EXPECT_EQ(slot().launcherPath[0]._bReversed[0], 0);
    EXPECT_EQ(slot().launcherPath[1]._bReversed[0], 1);
}

TEST_F(LevelFileTest, ReversedSubPathsByColour) {
    writeConfig("two.fpt", twoPaths());
    // The colour chooses the sub-path and the number in the key does not: reverse1 turns sub-path
    // 1. A colour that no sub-path has is passed over, and the file is still accepted.
    writeLevel("[path]\nreverse1=#00ff00\nreverse2=#123456\n", "background=1\npath=two.fpt\n");
    ASSERT_EQ(readLevel(), "");
    EXPECT_EQ(slot().ballPath._bReversed[0], 0);
    EXPECT_EQ(slot().ballPath._bReversed[1], 1);
}

TEST_F(LevelFileTest, PathHeadAndExitMarkers) {
    writeConfig("two.fpt", twoPaths());
    writeLevel("", "background=1\npath=two.fpt\n");
    ASSERT_EQ(readLevel(), "");
    GState &s = slot();
    // Each sub-path gets a head marker of its own, 16 along it. Sub-path 0 starts at x 100, so its
    // marker stands at x 116.
    for (int32_t i = 0; i < 2; i++) {
        const GBall &head = s.headMarker[i];
        EXPECT_EQ(head.nState, 0);
        EXPECT_EQ(head.nPath, i);
        EXPECT_DOUBLE_EQ(head.fDistance, 16);
        EXPECT_DOUBLE_EQ(head.fLastDistance, 16);
        EXPECT_DOUBLE_EQ(head.fRollPhase, 18);
        EXPECT_DOUBLE_EQ(head.fBlendSpeed, 16);
        EXPECT_DOUBLE_EQ(head.fAlpha, 1);
    }
    EXPECT_NEAR(s.headMarker[0].pos.x, 116, 1e-3);
    // Only the first exit marker is live, on the entry path, at its end.
    EXPECT_EQ(s.exitMarker[0].nState, 0);
    EXPECT_EQ(s.exitMarker[0].nPath, 0);
    // The entry path is 600 long and starts at x 100, which puts its end and the marker at x 700.
    EXPECT_NEAR(s.exitMarker[0].fDistance, 600, 1e-3);
    EXPECT_DOUBLE_EQ(s.exitMarker[0].fLastDistance, 0);
    EXPECT_NEAR(s.exitMarker[0].pos.x, 700, 1e-3);
    EXPECT_EQ(s.exitMarker[1].nState, 2);
    EXPECT_EQ(s.bExitMarkerSwitched, 0);
    EXPECT_DOUBLE_EQ(s.fExitMarkerTimer, 0);
}

TEST_F(LevelFileTest, PictureNumbersMustExist) {
    struct Case {
        const char *lpszAssets;
        bool bAccepted;
    } cases[] = {
        {"background=0\n", false}, {"background=51\n", false}, {"background=101\n", false},
        {"background=50\n", true}, {"background=1\nmask=0\n", true}, {"background=1\nmask=10\n", true},
        {"background=1\nmask=11\n", false}, {"background=1\nmask=-1\n", false}, {"", false},
    };
    // The cases sit on both sides of the limits: a background of 1 or 50 is accepted, 0 and 51 are
    // not; a mask of 0 or 10 is accepted, -1 and 11 are not. The background is required, while the
    // mask may be left out.
    for (const Case &c : cases) {
        writeLevel("", std::string(c.lpszAssets) + "path=ball.fpt\n");
        EXPECT_EQ(readLevel(), c.bAccepted ? "" : kDamaged) << c.lpszAssets;
    }
}

/** "[<kind>1]" to "[<kind>n]", each with the same keys. */
std::string numberedSections(const std::string &szKind, int n, const std::string &szKeys) {
    // The next header is appended straight after the keys, so szKeys has to end with a line break;
    // otherwise the header would run into the last key's value.
    std::string szText;
    for (int i = 1; i <= n; i++)
        szText += "[" + szKind + std::to_string(i) + "]\n" + szKeys;
    return szText;
}

const std::string kTwoPaths = "background=1\npath=two.fpt\n";
// A switch names its two sub-paths by colour, so a level using this text also needs kTwoPaths,
// whose path file has both colours.
const std::string kSwitch = "main=#ff0000\nalt=#00ff00\ndefault=main\n";
const std::string kTunnel = "type=tunnel\nmask=1\nxsrcbottomright=9\nysrcbottomright=9\n";
const std::string kArrow = "xarrowtopleft=0\nyarrowtopleft=0\nxarrowbottomright=4\nyarrowbottomright=4\n"
                           "arrowmainangle=90\narrowaltangle=180\n";

/** An overlay that shows no switch: the arrow's values say none. */
void expectNoArrow(const GOverlay &o) {
    // Switch numbers in an overlay count from 1, which leaves 0 free to mean that it has none.
    EXPECT_EQ(o.nSwitch, 0);
    EXPECT_DOUBLE_EQ(o.rcArrowSrc.x1, -1);
    EXPECT_DOUBLE_EQ(o.ptArrowOffs.x, -1);
    EXPECT_DOUBLE_EQ(o.fArrowMainAngle, 0);
}

TEST_F(LevelFileTest, SectionsTheLevelReadsPastAreSkippedWithALogLine) {
    writeConfig("two.fpt", twoPaths());
    struct Case {
        const char *lpszName;
        std::string szText, szAssets;
        /** The one section the log line names. */
        const char *lpszSection;
        // Counts expected after reading. A section beyond the limit is dropped and the earlier
        // ones stay: six switches leave 5, thirty-one overlays leave 30 and eleven puzzles leave
        // 10. An overlay with an unusable arrow still counts, because only its arrow is dropped.
        int32_t nOverlays, nSwitches, nPuzzles;
        /** What the level holds besides the counts; may be null. */
        void (*check)(GLevel &level);
    } cases[] = {
        {"a sixth switch", numberedSections("switch", 6, kSwitch), kTwoPaths, "switch6", 0, 5, 0, nullptr},
        {"a thirty-first overlay", numberedSections("overlay", 31, kTunnel), "", "overlay31", 30, 0, 0, nullptr},
        {"an eleventh puzzle", numberedSections("puzzle", 11, "columns=1\nrows=1\n"), "", "puzzle11", 0, 0, 10,
         nullptr},
        {"a type in capitals", "[overlay1]\ntype=Tunnel\nmask=1\n[overlay2]\n" + kTunnel, "", "overlay1", 1, 0, 0,
         [](GLevel &level) { EXPECT_EQ(level.state().overlay[0].nType, 2) << "the next overlay takes its place"; }},
        {"a type the game does not know", "[overlay1]\ntype=portal\nmask=1\n", "", "overlay1", 0, 0, 0, nullptr},
        {"a mask 0 in a level without a mask",
         "[overlay1]\n" + kTunnel + "[overlay2]\ntype=mask\nmask=0\nxsrcbottomright=9\nysrcbottomright=9\n", "",
         "overlay2", 2, 0, 0,
         [](GLevel &level) {
             // This overlay is logged but kept, unlike those of an unknown type, so it must also
             // still be drawn.
             EXPECT_EQ(level.state().overlay[1].nMask, 0);
             // The overlay is cut from picture 110 and drawn with it.
             auto *lpPicture = new FakeGraphic();
             GGame::_lpGfx[110] = lpPicture;
             level.blitOverlays(0);
             // Exactly one draw call: the tunnel overlay in the same level does not use this
             // picture.
             EXPECT_EQ(lpPicture->named("blitAlphaRectFxF").size(), 1u);
         }},
        {"an arrow of a switch the level does not have",
         "[switch1]\n" + kSwitch + "[overlay1]\n" + kTunnel + "switch=2\n" + kArrow, kTwoPaths, "overlay1", 1, 1, 0,
         [](GLevel &level) { expectNoArrow(level.state().overlay[0]); }},
        {"an arrow of a switch beyond the fifth", "[overlay1]\n" + kTunnel + "switch=9\n", "", "overlay1", 1, 0, 0,
         [](GLevel &level) { expectNoArrow(level.state().overlay[0]); }},
        {"an arrow of switch -1", "[overlay1]\n" + kTunnel + "switch=-1\n", "", "overlay1", 1, 0, 0,
         [](GLevel &level) { expectNoArrow(level.state().overlay[0]); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        // Each case starts from a newly set up level and cleans it up at the end, so counts and
        // overlays of one case cannot reach the next.
        _level->setup();
        writeLevel(c.szText, c.szAssets);
        // The closing bracket belongs to the search text; without it a line about overlay10 would
        // also count as one about overlay1.
        const std::string szLine = "Game: level file level1.ini, section [" + std::string(c.lpszSection) + "]";
        // The log keeps growing from case to case, so both counts are taken before reading and
        // only the increase is checked.
        const int nLines = ggametest::logLinesWith("Game: level file"), nNamed = ggametest::logLinesWith(szLine);
        ASSERT_EQ(readLevel(), "");
        EXPECT_EQ(ggametest::logLinesWith(szLine), nNamed + 1);
        // Together with the check above this shows that the named section was logged once and no
        // other section was.
        EXPECT_EQ(ggametest::logLinesWith("Game: level file"), nLines + 1) << "one line";
        EXPECT_EQ(slot().nOverlays, c.nOverlays);
        EXPECT_EQ(slot()._nSwitchCount, c.nSwitches);
        EXPECT_EQ(slot().nPuzzles, c.nPuzzles);
        if (c.check)
            c.check(*_level);
        _level->cleanup();
    }
}

TEST_F(LevelFileTest, AnArrowOfASwitchTheLevelHasIsKeptWithoutALogLine) {
    writeConfig("two.fpt", twoPaths());
    writeLevel("[switch1]\n" + kSwitch + "[overlay1]\n" + kTunnel + "switch=1\n" + kArrow, kTwoPaths);
    const int nLines = ggametest::logLinesWith("Game: level file");
    ASSERT_EQ(readLevel(), "");
    EXPECT_EQ(ggametest::logLinesWith("Game: level file"), nLines);
    const GOverlay &o = slot().overlay[0];
    EXPECT_EQ(o.nSwitch, 1);
    // The corner given in the file is the last pixel inside the picture, while x2 is the edge
    // after it: 4 becomes 5.
    EXPECT_DOUBLE_EQ(o.rcArrowSrc.x2, 5);
    EXPECT_DOUBLE_EQ(o.fArrowAltAngle, 180);
}

TEST_F(LevelFileTest, ContentTheLevelCannotHoldStopsTheGame) {
    writeConfig("two.fpt", twoPaths());
    struct Case {
        std::string szText;
        std::string szAssets;
    } cases[] = {
        {"[puzzle1]\ncolumns=11\nrows=2\n", ""},
        {"[puzzle1]\ncolumns=2\nrows=11\n", ""},
        {"[switch1]\nmain=#ff0000\nalt=\ndefault=main\n", kTwoPaths},
    };
    // Unlike an extra section, which is skipped, these contents refuse the whole file. A puzzle
    // with 11 columns or 11 rows is refused even when its other side is only 2.
    for (const Case &c : cases) {
        _level->setup();
        writeLevel(c.szText, c.szAssets);
        EXPECT_EQ(readLevel(), kDamaged) << c.szText;
    }
}

TEST_F(LevelFileTest, APathOfMoreThanAHundredSegmentsStopsTheGame) {
    writeConfig("long.fpt", straightPath(0, 800, 300, 101, "#ff0000"));
    writeLevel("", "background=1\npath=long.fpt\n");
    // The message names the path file and not the level file that refers to it, so it points to
    // the file that has to change.
    EXPECT_EQ(readLevel(), "A game file is damaged:\nlong.fpt");
    // The level file stays as it was and only the path file is replaced. The second read therefore
    // has to load the path anew, and 100 segments, the most allowed, are accepted.
    writeConfig("long.fpt", straightPath(0, 800, 300, 100, "#ff0000"));
    EXPECT_EQ(readLevel(), "");
    EXPECT_EQ(slot().ballPath._nSegments[0], 100);
}

TEST_F(LevelFileTest, AMissingFileStopsTheGame) {
    // The name is passed to the level directly, as the file must not exist. The text differs from
    // the one for a damaged file, so the two causes can be told apart.
    EXPECT_EQ(ggametest::abortTextOf([&] { _level->readLevel("level9.ini"); }),
              "A game file is missing or cannot be read:\nlevel9.ini");
}

} // namespace
