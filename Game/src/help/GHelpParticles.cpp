// The help demonstration's particle effects (see GHelpParticles.h). Every random value is a
// fresh draw of the game's generator, taken in a fixed order so that a seeded run replays.

#include "GHelpParticles.h"

#include "GLevel.h"
#include "GLevelBursts.h"
#include "GParticleSystem.h"
#include "GParticleSystemBezier.h"
#include "GRandom.h"
#include "GSegment.h"

#include <cmath>
#include <numbers>

namespace GHelpParticles {

namespace {

// Bounds the index into GLevel::_fBallBaseColor.
constexpr int32_t kBallColors = 11;
constexpr int32_t kBehaviourGlow = 2, kBehaviourCurve = 4, kBehaviourEntry = 7, kBehaviourTwinkle = 8,
                  kBehaviourSparkle = 16;
constexpr int32_t kRingPoints = 16;
constexpr double kRingRadius = 16;
constexpr int32_t kExitCurves = 20;

// Each call moves the generator on. Draws that must keep their order belong in separate
// declarations, as here, because C++ does not fix the order in which a call's arguments are
// evaluated.
double r() { return GRandom::thousandths(); }

// Hands the system to the list and returns the same pointer, so a caller can adjust it in the same
// expression. Nothing here deletes it.
GParticleSystem *add(KList<GParticleSystem> &list, GParticleSystem *lpSystem) {
    list.addToTail(lpSystem);
    return lpSystem;
}

void setSpeedRanges(GParticleSystem *lpSystem, float fX, float fY) {
    lpSystem->_row.fVxSpread = fX;
    lpSystem->_row.fVySpread = fY;
}

/** One of the entry's systems: its speed ranges drawn anew, then restarted. */
void entrySystem(KList<GParticleSystem> &list, GParticleSystem *lpSystem, int32_t nAlphaMode) {
    add(list, lpSystem);
    // A negative mode keeps the one the constructor chose.
    if (nAlphaMode >= 0)
        lpSystem->_row.nMode = nAlphaMode;
    const float fX = static_cast<float>(4 + 2 * r());
    const float fY = static_cast<float>(4 + 2 * r());
    setSpeedRanges(lpSystem, fX, fY);
    // Comes after the row's changes, so that the restart works with the new speed ranges.
    lpSystem->reset();
}

} // namespace

void ballBurst(KList<GParticleSystem> &list, const GPoint &point, int32_t nColor) {
    // A colour outside the table makes no burst, rather than reading past its end.
    if (nColor < 0 || nColor >= kBallColors)
        return;
    GLevelBursts::explodeBall(list, point, GLevel::_fBallBaseColor[nColor], 1);
}

void entryBurst(KList<GParticleSystem> &list, const GPoint &point) {
    // A draw of 0.5 gives 177.5 for g1, and another gives 120 for b1.
    const double g1 = 100 + 155 * r(), b1 = 100 + 40 * r();
    entrySystem(list, new GParticleSystem(0, 255, g1, b1, 128, 50, point, 50, 200, kBehaviourEntry), -1);
    // Drawn after the first system's speed ranges; moving it up to g1 and b1 would change what a
    // seeded run shows.
    const double g2 = 200 + 55 * r();
    entrySystem(list, new GParticleSystem(1, 255, g2, 140, 128, 10, point, 50, 200, kBehaviourEntry), 1);
}

void bonusRing(KList<GParticleSystem> &list, const GPoint &centre) {
    for (int32_t i = 0; i < kRingPoints; i++) {
        // Points lie 22.5 degrees apart. For i = 4 the angle is a quarter turn, which puts the
        // point 16 below the centre, since y grows downwards.
        const double a = i * 2 * std::numbers::pi / kRingPoints;
        const GPoint point{centre.x + kRingRadius * std::cos(a), centre.y + kRingRadius * std::sin(a)};
        const double r1 = 64 * r(), g1 = 32 + 64 * r();
        // Blue stays at 255 in both systems while red and green vary, the second system being the
        // lighter. One ring adds 32 systems.
        add(list, new GParticleSystem(0, r1, g1, 255, 128, 1, point, 0, 5, kBehaviourTwinkle))->_fStep = 2;
        const double r2 = 128 + 128 * r(), g2 = 192 + 64 * r();
        add(list, new GParticleSystem(1, r2, g2, 255, 128, 1, point, 0, 5, kBehaviourTwinkle))->_fStep = 2;
    }
}

void coinSparkle(KList<GParticleSystem> &listA, KList<GParticleSystem> &listB, const GPoint &point,
                 bool bPanelStill) {
    // Skipping this part also skips its four colour draws, so a sparkle takes six draws here on a
    // still panel and two on a sliding one.
    if (bPanelStill) {
        for (int32_t nCell = 0; nCell < 2; nCell++) {
            const double g = 192 + 64 * r(), b = 128 + 64 * r();
            add(listA, new GParticleSystem(nCell, 255, g, b, 255, nCell == 0 ? 2 : 1, point, 14, 185,
                                           kBehaviourSparkle))
                ->_row.nCurve = 0;
        }
    }
    const double g = 192 + 64 * r(), b = 192 + 64 * r();
    GParticleSystem *lpGlint = add(listB, new GParticleSystem(0, 255, g, b, 130, 1, point, 30, 32, kBehaviourSparkle));
    setSpeedRanges(lpGlint, 1, 1);
    lpGlint->_row.fZoom = 0.75f;
    lpGlint->reset();
    // Set last, on the particle as reset() left it.
    lpGlint->getParticles()[0].fLifeSpeed = 0.05f;
}

// Overwrites the caller's segment once per spark.
void exitSparks(KList<GParticleSystem> &list, const GPoint &point, GSegment &segment) {
    GParticleSystem *lpGlow = add(list, new GParticleSystem(0, 255, 240, 130, 255, 7, point, 0, 40, kBehaviourGlow));
    lpGlow->_row.fZoom = 0.5f;
    setSpeedRanges(lpGlow, 1, 1);
    lpGlow->reset();
    for (int32_t i = 0; i < kExitCurves; i++) {
        const double a = 2 * std::numbers::pi * r();
        const double dx = std::cos(a), dy = std::sin(a);
        // The points lie on one line from the origin, at 0, 12.5, 25 and 50 in the drawn
        // direction, so the spark's path is straight. For an angle of 0 they are (0, 0), (12.5,
        // 0), (25, 0) and (50, 0). The volley's place is passed separately as the point.
        segment._p[0] = GPoint{0, 0};
        segment._p[1] = GPoint{12.5 * dx, 12.5 * dy};
        segment._p[2] = GPoint{25 * dx, 25 * dy};
        segment._p[3] = GPoint{50 * dx, 50 * dy};
        const double g = 128 * r();
        // The segment must be filled before this system is built from it; the next pass writes new
        // points into the same segment.
        add(list, new GParticleSystemBezier(0, 255, g, 0, 255, 1, point, 0, 5000, kBehaviourCurve, &segment, 1))
            ->_fStep = 1.5f;
    }
}

} // namespace GHelpParticles
