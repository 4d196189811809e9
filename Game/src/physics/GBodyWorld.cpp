// The physics world: created once, stepped by the level, destroyed at the end of a level; the
// table of live bodies that handles point into; the contact listener.

#include "GBodyWorld.h"

#include "KSysDebug.h"

#include <vector>

namespace {

/** The world's bounds in game pixels: bodies outside them are parked. */
constexpr double kBoundsMin = -100.0;
constexpr double kBoundsMax = 900.0;
constexpr float kTimeStep = 0.1f;

/** One entry of the table. The handle is (generation << 16) | (index + 1). */
struct Entry {
    b2Body *lpBody = nullptr;
    GBody *lpOwner = nullptr;
    uint32_t nHandle = 0;
};

class ContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact *lpContact) override {
        GBody *lpA = GBodyWorld::ownerOf(
            static_cast<uint32_t>(lpContact->GetFixtureA()->GetBody()->GetUserData().pointer));
        GBody *lpB = GBodyWorld::ownerOf(
            static_cast<uint32_t>(lpContact->GetFixtureB()->GetBody()->GetUserData().pointer));
        if (lpA && lpB)
            lpA->handleCollision(lpB);
    }
};

b2World *g_lpWorld = nullptr;
ContactListener *g_lpListener = nullptr;
std::vector<Entry> g_table;
/** Generations only grow (wrapping past 0xFFFF to 1), also across worlds, so that a handle of
 *  an older world never names a body of a newer one. */
uint32_t g_nGeneration = 0;

Entry *entryOf(uint32_t nHandle) {
    uint32_t nIndex = (nHandle & 0xFFFF);
    if (nIndex == 0 || nIndex > g_table.size())
        return nullptr;
    Entry &entry = g_table[nIndex - 1];
    return entry.lpBody && entry.nHandle == nHandle ? &entry : nullptr;
}

} // namespace

namespace GBodyWorld {

b2World *world() { return g_lpWorld; }

uint32_t add(b2Body *lpBody, GBody *lpOwner) {
    size_t nIndex = 0;
    while (nIndex < g_table.size() && g_table[nIndex].lpBody)
        nIndex++;
    if (nIndex >= 0xFFFF) {
        // The table is full: the body stays in the world without an owner (no contacts).
        KAssert(false);
        return 0;
    }
    if (nIndex == g_table.size())
        g_table.emplace_back();
    g_nGeneration = g_nGeneration % 0xFFFF + 1;
    Entry &entry = g_table[nIndex];
    entry.lpBody = lpBody;
    entry.lpOwner = lpOwner;
    entry.nHandle = (g_nGeneration << 16) | static_cast<uint32_t>(nIndex + 1);
    lpBody->GetUserData().pointer = entry.nHandle;
    return entry.nHandle;
}

b2Body *find(uint32_t nHandle, const GBody *lpOwner) {
    Entry *lpEntry = entryOf(nHandle);
    return lpEntry && lpEntry->lpOwner == lpOwner ? lpEntry->lpBody : nullptr;
}

GBody *ownerOf(uint32_t nHandle) {
    Entry *lpEntry = entryOf(nHandle);
    return lpEntry ? lpEntry->lpOwner : nullptr;
}

void destroy(uint32_t nHandle) {
    Entry *lpEntry = entryOf(nHandle);
    if (!lpEntry)
        return;
    if (g_lpWorld)
        g_lpWorld->DestroyBody(lpEntry->lpBody);
    *lpEntry = Entry();
}

void park(b2Body *lpBody) {
    lpBody->SetLinearVelocity(b2Vec2(0, 0));
    lpBody->SetAngularVelocity(0);
    lpBody->SetEnabled(false);
}

bool isInBounds(const b2Vec2 &point) {
    double x = toPixels(point.x), y = toPixels(point.y);
    return x >= kBoundsMin && x <= kBoundsMax && y >= kBoundsMin && y <= kBoundsMax;
}

} // namespace GBodyWorld

void GBody::initializeAll() {
    if (g_lpWorld)
        return;
    g_lpWorld = new b2World(b2Vec2(0, 0));
    g_lpWorld->SetAllowSleeping(true);
    g_lpListener = new ContactListener();
    g_lpWorld->SetContactListener(g_lpListener);
}

void GBody::cleanupAll() {
    if (!g_lpWorld)
        return;
    // The world frees its bodies; the entries only forget them.
    for (Entry &entry : g_table)
        entry = Entry();
    delete g_lpWorld;
    g_lpWorld = nullptr;
    delete g_lpListener;
    g_lpListener = nullptr;
}

void GBody::moveAll() {
    if (!g_lpWorld)
        return;
    g_lpWorld->Step(kTimeStep, 1, 1);
    for (b2Body *lpBody = g_lpWorld->GetBodyList(); lpBody; lpBody = lpBody->GetNext()) {
        if (lpBody->IsEnabled() && lpBody->GetType() == b2_dynamicBody &&
            !GBodyWorld::isInBounds(lpBody->GetPosition()))
            GBodyWorld::park(lpBody);
    }
}

bool GBody::isWorldReady() { return g_lpWorld != nullptr; }

int32_t GBody::getBodyCount() { return g_lpWorld ? g_lpWorld->GetBodyCount() : 0; }
