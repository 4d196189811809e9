// The chain's operations through the level object, as the level loop calls them each tick, on
// a straight path with shots inserted by chance.

#include "ChainFixture.h"
#include "GBallPath.h"
#include "GRandom.h"
#include "LevelFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class LevelChain : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        _level->_nActiveState = 1;
        GState &s = _level->state();
        s = *chaintest::makeState();
        chaintest::setStraightPath(s, 0, 100, 300, 2500);
        GBall &head = s.headMarker[0];
        head.nPath = 0;
        head.fDistance = head.fLastDistance = head.fBlendSpeed = 16;
        head.fAlpha = 1;
        _level->_nPhase = 3;
    }
    void TearDown() override {
        _level->cleanup();
        LevelFixture::TearDown();
    }

    void restart() {
        TearDown();
        SetUp();
    }

    void tick() { leveltest::chainTick(*_level); }

    // A shot of the colour of a ball on the path, inserted before or after it.
    void shoot() {
        GState &s = _level->state();
        if (s._nWaveCount == 0) return;
        const int32_t w = GRandom::below(s._nWaveCount);
        const GWave &wave = s._wave[w];
        if (wave.nState != 3 || wave.nBalls == 0) return;
        const int32_t i = GRandom::below(wave.nBalls);
        const GBall &target = wave.ball[i];
        if (target.nState != 0 || target.nLayer == 32767 || target.nKind == 5) return;
        GBall shot = target;
        shot.nKind = 3;
        shot.nReserved = 0;
        shot.bFlag8 = 0;
        shot.bMatchMark = 0;
        shot.posBlendFrom = GPoint{GPoint(target.pos).x, 560};
        shot.fBlend = 0.925;
        shot.fBlendSpeed = 0.075;
        s.nInPlay++;
        _level->insertBall(&shot, w, i, GRandom::below(2) == 1);
    }

    // No ball of a moving wave lies behind the one before it; counts stay in range.
    void checkChain() {
        const GState &s = _level->state();
        ASSERT_GE(s._nWaveCount, 0);
        ASSERT_LE(s._nWaveCount, GState::kMaxWaves);
        for (int32_t w = 0; w < s._nWaveCount; w++) {
            const GWave &wave = s._wave[w];
            ASSERT_GE(wave.nBalls, 0);
            ASSERT_LE(wave.nBalls, GWave::kMaxBalls);
            if (wave.nState != 3) continue;
            for (int32_t i = 1; i < wave.nBalls; i++)
                ASSERT_GE(GBallPath::distance(s, wave.ball[i - 1], wave.ball[i]), -1e-6) << w << " " << i;
        }
        ASSERT_GE(double(s.fProgress), 0);
        ASSERT_LE(double(s.fProgress), 1);
    }

    // Plays the three opening waves of a level without switches (at the level's speed) for a
    // number of ticks, with a shot every 40 when bShots.
    void play(uint32_t nSeed, int nTicks, bool bShots = true) {
        GRandom::seed(nSeed);
        const double f = _level->state().fSpeed;
        _level->addWave(0, 0.75 * f, 13, 0);
        _level->addWave(1400, 0.75 * f, 15, 0);
        _level->addWave(1600, 0.75 * f, 20, 0);
        for (int t = 0; t < nTicks; t++) {
            if (bShots && t % 40 == 39) shoot();
            tick();
            checkChain();
            if (HasFatalFailure()) return;
        }
    }
};

}  // namespace

TEST_F(LevelChain, ShotsExplodeRunsAndTheChainStaysInOrder) {
    for (uint32_t nSeed : {11u, 12u, 13u}) {
        play(nSeed, 3600);
        const GState &s = _level->state();
        EXPECT_EQ(s.nStat[3], 3) << "seed " << nSeed;
        EXPECT_GT(s.nExploded, 0);
        EXPECT_GT(s.nScore[0], 0);
        EXPECT_GT(GPoint(s.headMarker[0].pos).x, 100 + 16);
        // Cleared by the shots before it reached the exit: the level is won.
        if (s._nWaveCount == 0) {
            EXPECT_TRUE(s.bWon[0]);
            EXPECT_EQ(s.nExploded, s.nInPlay);
            EXPECT_EQ(double(s.fProgress), 1.0);
        }
        restart();
    }
}

TEST_F(LevelChain, TheSameSeedReplaysTheSameRecord) {
    play(5, 1500);
    auto first = std::make_unique<GState>(_level->state());
    restart();
    play(5, 1500);
    EXPECT_EQ(std::memcmp(first.get(), &_level->state(), sizeof(GState)), 0);
}

TEST_F(LevelChain, TheChainReachesTheExitAndRushesIn) {
    _level->state().fSpeed = 3;
    play(2, 4000, false);
    const GState &s = _level->state();
    EXPECT_TRUE(s.bGameOverStarted[0]);
    EXPECT_TRUE(s._bChainAtExit);
    EXPECT_EQ(_level->_launcherFade[0]._fFadeTo, 0.0f);
}
