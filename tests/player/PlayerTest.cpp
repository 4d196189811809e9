// The headless player on the generated levels: it fires no faster than the launcher and a finger
// allow, the same seed plays the same game, its aim explodes the run nearest the exit, it swaps
// for the ball that makes a run, it plays the tutorial through its buttons and catches a falling
// item.

#include "GLevel.h"
#include "HostedLevel.h"
#include "KEvent.h"
#include "LevelHost.h"
#include "LevelRun.h"
#include "ShotPlanner.h"

#include <gtest/gtest.h>

#include <vector>

using namespace levelplayer;

namespace {

/** The host's fingers, with what they did written down. */
class WatchedFingers : public Fingers {
public:
    explicit WatchedFingers(LevelHost &host) : _host(host) {}
    void touch(int32_t nPhase, double x, double y, int32_t nCount, int32_t nChanged) override {
        if (nPhase == K_TOUCH_ENDED && nCount == 1) {
            if (_fires.empty())
                _nSwapsBeforeFire = _nSwaps;
            _fires.push_back(_host.now());
            _fireX.push_back(int32_t(x));
            _launcherStates.push_back(_host.level().state().launcher[0].nState);
        }
        if (nPhase == K_TOUCH_BEGAN && nCount == 2)
            _nSwaps++;
        _host.touch(nPhase, x, y, nCount, nChanged);
    }
    void press(KWidgetButton *lpButton) override { _host.press(lpButton); }

    std::vector<uint32_t> _fires;
    std::vector<int32_t> _fireX;
    std::vector<int32_t> _launcherStates;
    int32_t _nSwaps = 0;
    int32_t _nSwapsBeforeFire = 0;

private:
    LevelHost &_host;
};

class Player : public HostedLevel {
protected:
    GState &s() { return host().level().state(); }

    /** Runs frames with nobody playing. */
    void wait(double fSeconds) {
        for (double t = 0; t < fSeconds; t += LevelHost::kFrameMillis / 1000.0)
            host().frame();
    }
    /** Runs frames with the player looking before each. */
    void play(LevelPlayer &player, Fingers &fingers, double fSeconds) {
        for (double t = 0; t < fSeconds; t += LevelHost::kFrameMillis / 1000.0) {
            player.look(host().level(), host().now(), fingers);
            host().frame();
        }
    }

