#pragma once
// What the chain's rules need from the rest of the level while they change the record: sounds,
// particles, the launchers' colours, rewards, score, bonus items, music and achievements. The
// rules (GWaveTable, GChainMotion, GChainMatching, ...) work on the level record alone and call
// this interface for everything else; the level object answers it (GLevelChainEffects), tests
// answer it with a recording fake.

#include "GBall.h"
#include "GExplosionScore.h"
#include "GGeometry.h"

#include <cstdint>

class GChainEffects {
public:
    virtual ~GChainEffects() = default;

    /** A game sound (GSoundId), played again even when it is playing. */
    virtual void playSound(int32_t nSound) = 0;

    /** A pusher explodes: its state becomes exploding, it counts as exploded, and it bursts. */
    virtual void explodePusher(int32_t nWave, GBall &pusher) = 0;
    /** The particles of one exploding ball at chain factor f. */
    virtual void explodeBall(const GBall &ball, double f) = 0;

    /** A ball reached the exit: the launchers fade out and the cursor becomes the normal one. The
     *  record's part (flags, the waves' rush speed) is already done. */
    virtual void startGameOverRush() = 0;
    /** Turns a player's danger warning on or off. */
    virtual void setWarning(int32_t nPlayer, bool bOn) = 0;

    /** The end of the payoff run on a sub-path: the path head and the exit marker burst. */
    virtual void explodeCursor(GBall &head) = 0;
    virtual void explodePayoff(GBall &marker) = 0;
    /** nPairs pairs of sparks behind an exit marker on its run back. */
    virtual void payoffSparks(const GBall &marker, int32_t nPairs) = 0;

    /** A falling bonus item of a kind for a player; maybe one chosen by chance. */
    virtual void addCatchable(int32_t nPlayer, const GPoint &point, int32_t nKind) = 0;
    virtual void dropCatchable(int32_t nPlayer, const GRectangle &rect) = 0;

    virtual void addToScore(int32_t nPlayer, int32_t nPoints) = 0;
    virtual void completeAchievement(int32_t nIndex) = 0;
    /** The reward texts over an explosion's rectangle: the text (none when its message is 0),
     *  then the points 26 pixels above it, both kept on screen. */
    virtual void showReward(const GRectangle &rect, const GExplosionScore::Text &text, int32_t nPoints) = 0;

    /** Balls exploded: both launchers pick their colours again among those on the path. */
    virtual void pickLauncherColors() = 0;
};
