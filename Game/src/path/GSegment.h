#pragma once
// One cubic segment of a bezier track: its four control points, the layer the path file gave
// it and the cumulative arc-length samples along it. The record lies inside the level record
// (and so inside the saved game) byte for byte, so its layout is fixed here for every user.
// Its doubles may lie on 4-byte boundaries: copy fields into locals, never bind a reference or
// a pointer to one (GPackedGeometry.h).

#include "GPackedGeometry.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

#pragma pack(push, 4)

struct GSegment {
    /** Arc-length samples per segment: sample i lies at the parameter t = i / 79. */
    static constexpr int32_t kSamples = 80;

    /** P0 to P3; P0 is the end point of the segment before. */
    GPackedPoint _p[4] = {};
    /** The layer number of the path file's line (the level reads its low three bits). */
    int32_t _nSegLayer = 0;
    /** Arc length from the start of the path to each sample; the last sample of a path's last
     *  segment is the path's total length. */
    double _fArcLength[kSamples] = {};
};

#pragma pack(pop)

static_assert(std::is_standard_layout_v<GSegment> && std::is_trivially_copyable_v<GSegment>);
static_assert(sizeof(GPackedPoint) == 16);
static_assert(sizeof(GSegment) == 708);
static_assert(offsetof(GSegment, _p) == 0);
static_assert(offsetof(GSegment, _nSegLayer) == 64);
static_assert(offsetof(GSegment, _fArcLength) == 68);
