#pragma once
// The help demonstration's state between frames and what one frame hands to each square. The
// state lives here rather than among the registry's statics because it is made of the level's
// own records (balls, tracks, a puzzle grid), which sit above the registry. Main thread only.

#include "GBall.h"
#include "GBezier.h"
#include "GPuzzle.h"
#include "GSegment.h"
#include "KList.h"

#include <cstdint>

class GParticleSystem;

struct GHelpDemo {
    static constexpr int32_t kBalls = 8;
    static constexpr int32_t kPuzzleColumns = 4;
    static constexpr int32_t kPuzzleRows = 2;
    /** The grid's cell colours, row 0 then row 1. */
    static const int32_t _nHelpPuzzleColor[kPuzzleColumns * kPuzzleRows];

    /** The demonstration clock (milliseconds); it runs only while the panel stands still. */
    double fHelpMillis = 0;
    /** The x at which the launcher square's shot left; -1 while no shot flies. */
    double fHelpXDstShot = -1;
    GPuzzle helpPuzzle;
    bool bHelpEntryExploded = false;
    /** Entry bursts still to come in this cycle and the time to the next one. */
    int32_t nHelpEntryExplosions = 0;
    double fHelpEntryExplosionDelay = 0;

    /** The segment the lower squares' tracks and the exit's spark curves are built from. */
    GSegment helpSegment;
    GBezier helpMatchBezier;
    GBezier helpExitBezier;
    /** Index 0 is the rearmost ball. */
    GBall helpBall[kBalls];
    GBall helpExitBall[kBalls];
    /** The sparkle timers of the bonus item and of the coin, and the exit's spark timer. */
    double fHelpBonusParticlesDelay[2] = {};
    double fHelpExitParticlesDelay = 0;
};

/** The one demonstration. */
GHelpDemo &helpDemo();

/** What one frame of the demonstration hands to its squares. */
struct GHelpFrame {
    /** The demonstration clock and the frame's elapsed time. */
    double t;
    double fElapsed;
    /** Added to every y: the panel slides. */
    float fPanelY;
    /** The caller's alpha. */
    float fAlpha;
    /** The two particle lists: A drawn before the demonstration, B after it. */
    KList<GParticleSystem> &listA;
    KList<GParticleSystem> &listB;
};

namespace GHelpDraw {

/** A picture's source rectangle (x1, y1)-(x2, y2) drawn with its top-left at (x, y); nothing
 *  when the picture is not loaded or the blend is 0 or less. */
void sprite(int32_t nPicture, float x1, float y1, float x2, float y2, float x, float y, float fAngle, float fZoom,
            float fBlend);
/** A ball of colour 0 to 5 at its rolling frame, centred on (x, y). */
void ball(int32_t nColor, int32_t nFrame, float x, float y, float fAngle, float fBlend);
/** Help text block nBlock (0 to 6) drawn at blend fFactor; nothing while it is not built. */
void setBlockFactor(int32_t nBlock, double fFactor);

} // namespace GHelpDraw

// The squares, in the order a frame runs them.
namespace GHelpSquares {

void resetPuzzle(GHelpDemo &demo);
void resetChains(GHelpDemo &demo);

void launcher(GHelpDemo &demo, const GHelpFrame &frame);
void puzzle(GHelpDemo &demo, const GHelpFrame &frame);
void chain(GHelpDemo &demo, const GHelpFrame &frame);
void bonus(GHelpDemo &demo, const GHelpFrame &frame);
void exit(GHelpDemo &demo, const GHelpFrame &frame);

} // namespace GHelpSquares
