// Overlays while a level runs: steam vents push shot balls and puff, bumpers follow their bodies
// and slide back to their places, switch arrows turn to their switch's way; the overlays drawn
// layer by layer; the sparks of a shot ball grazing a tunnel.

#include "GLevel.h"

#include "GBallEffectRules.h"
#include "GGame.h"
#include "GLauncherShots.h"
#include "GLevelRandom.h"
#include "GOverlayRules.h"
#include "GParticleSystem.h"
#include "KGraphic.h"

#include <algorithm>

namespace {

// These match the numbers typeOf gives when the level file is read; a tunnel is 2 and has no
// movement of its own here.
constexpr int32_t kOverlayMask = 1, kOverlayBumper = 3, kOverlaySteam = 4;
constexpr int32_t kSparkList = 1, kSteamList = 2;
constexpr double kSteamColor[3] = {240, 240, 255};
constexpr double kPuffSpeed = 1.0, kPuffSpread = 0.2;
constexpr int32_t kPuffBehaviour = 5, kSparkBehaviour = 6;
constexpr double kBumperDamping = 0.05;

// Clamped so that a count out of range in the state cannot lead the loops past the overlay array.
int32_t overlayCount(const GState &s) {
    return std::clamp(s.nOverlays, 0, GState::kMaxOverlays);
}

/** One puff at the vent: two particles flying along the steam, one faint glow staying. */
void puff(KList<GParticleSystem> &list, const GPoint &vent, const GVector &direction, double fStrength) {
    const double r = kSteamColor[0], g = kSteamColor[1], b = kSteamColor[2];
    // Strength scales speed and spread alike: at 0.1 a puff flies at 0.1 with a spread of 0.02, at
    // 1 it flies at 1 with a spread of 0.2.
    const GVector velocity{direction.x * kPuffSpeed * fStrength, direction.y * kPuffSpeed * fStrength};
    const GVector spread{kPuffSpread * fStrength, kPuffSpread * fStrength};
    for (const auto &[nCell, fAlpha] : {std::pair{0, 255.0}, std::pair{1, 128.0}}) {
        auto *lpPuff = new GParticleSystem(nCell, r, g, b, fAlpha, 1, vent, 0, 100, kPuffBehaviour);
        lpPuff->setVelAcc(velocity, spread, GVector{0, 0});
        lpPuff->_fStep = float(1.25 + GLevelRandom::unit() * 0.5);
        list.addToTail(lpPuff);
    }
    // The glow gets no setVelAcc call, so neither the steam's direction nor its strength reaches
    // it.
    list.addToTail(new GParticleSystem(0, r, g, b, 63, 1, vent, 10, 15, kPuffBehaviour));
}

/** A vent's tick: its cycle, the push on flying shots in its box and its puffs. */
void moveSteam(GLevel &level, GOverlay &o) {
    GState &s = level.state();
    const double fElapsed = level._fElapsedMillis;
    const double t = GOverlayRules::steamTimer(o.fSteamTimer, fElapsed, o.fSteamPeriod);
    // Stored before the checks below, which all judge the tick by the new timer value.
    o.fSteamTimer = t;
    const GPoint vent = GOverlayRules::ventPoint(o);
    const double fAngle = o.fAngle;
    const GVector direction = GOverlayRules::steamDirection(fAngle);
    if (GOverlayRules::steamPushes(t)) {
        const double fForce = GOverlayRules::steamForce(t);
        for (GLauncher &launcher : s.launcher) {
            // The kind of the launcher's first ball decides for all its shots: a soul ball is not
            // moved by steam.
            if (launcher.nState != GLauncherShots::kFlying || launcher.nBallKind[0] == GBallEffectRules::kSoul)
                continue;
            for (int32_t i = 0; i < GLauncherShots::kShots; i++) {
                const GPoint shot = launcher.shotPos[i];
                // The force acts at the shot's own position and is added afresh on each tick the
                // shot stays in the box.
                if (GOverlayRules::inSteam(vent, fAngle, shot))
                    launcher.body[i].addForceAtPos(direction.x * fForce, direction.y * fForce, shot.x, shot.y);
            }
        }
    }
    if (GOverlayRules::steamPuffs(t)) {
        // duePuffs changes the countdown through its reference, so the local must be stored back
        // or the rest of the interval would be lost. Outside the puffing span the countdown stands
        // still.
        double fCountdown = o.fSteamPhase;
        const int32_t nPuffs = GOverlayRules::duePuffs(fCountdown, fElapsed);
        o.fSteamPhase = fCountdown;
        for (int32_t i = 0; i < nPuffs; i++)
            puff(level._particles[kSteamList], vent, direction, GOverlayRules::puffStrength(t));
    }
}

/** A bumper's tick: it shows where its body was pushed and slides back towards its place. */
void moveBumper(GOverlay &o) {
    const GRectangle src = o.rcSrc;
    const double fWidth = src.x2 - src.x1, fHeight = src.y2 - src.y1;
    GPoint body;
    o.body.getPosition(body);
    GPoint screen{body.x - fWidth / 2, body.y - fHeight / 2};
    if (o.nAnimType == 1 || o.nAnimType == 2) {
        // The phase is in degrees and moves by call, not by elapsed time: at speed 1 a full swing
        // takes 360 / 0.25 = 1440 ticks.
        const double fPhase = o.fAnimPhase + o.fAnimSpeed * 0.25;
        o.fAnimPhase = fPhase;
        // Only the animated axis gets a new target; the other keeps the place stored when the
        // level was read.
        if (o.nAnimType == 1)
            o.ptPos.x = GOverlayRules::bumperTarget(fPhase, o.fAnimMin, o.fAnimMax, fWidth);
        else
            o.ptPos.y = GOverlayRules::bumperTarget(fPhase, o.fAnimMin, o.fAnimMax, fHeight);
    }
    const GPoint target = o.ptPos;
    // A tenth of the gap closes per tick: pushed to 200 with its place at 100, a bumper left alone
    // goes to 190, then 181. The slide therefore slows down as it nears the target.
    screen.x = GOverlayRules::easeTowards(screen.x, target.x);
    screen.y = GOverlayRules::easeTowards(screen.y, target.y);
    o.ptScreen = screen;
    // The eased place goes back into the body, so that collisions meet the bumper where it is
    // drawn.
    o.body.setPosition(screen.x + fWidth / 2, screen.y + fHeight / 2);
    o.fAngle = o.body.getZAngle();
    o.body.dampen(kBumperDamping);
}

}  // namespace

