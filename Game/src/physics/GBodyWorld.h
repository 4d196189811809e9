#pragma once
// The physics world behind GBody and its table of live bodies. Only the body operations use it:
// a handle names one entry of the table, and only the record that created the body owns it.

#include "GBody.h"

#include <box2d/box2d.h>

#include <cstdint>

namespace GBodyWorld {

/** The world, or null when none exists. */
b2World *world();

/** Records a new world body for its owner; returns its handle (never 0). The handle is also
 *  kept in the body's user data, so that contacts find the owner. */
uint32_t add(b2Body *lpBody, GBody *lpOwner);
/** The live body of a handle when it belongs to that owner, else null. */
b2Body *find(uint32_t nHandle, const GBody *lpOwner);
/** The owner of a handle, or null when the handle is not live. */
GBody *ownerOf(uint32_t nHandle);
/** Destroys the world body of a live handle and frees its entry. */
void destroy(uint32_t nHandle);

/** Parks a body: no contacts, no motion, until it is placed inside the world's bounds. */
void park(b2Body *lpBody);
/** True when a point (world units) lies inside the world's bounds. */
bool isInBounds(const b2Vec2 &point);

/** Game pixels to world units and back. */
inline float toWorld(double fPixels) { return static_cast<float>(fPixels / kPixelsPerUnit); }
inline double toPixels(float fUnits) { return static_cast<double>(fUnits) * kPixelsPerUnit; }

} // namespace GBodyWorld
