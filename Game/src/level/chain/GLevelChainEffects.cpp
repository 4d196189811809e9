#include "GLevelChainEffects.h"

#include "GApp.h"
#include "GGame.h"
#include "GLauncherShots.h"
#include "GLevel.h"
#include "GLevelBursts.h"
#include "GLevelIds.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t kSoundVolume = 100;
constexpr uint32_t kRushFadeMillis = 250;

}  // namespace

KList<GParticleSystem> &explosionList(GLevel &level) {
    return level._lpExplosionParticles ? *level._lpExplosionParticles : level._particles[GLevelIds::kExplosionList];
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

void GLevelChainEffects::addCatchable(int32_t nPlayer, const GPoint &point, int32_t nKind) {
    GPoint at = point;
    _level.addCatchable(nPlayer, at, nKind);
}

void GLevelChainEffects::dropCatchable(int32_t nPlayer, const GRectangle &rect) {
    _level.dropCatchable(nPlayer, rect);
}

void GLevelChainEffects::addToScore(int32_t nPlayer, int32_t nPoints) {
    _level.addToScore(nPlayer == 1 ? 1 : 0, nPoints);
}

void GLevelChainEffects::completeAchievement(int32_t nIndex) {
    _level.completeAchievement(nIndex);
}

void GLevelChainEffects::showReward(const GRectangle &rect, const GExplosionScore::Text &text, int32_t nPoints) {
    GRectangle place = rect;
    GReward *lpText = nullptr;
    if (text.nMessage != 0) {
        const char *lpszMessage = GApp::getMessage(text.nMessage);
        char szText[256];
        // Only the texts the game formats take the number (their placeholders are checked when
        // the language loads); the others are shown as they are.
        if (lpszMessage && text.nValue >= 0)
            snprintf(szText, sizeof(szText), lpszMessage, text.nValue);
        else
            snprintf(szText, sizeof(szText), "%s", lpszMessage ? lpszMessage : "");
        lpText = _level.addReward(place, szText);
        place.y1 -= 26;
        place.y2 -= 26;
    }
    char szPoints[16];
    snprintf(szPoints, sizeof(szPoints), "%d", nPoints);
    GReward *lpPoints = _level.addReward(place, szPoints);
    _level.fixRewards(lpText, lpPoints);
}

void GLevelChainEffects::pickLauncherColors() {
    // After explosions a launcher's colours may have left the path: both launchers pick again.
    // A launcher whose shot is in flight keeps what it fired (its loaded slot is the flying ball;
    // a soul changed in the air would never end its flight) and picks when the shot ends.
    for (int32_t nLauncher = 0; nLauncher < 2; nLauncher++)
        if (_level.state().launcher[nLauncher].nState != GLauncherShots::kFlying)
            _level.selectFriendlyBallColors(nLauncher, false);
}
