// The operations of one body: creation and removal through the world's table, shapes, and
// positions, velocities and angles crossing between game pixels and world units.

#include "GBody.h"

#include "GBodyWorld.h"
#include "GGame.h"
#include "KSysDebug.h"

#include <cmath>
#include <numbers>

using GBodyWorld::toPixels;
using GBodyWorld::toWorld;

namespace {

// Box2D keeps angles in radians, as does _bodyDef.fAngle; callers of getZAngle and setZAngle work
// in degrees.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
/** Below this approach speed (game pixels per world second) a contact does not bounce. */
constexpr double kRestitutionThreshold = 1.0;

/** A word of a record read back from a file may hold anything: the world takes only finite
 *  values (and no negative damping). */
float finiteOr0(float f) { return std::isfinite(f) ? f : 0.0f; }
float dampingOf(float f) { return std::isfinite(f) && f > 0 ? f : 0.0f; }

bool isFinite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

} // namespace

// Moves v towards zero by fAmount and stops there, so damping never reverses a direction: 5 by 2
// gives 3, while -1 by 2 gives 0.
double GBody::dampenComponent(double v, double fAmount) {
    if (v >= 0)
        return fAmount < v ? v - fAmount : 0;
    return v < -fAmount ? v + fAmount : 0;
}

// Builds a new world body from _bodyDef, replacing the one this record had. The body comes without
// shapes or speed, so setShape has to follow, and a velocity after that.
void GBody::initialize() {
    cleanup();
    b2World *lpWorld = GBodyWorld::world();
    KAssert(lpWorld);
    if (!lpWorld)
        return;
    b2BodyDef def;
    // A body has no mass until a shape with density gives it some: static until then.
    def.type = b2_staticBody;
    def.position.Set(toWorld(finiteOr0(_bodyDef.fPositionX)), toWorld(finiteOr0(_bodyDef.fPositionY)));
    def.angle = finiteOr0(_bodyDef.fAngle);
    def.linearDamping = dampingOf(_bodyDef.fLinearDamping);
    def.angularDamping = dampingOf(_bodyDef.fAngularDamping);
    def.allowSleep = _bodyDef.bAllowSleep != 0;
    def.awake = _bodyDef.bIsSleeping == 0;
    def.fixedRotation = _bodyDef.bFixedRotation != 0;
    def.bullet = _bodyDef.bIsBullet != 0;
    b2Body *lpBody = lpWorld->CreateBody(&def);
    _nBodyHandle = GBodyWorld::add(lpBody, this);
    _bCollided = 0;
    _bInitialized = 1;
    // A start position may already lie outside the world; a later setPosition back inside enables
    // the body again.
    if (!GBodyWorld::isInBounds(lpBody->GetPosition()))
        GBodyWorld::park(lpBody);
}

// Destroys the body only when the table finds it for this handle and this record; the link is
// reset either way.
void GBody::cleanup() {
    if (GBodyWorld::find(_nBodyHandle, this))
        GBodyWorld::destroy(_nBodyHandle);
    _nBodyHandle = 0;
    _bInitialized = 0;
}

// Forgets the body without destroying it, for a record whose handle is not its own. Where the
// record does own a live body, cleanup is the call that removes it.
void GBody::clearLink() {
    _nBodyHandle = 0;
    _bInitialized = 0;
}

bool GBody::hasBody() const { return GBodyWorld::find(_nBodyHandle, this) != nullptr; }

// For a circle a is the radius; for a box a and b are half the width and height, so 20 and 10 make
// a box of 40 by 20 pixels.
void GBody::setShape(double fDensity, GGeomType nType, double a, double b, double) {
    b2Body *lpBody = GBodyWorld::find(_nBodyHandle, this);
    if (nType == G_GEOM_NONE || !lpBody)
        return;
    bool bSized = std::isfinite(fDensity) && fDensity >= 0 && std::isfinite(a) && a > 0 &&
                  (nType != G_GEOM_BOX || (std::isfinite(b) && b > 0));
    KAssert(bSized);
    if (!bSized)
        return;
    // CreateFixture copies the shape, so these locals need to live only until that call.
    b2FixtureDef fixture;
    b2CircleShape circle;
    b2PolygonShape box;
    if (nType == G_GEOM_CIRCLE) {
        circle.m_radius = toWorld(a);
        fixture.shape = &circle;
        fixture.density = static_cast<float>(fDensity);
        fixture.friction = 0;
        // By default Box2D takes the larger restitution of a pair, so a circle leaves a box at
        // twice its approach speed. Friction is mixed as a root of the product, so the circle's 0
        // removes it from the contact.
        fixture.restitution = 2.0f;
        fixture.restitutionThreshold = toWorld(kRestitutionThreshold);
    } else if (nType == G_GEOM_BOX) {
        box.SetAsBox(toWorld(a), toWorld(b));
        fixture.shape = &box;
        // fDensity is checked but not used for a box, which adds no mass.
        fixture.density = 0;
        fixture.friction = 0.2f;
        fixture.restitution = 0;
    } else {
        KAssert(false);
        return;
    }
    lpBody->CreateFixture(&fixture);
    // Mass comes from the shapes: with none the body stays static, as a box always does.
    bool bHasMass = false;
    // Looks at every shape, not just the new one: a box added to a circle with density leaves the
    // body dynamic.
    for (b2Fixture *lpFixture = lpBody->GetFixtureList(); lpFixture; lpFixture = lpFixture->GetNext())
        bHasMass = bHasMass || lpFixture->GetDensity() > 0;
    lpBody->SetType(bHasMass ? b2_dynamicBody : b2_staticBody);
}

