// The level file: pictures, path files, offsets, the entry and exit with mirroring, reversed
// paths, the markers, and the ranges a level file must keep.

#include "LevelFixture.h"

#include <cstring>

using namespace leveltest;

namespace {

const std::string kDamaged = "A game file is damaged:\nlevel1.ini";

class LevelFileTest : public LevelFixture {
protected:
    GState &slot() { return _level->state(); }
};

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
    EXPECT_NEAR(a.entryRect.y1, 235 + 2, 1e-9);
    EXPECT_NEAR(a.entryRect.x2, 135 - 3, 1e-9);
    EXPECT_NEAR(a.entryRect.y2, 328 - 4, 1e-9);
    EXPECT_DOUBLE_EQ(a.fExitX, 600);
    EXPECT_DOUBLE_EQ(a.exitRect.x1, 605);
    EXPECT_DOUBLE_EQ(a.exitRect.y1, 256);
    EXPECT_DOUBLE_EQ(a.exitRect.x2, 600 - 7 + kExitWidth);
    EXPECT_DOUBLE_EQ(a.exitRect.y2, 250 - 8 + kExitHeight);
}

TEST_F(LevelFileTest, MirroredLevel) {
    slot().bMirror = 1;
    writeLevel(kEntryAndExit);
    ASSERT_EQ(readLevel(), "");
    const GArea &a = slot().areas[0];
    // Reflected about 270 degrees and not brought back into 0 to 360.
    EXPECT_DOUBLE_EQ(a.fEntryAngle, 450);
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
    EXPECT_EQ(slot().launcherPath[0]._nSegments[0], 2);
    EXPECT_EQ(slot().launcherPath[1]._nSegments[0], 2);
    EXPECT_EQ(slot().launcherPath[0]._bReversed[0], 0);
    EXPECT_EQ(slot().launcherPath[1]._bReversed[0], 1);
}

TEST_F(LevelFileTest, ReversedSubPathsByColour) {
    writeConfig("two.fpt", twoPaths());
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
    for (const Case &c : cases) {
        writeLevel("", std::string(c.lpszAssets) + "path=ball.fpt\n");
        EXPECT_EQ(readLevel(), c.bAccepted ? "" : kDamaged) << c.lpszAssets;
    }
}

TEST_F(LevelFileTest, ContentBeyondTheRecordsRoomStopsTheGame) {
    writeConfig("two.fpt", twoPaths());
    const std::string szTwo = "background=1\npath=two.fpt\n";
    const std::string szSwitch = "main=#ff0000\nalt=#00ff00\ndefault=main\n";
    const std::string szOverlay = "type=tunnel\nmask=1\nxsrcbottomright=9\nysrcbottomright=9\n";
    std::string szSixSwitches, szOverlays, szPuzzles;
    for (int i = 1; i <= 6; i++)
        szSixSwitches += "[switch" + std::to_string(i) + "]\n" + szSwitch;
    for (int i = 1; i <= 31; i++)
        szOverlays += "[overlay" + std::to_string(i) + "]\n" + szOverlay;
    for (int i = 1; i <= 11; i++)
        szPuzzles += "[puzzle" + std::to_string(i) + "]\ncolumns=1\nrows=1\n";
    struct Case {
        std::string szText;
        std::string szAssets;
    } cases[] = {
        {szSixSwitches, szTwo},
        {szOverlays, ""},
        {szPuzzles, ""},
        {"[puzzle1]\ncolumns=11\nrows=2\n", ""},
        {"[puzzle1]\ncolumns=2\nrows=11\n", ""},
        {"[switch1]\nmain=#ff0000\nalt=\ndefault=main\n", szTwo},
        {"[overlay1]\ntype=Tunnel\nmask=1\nxsrcbottomright=9\nysrcbottomright=9\n", ""},
    };
    for (const Case &c : cases) {
        _level->setup();
        writeLevel(c.szText, c.szAssets);
        EXPECT_EQ(readLevel(), kDamaged) << c.szText.substr(0, 60);
    }
    // One section fewer of each kind is fine.
    szSixSwitches = szSixSwitches.substr(0, szSixSwitches.rfind("[switch6]"));
    _level->setup();
    writeLevel(szSixSwitches, szTwo);
    EXPECT_EQ(readLevel(), "");
    EXPECT_EQ(slot()._nSwitchCount, 5);
}

TEST_F(LevelFileTest, APathOfMoreThanAHundredSegmentsStopsTheGame) {
    writeConfig("long.fpt", straightPath(0, 800, 300, 101, "#ff0000"));
    writeLevel("", "background=1\npath=long.fpt\n");
    EXPECT_EQ(readLevel(), "A game file is damaged:\nlong.fpt");
    writeConfig("long.fpt", straightPath(0, 800, 300, 100, "#ff0000"));
    EXPECT_EQ(readLevel(), "");
    EXPECT_EQ(slot().ballPath._nSegments[0], 100);
}

TEST_F(LevelFileTest, AMissingFileStopsTheGame) {
    EXPECT_EQ(ggametest::abortTextOf([&] { _level->readLevel("level9.ini"); }),
              "A game file is missing or cannot be read:\nlevel9.ini");
}

} // namespace
