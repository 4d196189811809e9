#pragma once
// The completion screen's fireworks: a show of 100 rockets launched one every 250 to 500 ms,
// each rising from below the screen to a height of its own and bursting three times in its
// colour; a new show starts once the last rocket of the old one has burnt out.

#include "KList.h"

#include <cstdint>

class GParticleSystem;

struct GFirework {
    enum : int32_t { kDone = 0, kWaiting = 1, kRising = 2, kExploded = 3 };
    int32_t nState = kDone;
    /** Milliseconds left before the launch. */
    double fDelay = 0;
    /** Milliseconds since the explosion. */
    double fAge = 0;
    double fTrailTimer = 0;
    int32_t nBursts = 0;
    double x = 0, y = 0;
    /** Pixels per 10 ms step, upwards (negative). */
    double fSpeedY = 0;
    /** The rocket explodes once it has risen to this y. */
    double fExplodeY = 0;
    /** 0 to 255. */
    double fRed = 0, fGreen = 0, fBlue = 0;
};

namespace GFireworks {

constexpr int32_t kRockets = 100;
constexpr double kStepMillis = 10;

/** A new show: every rocket waiting, the first at once, each of the others 250 to 500 ms after
 *  the one before, from a random x below the screen, with its speed, height and colour. */
void makeRockets(GFirework *lpRockets);

/** One 10 ms step of every rocket; fMillis is the frame's time in the first step of a frame and
 *  0 in the others. Trails and bursts go into the list. False when no rocket is left waiting,
 *  rising or exploded (the show is over). */
bool stepRockets(GFirework *lpRockets, double fMillis, KList<GParticleSystem> &effects);

/** The frame's 10 ms steps: the accumulator falls by the frame's time, is kept at -200 at the
 *  lowest, and a step runs while it is at or below 0, each giving it 10 back. A slow frame thus
 *  runs at most 21 steps, and the accumulator keeps the time exact over the frames. */
int32_t stepsOf(double &fAccumulator, double fFrameMillis);

} // namespace GFireworks