// Without a body the answer is the stored start position. Movement of a live body is not written
// back to _bodyDef, so after cleanup the older position shows again.
void GBody::getPosition(GPoint &point) const {
    b2Body *lpBody = GBodyWorld::find(_nBodyHandle, this);
    if (!lpBody) {
        point.x = _bodyDef.fPositionX;
        point.y = _bodyDef.fPositionY;
        return;
    }
    point.x = toPixels(lpBody->GetPosition().x);
    point.y = toPixels(lpBody->GetPosition().y);
}

void GBody::setPosition(double x, double y) {
    KAssert(isFinite(x, y));
    if (!isFinite(x, y))
        return;
    b2Body *lpBody = GBodyWorld::find(_nBodyHandle, this);
    if (!lpBody) {
        _bodyDef.fPositionX = static_cast<float>(x);
        _bodyDef.fPositionY = static_cast<float>(y);
        return;
    }
    b2Vec2 position(toWorld(x), toWorld(y));
    // Box2D does not accept a transform while the world is stepping, so moves belong between
    // steps.
    lpBody->SetTransform(position, lpBody->GetAngle());
    if (!GBodyWorld::isInBounds(position))
        GBodyWorld::park(lpBody);
    else if (!lpBody->IsEnabled())
        lpBody->SetEnabled(true);
}

void GBody::getLinearVelocity(GVector &velocity) const {
    b2Body *lpBody = GBodyWorld::find(_nBodyHandle, this);
    velocity.x = lpBody ? toPixels(lpBody->GetLinearVelocity().x) : 0;
    velocity.y = lpBody ? toPixels(lpBody->GetLinearVelocity().y) : 0;
}

// Unlike a position, a velocity is not kept when there is no body, and Box2D ignores it on a
// static one: call setShape first.
void GBody::setLinearVelocity(double vx, double vy) {
    KAssert(isFinite(vx, vy));
    if (!isFinite(vx, vy))
        return;
    if (b2Body *lpBody = GBodyWorld::find(_nBodyHandle, this))
        lpBody->SetLinearVelocity(b2Vec2(toWorld(vx), toWorld(vy)));
}

// The angle is not wrapped, so a body that keeps turning can report more than 360 degrees or less
// than -360.
double GBody::getZAngle() const {
    b2Body *lpBody = GBodyWorld::find(_nBodyHandle, this);
    return (lpBody ? lpBody->GetAngle() : _bodyDef.fAngle) * kDegreesPerRadian;
}

void GBody::setZAngle(double fDegrees) {
    KAssert(std::isfinite(fDegrees));
    if (!std::isfinite(fDegrees))
        return;
    float fRadians = static_cast<float>(fDegrees / kDegreesPerRadian);
    b2Body *lpBody = GBodyWorld::find(_nBodyHandle, this);
    if (!lpBody) {
        _bodyDef.fAngle = fRadians;
        return;
    }
    lpBody->SetTransform(lpBody->GetPosition(), fRadians);
}

void GBody::addForceAtPos(double fx, double fy, double px, double py) {
    b2Body *lpBody = GBodyWorld::find(_nBodyHandle, this);
    KAssert(isFinite(fx, fy) && isFinite(px, py));
    if (!lpBody || !isFinite(fx, fy) || !isFinite(px, py))
        return;
    // Mass scales with area and acceleration with length: force by the cube of the scale.
    const double fForceScale = kPixelsPerUnit * kPixelsPerUnit * kPixelsPerUnit;
    // The point is in world coordinates, not relative to the body; off the centre of mass the
    // force also turns it. The last argument wakes a sleeping body.
    lpBody->ApplyForce(b2Vec2(static_cast<float>(fx / fForceScale), static_cast<float>(fy / fForceScale)),
                       b2Vec2(toWorld(px), toWorld(py)), true);
}

// Each axis is damped alone, so the direction can change: (5, 1) by 2 becomes (3, 0).
void GBody::dampen(double fAmount) {
    GVector velocity;
    getLinearVelocity(velocity);
    setLinearVelocity(dampenComponent(velocity.x, fAmount), dampenComponent(velocity.y, fAmount));
}

// Reading clears the flag, so a second call returns false until another collision is handled.
bool GBody::hasCollided() {
    bool bCollided = _bCollided != 0;
    _bCollided = 0;
    return bCollided;
}

// Marks both bodies, so one call per pair is enough; lpOther must not be null. Each body plays its
// own sound, and -1 means none.
void GBody::handleCollision(GBody *lpOther) {
    GBody *lpBodies[2] = {this, lpOther};
    for (GBody *lpBody : lpBodies) {
        lpBody->_bCollided = 1;
        if (lpBody->_nCollisionSfx != -1)
            GGame::playSfx(lpBody->_nCollisionSfx, true, 100);
    }
}
