#pragma once
// The level's bezier track (141,652 bytes): up to two paths of up to 100 segments, read from a
// ".fpt" path file, giving position and tangent by arc length. Three of them lie inside the
// level record (the two launcher paths and the ball path); the screens keep their own.

#include "GBezierTrack.h"

#include <cstddef>
#include <type_traits>

struct GBezier : GBezierTrack<100> {
    /** Loads a path file from the configuration folder and builds the tables. A missing or
     *  empty file ends the game with message 1000, bad content with 1001 (with the name). */
    void read(const char *lpszFileName);
    /** Total arc length of a path; 0 for a path the track does not hold or one without segments. */
    double getTotalLength(int32_t nPath) const;
    /** Position, tangent and segment at a length along a path. The length is clamped to the
     *  path (not a number counts as 0); a reversed path measures from its end and turns the
     *  tangent. A path without segments gives the track's origin, a tangent (-1, 0) and segment
     *  0 (assertion). */
    void computeFromLength(GPoint &point, GVector &tangent, int32_t &nSegment, int32_t nPath, double fLength) const;
    /** A segment's layer; 0 for a segment the track does not hold (assertion). */
    int32_t getLayer(int32_t nPath, int32_t nSegment) const;
};

static_assert(std::is_standard_layout_v<GBezier> && std::is_trivially_copyable_v<GBezier>);
static_assert(sizeof(GBezier) == 141652);
static_assert(offsetof(GBezier, _nTypeWord) == 0);
static_assert(offsetof(GBezier, _nPaths) == 4);
static_assert(offsetof(GBezier, _fOffsetX) == 8);
static_assert(offsetof(GBezier, _fOffsetY) == 16);
static_assert(offsetof(GBezier, _fMirrorX) == 24);
static_assert(offsetof(GBezier, _nSegments) == 32);
static_assert(offsetof(GBezier, _nTag) == 40);
static_assert(offsetof(GBezier, _bReversed) == 48);
static_assert(offsetof(GBezier, _segment) == 52);
static_assert(alignof(GBezier) == 4);
