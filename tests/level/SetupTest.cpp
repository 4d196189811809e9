// A slot's life around a level: reset for a new game, set-up before a level, the menu's
// demonstration and the minigame, clean-up, bonus ids, and a slot written out and read back.

#include "LevelFixture.h"

#include "GReward.h"
#include "GStateOps.h"
#include "KIniReader.h"
#include "TestSupport.h"

#include <cstring>

using namespace leveltest;

namespace {

// slot() hands out a reference, so a test edits the level's own state and not a copy. The tests
// dirty fields first and then call the level, so that a value that was already right by default
// cannot pass for a cleared one.
class SetupTest : public LevelFixture {
protected:
    GState &slot() { return _level->state(); }
};

// Elements far into the arrays, such as puzzle[9] and launcher[1].body[4], are looked at so that a
// start-up which fills just the first element fails here. The marks for "nothing yet" differ by
// field: -1 for the level file and the result, -10000 for a position.
TEST_F(SetupTest, ANewLevelObjectHoldsTwoFreshSlots) {
    for (const GState &s : _level->_state) {
        EXPECT_EQ(s.nLevel, 1);
        EXPECT_EQ(s.nBestLevel, 1);
        EXPECT_EQ(s.nLevelFile, -1);
        EXPECT_EQ(s.nPuzzleHits, 1);
        EXPECT_EQ(s.nResumePhase, 3);
        EXPECT_EQ(s._nWaveCount, 0);
        EXPECT_EQ(s.puzzle[9].fX, -10000);
        EXPECT_EQ(s.launcher[1].body[4]._nCollisionSfx, -1);
    }
    EXPECT_EQ(_level->_nResult, -1);
    EXPECT_EQ(_level->_input[1].nCursor, 3);
    EXPECT_EQ(_level->_nPhaseLogic[1], -1);
    EXPECT_STREQ(GLevel::g_szGameCenterAchievementName[7], "Achievement");
    EXPECT_STREQ(GLevel::g_szGameCenterAchievementTitle[0], "");
}

TEST_F(SetupTest, ResetStateStartsANewGameAndKeepsTheRest) {
    GState &s = _level->_state[1];
    s.nLevel = 40;
    s.nScore[1] = 5;
    s.nUpgrade[3] = 2;
    s.bDebug = 1;
    s.bMinigame = 1;
    s.bAchievement[5] = 1;
    s.nColors = 5;
    strcpy(s.szBallPath, "x.fpt");
    _level->resetState(1);
    EXPECT_EQ(s.nLevel, 1);
    EXPECT_EQ(s.nScore[1], 0);
    EXPECT_EQ(s.nUpgrade[3], 0);
    EXPECT_EQ(s.bDebug, 0);
    EXPECT_EQ(s.bMinigame, 0);
    EXPECT_EQ(s.bAchievement[5], 0);
    EXPECT_STREQ(s.szBallPath, "");
    EXPECT_EQ(s.nColors, 5) << "the level table fills it";
    // The object holds two slots, 0 and 1, so 2 names none. Nothing is checked afterwards: the
    // call only has to return.
    _level->resetState(2);
}

// What setup() does hangs on bInProgress. While it is 0 the waves, overlays, catchables and
// bonuses left from before are emptied; once it is 1 the chain and the loaded balls must survive,
// and the bodies alone are replaced.
TEST_F(SetupTest, SetupClearsTheLevelAndPreparesTheLaunchers) {
    GState &s = slot();
    s.nUpgrade[1] = 3;
    s._nWaveCount = 4;
    s._wave[2].nBalls = 7;
    s.nOverlays = 3;
    s._catchable[4].nState = 1;
    s.nNextBonusId = 9;
    s.nStat[4] = 12;
    s.bonus[2].nKind = 5;
    _level->setup();
    EXPECT_EQ(s._nWaveCount, 0);
    EXPECT_EQ(s._wave[2].nBalls, 0);
    EXPECT_EQ(s.nOverlays, 0);
    EXPECT_EQ(s._catchable[4].nState, 0);
    EXPECT_EQ(s.nNextBonusId, 0);
    EXPECT_EQ(s.nStat[4], 12) << "the best combo counts over the game";
    EXPECT_EQ(s.bonus[2].nKind, -1);
    EXPECT_DOUBLE_EQ(s.bonus[2].fSweep, -10000);
    EXPECT_EQ(s.launcher[0].nState, 0);
    EXPECT_EQ(s.launcher[1].nState, -1);
    EXPECT_DOUBLE_EQ(s.launcher[0].fShotSpeed, 13);
    EXPECT_EQ(s.launcher[0].nBallKind[5], -1);
    // Two launchers with five bodies each make ten. The second launcher has its bodies too,
    // although its state is -1.
    EXPECT_EQ(GBody::getBodyCount(), 10);
    // The bodies exist from the start but wait at -10000, far outside the playfield.
    for (GBody &body : s.launcher[0].body) {
        GPoint point;
        body.getPosition(point);
        EXPECT_EQ(point.x, -10000);
        EXPECT_TRUE(body.hasBody());
    }

    // A level in progress keeps its chain; its bodies are made anew.
    s.bInProgress = 1;
    s._nWaveCount = 2;
    s.launcher[0].nBallKind[0] = 4;
    _level->setup();
    EXPECT_EQ(s._nWaveCount, 2);
    EXPECT_EQ(s.launcher[0].nBallKind[0], 4);
    // Still ten and not twenty: the second setup() has to let the first ten go before it makes new
    // ones.
    EXPECT_EQ(GBody::getBodyCount(), 10);
}

TEST_F(SetupTest, ARestoredShotInFlightGetsItsColoursChosenAgain) {
    GState &s = slot();
    s.ballPath.read("ball.fpt");
    s.bInProgress = 1;
    s._nWaveCount = 1;
    s._wave[0].nState = 3;
    s._wave[0].nBalls = 2;
    // Each ball gets colour 3, so that is the one colour the choice can find and the expected
    // result does not depend on a random draw.
    for (GBall &ball : s._wave[0].ball) {
        ball.initialize();
        ball.nColor = 3;
        ball.fDistance = 100;
    }
    // Launcher 0 is in state 2 with nothing loaded, the case in which setup() has to choose.
    // Launcher 1 is in state 0 and gets colour 4 below, which no ball on the path has; its
    // survival shows that setup() did not choose for it.
    for (int32_t i = 0; i < 2; i++) {
        for (int32_t &nKind : s.launcher[i].nBallKind)
            nKind = -1;
        s.launcher[i].nState = i == 0 ? 2 : 0;
    }
    s.launcher[1].nBallKind[0] = 4;
    _level->setup();
    EXPECT_EQ(s.launcher[0].nBallKind[0], 3);
    EXPECT_EQ(s.launcher[0].nBallKind[5], 3);
    EXPECT_EQ(s.launcher[1].nBallKind[0], 4) << "a launcher that was not firing keeps its balls";
}

TEST_F(SetupTest, CleanupLetsTheBodiesAndTextsGo) {
    _level->setup();
    _level->_rewards.addToTail(new GReward());
    _level->cleanup();
    EXPECT_EQ(GBody::getBodyCount(), 0);
    EXPECT_EQ(_level->_rewards._nCount, 0);
    EXPECT_FALSE(slot().launcher[0].body[0].hasBody());
}

// Bodies are made for both slots, ten each, by switching the active slot between two setups.
// Destroying the level must release those of the inactive slot as well, since the body count is
// shared by all levels.
TEST_F(SetupTest, ALevelObjectTakesItsBodiesWithIt) {
    _level->setup();
    _level->_nActiveState = 1;
    _level->setup();
    ASSERT_EQ(GBody::getBodyCount(), 20);
    _level.reset();
    EXPECT_EQ(GBody::getBodyCount(), 0);
}

// The counter is handed out and then advanced. From -1 it gives 0 and then 1, skipping -1 itself;
// after INT32_MAX it continues at 0, as a plain increment would overflow.
TEST_F(SetupTest, BonusIdsNeverGiveMinusOne) {
    GState &s = slot();
    s.nNextBonusId = -1;
    EXPECT_EQ(_level->getBonusId(), 0);
    EXPECT_EQ(_level->getBonusId(), 1);
    s.nNextBonusId = INT32_MAX;
    EXPECT_EQ(_level->getBonusId(), INT32_MAX);
    EXPECT_EQ(_level->getBonusId(), 0);
}

// The two resets treat the active slot differently: the menu goes back to slot 0, while the
// minigame stays in the slot that was active, here 1.
TEST_F(SetupTest, MenuAndMinigame) {
    _level->_nActiveState = 1;
    _level->_nResult = 2;
    _level->resetForMenu();
    EXPECT_EQ(_level->_nActiveState, 0);
    EXPECT_EQ(_level->_nResult, -1);
    EXPECT_EQ(_level->_state[0].nColors, 6);
    EXPECT_EQ(GGame::_nCursor, 3);

    _level->_nActiveState = 1;
    _level->state().bStarted = 1;
    _level->_launcherFade[1].startFade(0, 1, 0, 100);
    _level->resetForMinigame();
    EXPECT_EQ(_level->_nActiveState, 1);
    GState &s = _level->state();
    EXPECT_EQ(s.nColors, 6);
    EXPECT_STREQ(s.szLauncherPath, "launcherdef.fpt");
    EXPECT_EQ(s.bStarted, 0);
    EXPECT_EQ(s.launcherPath[0]._nSegments[0], 4);
    // The comparison is byte by byte, so both launchers must have exactly the same path, unused
    // bytes included.
    EXPECT_EQ(memcmp(&s.launcherPath[0], &s.launcherPath[1], sizeof(GBezier)), 0);
    EXPECT_TRUE(_level->_launcherFade[1]._bFadeDone);
}

TEST_F(SetupTest, ASlotWrittenOutAndReadBackIsTheSameAndRebuildsItsBodies) {
    _level->_nActiveState = 1;
    _level->setup();
    writeConfig("two.fpt", twoPaths());
    writeLevel("[switch1]\nmain=#ff0000\nalt=#00ff00\ndefault=alt\n"
               "[overlay1]\ntype=bumper\nmask=1\nxsrcbottomright=39\nysrcbottomright=39\nxscreen=300\nyscreen=100\n"
               "[puzzle1]\ncolumns=3\nrows=2\nmatrix2=101\n",
               "background=4\npath=two.fpt\n");
    _level->state().nColors = 5;
    ASSERT_EQ(readLevel(), "");
    const int32_t nBodies = GBody::getBodyCount();
    // Ten launcher bodies from setup() and one for the bumper overlay.
    ASSERT_EQ(nBodies, 11);

    orvtest::TempDir dir;
    const std::string szFile = dir.file("slot.bin");
    ASSERT_TRUE(orvtest::writeFile(szFile, &_level->_state[1], sizeof(GState)));
    std::vector<uint8_t> bytes = orvtest::readFile(szFile);
    ASSERT_EQ(bytes.size(), sizeof(GState));
    auto restored = std::make_unique<GLevel>(nullptr);
    memcpy(static_cast<void *>(&restored->_state[1]), bytes.data(), bytes.size());
    EXPECT_EQ(memcmp(&restored->_state[1], &_level->_state[1], sizeof(GState)), 0);

    // The restored slot's bodies belong to nobody until rebuilt; rebuilding leaves the
    // original's alone.
    GStateOps::clearBodyLinks(restored->_state[1]);
    restored->_nActiveState = 1;
    // Without this flag setup() would clear the waves and overlays that were just copied in.
    restored->state().bInProgress = 1;
    restored->setup();
    KIniReader reader;
    ASSERT_TRUE(reader.setIni(GGame::getPath("level1.ini", G_PATH_CONFIG)));
    // setup() brings back the launchers' ten bodies; the overlay's body comes from reading the
    // level's overlays again. Together they give the second eleven counted below.
    ASSERT_TRUE(restored->readLevelOverlays(&reader, "level1.ini"));
    EXPECT_EQ(GBody::getBodyCount(), 2 * nBodies);
    EXPECT_TRUE(_level->state().overlay[0].body.hasBody());
    EXPECT_TRUE(restored->state().overlay[0].body.hasBody());
    EXPECT_DOUBLE_EQ(restored->state()._switch[0].fEntry, _level->state()._switch[0].fEntry);
    // The puzzle has 3 columns and 2 rows. Row 1 has no matrix line and counts as full, and "101"
    // leaves one gap in row 2, so 3 + 2 = 5.
    EXPECT_EQ(restored->state().puzzle[0].nTotal, 5);
}

} // namespace
