#pragma once
// The minigame's state record GMinigameState: one slot of the minigame object, holding a whole
// running minigame. Slot 1 is also the minigame image of the saved game, byte for byte, right
// after the level record, so this layout is a file format: 12,048 bytes, little-endian, 32-bit
// integers, doubles packed on 4-byte boundaries. One header for everything that reads or writes
// the record; the offsets are checked below.
//
// Doubles may sit at addresses that are not multiples of 8 (the record lies at an offset of the
// saved game's buffer that is a multiple of 4 only): read a field into a local, work on the
// local and store it back; never bind a reference or a pointer to a double of the record.
//
// A record read from a file is checked with GMinigameStateCheck::findFault before use.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#pragma pack(push, 4)

/** One balloon or mine (120 bytes). */
struct GMinigameBalloon {
    /** Next index in the free list; -1 at the list's end and while the balloon is in use. */
    int32_t nNextFree;
    /** 0 free, 1 floating, 2 popping. */
    int32_t nState;
    /** 0 to 4 a colour balloon (its picture), 5 a mine. */
    int32_t nType;
    /** Launcher (0 or 1) whose current shot has already hit this balloon, -1 none. */
    int32_t nHitBy;
    /** Centre in screen pixels. */
    double fX;
    double fY;
    /** Heading in radians. */
    double fAngle;
    /** Pixels per logic tick, and its x and y parts. */
    double fSpeed;
    double fVX;
    double fVY;
    /** Opacity of the normal pass (1 while floating) and of the additive glow pass. */
    float fAlpha;
    float fGlow;
    /** 1, then 0.75, then 0.5 after splits. */
    float fScale;
    /** A shock ring of this balloon is running. */
    uint8_t bRing;
    uint8_t nPad77[3];
    double fRingRadius;
    /** Growth of the radius per tick. */
    double fRingSpeed;
    /** Milliseconds until the ring's next burst of particles. */
    double fRingTimer;
    double fRingX;
    double fRingY;
};

/** The minigame's state (12,048 bytes). */
struct GMinigameState {
    static constexpr int32_t kBalloons = 100;
    static constexpr int32_t kStats = 7;
    /** Balloon types: 0 to 4 the colour balloons, 5 the mine. */
    static constexpr int32_t kMine = 5;

    /** Balloons set up at the start: colour balloons plus mines. */
    int32_t nToSpawn;
    /** Colour balloons not yet popped (never below 0). */
    int32_t nColorLeft;
    /** Colour balloons that took part: those set up plus every split child. */
    int32_t nColorTotal;
    /** First free balloon, -1 when none is free. */
    int32_t nFreeHead;
    /** Set once no colour balloon is left. */
    uint8_t bCleared;
    uint8_t nPad17[3];
    GMinigameBalloon balloons[kBalloons];
    /** The completion statistics: [0] score and [1] coins of player 0, [2] colour balloons
     *  popped by a shot, [3] bonus items caught, [4] mines exploded, [5] colour balloons that
     *  took part, [6] bonus items dropped. */
    int32_t nStat[kStats];
};

#pragma pack(pop)

static_assert(std::is_standard_layout_v<GMinigameState> && std::is_trivially_copyable_v<GMinigameState>);
static_assert(alignof(GMinigameState) == 4);

static_assert(sizeof(GMinigameBalloon) == 120, "a balloon record is 120 bytes");
static_assert(offsetof(GMinigameBalloon, nState) == 4 && offsetof(GMinigameBalloon, nType) == 8 &&
                  offsetof(GMinigameBalloon, nHitBy) == 12 && offsetof(GMinigameBalloon, fX) == 16 &&
                  offsetof(GMinigameBalloon, fY) == 24 && offsetof(GMinigameBalloon, fAngle) == 32 &&
                  offsetof(GMinigameBalloon, fSpeed) == 40 && offsetof(GMinigameBalloon, fVX) == 48 &&
                  offsetof(GMinigameBalloon, fVY) == 56 && offsetof(GMinigameBalloon, fAlpha) == 64 &&
                  offsetof(GMinigameBalloon, fGlow) == 68 && offsetof(GMinigameBalloon, fScale) == 72 &&
                  offsetof(GMinigameBalloon, bRing) == 76 && offsetof(GMinigameBalloon, fRingRadius) == 80 &&
                  offsetof(GMinigameBalloon, fRingSpeed) == 88 && offsetof(GMinigameBalloon, fRingTimer) == 96 &&
                  offsetof(GMinigameBalloon, fRingX) == 104 && offsetof(GMinigameBalloon, fRingY) == 112,
              "balloon field offsets");

static_assert(sizeof(GMinigameState) == 12048, "the minigame state is 12,048 bytes");
static_assert(offsetof(GMinigameState, nColorLeft) == 4 && offsetof(GMinigameState, nColorTotal) == 8 &&
                  offsetof(GMinigameState, nFreeHead) == 12 && offsetof(GMinigameState, bCleared) == 16 &&
                  offsetof(GMinigameState, balloons) == 20 && offsetof(GMinigameState, nStat) == 12020,
              "minigame state field offsets");