// Runs one tick for the overlays in use. The arrow step follows for every type, since a vent or
// bumper may carry a switch arrow too.
void GLevel::moveOverlays() {
    GState &s = state();
    for (int32_t i = 0; i < overlayCount(s); i++) {
        GOverlay &o = s.overlay[i];
        if (o.nType == kOverlaySteam) moveSteam(*this, o);
        if (o.nType == kOverlayBumper) moveBumper(o);
        const int32_t nSwitch = GOverlayRules::arrowSwitch(s, o);
        if (nSwitch >= 0) {
            // The switch's current kind picks the angle anew each tick, so an arrow caught halfway
            // by a change simply turns back.
            const double fTarget = s._switch[nSwitch].nKind == 1 ? o.fArrowMainAngle : o.fArrowAltAngle;
            o.fArrowAngle = GOverlayRules::turnArrow(o.fArrowAngle, fTarget);
        }
    }
}

// Draws the overlays of one layer in the order they were read, so later ones cover earlier ones;
// the caller chooses the order of the layers.
void GLevel::blitOverlays(int32_t nLayer) {
    GState &s = state();
    const bool bMirror = s.bMirror != 0;
    for (int32_t i = 0; i < overlayCount(s); i++) {
        const GOverlay &o = s.overlay[i];
        if (o.nType == 0 || o.nLayer != nLayer) continue;
        const int32_t nPicture = GOverlayRules::maskPicture(o.nMask);
        KGraphic *lpPicture = nPicture >= 0 ? GGame::_lpGfx[nPicture] : nullptr;
        // An overlay whose mask number has no picture, or whose picture is not there, is skipped
        // together with its arrow.
        if (!lpPicture) continue;
        const GRectangle src = o.rcSrc;
        const GPoint screen = o.ptScreen, offset = o.ptRotateOffs;
        // Masks and vents are not flipped in a mirrored level, because readLevelOverlays has
        // already turned their angle by 180 degrees.
        const bool bFlip = bMirror && o.nType != kOverlayMask && o.nType != kOverlaySteam;
        lpPicture->blitAlphaRectFxF(float(src.x1), float(src.y1), float(src.x2), float(src.y2), float(screen.x),
                                    float(screen.y), float(o.fAngle), 1, 1, bFlip, false, float(offset.x),
                                    float(offset.y));
        if (GOverlayRules::arrowSwitch(s, o) < 0) continue;
        const GRectangle arrow = o.rcArrowSrc;
        const GPoint arrowOffset = o.ptArrowOffs;
        const double fArrowAngle = o.fArrowAngle;
        // The arrow is drawn without a flip, so its angle alone does the mirroring: 30 is drawn at
        // -30 normally and at 570, the same as 210, when mirrored.
        const double fAngle = bMirror ? 540 + fArrowAngle : -fArrowAngle;
        lpPicture->blitAlphaRectFxF(float(arrow.x1), float(arrow.y1), float(arrow.x2), float(arrow.y2),
                                    float(screen.x + arrowOffset.x), float(screen.y + arrowOffset.y), float(fAngle),
                                    1, 1);
    }
}

void GLevel::showFriendlyBallTunnelCollision(int32_t nLauncher, int32_t nShot) {
    // Both numbers index fixed arrays below, so a launcher other than 0 or 1 or a shot out of
    // range is turned away first.
    if (nLauncher < 0 || nLauncher > 1 || nShot < 0 || nShot >= GLauncherShots::kShots) return;
    GLauncher &launcher = state().launcher[nLauncher];
    if (launcher.nState != GLauncherShots::kFlying) return;
    double fTimer = launcher.fSparkTimer[nShot];
    const int32_t nSparks = GOverlayRules::dueSparks(fTimer, _fElapsedMillis);
    // Stored even when no spark is due, as the timer must keep running down from one contact to
    // the next.
    launcher.fSparkTimer[nShot] = fTimer;
    const GPoint shot = launcher.shotPos[nShot];
    for (int32_t i = 0; i < nSparks; i++) {
        // Red and green are fixed and blue varies, which gives each spark its own shade of pale
        // yellow.
        auto *lpSpark = new GParticleSystem(0, 255, 250, GLevelRandom::between(160, 200), 255, 1, shot, 0, 30,
                                            kSparkBehaviour);
        lpSpark->_row.fZoom = float(GLevelRandom::between(0.5, 0.75));
        lpSpark->_row.fVxSpread = float(GLevelRandom::between(0.5, 1.5));
        lpSpark->_row.fVySpread = float(GLevelRandom::between(0.5, 1.5));
        lpSpark->reset();
        _particles[kSparkList].addToTail(lpSpark);
    }
}
