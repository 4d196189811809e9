// The launcher's particle lists on screen: a soul ball has no picture of its own, so what the
// player sees of it, loaded or flying, is its trail. Each frame is drawn twice from the same
// state, with the launcher's lists and with them emptied, and read back: around the soul the two
// must differ. In a level and in the minigame, whose launcher always carries the soul.

#include "GLevel.h"
#include "GMinigame.h"
#include "GParticleSystem.h"
#include "KGraphic.h"
#include "MinigameStart.h"
#include "ScreenTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using screentest::ScreenTest;

/** Mean channel difference, over the box of 40 by 40 around the soul, that its trail must make. */
constexpr double kVisible = 30;

class LauncherTrail : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // What the loading screen loads for play: particles, bar, balls, launchers and gates.
        for (int32_t nId : {11, 53, 111, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 135, 136, 137, 138, 139, 140,
                            141, 142, 143})
            loadPicture(nId);
        GParticleSystem::initialize();
    }

    /** A picture over the whole screen, as the loops draw their backgrounds. */
    static void background(int32_t nId) {
        if (KGraphic *lpPicture = GGame::_lpGfx[nId])
            lpPicture->blitSplicedRectFxF(0, 0, 800, 600, 0, 0, 0, 1, false, false);
    }
    GLauncher &launcher() { return game().launcher[0]; }
    static void drawLevel(GLevel &level) {
        background(level.state().nBackground + 60);
        level.drawFrame();
    }

    /** How much the launcher's lists change the frame around a point: the scene drawn with them
     *  (kept by name in $ORV_SCREEN_DUMP when that is set) and then with them emptied. */
    double trailAt(const GPoint &at, const std::string &szName, const std::function<void()> &drawScene) {
        KWindow *lpWindow = _lpWindow->window();
        lpWindow->setWorldView(0, 0, 0, 1, true);
        drawScene();
        const gfxtest::Frame with = grab();
        dump(szName);
        for (int32_t nList : {7, 8})
            GParticleSystem::destroyList(GGame::_lpLevel->_particles[nList]);
        lpWindow->setWorldView(0, 0, 0, 1, true);
        drawScene();
        const gfxtest::Frame without = grab();
        return screentest::meanDifference(with, without, at.x - 20, at.y - 20, at.x + 20, at.y + 20);
    }

    /** With the soul loaded and the launcher in the middle: the soul shows where it is loaded,
     *  then, fired straight up, where it flies. */
    void soulShows(const std::string &szWhere, const std::function<void()> &runFrame,
                   const std::function<void()> &drawScene) {
        ASSERT_EQ(launcher().nState, 0);
        const GPoint loaded = launcher().ballPos[0];
        EXPECT_GT(trailAt(loaded, szWhere + "_soul_loaded", drawScene), kVisible) << "the loaded soul";
        g_bTouchFire = true;
        for (int32_t i = 0; i < 20 && launcher().ballPos[0].y > loaded.y - 150; i++)
            runFrame();
        ASSERT_EQ(launcher().nState, 2);
        const GPoint flying = launcher().ballPos[0];
        ASSERT_LT(flying.y, loaded.y - 100);
        EXPECT_GT(trailAt(flying, szWhere + "_soul_flying", drawScene), kVisible) << "the flying soul";
    }
};

TEST_F(LauncherTrail, ASoulBallShowsLoadedAndFlyingInALevel) {
    _options.bSkipMenu = true;
    GLevel &level = *GGame::_lpLevel;
    game().nLevel = 2;
    level.beginLevel();
    ASSERT_EQ(level._nPhase, G_PHASE_PLAYING);
    // The soul loaded as its bonus loads it.
    launcher().nBallKind[0] = 7;
    level._input[0].x = 400;
    double fLag = 0;
    for (int32_t i = 0; i < 30; i++)
        level.runFrame(fLag);
    soulShows("level", [&] { level.runFrame(fLag); }, [&] { drawLevel(level); });
    level.endLevel();
}

TEST_F(LauncherTrail, TheMinigamesSoulBallShowsLoadedAndFlying) {
    GLevel &level = *GGame::_lpLevel;
    game().nLevel = 4;
    GMinigame minigame(_lpWindow->window());
    double fLag = 0;
    ASSERT_TRUE(onscreentest::startMinigamePlay(minigame, fLag));
    level._input[0].x = 400;
    for (int32_t i = 0; i < 60; i++)
        minigame.runFrame(fLag);
    ASSERT_EQ(launcher().nBallKind[0], 7) << "the minigame's launcher carries the soul";
    soulShows("minigame", [&] { minigame.runFrame(fLag); },
              [&] {
                  background(147);
                  minigame.drawFrame();
              });
    minigame.end();
}

} // namespace
