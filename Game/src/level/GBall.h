#pragma once
// One ball: of a wave on the path, a path-head or exit marker, or a ball being inserted. A plain
// record of 172 bytes inside the level record (and so inside the saved game).
//
// The two halves of the game's rules describe some words of this record under other names;
// the record keeps one name per word, and this table finds a word from the other vocabulary:
//   bFlag8        special (a ball made from a special shot)
//   bMatchMark    touched (the ball lies where two waves met)
//   nReserved     shooter (launcher whose shot the ball was, -1 none)
//   fLastDistance rolled distance
//   fRollPhase    second rolled distance (18 in the path-head and exit markers)
//   bAngleValid   the flag that re-spacing of the chain clears
//   fReserved     explosion frame, 0 to 24
//   fAlpha        fade
//   posBlendFrom  start point of an inserted ball
//   fBlend        shrink (0 full size; an inserted ball starts at 0.925)
//   fBlendSpeed   shrink rate; for a path-head marker, its resting position
//   fRange        distance to the exit (the chain motion sets it; the launcher's colour choice
//                 reads it)

#include "GPackedGeometry.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 4)

struct GBall {
    /** 0 on the path, 1 exploding, 2 gone. */
    int32_t nState;
    /** 0 ordinary, 3 a shot ball being inserted, 5 a pusher. */
    int32_t nKind;
    uint8_t bFlag8;
    uint8_t bMatchMark;
    uint8_t nPad10[2];
    int32_t nReserved;
    /** 0 to 5 the playing colours, 6 the power ball. */
    int32_t nColor;
    /** Layer of the path under the ball (low 3 bits of the segment's layer); 32767 hidden or not
     *  yet placed. */
    int32_t nLayer;
    int32_t nPath;
    int32_t nSegment;
    /** Distance along the sub-path. */
    double fDistance;
    double fPrevDistance;
    double fLastDistance;
    double fRollPhase;
    /** Degrees, 0 to 360. */
    double fAngle;
    uint8_t bAngleValid;
    uint8_t nPad73[3];
    double fReserved;
    double fAlpha;
    GPackedPoint pos;
    GPackedPoint posBlendFrom;
    double fBlend;
    double fBlendSpeed;
    double fRange;
    double fEffectTimer;
    double fEffectPhase;
    /** Integer copy of the position kept by the aiming guide. */
    int32_t nTraceX;
    int32_t nTraceY;

    /** A fresh ball: state, kind and flags 0, shooter and colour -1, layer 32767, sub-path 0,
     *  positions -1, fade 1, everything else 0. */
    void initialize();
};

#pragma pack(pop)

static_assert(sizeof(GBall) == 172, "a ball record is 172 bytes");

// The offsets the saved game relies on.
static_assert(offsetof(GBall, nState) == 0 && offsetof(GBall, nKind) == 4 && offsetof(GBall, bFlag8) == 8 &&
              offsetof(GBall, bMatchMark) == 9 && offsetof(GBall, nReserved) == 12 && offsetof(GBall, nColor) == 16 &&
              offsetof(GBall, nLayer) == 20 && offsetof(GBall, nPath) == 24 && offsetof(GBall, nSegment) == 28 &&
              offsetof(GBall, fDistance) == 32 && offsetof(GBall, fPrevDistance) == 40 &&
              offsetof(GBall, fLastDistance) == 48 && offsetof(GBall, fRollPhase) == 56 &&
              offsetof(GBall, fAngle) == 64 && offsetof(GBall, bAngleValid) == 72 && offsetof(GBall, fReserved) == 76 &&
              offsetof(GBall, fAlpha) == 84 && offsetof(GBall, pos) == 92 && offsetof(GBall, posBlendFrom) == 108 &&
              offsetof(GBall, fBlend) == 124 && offsetof(GBall, fBlendSpeed) == 132 && offsetof(GBall, fRange) == 140 &&
              offsetof(GBall, fEffectTimer) == 148 && offsetof(GBall, fEffectPhase) == 156 &&
              offsetof(GBall, nTraceX) == 164 && offsetof(GBall, nTraceY) == 168,
              "ball field offsets");
