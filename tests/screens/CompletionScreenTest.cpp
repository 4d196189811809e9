// The completion screen: the rockets of a show and their delays, the steps of a slow frame, a
// rocket's life from launch to its three bursts, and the screen run for real after the last
// level: the closing picture with its caption and text under the fireworks, and the button.

#include "ScreenTestKit.h"

#include "GFireworks.h"
#include "GGame.h"
#include "GLevel.h"
#include "GParticleSystem.h"
#include "GRandom.h"
#include "KWidget.h"

#include <vector>

namespace {

using gfxtest::Frame;
using screentest::meanBrightness;
using screentest::meanDifference;

TEST(Fireworks, RocketsWaitTheirTurnOneEvery250To500Milliseconds) {
    GRandom::seed(7);
    std::vector<GFirework> rockets(GFireworks::kRockets);
    GFireworks::makeRockets(rockets.data());
    EXPECT_EQ(rockets[0].fDelay, 0) << "the first rocket goes at once";
    for (int32_t i = 0; i < GFireworks::kRockets; i++) {
        const GFirework &r = rockets[static_cast<size_t>(i)];
        EXPECT_EQ(r.nState, GFirework::kWaiting);
        if (i > 0) {
            const double fGap = r.fDelay - rockets[static_cast<size_t>(i - 1)].fDelay;
            EXPECT_GE(fGap, 250) << "rocket " << i;
            EXPECT_LE(fGap, 500) << "rocket " << i;
        }
        EXPECT_EQ(r.y, 601);
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x, 800);
        EXPECT_LE(r.fSpeedY, -1);
        EXPECT_GE(r.fSpeedY, -3.5);
        EXPECT_GE(r.fExplodeY, 100);
        EXPECT_LE(r.fExplodeY, 433);
        // Every colour has one channel at full strength.
        EXPECT_TRUE(r.fRed == 255 || r.fGreen == 255) << "rocket " << i;
    }
}

TEST(Fireworks, ASlowFrameCatchesUpAtMost200MillisecondsAndKeepsTheRest) {
    // The accumulator starts at 0: one step is owed before the first frame's own.
    double fAccumulator = 0;
    struct Frame {
        double fMillis;
        int32_t nSteps;
    } frames[] = {
        {10, 2}, {10, 1}, {300, 21}, {10, 1}, {25, 2}, {5, 1}, {5, 0}, {0, 0}, {20, 2},
    };
    for (const Frame &f : frames)
        EXPECT_EQ(GFireworks::stepsOf(fAccumulator, f.fMillis), f.nSteps) << f.fMillis << " ms";
}

TEST(Fireworks, ARocketRisesBurstsThreeTimesAndBurnsOutInOneSecond) {
    GRandom::seed(3);
    std::vector<GFirework> rockets(GFireworks::kRockets);
    GFireworks::makeRockets(rockets.data());
    KList<GParticleSystem> effects;
    GFirework &first = rockets[0];
    int32_t nSteps = 0;
    while (first.nState != GFirework::kExploded && nSteps < 1000) {
        GFireworks::stepRockets(rockets.data(), 10, effects);
        nSteps++;
    }
    ASSERT_EQ(first.nState, GFirework::kExploded);
    EXPECT_LE(first.y, first.fExplodeY);
    EXPECT_GT(effects._nCount, 0) << "its trail";
    // Bursts at 0, 100 and 200 ms after the explosion, each of 20 or 21 pairs of sparks.
    std::vector<int32_t> added;
    for (int32_t i = 0; i < 30; i++) {
        const int32_t nBefore = effects._nCount;
        GFireworks::stepRockets(rockets.data(), 10, effects);
        if (first.nBursts > static_cast<int32_t>(added.size()))
            added.push_back(effects._nCount - nBefore);
    }
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(first.nBursts, 3);
    for (int32_t nAdded : added) {
        // Other rockets' trails may join in the same step.
        EXPECT_GE(nAdded, 40);
        EXPECT_LE(nAdded, 42 + 10);
    }
    for (int32_t i = 0; i < 80; i++)
        GFireworks::stepRockets(rockets.data(), 10, effects);
    EXPECT_EQ(first.nState, GFirework::kDone);
    // Later steps of a frame give the timers nothing.
    const double fDelay = rockets[50].fDelay;
    GFireworks::stepRockets(rockets.data(), 0, effects);
    EXPECT_EQ(rockets[50].fDelay, fDelay);
    GParticleSystem::destroyList(effects);
}

class CompletionScreen : public screentest::ScreenTest {};

TEST_F(CompletionScreen, AfterTheLastLevelFireworksOverTheClosingPictureUntilTheButton) {
    game().nLevel = 111;
    game().bGameFinished = 1;
    Frame early, later;
    int32_t nEffects = 0, nPressedAt = 0;
    onFrame = [&](int32_t nFrame) {
        if (nFrame == 60) {
            early = grab();
        } else if (nFrame == 300) {
            later = grab();
            dump("completion");
            nEffects = GGame::_lSystems[0]._nCount;
            tap(304 + 94, 519 + 30);
            nPressedAt = nFrame;
        }
    };
    GGame::showCompletionScreen();
    ASSERT_FALSE(later.pixels.empty());
    // The caption's and the text's letters over the picture, the fireworks moving over both.
    EXPECT_GT(meanBrightness(later, 300, 180, 500, 210), meanBrightness(later, 300, 140, 500, 170) + 20);
    EXPECT_GT(meanBrightness(later, 220, 240, 580, 300), meanBrightness(later, 220, 440, 580, 500) + 10);
    EXPECT_GT(nEffects, 20);
    EXPECT_GT(meanDifference(early, later, 0, 0, 800, 520), 2);
    // The button fades the screen out over 500 ms, then the screen returns with its effects gone.
    EXPECT_GE(frames() - nPressedAt, 50);
    EXPECT_LE(frames() - nPressedAt, 60);
    EXPECT_EQ(GGame::_lSystems[0]._nCount, 0);
    EXPECT_EQ(GGame::_lpGfx[52], nullptr);
    EXPECT_EQ(GGame::_lpWidRoot->_children._nCount, 0);
}

} // namespace
