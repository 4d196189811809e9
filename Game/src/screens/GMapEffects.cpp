// The world map's effects: a marker's sparkle as the intro reveals it, the beam of light under
// the airship with its sparkles, and the burst as the airship sets off.

#include "GMapScreen.h"

#include "GGame.h"
#include "GParticleSystem.h"
#include "KBatch.h"
#include "KGraphic.h"

#include <cmath>

namespace GMapScreen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBeamSparkleMillis = 33;
// Limits how many sparkle pairs one long frame can add.
constexpr int32_t kBeamSparklesPerFrame = 4;
constexpr int32_t kBurstRing = 100;
/** The beam runs from 10 pixels behind the airship's centre to 45 towards its path point. */
constexpr double kBeamBack = 10, kBeamFront = 45, kBeamHalfWidth = 4;

GParticleSystem *addSystem(int32_t nList, int32_t nCell, double fAlpha, int32_t nCount, const GPoint &point,
                           double fSpread, double fDistance, int32_t nBehavior) {
    // The system is already in the list when it is returned; callers then adjust its row or
    // particles through the pointer.
    auto *lpSystem = new GParticleSystem(nCell, 255, 255, 255, fAlpha, nCount, point, fSpread, fDistance, nBehavior);
    GGame::_lSystems[nList].addToTail(lpSystem);
    return lpSystem;
}

void addBeamSparkles(const GMapState &state, const GPoint &a, const GPoint &b) {
    for (const GPoint &end : {a, b}) {
        // The label opacity becomes an alpha of up to 128, so 0.5 gives 64. List 1 is drawn later
        // in the same frame.
        GParticleSystem *lpSystem = addSystem(1, 0, state.fLabelOpacity * 128.0, 5, end, 0, 10, 15);
        lpSystem->_row.fZoom = 0.5f;
    }
}

/** One half of the beam: a quad from the centre line out to one edge, brighter in the middle. */
void addBeamHalf(KBatch *lpBatch, const GPoint &a, const GPoint &b, const GVector &out, float fCentre, float fEdge) {
    const float ax = static_cast<float>(a.x), ay = static_cast<float>(a.y);
    const float bx = static_cast<float>(b.x), by = static_cast<float>(b.y);
    const float ox = static_cast<float>(out.x), oy = static_cast<float>(out.y);
    // The corners run a, b, b + out, a + out: the first two lie on the centre line and take
    // fCentre, the last two take fEdge.
    lpBatch->blitArbitraryQuadGradient(0, 0, 1, 0, 1, 1, 0, 1, ax, ay, bx, by, bx + ox, by + oy, ax + ox, ay + oy, 1,
                                       1, 1, fCentre, 1, 1, 1, fCentre, 1, 1, 1, fEdge, 1, 1, 1, fEdge);
}

} // namespace

void addMarkerSparkle(const GPoint &screenPoint, bool bWorldFirstLevel) {
    auto *lpSystem = new GParticleSystem(0, 128, 160, 255, 255, 3, screenPoint, 0, bWorldFirstLevel ? 50 : 10,
                                         bWorldFirstLevel ? 20 : 19);
    GGame::_lSystems[0].addToTail(lpSystem);
}

void drawBeam(GMapState &state) {
    KGraphic *lpPlain = GGame::_lpGammaGraphics;
    KBatch *lpBatch = GGame::_lpBatch;
    const GMapAirship::GAirshipPose &ship = state.airship;
    // Unit vector towards the path point: a heading of 180 gives a theta of 90 degrees and (0, 1),
    // straight down.
    const GVector dir{std::cos(ship.fTheta), std::sin(ship.fTheta)};
    const GPoint centre{ship.centreX(), ship.fCentreY};
    const GPoint a{centre.x - kBeamBack * dir.x, centre.y - kBeamBack * dir.y};
    const GPoint b{centre.x + kBeamFront * dir.x, centre.y + kBeamFront * dir.y};
    // Only the quads need the graphics; the sparkle timer below runs either way.
    if (lpPlain && lpBatch) {
        const float a0 = state.fLabelOpacity;
        // Flickers between 0 and 0.025 with a period of 90 ms. At full label opacity each layer's
        // centre is then 0.225 to 0.25.
        const float f = static_cast<float>((std::sin(state.fClockMillis * kPi / 45) + 1) * 0.0125);
        const float fCentre = a0 * (f + 0.225f), fEdge = a0 * (f + 0.00675f);
        // The direction turned by 90 degrees and 4 pixels long; its negative gives the other half.
        const GVector side{-dir.y * kBeamHalfWidth, dir.x * kBeamHalfWidth};
        lpPlain->setAlphaMode(0);
        lpBatch->beginBatch(lpPlain);
        // Four layers of both halves, so the opacities above are per layer.
        for (int32_t i = 0; i < 4; i++) {
            addBeamHalf(lpBatch, a, b, side, fCentre, fEdge);
            addBeamHalf(lpBatch, a, b, GVector{-side.x, -side.y}, fCentre, fEdge);
        }
        lpBatch->endBatch();
        lpPlain->setAlphaMode(1);
    }
    // Counts down to the next pair. From 0, a frame of 100 ms goes to -100, -67, -34, -1 and 32,
    // adding four pairs.
    state.fBeamTimer -= state.fFrameMillis;
    for (int32_t n = 0; state.fBeamTimer <= 0 && n < kBeamSparklesPerFrame; n++) {
        addBeamSparkles(state, a, b);
        state.fBeamTimer += kBeamSparkleMillis;
    }
    // Drops the time that the limit left over, so a long pause isn't made up for in later frames.
    if (state.fBeamTimer < 0)
        state.fBeamTimer = 0;
}

void addArrivalBurst(const GMapState &state) {
    const GPoint &point = state.airship.path;
    const double fAlpha = state.fLabelOpacity * 128.0;
    for (int32_t i = 0; i < kBurstRing; i++) {
        // One system per particle, so that each can be given its own velocity below.
        GParticleSystem *lpSystem = addSystem(0, 0, fAlpha, 1, point, 0, 10, 21);
        lpSystem->_row.fZoom = 1;
        // Steps of 3.6 degrees: i = 25 points straight down with a velocity of (0, 1.5).
        const double fAngle = i * 2 * kPi / kBurstRing;
        GParticle *lpParticle = lpSystem->getParticles();
        lpParticle->vx = static_cast<float>(1.5 * std::cos(fAngle));
        lpParticle->vy = static_cast<float>(1.5 * std::sin(fAngle));
    }
    for (int32_t nCell = 0; nCell < 2; nCell++) {
        GParticleSystem *lpSystem = addSystem(0, nCell, fAlpha, 50, point, 75, 150, 21);
        lpSystem->_row.nCurve = 2;
        lpSystem->_row.fZoom = 1;
        lpSystem->_row.fVxSpread = 1;
        lpSystem->_row.fVySpread = 1;
        // Called last, once the row's fields have their new values.
        lpSystem->reset();
    }
}

} // namespace GMapScreen
