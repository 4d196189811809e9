// The trick shot's reward through the level object on a generated level: a plain straight shot
// into the first wave while it still rolls in fast is no trick shot, whether nothing runs or a
// slow; the same shot while a rewind runs is one, and its explosion scores the 5000 and earns the
// special-ball achievement.

#include "GLevel.h"
#include "HostedLevel.h"
#include "KEvent.h"
#include "ShotPlanner.h"

#include <gtest/gtest.h>

using namespace levelplayer;

namespace {

class TrickShot : public HostedLevel {
protected:
    GState &s() { return host().level().state(); }

    /** The first wave once it is well out of the entry; null when it never comes. */
    GWave *firstWaveOnThePath() {
        for (int32_t nFrame = 0; nFrame < 1000; nFrame++) {
            for (int32_t w = 0; w < s()._nWaveCount; w++) {
                GWave &wave = s()._wave[w];
                if (wave.nState == 3 && wave.nBalls > 3 && wave.ball[wave.nBalls - 1].fDistance > 300)
                    return &wave;
            }
            host().frame();
        }
        return nullptr;
    }

    /** The ball a shot put into the chain, while it grows into place; null when there is none. */
    const GBall *insertedBall() {
        for (int32_t w = 0; w < s()._nWaveCount; w++)
            for (int32_t b = 0; b < s()._wave[w].nBalls; b++)
                if (s()._wave[w].ball[b].nKind == 3)
                    return &s()._wave[w].ball[b];
        return nullptr;
    }
};

TEST_F(TrickShot, OnlyAShotIntoAWaveRushingInWhileARewindRunsIsATrickShot) {
    constexpr int32_t kNone = -1, kSlow = 0, kRewind = 2;
    const struct {
        int32_t nBonus;
        bool bTrick;
    } cases[] = {{kNone, false}, {kSlow, false}, {kRewind, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nBonus);
        host().begin(2, 11);
        GLevel &level = host().level();
        if (c.nBonus != kNone) {
            // Caught before any wave has left the entry, so that the first one rolls in by itself.
            GPoint point{400, 100};
            const int32_t nItem = level.addCatchable(0, point, c.nBonus);
            ASSERT_GE(nItem, 0);
            level.activateBonus(0, nItem);
            ASSERT_EQ(s().bonus[0].nKind, c.nBonus);
        }
        GWave *lpWave = firstWaveOnThePath();
        ASSERT_NE(lpWave, nullptr);
        // One colour for the wave and the launcher: the shot makes a run wherever it lands.
        for (int32_t b = 1; b < lpWave->nBalls; b++)
            lpWave->ball[b].nColor = 0;
        s().launcher[0].nBallKind[0] = 0;
        const ShotPlan plan = planShot(s(), 0, 0, PlanContext{});
        ASSERT_EQ(plan.kind, ShotKind::Run);
        host().touch(K_TOUCH_BEGAN, plan.x, 300, 1, 1);
        host().touch(K_TOUCH_ENDED, plan.x, 300, 1, 1);

        const GBall *lpInserted = nullptr;
        for (int32_t nFrame = 0; nFrame < 200 && !lpInserted; nFrame++) {
            host().frame();
            lpInserted = insertedBall();
        }
        ASSERT_NE(lpInserted, nullptr) << "the shot went into the chain";
        // Copies: the record's doubles are packed to 4 bytes.
        const double fVelocity = lpWave->fVelocity, fSpeed = lpWave->fSpeed;
        EXPECT_GT(fVelocity, fSpeed) << "the wave was still rushing in";
        EXPECT_EQ(lpInserted->bFlag8 != 0, c.bTrick);
        for (int32_t nFrame = 0; nFrame < 60; nFrame++)
            host().frame();
        EXPECT_GE(s().nExploded, 3) << "the run exploded";
        EXPECT_EQ(s().bAchievement[2] != 0, c.bTrick);
        EXPECT_EQ(s().nScore[0] >= 5000, c.bTrick) << s().nScore[0];
        host().end();
    }
}

} // namespace
