#pragma once
// The level object's answer to what the chain's rules ask: the sounds, particles, launcher
// colours, score, rewards, bonus items, music and achievements of the active level.

#include "GChainEffects.h"

#include "KList.h"

class GLevel;
class GParticleSystem;

/** The level's list of ball explosions (particle list 1 unless the level points elsewhere). */
KList<GParticleSystem> &explosionList(GLevel &level);

class GLevelChainEffects : public GChainEffects {
public:
    explicit GLevelChainEffects(GLevel &level) : _level(level) {}

    void playSound(int32_t nSound) override;
    void explodePusher(int32_t nWave, GBall &pusher) override;
    void explodeBall(const GBall &ball, double f) override;
    void startGameOverRush() override;
    void setWarning(int32_t nPlayer, bool bOn) override;
    void explodeCursor(GBall &head) override;
    void explodePayoff(GBall &marker) override;
    void payoffSparks(const GBall &marker, int32_t nPairs) override;
    void addCatchable(int32_t nPlayer, const GPoint &point, int32_t nKind) override;
    void dropCatchable(int32_t nPlayer, const GRectangle &rect) override;
    void addToScore(int32_t nPlayer, int32_t nPoints) override;
    void completeAchievement(int32_t nIndex) override;
    void showReward(const GRectangle &rect, const GExplosionScore::Text &text, int32_t nPoints) override;
    void pickLauncherColors() override;

private:
    GLevel &_level;
};
