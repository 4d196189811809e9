// One particle system: its behaviours, particles, motion and drawing.

#include "GParticleSystem.h"

#include "GGame.h"
#include "GRandom.h"
#include "KBatch.h"
#include "KGraphic.h"
#include "KSysDebug.h"

#include <cmath>

namespace {

/** The ageing of a particle never goes below this per step (with a step of 1). */
constexpr float kMinLifeSpeed = 0.01f;
/** Picture cells are 64 x 64, two to a row. */
constexpr float kCellSize = 64;

} // namespace

// mode, curve, zoom, vx spread, vy spread, ax, ay, growth spread
const GParticleBehavior GParticleSystem::_behavior[kParticleBehaviorCount] = {
    {1, 4, 0.5f, 0.01f, 0.01f, 0, -0.00625f, 0},  // 0
    {0, 0, 1, 6, 6, 0, 0, 0},                     // 1
    {0, 0, 1, 6, 6, 0, 0, 0.01f},                 // 2
    {0, 0, 1, 0.001f, 0.001f, 0, 0, 0.05f},       // 3
    {0, 0, 1, 0.001f, 0.001f, 0, 0, 0.025f},      // 4
    {1, 4, 0.5f, 0, 0, 0, 0, 0.03f},              // 5
    {0, 0, 1, 1, 1, 0, 0, 0},                     // 6
    {0, 4, 1, 6, 6, 0, 0, 0.03f},                 // 7
    {0, 8, 0.5f, 0.1f, 0.1f, 0, 0, 0},            // 8
    {0, 0, 1, 0, 0, 0, 0, 0},                     // 9
    {0, 4, 0.5f, 0.75f, 0.75f, 0, 0, 0},          // 10
    {0, 4, 0.75f, 5, 5, 0, -0.02f, 0.03f},        // 11
    {0, 3, 1, 2, 2, 0, 0, 0},                     // 12
    {0, 4, 0.55f, 1, 1, 0, 0, 0},                 // 13
    {0, 3, 1, 2.5f, 2.5f, 0, 0, 0.04f},           // 14
    {0, 0, 1, 1, 1, 0, 0, 0.04f},                 // 15
    {0, 6, 0.5f, 0.5f, 0.5f, 0, 0, 0},            // 16
    {0, 4, 0.45f, 0.1f, 0.1f, 0, 0, 0},           // 17
    {0, 6, 1, 0.125f, 0.125f, 0, 0, 0},           // 18
    {0, 0, 1, 2, 2, 0, 0, 0},                     // 19
    {0, 0, 1, 1, 1, 0, 0, 0},                     // 20
    {0, 4, 1, 0, 0, 0, 0, 0},                     // 21
    {0, 4, 1, 0.2f, 0.2f, 0, 0, 0},               // 22
    {1, 0, 0.5f, 0.01f, 0.01f, 0, -0.00625f, 0},  // 23
    {0, 2, 1, 0, 0, 0, 0, 0},                     // 24
    {0, 0, 1, 4, 4, 0, 0.01f, 0.01f},             // 25
    {0, 4, 0.3f, 4, 4, 0, 0.01f, 0.01f},          // 26
    {0, 2, 0.5f, 0.5f, 0, 0, 0, 0},               // 27
    {0, 0, 2, 0.5f, 0, 0, 0.02f, -0.01f},         // 28
};

// Simulates and draws a fixed array of particles by the numbers of one behaviour row. The
// constructor copies the row and resets every particle; each move then flies, grows and ages the
// live ones until none is left, and render turns position, size and life into zoomed, faded cells.
// The batch, the graphic and the current alpha mode are shared by all systems, so initialize must
// run before anything can be drawn; until then render returns at once.
void GParticleSystem::initialize() {
    _lpBatch = GGame::_lpBatch;
    _lpParticleGraphics = GGame::_lpGfx[G_GFX_PARTICLES];
    _nCurAlphaMode = -1;
}

float GParticleSystem::unit() { return static_cast<float>(GRandom::next() % 1001) / 1000.0f; }

GParticleSystem::GParticleSystem(int32_t nCell, double r, double g, double b, double a, int32_t nCount,
                                 const GPoint &position, double fSpread, double fDistance, int32_t nBehavior) {
    bool bKnown = nBehavior >= 0 && nBehavior < kParticleBehaviorCount;
    KAssert(bKnown);
    KAssert(nCount >= 1);
    // A copy of the system's own, so setVelAcc and setMotion can change it without touching the
    // shared table.
    _row = _behavior[bKnown ? nBehavior : 0];
    _nCount = nCount >= 1 ? nCount : 1;
    _nCell = nCell;
    _fColor[0] = static_cast<float>(r / 255);
    _fColor[1] = static_cast<float>(g / 255);
    _fColor[2] = static_cast<float>(b / 255);
    _fColor[3] = static_cast<float>(a / 255);
    _fPosX = static_cast<float>(position.x);
    _fPosY = static_cast<float>(position.y);
    _fSpread = static_cast<float>(fSpread);
    _fDistance = static_cast<float>(fDistance);
    _lpParticles = std::make_unique<GParticle[]>(static_cast<size_t>(_nCount));
    // Needs the row, the spread, the distance and the array set above. During construction the
    // virtual call reaches this class's resetParticle, so a derived class with its own version has
    // to reset again.
    reset();
}

void GParticleSystem::reset() {
    for (int32_t i = 0; i < _nCount; i++)
        resetParticle(&_lpParticles[i]);
}

