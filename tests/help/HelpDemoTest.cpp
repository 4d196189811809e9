// The help demonstration on fake clocks: when each square's events happen and how often, what
// stands still while the panel slides, and the text blocks' turns. Pictures record their blits.

#include "HelpFixture.h"

#include "GHelpRules.h"
#include "GParticleSystemBezier.h"
#include "KWidgetButton.h"
#include "KWidgetText.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using helptest::HelpFixture;

class HelpDemoTest : public HelpFixture {};

/** Milliseconds a lower chain needs to roll once round: 264 at 0.45 a 10 ms frame, the wrap
 *  landing on the frame after 264 is passed. */
constexpr double kChainCycle = 5870;

TEST_F(HelpDemoTest, TheRearBallsExplodeAbout889MsAfterARestartThenOnceEachCycle) {
    std::vector<double> explosions;
    int32_t nPrevious = demo().helpBall[0].nState;
    size_t nBurstSystems = 0;
    run(3 * kChainCycle + 100, 10, [&] {
        const GBall &rear = demo().helpBall[0];
        if (rear.nState == 1 && nPrevious != 1) {
            explosions.push_back(now());
            EXPECT_EQ(demo().helpBall[1].nState, 1);
            nBurstSystems = _listB._nCount;
        }
        nPrevious = rear.nState;
    });
    ASSERT_EQ(explosions.size(), 3u);
    EXPECT_NEAR(explosions[0], 889, 6);
    EXPECT_NEAR(explosions[1] - explosions[0], kChainCycle, 10);
    EXPECT_NEAR(explosions[2] - explosions[1], kChainCycle, 10);
    EXPECT_GE(nBurstSystems, 9u); // three bursts of three systems
}

TEST_F(HelpDemoTest, AnExplodedBallStaysInvisibleUntilItWrapsThenFadesInAgain) {
    run(900, 10);
    ASSERT_EQ(demo().helpBall[0].nState, 1);
    run(300, 10);
    EXPECT_EQ(double(demo().helpBall[0].fAlpha), 0);
    EXPECT_EQ(double(demo().helpBall[1].fAlpha), 0);
    // Ball 0 reaches 264 at about 5870 ms and starts again from nothing: found frame by frame,
    // so that the check does not hang on the exact frame the wrap lands on.
    while (demo().helpBall[0].nState == 1 && now() < kChainCycle + 200) {
        run(10, 10);
        if (demo().helpBall[0].nState == 1) {
            EXPECT_EQ(double(demo().helpBall[0].fAlpha), 0) << now();
        }
    }
    ASSERT_EQ(demo().helpBall[0].nState, 0);
    EXPECT_NEAR(now(), kChainCycle, 20);
    EXPECT_LT(double(demo().helpBall[0].fAlpha), 0.5);
    run(400, 10);
    EXPECT_DOUBLE_EQ(double(demo().helpBall[0].fAlpha), 1);
}

TEST_F(HelpDemoTest, TheGridCellBreaksOnceACycleAndIsWholeAgainAfter9750) {
    std::vector<double> breaks;
    int32_t nPrevious = 1;
    bool bWholeAtCycleEnd = false;
    run(2 * GHelpRules::kPuzzleCycle, 5, [&] {
        const int32_t nState = demo().helpPuzzle.cells[1][0].nState;
        if (nState == 2 && nPrevious == 1)
            breaks.push_back(now());
        nPrevious = nState;
        const double h = std::fmod(now(), GHelpRules::kPuzzleCycle);
        if (h > 9900 && h < 9910)
            bWholeAtCycleEnd = nState == 1;
    });
    ASSERT_EQ(breaks.size(), 2u);
    EXPECT_NEAR(breaks[0], 2450, 5);
    EXPECT_NEAR(breaks[1], 12450, 5);
    EXPECT_TRUE(bWholeAtCycleEnd);
}

TEST_F(HelpDemoTest, TheEntryBurstsTwiceACycleTheSecond100To300MsAfterTheFirst) {
    std::vector<double> bursts;
    int32_t nPrevious = 0;
    run(3 * GHelpRules::kPuzzleCycle, 10, [&] {
        const int32_t n = demo().nHelpEntryExplosions;
        const bool bStarted = demo().bHelpEntryExploded && nPrevious == 0 && n == 1;
        if (n < nPrevious || bStarted)
            bursts.push_back(now());
        nPrevious = n;
    });
    ASSERT_EQ(bursts.size(), 6u);
    for (size_t i = 0; i < bursts.size(); i += 2) {
        EXPECT_NEAR(std::fmod(bursts[i], GHelpRules::kPuzzleCycle), 7000, 10) << i;
        EXPECT_GE(bursts[i + 1] - bursts[i], 100) << i;
        EXPECT_LE(bursts[i + 1] - bursts[i], 310) << i;
    }
}

TEST_F(HelpDemoTest, TheExitThrowsTwentyCurvedSparksEveryOneAndAHalfSeconds) {
    auto curvedSparks = [&] {
        int32_t n = 0;
        for (KObjectListable *lpSystem = _listB._lpHead; lpSystem; lpSystem = lpSystem->_lpNext)
            n += dynamic_cast<GParticleSystemBezier *>(lpSystem) != nullptr;
        return n;
    };
    frame(10);
    EXPECT_EQ(curvedSparks(), 20);
    run(1490, 10);
    EXPECT_EQ(curvedSparks(), 20);
    frame(10);
    EXPECT_EQ(curvedSparks(), 40);
    // A long frame throws one volley, not two.
    frame(4000);
    EXPECT_EQ(curvedSparks(), 60);
}

