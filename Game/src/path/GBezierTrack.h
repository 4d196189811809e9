#pragma once
// A bezier track: up to two paths of at most N cubic segments, with an offset and a mirror
// applied to every computed point. GBezier (N = 100) is the level's track and lies inside the
// level record; GBezierSmall (N = 1) moves particles along one segment. Both are plain records
// that share this one implementation.
//
// Layout (4-byte packing): 0 type word (the tablet kept its class's table pointer here; it is a
// plain word without meaning and free in a saved image), 4 _nPaths, 8 _fOffsetX, 16 _fOffsetY,
// 24 _fMirrorX, 32 _nSegments[2], 40 _nTag[2], 48 _bReversed[2], 50 padding, 52 the segments
// (path 0's N segments, then path 1's).
//
// Every operation checks the counts it reads, so a track restored from a damaged image gives
// wrong points at worst, never a read outside the record.

#include "GBezierMath.h"
#include "GGeometry.h"
#include "GSegment.h"

#include <cstdint>

#pragma pack(push, 4)

template <int32_t N> struct GBezierTrack {
    static constexpr int32_t kMaxPaths = 2;
    static constexpr int32_t kMaxSegments = N;

    uint32_t _nTypeWord = 0;
    /** Paths in use, 0 to 2. */
    int32_t _nPaths = 0;
    /** Added to every computed position; 0 after loading. */
    double _fOffsetX = 0;
    double _fOffsetY = 0;
    /** When not 0, a computed x becomes _fMirrorX - x (by length, the tangent's x flips too). */
    double _fMirrorX = 0;
    /** Segments of each path, 0 to N. */
    int32_t _nSegments[kMaxPaths] = {};
    /** Colour tag of each path from its header in the path file (0xrrggbb), 0 when none. */
    uint32_t _nTag[kMaxPaths] = {};
    /** Per path, not 0: lengths run from the path's end and the tangent is reversed. */
    uint8_t _bReversed[kMaxPaths] = {};
    uint8_t _nPadding[2] = {};
    GSegment _segment[kMaxPaths][N];

    /** Copies nCount segments into a path (0 or 1) and makes the track hold paths 0 to nPath;
     *  clears the path's tag and reversed flag and the offsets and mirror; builds the tables
     *  unless bSkipTables. A bad path is refused and a count above N is cut (assertion). */
    void setSegments(int32_t nPath, int32_t nCount, const GSegment *lpSegments, bool bSkipTables);
    /** Fills the arc-length samples of every segment of every path in use. */
    void createArcLengthTables();
    /** Arc length of one segment between two parameters; 0 for a segment the track lacks. */
    double computeArcLength(int32_t nPath, int32_t nSegment, double t0, double t1) const;
    /** Position and tangent at parameter t of one segment; the offset and the mirror apply to
     *  the position only. A segment the path lacks gives the track's origin (assertion). */
    void computeFromWeight(GPoint &point, GVector &tangent, int32_t nPath, int32_t nSegment, double t) const;

    static void computeCubic(GPoint &point, GVector &tangent, const GPoint &p0, const GPoint &p1,
                             const GPoint &p2, const GPoint &p3, double t) {
        GBezierMath::computeCubic(point, tangent, p0, p1, p2, p3, t);
    }
    static void computeLinear(GPoint &out, const GPoint &a, const GPoint &b, double t) {
        GBezierMath::computeLinear(out, a, b, t);
    }

    /** Paths in use, clamped to 0 to 2. */
    int32_t pathCount() const;
    /** Segments of a path in use, clamped to 0 to N; 0 for any other path number. */
    int32_t segmentCount(int32_t nPath) const;
    /** True when the counts are in range and every point and sample in use is a finite
     *  number: the check a track restored from a saved image must pass before use. */
    bool isValid() const;
};

#pragma pack(pop)

extern template struct GBezierTrack<100>;
extern template struct GBezierTrack<1>;
