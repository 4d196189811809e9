#pragma once
// A bezier track of at most one segment per path, small enough to sit inside an object: the
// curve a bezier particle system moves its particles along. Same record and arithmetic as the
// level's GBezier.

#include "GBezierTrack.h"

struct GBezierSmall : GBezierTrack<1> {};

static_assert(sizeof(GBezierSmall) == 52 + 2 * sizeof(GSegment));