TEST_F(HelpDemoTest, WhileThePanelSlidesTheClockStandsStillAndTheChainsRollOn) {
    const double fBefore = demo().helpBall[7].fDistance;
    for (int i = 0; i < 3; i++)
        frame(100, 300);
    EXPECT_EQ(now(), 0);
    EXPECT_NEAR(demo().helpBall[7].fDistance - fBefore, 3 * 100 * GHelpRules::kChainSpeed, 1e-9);
    // The bonus item's ring only sparkles once the panel stands still.
    EXPECT_EQ(_listA._nCount, 0);
    // The upper squares are drawn where they stand, shifted by the panel.
    const std::vector<FakeCall> launchers = fake(136).named("blitAlphaRectFxF");
    ASSERT_FALSE(launchers.empty());
    EXPECT_FLOAT_EQ(launchers.back().fArgs[5], 300 + 173);
    frame(100, 0);
    EXPECT_EQ(now(), 100);
    EXPECT_GT(_listA._nCount, 0);
}

TEST_F(HelpDemoTest, TextBlocksTakeTurnsWithTheirSquares) {
    auto factor = [](int32_t nBlock) { return GGame::_lpWidHelpTextContainer[nBlock]->_fBlendingFactor; };
    run(3620, 10);
    frame(5);
    EXPECT_NEAR(factor(0), 0.5, 1e-3);
    EXPECT_NEAR(factor(1), 0.5, 1e-3);
    EXPECT_FLOAT_EQ(factor(2), 1);
    EXPECT_FLOAT_EQ(factor(3), 0);
    run(2375, 5); // 6000 ms
    EXPECT_FLOAT_EQ(factor(0), 0);
    EXPECT_FLOAT_EQ(factor(1), 1);
    EXPECT_FLOAT_EQ(factor(2), 0);
    EXPECT_FLOAT_EQ(factor(3), 1);
    for (int32_t nBlock : {4, 5, 6})
        EXPECT_FLOAT_EQ(factor(nBlock), 1);
}

TEST_F(HelpDemoTest, TheShotKeepsTheXItLeftAtAndAFrameOverTheFlightDrawsNone) {
    run(500, 10);
    const double fLeft = GHelpRules::launcherX(500) + 97.5;
    EXPECT_DOUBLE_EQ(demo().fHelpXDstShot, fLeft);
    run(240, 10);
    fake(121).clear();
    frame(10); // 750 ms: half-way up, half-faded
    EXPECT_DOUBLE_EQ(demo().fHelpXDstShot, fLeft);
    // The launcher square draws first: its loaded ball is the frame's first blit of picture 121.
    const FakeCall ball = fake(121).named("blitAlphaRectFxF").front();
    EXPECT_NEAR(ball.fArgs[4], fLeft - 18, 1e-3);
    EXPECT_NEAR(ball.fArgs[5], 190 - 45 - 18, 1e-3);
    EXPECT_NEAR(ball.fArgs[8], 0.5, 1e-3);
    run(250, 10);
    EXPECT_EQ(demo().fHelpXDstShot, -1);
    // Next cycle, one frame jumps from before the flight to after it.
    run(7500 - 1000 + 400, 10);
    frame(700);
    EXPECT_EQ(demo().fHelpXDstShot, -1);
}

TEST_F(HelpDemoTest, TheDoneButtonLeavesOnce) {
    KWidgetButton *lpDone = GGame::_lpWidHelpDoneButton;
    ASSERT_NE(lpDone, nullptr);
    EXPECT_FLOAT_EQ(lpDone->_fX, 328);
    EXPECT_FLOAT_EQ(lpDone->_fY, 495);
    EXPECT_FALSE(frame(10));
    for (int32_t nType : {K_EVENT_MOUSEMOVE, K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP}) {
        KEvent event = makeKEvent(nType);
        event.nMouseX = 400;
        event.nMouseY = 517;
        KWidget::dispatchEvent(&event);
    }
    EXPECT_TRUE(frame(10));
    EXPECT_FALSE(frame(10));
}

TEST_F(HelpDemoTest, LanguagesSetTheirBlocks) {
    GGame::destroyHelpWidgets();
    delete _lpPanel;
    auto build = [&](const char *lpszLanguage) {
        snprintf(_options.szLanguage, sizeof(_options.szLanguage), "%s", lpszLanguage);
        _lpPanel = new KWidgetGraphic(_lpRoot.get(), 0, 0, 800, 600, 1.0f);
        GGame::createHelpWidgets(_lpPanel);
    };
    build("swedish");
    EXPECT_FLOAT_EQ(GGame::_helpSquare[1].rect.x1, 67);
    // The lower blocks' headings at one size, each in its block (in Swedish the first was drawn
    // much smaller than the two beside it).
    const KWidgetText *lpHeadings[3] = {};
    for (int32_t i = 0; i < 3; i++) {
        lpHeadings[i] = static_cast<KWidgetText *>(GGame::_lpWidHelpTextContainer[4 + i]->_children._lpHead);
        ASSERT_NE(lpHeadings[i], nullptr);
        EXPECT_FLOAT_EQ(lpHeadings[i]->_fKerningArg, -1);
        EXPECT_LE(lpHeadings[i]->_fX + lpHeadings[i]->_fWidth, GGame::_helpSquare[4 + i].rect.x2 + 0.5);
    }
    EXPECT_FLOAT_EQ(lpHeadings[0]->_fZoomArg, lpHeadings[1]->_fZoomArg);
    EXPECT_FLOAT_EQ(lpHeadings[0]->_fZoomArg, lpHeadings[2]->_fZoomArg);
    GGame::destroyHelpWidgets();
    delete _lpPanel;
    build("french");
    EXPECT_FLOAT_EQ(GGame::_helpSquare[1].rect.x1, 87);
    EXPECT_TRUE(GGame::_helpSquare[1].bCentred);
}

} // namespace
