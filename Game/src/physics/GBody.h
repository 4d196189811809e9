#pragma once
// One rigid body of the game's physics world: the shot balls, the launchers' bodies, bumpers and
// the minigame's balloons. The 64-byte record lives inside the level record (and so in the saved
// game): it holds no pointer, only a handle into the world's table of live bodies (0 for none).
//
// The world runs on Box2D 2.4 in units of kPixelsPerUnit game pixels, so that the game's speeds
// (shots up to about 21 pixels per world second, twice that after a bounce) stay far below the
// library's limit of 2 units of movement per step. Everything that crosses this class is in game
// pixels and degrees; the scaling happens here and nowhere else.
//
// Behaviour kept from the game's first physics library:
// - a body without mass is static: a box, a body without shape, or a shape of density 0;
// - circles bounce with restitution 2 (contacts give back twice the approach speed) and no
//   friction, below an approach speed of 1 pixel per world second the contact is inelastic;
// - the world has bounds, (-100, -100) to (900, 900): a body placed or moving outside them is
//   parked (disabled, its velocity zeroed) and takes no part in contacts until it is placed inside
//   again; bodies parked at (-10000, -10000) therefore never meet;
// - a contact sets the collided flag of both bodies once, when the pair starts touching.

#include "GGeometry.h"

#include <cstdint>

/** The kind of shape a body gets. */
enum GGeomType : int32_t {
    G_GEOM_NONE = 0,
    G_GEOM_CIRCLE = 1,
    G_GEOM_BOX = 2,
};

#pragma pack(push, 4)

/** The body definition kept in the record, in the layout of the first physics library's
 *  definition (44 bytes). Only position and angle are read back by initialize; the other words
 *  are kept as the record always held them. */
struct GBodyDef {
    float fMass;
    float fCenterX;
    float fCenterY;
    float fInertia;
    /** The tablet kept a pointer here; always 0 in this record. */
    uint32_t nUserData;
    float fPositionX;
    float fPositionY;
    float fAngle;
    float fLinearDamping;
    float fAngularDamping;
    uint8_t bAllowSleep;
    uint8_t bIsSleeping;
    uint8_t bFixedRotation;
    uint8_t bIsBullet;
};
static_assert(sizeof(GBodyDef) == 44, "the body definition is 44 bytes");

/** A body: a plain record with operations. Copying the record never copies the world body:
 *  a copy's handle does not belong to it and reads as "no body" (see hasBody). */
struct GBody {
    /** The tablet's type-table word; 0 here and free in a saved image. */
    uint32_t nTypeWord = 0;
    /** True while the body exists in the world. */
    uint8_t _bInitialized = 0;
    uint8_t _nPad5[3] = {};
    GBodyDef _bodyDef = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    /** Handle of the live world body (the tablet's b2Body pointer), 0 for none. */
    uint32_t _nBodyHandle = 0;
    /** Set by a contact, cleared by hasCollided. */
    uint8_t _bCollided = 0;
    uint8_t _nPad57[3] = {};
    /** Sound played when the body starts touching another one; -1 for none. */
    int32_t _nCollisionSfx = -1;

    // The world (GBodyWorld.cpp).
    /** Creates the world and its contact listener once; nothing when the world exists. */
    static void initializeAll();
    /** Destroys the world with every body in it; every handle becomes stale. */
    static void cleanupAll();
    /** One world step of 0.1 with one iteration; contacts are handled inside it. Then bodies
     *  that left the world's bounds are parked. */
    static void moveAll();
    /** True while the world exists. */
    static bool isWorldReady();
    /** Number of live world bodies (for tests). */
    static int32_t getBodyCount();

    // One body (GBody.cpp).
    /** Removes the body's world body (when it has one) and makes a fresh one, static and without
     *  shape, at the definition's position and angle. Nothing (a failed assertion) when no world
     *  exists. */
    void initialize();
    /** Destroys the world body when this record owns a live one; the handle becomes 0 in every
     *  case. A handle that is stale (from a saved image, a copy of the record or an older world)
     *  destroys nothing. */
    void cleanup();
    /** Forgets the handle without touching the world: what a restored image needs. */
    void clearLink();
    /** True when the handle names a live world body that belongs to this record. */
    bool hasBody() const;

    /** Adds one shape: a circle of radius a (restitution 2, friction 0), or a box of half width a
     *  and half height b (friction 0.2, static). A circle of density above 0 makes the body
     *  dynamic. c is not used. Another kind is refused (assertion). */
    void setShape(double fDensity, GGeomType nType, double a, double b, double c);
    void getPosition(GPoint &point) const;
    /** Moves the body, keeping its angle; outside the world's bounds it is parked. */
    void setPosition(double x, double y);
    void getLinearVelocity(GVector &velocity) const;
    void setLinearVelocity(double vx, double vy);
    double getZAngle() const;
    void setZAngle(double fDegrees);
    /** Applies a force (game units) at a point of the screen, waking the body. */
    void addForceAtPos(double fx, double fy, double px, double py);
    /** Moves each velocity component towards 0 by the amount, stopping at 0. */
    void dampen(double fAmount);
    /** dampen's rule for one component. */
    static double dampenComponent(double v, double fAmount);
    /** The collided flag; reading clears it. */
    bool hasCollided();
    /** Marks both bodies collided and plays their sounds. */
    void handleCollision(GBody *lpOther);
};
static_assert(sizeof(GBody) == 64, "a body record is 64 bytes");

#pragma pack(pop)

/** The world's scale: game pixels per world unit. */
constexpr double kPixelsPerUnit = 10.0;
