#include "GLevelChainEffects.h"

#include "GGame.h"
#include "GLevel.h"
#include "GLevelBursts.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int32_t kSoundVolume = 100;
constexpr uint32_t kRushFadeMillis = 250;
constexpr int32_t kExplosionList = 1;

}  // namespace

KList<GParticleSystem> &explosionList(GLevel &level) {
    return level._lpExplosionParticles ? *level._lpExplosionParticles : level._particles[kExplosionList];
}

void GLevelChainEffects::playSound(int32_t nSound) {
    GGame::playSfx(nSound, true, kSoundVolume);
}

void GLevelChainEffects::explodePusher(int32_t nWave, GBall &pusher) {
    _level.explodePusher(nWave, &pusher);
}

void GLevelChainEffects::explodeBall(const GBall &ball, double f) {
    const int32_t nColor = std::clamp(ball.nColor, 0, 10);
    GLevelBursts::explodeBall(explosionList(_level), GPoint(ball.pos), GLevel::_fBallBaseColor[nColor], f);
}

void GLevelChainEffects::startGameOverRush() {
    for (GFade &fade : _level._launcherFade) fade.startFade(1, 0, 0, kRushFadeMillis);
}

void GLevelChainEffects::setWarning(int32_t nPlayer, bool bOn) {
    _level.setWarning(nPlayer, bOn);
}

void GLevelChainEffects::explodeCursor(GBall &head) {
    _level.explodeCursor(&head);
}

void GLevelChainEffects::explodePayoff(GBall &marker) {
    _level.explodePayoff(&marker);
}

void GLevelChainEffects::payoffSparks(const GBall &marker, int32_t nPairs) {
    // Sparks of a marker under the bridges go between the two path layers.
    const bool bLower = marker.nLayer == 1;
    KList<GParticleSystem> &lower = _level._particles[bLower ? 0 : 11];
    KList<GParticleSystem> &upper = _level._particles[bLower ? 11 : 2];
    for (int32_t i = 0; i < nPairs; i++) GLevelBursts::payoffSparks(lower, upper, GPoint(marker.pos));
}

void GLevelChainEffects::addCatchable(int32_t, const GPoint &, int32_t) {
    // Falling bonus items join the level with their own module.
}

void GLevelChainEffects::dropCatchable(int32_t, const GRectangle &) {
    // Falling bonus items join the level with their own module.
}

void GLevelChainEffects::addToScore(int32_t nPlayer, int32_t nPoints) {
    GState &s = _level.state();
    const int32_t p = nPlayer == 1 ? 1 : 0;
    s.nScore[p] = int32_t(std::clamp<int64_t>(int64_t(s.nScore[p]) + nPoints, 0, INT32_MAX));
}

void GLevelChainEffects::completeAchievement(int32_t nIndex) {
    _level.completeAchievement(nIndex);
}

void GLevelChainEffects::showReward(const GRectangle &, const GExplosionScore::Text &, int32_t) {
    // Reward texts join the level with their own module.
}

void GLevelChainEffects::pickLauncherColors() {
    // The launchers pick their colours with their own module.
}
