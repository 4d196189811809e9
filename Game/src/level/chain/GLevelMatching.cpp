// Matching and explosions in the level: GChainMatching and GExplosion over the active slot, and
// the bursts of pushers, path heads and exit markers.

#include "GLevel.h"

#include "GChainMatching.h"
#include "GExplosion.h"
#include "GLevelBursts.h"
#include "GLevelChainEffects.h"

namespace {

// Red, green and blue from 0 to 255, as GLevelBursts::explodeBall takes them.
constexpr double kCursorColor[3] = {255, 219, 168};

}  // namespace

// The effects object holds only a reference to this level, so a fresh one for each call is cheap
// and carries nothing over.
void GLevel::matchBallsOnPath() {
    GLevelChainEffects effects(*this);
    GChainMatching::matchBalls(state(), _nActiveState, effects);
}

void GLevel::explodeBalls(int32_t nWave, int32_t nFirst, int32_t nEnd, bool bByPlayer, int32_t nPlayer) {
    GLevelChainEffects effects(*this);
    GExplosion::explodeBalls(state(), nWave, nFirst, nEnd, bByPlayer, nPlayer, _nActiveState, effects);
}

void GLevel::explodeStrayWaves() {
    GLevelChainEffects effects(*this);
    GExplosion::explodeStrayWaves(state(), _nActiveState, effects);
}

void GLevel::explodeStrayPushers() {
    GLevelChainEffects effects(*this);
    GExplosion::explodeStrayPushers(state(), effects);
}

// The wave number is not needed: the ball itself is marked in the state, then its burst starts at
// its position. GLevelChainEffects::explodePusher ends up here.
void GLevel::explodePusher(int32_t, GBall *lpBall) {
    if (!lpBall) return;
    GExplosion::markPusherExploded(state(), *lpBall);
    GLevelBursts::burst(explosionList(*this), GPoint(lpBall->pos));
}

// Factor 1.0 gives the plain size, without chain growth. Only particles are added; the ball's
// state stays as it is.
void GLevel::explodeCursor(GBall *lpBall) {
    if (lpBall) GLevelBursts::explodeBall(explosionList(*this), GPoint(lpBall->pos), kCursorColor, 1.0);
}

void GLevel::explodePayoff(GBall *lpBall) {
    if (lpBall) GLevelBursts::burst(explosionList(*this), GPoint(lpBall->pos));
}
