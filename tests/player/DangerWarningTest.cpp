// A generated level left to itself: its chain rolls towards the exit, and once the chain is 800
// or less from it the danger warning comes on in the level's loop, with the warning's music,
// the player's warning timer and the exit's pulses; the level's end takes the permission away.

#include "GLevel.h"
#include "GParticleSystem.h"
#include "GPictureSize.h"
#include "HostedLevel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace levelplayer;

namespace {

class DangerWarning : public HostedLevel {};

/** Particle systems of the explosion list centred on a point: the exit's pulses. */
int32_t systemsAt(GLevel &level, const GPoint &centre) {
    int32_t n = 0;
    for (GParticleSystem *lp = level._particles[1]._lpHead; lp; lp = static_cast<GParticleSystem *>(lp->_lpNext))
        n += std::fabs(lp->_fPosX - centre.x) < 1 && std::fabs(lp->_fPosY - centre.y) < 1;
    return n;
}

TEST_F(DangerWarning, AnUntouchedChainRaisesItNearTheExit) {
    host().begin(2, 7);
    GLevel &level = host().level();
    GState &s = level.state();
    EXPECT_TRUE(level._bWarningAllowed) << "a level in play may warn";
    // Nobody shoots: at most two minutes of game time for the chain to come near the exit.
    for (int32_t i = 0; i < 120000 / int32_t(LevelHost::kFrameMillis) && !s.bWarning[0]; i++)
        host().frame();
    ASSERT_TRUE(s.bWarning[0]) << "danger " << s.fDanger[0] * 800;
    EXPECT_LE(double(s.fDanger[0]) * 800, 800.0) << "the closest ball is 800 or less from the exit";
    EXPECT_EQ(level._nMusicNext, 2) << "the warning's track comes in";
    EXPECT_GT(double(s._fWarningTimer[0]), 0);
    EXPECT_LE(double(s._fWarningTimer[0]), 1000);

    // Within a second the exit pulses: a glow and its sparks at the exit picture's centre, and
    // the timer counts down to the next pulse.
    double w = 0, h = 0;
    GPictureSize::get(140, w, h);
    const GPoint exit{s.areas[0].fExitX + w / 2, s.areas[0].fExitY + h / 2};
    EXPECT_EQ(systemsAt(level, exit), 0);
    for (int32_t i = 0; i < 1100 / int32_t(LevelHost::kFrameMillis) && systemsAt(level, exit) == 0; i++)
        host().frame();
    EXPECT_GE(systemsAt(level, exit), 41);
    EXPECT_GT(double(s._fWarningTimer[0]), 0);
    host().end();
    EXPECT_FALSE(level._bWarningAllowed) << "off once the level is over";
}

} // namespace
