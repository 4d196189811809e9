#pragma once
// A particle system: a small emitter of a fixed number of particles that start together, fly,
// grow and fade by one of 29 built-in behaviours, and end when all of them have died. Systems
// live in KList<GParticleSystem> lists that the list operations move, draw and empty; the list
// owns nothing, the list operations delete. All particles are drawn from graphic 11 (64 x 64
// cells, two to a row) through the game's shared sprite batch. Main thread only.
//
// Random values u = (GRandom::next() mod 1001) / 1000, so a seeded game replays its effects.

#include "GGeometry.h"
#include "GParticleBehavior.h"
#include "KList.h"
#include "KObjectBase.h"

#include <cstdint>
#include <memory>

class KBatch;
class KGraphic;

struct GParticle {
    bool bAlive = false;
    /** Position relative to the system's position. */
    float x = 0, y = 0;
    float fSize = 0;
    /** 0 at birth; the particle dies when it passes 1. */
    float fLife = 0;
    float fLifeSpeed = 0;
    /** Velocity in pixels per step. */
    float vx = 0, vy = 0;
    /** Extra offset: the curve's point for a bezier system, else 0. */
    float ox = 0, oy = 0;
    float fGrowth = 0;
};

class GParticleSystem : public KObjectListable {
public:
    /** Takes the game's sprite batch and graphic 11; once at start-up, after both exist. */
    static void initialize();

    /** Colour components 0 to 255; particles start within spread / 2 of the position and age
     *  faster the faster they fly, over distance - spread (callers keep distance above spread).
     *  A behaviour outside 0 to 28 or a count below 1 is reported and taken as 0 and 1. */
    GParticleSystem(int32_t nCell, double r, double g, double b, double a, int32_t nCount, const GPoint &position,
                    double fSpread, double fDistance, int32_t nBehavior);
    ~GParticleSystem() override = default;
    GParticleSystem(const GParticleSystem &) = delete;
    GParticleSystem &operator=(const GParticleSystem &) = delete;

    /** Restarts every particle. */
    void reset();
    virtual void resetParticle(GParticle *lpParticle);
    /** One logic tick: particles fly, grow and age; the system is all dead once a tick starts
     *  with no particle alive. */
    virtual void move();
    /** Draws the live particles into the running batch (within blitList), but those wholly
     *  under the cover. */
    void render(const GRectangle &cover = {});
    /** Every particle gets the velocity base + (u - 0.5) x spread per axis; the system's
     *  acceleration becomes the given one. */
    void setVelAcc(const GVector &base, const GVector &spread, const GVector &acceleration);
    /** Words 2 to 4 of the behaviour row: the drawing zoom and the spread of the starting
     *  velocity (taken by the next reset of a particle). */
    void setMotion(float fZoom, float fVxSpread, float fVySpread);
    /** Appends a system to a list and hands it back. */
    static GParticleSystem *addTo(KList<GParticleSystem> &list, GParticleSystem *lpSystem);

    bool isAllDead() const { return _bAllDead; }
    int32_t getCount() const { return _nCount; }
    GParticle *getParticles() { return _lpParticles.get(); }

    /** Deletes the systems that are all dead, gives the others the offset and moves them. */
    static void moveList(KList<GParticleSystem> &list, const GPoint &offset);
    static void offsetList(KList<GParticleSystem> &list, const GPoint &offset);
    /** Draws a list's particles in one batch, broken only where the alpha mode changes, but
     *  those wholly under the cover (a screen rectangle drawn over opaquely later in the frame). */
    static void blitList(KList<GParticleSystem> &list, const GRectangle &cover = {});
    /** Unlinks and deletes every system. */
    static void destroyList(KList<GParticleSystem> &list);

    static const GParticleBehavior _behavior[kParticleBehaviorCount];
    inline static KBatch *_lpBatch = nullptr;
    inline static KGraphic *_lpParticleGraphics = nullptr;
    /** The alpha mode the batch draws with; -1 when none is set. */
    inline static int32_t _nCurAlphaMode = -1;

    /** The behaviour's row; setVelAcc overwrites its acceleration. */
    GParticleBehavior _row;
    int32_t _nCount;
    bool _bAllDead = false;
    /** Sprite cell of graphic 11: column cell mod 2, row cell div 2. */
    int32_t _nCell;
    /** Red, green, blue, alpha, 0 to 1. */
    float _fColor[4];
    float _fPosX, _fPosY;
    /** Added when drawing; -32000 until the list operations set it. */
    float _fOffsetX = -32000, _fOffsetY = -32000;
    float _fSpread;
    float _fDistance;
    /** Scales velocity and ageing per step. */
    float _fStep = 1;

protected:
    /** A fresh random value from 0 to 1 in steps of 1/1000. */
    static float unit();

private:
    std::unique_ptr<GParticle[]> _lpParticles;
};