void GParticleSystem::resetParticle(GParticle *p) {
    p->bAlive = true;
    p->fLife = 0;
    p->x = (unit() - 0.5f) * _fSpread;
    p->y = (unit() - 0.5f) * _fSpread;
    // Centred on zero: a spread of 6 gives velocities from -3 to 3.
    p->vx = (unit() - 0.5f) * _row.fVxSpread;
    p->vy = (unit() - 0.5f) * _row.fVySpread;
    p->ox = p->oy = 0;
    // Speed 3 with distance 300 and spread 0 gives a rate of 0.01 and a life speed of 0.02: the
    // particle lives about 50 steps and flies about 150 pixels, half the distance. Below a life
    // speed of 0.01 the floor takes over, which limits a life to about 100 steps.
    float fRate = std::sqrt(p->vx * p->vx + p->vy * p->vy) / (_fDistance - _fSpread);
    p->fLifeSpeed = 2 * fRate;
    // A standing particle with distance equal to spread gives 0 / 0: it must still age, or
    // the system never ends.
    if (!(p->fLifeSpeed >= kMinLifeSpeed))
        p->fLifeSpeed = kMinLifeSpeed;
    p->fSize = unit() < 0.15f ? 0.15f : unit();
    p->fGrowth = unit() * _row.fGrowthSpread;
}

// The life speed stays as the last reset worked it out from the old velocity. A later reset draws
// velocities from the row's spreads again, but the acceleration given here remains.
void GParticleSystem::setVelAcc(const GVector &base, const GVector &spread, const GVector &acceleration) {
    for (int32_t i = 0; i < _nCount; i++) {
        GParticle &p = _lpParticles[i];
        p.vx = static_cast<float>(base.x) + (unit() - 0.5f) * static_cast<float>(spread.x);
        p.vy = static_cast<float>(base.y) + (unit() - 0.5f) * static_cast<float>(spread.y);
    }
    _row.fAx = static_cast<float>(acceleration.x);
    _row.fAy = static_cast<float>(acceleration.y);
}

// The new zoom shows at the next render, even for particles already flying.
void GParticleSystem::setMotion(float fZoom, float fVxSpread, float fVySpread) {
    _row.fZoom = fZoom;
    _row.fVxSpread = fVxSpread;
    _row.fVySpread = fVySpread;
}

GParticleSystem *GParticleSystem::addTo(KList<GParticleSystem> &list, GParticleSystem *lpSystem) {
    list.addToTail(lpSystem);
    return lpSystem;
}

void GParticleSystem::move() {
    bool bAnyAlive = false;
    for (int32_t i = 0; i < _nCount; i++) {
        GParticle &p = _lpParticles[i];
        if (!p.bAlive)
            continue;
        // Noted before ageing, so the move in which the last particle dies does not yet end the
        // system. The extra move lets a bezier system find its dead particle and call its end
        // function before moveList deletes it.
        bAnyAlive = true;
        p.x += p.vx * _fStep;
        p.y += p.vy * _fStep;
        // Acceleration and growth are added whole on each move; _fStep scales only flight and
        // ageing.
        p.vx += _row.fAx;
        p.vy += _row.fAy;
        p.fSize += p.fGrowth;
        // Behaviour 28 shrinks its particles; without this stop the size would turn negative and
        // the picture would grow again.
        if (p.fSize < 0)
            p.fSize = 0;
        p.fLife += p.fLifeSpeed * _fStep;
        // A life of exactly 1 is still alive and drawn.
        if (p.fLife > 1)
            p.bAlive = false;
    }
    if (!bAnyAlive)
        _bAllDead = true;
}

void GParticleSystem::render(const GRectangle &cover) {
    if (!_lpBatch || !_lpParticleGraphics)
        return;
    if (_row.nMode != _nCurAlphaMode) {
        // The mode is set on the graphic that all systems share, so the running batch is closed
        // before the change and a new one is opened after it.
        _lpBatch->endBatch();
        _lpParticleGraphics->setAlphaMode(_row.nMode);
        _lpBatch->beginBatch(_lpParticleGraphics);
        _nCurAlphaMode = _row.nMode;
    }
    _lpParticleGraphics->setBlitColor(_fColor[0], _fColor[1], _fColor[2], _fColor[3]);
    // Cell 5 is column 1, row 2, so its corner is at 64, 128.
    const float sx = static_cast<float>(_nCell % 2) * kCellSize;
    const float sy = static_cast<float>(_nCell / 2) * kCellSize;
    for (int32_t i = 0; i < _nCount; i++) {
        const GParticle &p = _lpParticles[i];
        if (!p.bAlive)
            continue;
        float x = _fPosX + _fOffsetX - kCellSize / 2 + p.x + p.ox;
        float y = _fPosY + _fOffsetY - kCellSize / 2 + p.y + p.oy;
        // The cell is zoomed about its centre.
        const float fZoom = _row.fZoom * p.fSize, fHalf = std::fabs(fZoom) * kCellSize / 2;
        const float cx = x + kCellSize / 2, cy = y + kCellSize / 2;
        // A zoom of 0.5 and a size of 0.5 give 0.25, so a square of 16 pixels about the centre is
        // tested. A particle that is only partly covered is still drawn.
        if (cover.holds({cx - fHalf, cy - fHalf, cx + fHalf, cy + fHalf}))
            continue;
        _lpBatch->blitFastRectFxF(sx, sy, sx + kCellSize, sy + kCellSize, x, y, fZoom,
                                  particleAlpha(_row.nCurve, p.fLife));
    }
}
