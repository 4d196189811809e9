// The aiming guide of a launcher: its trace drawn as a glowing band of lines in a lighter shade
// of the launcher's ball colour, pulsing, on the game's picture for lines and quads, with
// particles at the ends of its segments and a marker where it ends while the launcher is being
// moved.

#include "GLevel.h"

#include "GAimTrace.h"
#include "GGame.h"
#include "GParticleSystem.h"
#include "KGraphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTimerFloor = -100;
constexpr double kParticleStep = 33;
/** The end marker shows this long (milliseconds) after the launcher moved by more than
 *  kStopMove on either axis. */
constexpr double kStopMillis = 100;
constexpr double kStopMove = 2;
constexpr int32_t kFirstSegmentList = 2, kSegmentList = 1;
constexpr int32_t kGuideBehaviour = 16;
/** The band: two white quads 5 and 3 to each side, 33 lines from -4 to +4. */
constexpr float kQuadHalfWidths[2] = {5, 3};
constexpr int32_t kLines = 33;
constexpr double kLineStep = 0.25, kLineReach = 4;
constexpr double kMarkerCell = 64;

struct GColors {
    double base[3];
    double light[3];
};

/** The ball's colour and a lighter one, a third of the way to white. */
GColors colorsOf(int32_t nKind) {
    const int32_t nColor = nKind >= 0 && nKind <= 10 ? nKind : 6;
    GColors c;
    for (int32_t i = 0; i < 3; i++) {
        c.base[i] = GLevel::_fBallBaseColor[nColor][i];
        c.light[i] = c.base[i] + (255 - c.base[i]) / 3;
    }
    return c;
}

GVector normalOf(double fAngle) {
    const double a = fAngle * std::numbers::pi / 180;
    return GVector{-std::sin(a), std::cos(a)};
}

void drawBand(KGraphic *lpPicture, const GAimTrace::GTrace &t, const GColors &colors, double fFade, double fPhase) {
    lpPicture->setAlphaMode(3);
    for (int32_t i = 0; i < t.nSegments; i++) {
        const GAimTrace::GSegment &seg = t.segment[i];
        const GVector n = normalOf(seg.fAngle);
        for (const float w : kQuadHalfWidths) {
            const float nx = float(n.x) * w, ny = float(n.y) * w;
            const float sx = float(seg.start.x), sy = float(seg.start.y), ex = float(seg.end.x), ey = float(seg.end.y);
            lpPicture->drawArbitraryQuad(sx + nx, sy + ny, ex + nx, ey + ny, ex - nx, ey - ny, sx - nx, sy - ny, 1, 1, 1,
                                         0.25f);
        }
    }
    lpPicture->setAlphaMode(0);
    const double fPulse = (std::sin(fPhase * 4 * std::numbers::pi / 180) + 1) * 0.0125;
    const float r = float(colors.light[0] / 255), g = float(colors.light[1] / 255), b = float(colors.light[2] / 255);
    for (int32_t i = 0; i < t.nSegments; i++) {
        const GAimTrace::GSegment &seg = t.segment[i];
        const GVector n = normalOf(seg.fAngle);
        for (int32_t k = 0; k < kLines; k++) {
            const double fOffset = -kLineReach + k * kLineStep;
            const double fAlpha = fFade * ((1 - std::fabs(fOffset) / 5) * 0.225 + fPulse);
            lpPicture->drawLine(float(seg.start.x + n.x * fOffset), float(seg.start.y + n.y * fOffset),
                                float(seg.end.x + n.x * fOffset), float(seg.end.y + n.y * fOffset), r, g, b,
                                float(fAlpha));
        }
    }
    lpPicture->setAlphaMode(1);
}

GParticleSystem *spark(const GPoint &at, const double rgb[3]) {
    return new GParticleSystem(0, rgb[0], rgb[1], rgb[2], 128, 1, at, 4, 12, kGuideBehaviour);
}

bool endsOnTarget(GAimTrace::GEnd nEnd) {
    return nEnd == GAimTrace::GEnd::Ball || nEnd == GAimTrace::GEnd::Puzzle;
}

}  // namespace

void GLevel::blitLauncherAccuracyShot(int32_t nLauncher) {
    if (nLauncher < 0 || nLauncher > 1) return;
    const GState &s = state();
    // Each launcher's guide takes its own ball's colour and its own visibility.
    const double fFade = _launcherFade[nLauncher]._fFadeValue;
    const double fLength = GAimTrace::guideLength(s, nLauncher);
    if (!GAimTrace::showsGuide(s, nLauncher, fFade) || fLength == GAimTrace::kNoGuide) return;
    const GLauncher &launcher = s.launcher[nLauncher];
    const GColors colors = colorsOf(launcher.nBallKind[0]);
    GGuide &guide = _guide[nLauncher];

    // The particle steps due and the pulse, on the frame's time.
    int32_t nSteps = 0;
    const double fElapsed = _bPaused ? 0 : GGame::getElapsed();
    if (!_bPaused) {
        guide.fParticleTimer = std::max(guide.fParticleTimer - fElapsed, kTimerFloor);
        if (!std::isfinite(guide.fParticleTimer)) guide.fParticleTimer = 0;
        for (; guide.fParticleTimer <= 0; nSteps++)
            guide.fParticleTimer += kParticleStep;
        guide.fPhase = std::fmod(guide.fPhase + fElapsed / 10, 90);
    }

    const GAimTrace::GTrace t =
        GAimTrace::trace(s, GAimTrace::muzzle(launcher), GAimTrace::firingAngle(launcher), fLength);
    if (KGraphic *lpLines = GGame::_lpGammaGraphics) drawBand(lpLines, t, colors, fFade, guide.fPhase);

    for (int32_t nStep = 0; nStep < nSteps; nStep++) {
        for (int32_t i = 0; i < t.nSegments; i++)
            _particles[i == 0 ? kFirstSegmentList : kSegmentList].addToTail(
                spark(t.segment[i].end, i == 0 ? colors.base : colors.light));
        if (endsOnTarget(t.nEnd)) _particles[kFirstSegmentList].addToTail(spark(t.endPoint, colors.base));
    }

    // The end marker, while the launcher is being moved.
    const GPoint pos = launcher.pos;
    const bool bMoved = std::fabs(pos.x - guide.lastPos.x) > kStopMove || std::fabs(pos.y - guide.lastPos.y) > kStopMove;
    guide.lastPos = pos;
    guide.fStopTimer = bMoved ? kStopMillis : std::max(guide.fStopTimer - fElapsed, 0.0);
    KGraphic *lpPicture = GGame::_lpGfx[G_GFX_PARTICLES];
    if (lpPicture && guide.fStopTimer > 0 && t.nEnd != GAimTrace::GEnd::Screen) {
        lpPicture->setAlphaMode(1);
        lpPicture->setBlitColor(float(colors.light[0] / 255), float(colors.light[1] / 255),
                                float(colors.light[2] / 255), 1);
        lpPicture->blitAlphaRectFxF(0, 0, float(kMarkerCell), float(kMarkerCell), float(t.endPoint.x - kMarkerCell / 2),
                                    float(t.endPoint.y - kMarkerCell / 2), 0, 0.5f,
                                    float(guide.fStopTimer / kStopMillis));
        lpPicture->setBlitColor(1, 1, 1, 1);
    }
}
