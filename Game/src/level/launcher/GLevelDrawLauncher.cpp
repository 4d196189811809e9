// Drawing a launcher with its balls: the base, the loaded, flying and next balls, the front
// part over them, and a blue glow over everything while the catch flash of a caught item lasts.
// The launcher's two particle lists hold its special balls' trails: while a soul or an impact
// ball is loaded they follow each piece of a split shot, and a soul, which has no picture, shows
// as its trail where it is loaded or flies.

#include "GLevel.h"

#include "GBallEffectRules.h"
#include "GBallSprites.h"
#include "GColorRules.h"
#include "GGame.h"
#include "GLauncherShots.h"
#include "GParticleSystem.h"
#include "KGraphic.h"

#include <cmath>
#include <numbers>

namespace {

/** One pass over the launcher: the normal one, or the glow (additive, tinted blue). */
class GLauncherPass {
public:
    explicit GLauncherPass(bool bGlow) : _bGlow(bGlow) {}

    void draw(int32_t nPicture, double sx1, double sy1, double sx2, double sy2, double x, double y, double fAngle,
              double fAlpha, double cx = 0, double cy = 0, bool bAdditive = false) const {
        KGraphic *lpPicture = nPicture >= 0 ? GGame::_lpGfx[nPicture] : nullptr;
        if (!lpPicture)
            return;
        const bool bModeChange = _bGlow || bAdditive;
        if (bModeChange)
            lpPicture->setAlphaMode(0);
        if (_bGlow)
            lpPicture->setBlitColor(0.25f, 0.5f, 1, 1);
        lpPicture->blitAlphaRectFxF(float(sx1), float(sy1), float(sx2), float(sy2), float(x), float(y), float(fAngle), 1.0f,
                                    float(fAlpha), false, false, float(cx), float(cy));
        if (bModeChange)
            lpPicture->setAlphaMode(1);
        if (_bGlow)
            lpPicture->setBlitColor(1, 1, 1, 1);
    }

    void ball(int32_t nKind, const GPoint &centre, double fAlpha) const {
        const GBallSprites::GSprite sprite = GBallSprites::launcherBall(nKind);
        draw(sprite.nPicture, sprite.sx, sprite.sy, sprite.sx + GBallSprites::kBallSize,
             sprite.sy + GBallSprites::kBallSize, centre.x - GBallSprites::kBallHalf,
             centre.y - GBallSprites::kBallHalf, 0, fAlpha);
    }

    bool isGlow() const { return _bGlow; }

private:
    bool _bGlow;
};

void drawBase(const GLauncherPass &pass, int32_t nPicture, const GLauncher &l, double fAlpha) {
    pass.draw(nPicture, 5, 85, 195, 169, l.pos.x, l.pos.y, l.fAngle, fAlpha, 0, -42);
}

/** A soul's trail shows while the catch flash is this low or lower. */
constexpr double kSoulTrailFlash = 0.25;

/** Draws a launcher's two effect lists, moved to a point first when one is given. */
void drawTrail(KList<GParticleSystem> *lpLists, const GPoint *lpAt = nullptr) {
    for (int32_t k = 0; k < 2; k++) {
        if (lpAt)
            GParticleSystem::offsetList(lpLists[k], *lpAt);
        GParticleSystem::blitList(lpLists[k]);
    }
}

} // namespace

void GLevel::blitLauncherAndFriendlyBall(int32_t nLauncher) {
    if (nLauncher < 0 || nLauncher > 1)
        return;
    const GLauncher &l = state().launcher[nLauncher];
    if (l.nState == -1)
        return;
    const double fAlpha =
        GBallSprites::launcherAlpha(_nPhase, _screenFade._fFadeValue, _launcherFade[nLauncher]._fFadeValue);
    const double fGlow = fAlpha * l.fRecoil;
    const int32_t nPicture = nLauncher == 0 ? GBallSprites::kLauncher0 : GBallSprites::kLauncher1;
    const bool bFlying = l.nState == 2;
    KList<GParticleSystem> *lpTrail = &_particles[7 + 2 * nLauncher];
    const int32_t nCurrent = l.nBallKind[0];
    for (int32_t nPass = 0; nPass < 2; nPass++) {
        const GLauncherPass pass(nPass == 1);
        const double a = pass.isGlow() ? fGlow : fAlpha;
        if (pass.isGlow() && a == 0)
            break;
        const bool bBaseLate = bFlying && l.bOutOfReach;
        if (!bBaseLate)
            drawBase(pass, nPicture, l, a);
        for (int32_t i = 0; i < 6; i++) {
            if (i == GColorRules::kNext && bBaseLate)
                drawBase(pass, nPicture, l, a);
            const int32_t nKind = l.nBallKind[i];
            const GPoint centre = i < GLauncherShots::kShots ? GPoint(l.ballPos[i]) : GPoint(l.nextPos);
            double fBallAlpha = a;
            if (bFlying && i < GLauncherShots::kShots)
                fBallAlpha = pass.isGlow() ? 0 : l.fShotFade[i];
            pass.ball(nKind, centre, fBallAlpha);
            if (nKind == 8 && i < 6) {
                // The impact ball pulses.
                const double fPhase = l.fEffectPhase[i] * std::numbers::pi / 180;
                const GBallSprites::GSprite sprite = GBallSprites::launcherBall(nKind);
                pass.draw(sprite.nPicture, sprite.sx, sprite.sy, sprite.sx + GBallSprites::kBallSize,
                          sprite.sy + GBallSprites::kBallSize, centre.x - GBallSprites::kBallHalf,
                          centre.y - GBallSprites::kBallHalf, 0, (std::sin(fPhase) + 1) * 0.125, 0, 0, true);
            }
            if (bFlying && i >= 1 && i < GLauncherShots::kShots && nKind != -1 &&
                (nCurrent == GBallEffectRules::kSoul || nCurrent == GBallEffectRules::kImpact))
                drawTrail(lpTrail, &centre);
        }
        // The front part, over the balls, turned with the launcher.
        GPoint front{l.pos.x + 72, l.pos.y + 95};
        front.rotate(GPoint(l.pos), -l.fAngle);
        pass.draw(nPicture, 77, -1, 129, 72, front.x, front.y, l.fAngle, a, -26, -36);
        // The soul, loaded or flying, where its lists follow it.
        if (nCurrent == GBallEffectRules::kSoul && l.fRecoil <= kSoulTrailFlash)
            drawTrail(lpTrail);
    }
}