    /** Level 2 with its first wave out of the entry, then held still: every wave's drive off,
     *  every ball coloured by the pattern (rear to front, repeated), the launcher loaded as
     *  asked. Returns the wave on the path. */
    GWave &stillChain(const std::vector<int32_t> &pattern, int32_t nLoaded, int32_t nNext) {
        host().begin(2, 11);
        wait(9);
        GWave *lpFirst = nullptr;
        for (int32_t w = 0; w < s()._nWaveCount; w++) {
            GWave &wave = s()._wave[w];
            wave.fVelocity = wave.fAccel = wave.fSpeed = wave.fPullAccel = wave.fPullSpeed = 0;
            if (wave.nState == 3 && !lpFirst)
                lpFirst = &wave;
        }
        EXPECT_NE(lpFirst, nullptr);
        for (int32_t b = 1; lpFirst && b < lpFirst->nBalls; b++)
            lpFirst->ball[b].nColor = pattern[size_t(b) % pattern.size()];
        s().launcher[0].nBallKind[0] = nLoaded;
        s().launcher[0].nBallKind[5] = nNext;
        return *lpFirst;
    }
};

TEST_F(Player, FiresNoFasterThanTheLauncherAndAFinger) {
    host().begin(2, 3);
    LevelPlayer player;
    WatchedFingers fingers(host());
    play(player, fingers, 30);
    host().end();
    ASSERT_GT(fingers._fires.size(), 20u);
    for (size_t i = 0; i < fingers._fires.size(); i++) {
        EXPECT_NE(fingers._launcherStates[i], 2) << "shot " << i << " while a shot flew";
        if (i > 0) {
            EXPECT_GE(fingers._fires[i] - fingers._fires[i - 1], PlayerRules{}.nShotInterval) << "shot " << i;
        }
    }
    EXPECT_EQ(player.shots(), int32_t(fingers._fires.size()));
}

TEST_F(Player, SameSeedPlaysTheSameGame) {
    const LevelOutcome first = playLevel(host(), 3, 5, PlayerRules{}, 600);
    const LevelOutcome again = playLevel(host(), 3, 5, PlayerRules{}, 600);
    EXPECT_EQ(first.row.result, "won");
    EXPECT_EQ(again.row.result, first.row.result);
    EXPECT_EQ(again.row.seconds, first.row.seconds);
    EXPECT_EQ(again.row.shots, first.row.shots);
    EXPECT_EQ(again.row.score, first.row.score);
    const LevelOutcome other = playLevel(host(), 3, 6, PlayerRules{}, 600);
    EXPECT_TRUE(other.row.score != first.row.score || other.row.seconds != first.row.seconds);
}

/** The reachable ball nearest the exit when no shot makes anything: what the player aims at
 *  with a colour that matches nothing. */
int32_t nearestReachable(const GState &s) {
    const ShotPlan plan = planShot(s, 0, 1, PlanContext{});
    EXPECT_EQ(plan.kind, ShotKind::Ball);
    return plan.nBall;
}

TEST_F(Player, AimsAtTheRunNearestTheExitAndExplodesIt) {
    // Colours 0 and 2 by turns, with a pair of colour 1 at the rear and one at the reachable
    // ball nearest the exit.
    GWave &wave = stillChain({0, 2}, 1, 3);
    const int32_t k = nearestReachable(s());
    ASSERT_GE(k, 6);
    wave.ball[1].nColor = wave.ball[2].nColor = 1;
    wave.ball[k - 1].nColor = wave.ball[k].nColor = 1;
    const ShotPlan plan = planShot(s(), 0, 1, PlanContext{});
    EXPECT_EQ(plan.kind, ShotKind::Run);
    EXPECT_EQ(plan.nRun, 3);
    EXPECT_TRUE(plan.nBall == k - 1 || plan.nBall == k) << plan.nBall << " of " << k;
    // Played: the first shot goes there, and the pair and the shot explode.
    LevelPlayer player;
    WatchedFingers fingers(host());
    play(player, fingers, 1);
    ASSERT_FALSE(fingers._fires.empty());
    EXPECT_EQ(fingers._fireX[0], int32_t(plan.x));
    EXPECT_GE(s().nExploded, 3);
    host().end();
}

TEST_F(Player, SwapsForTheBallThatMakesARun) {
    // No pair anywhere but one of colour 1: the loaded 3 makes nothing, the next 1 a run.
    GWave &wave = stillChain({0, 2}, 3, 1);
    const int32_t k = nearestReachable(s());
    ASSERT_GE(k, 2);
    wave.ball[k - 1].nColor = wave.ball[k].nColor = 1;
    EXPECT_EQ(planShot(s(), 0, 3, PlanContext{}).kind, ShotKind::Ball);
    LevelPlayer player;
    WatchedFingers fingers(host());
    play(player, fingers, 1);
    ASSERT_FALSE(fingers._fires.empty());
    EXPECT_EQ(fingers._nSwapsBeforeFire, 1);
    EXPECT_GE(s().nExploded, 3);
    host().end();
}

TEST_F(Player, PlaysTheTutorialThroughItsButtons) {
    const LevelOutcome outcome = playLevel(host(), 1, 1, PlayerRules{}, 300);
    EXPECT_EQ(outcome.row.result, "won");
    EXPECT_EQ(host().level()._nPhase, G_PHASE_RESULT_CARD);
    EXPECT_GE(outcome.nPresses, 3) << "the bubbles' buttons";
    EXPECT_GE(outcome.nSwaps, 1) << "the swap lesson";
}

TEST_F(Player, CatchesAFallingItem) {
    host().begin(2, 4);
    wait(1);
    GPoint point{650, 120};
    ASSERT_GE(host().level().addCatchable(0, point, 0), 0);
    LevelPlayer player;
    play(player, host(), 6);
    EXPECT_EQ(s().nStat[2], 1) << "caught";
    host().end();
}

} // namespace
