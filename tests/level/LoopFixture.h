#pragma once
// A level played through the level object without a window, on a replaceable clock: a level
// table with levels 1, 2, 33, 34 and 111, a serpentine ball path, the interface's widgets on the
// fixture's root, and a scripted finger that aims at the chain and presses the result card's
// buttons.

#include "InterfaceFixture.h"

#include <cstdint>

namespace leveltest {

/** The test clock in milliseconds; sleeping advances it. */
extern uint32_t g_nNow;

/** A ball path that winds down the screen in four rows, 2,800 long. */
std::string serpentine();

class LoopFixture : public InterfaceFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    GState &s() { return _level->state(); }

    /** Begins level n of a new game. */
    void begin(int32_t nLevel);
    /** One frame of 16 ms; a finger lifts every 400 ms, aiming at the chain's rearmost ball in
     *  view; on the result card it presses Next after a win, Try again after a loss. */
    void frame(double &fLag);
    /** A finger lifted at a point of the game screen. */
    void tapAt(double x, double y);
    /** Aims at the lowest ball of the loaded colour (the shot meets the lowest row first), or
     *  the lowest ball at all. */
    void tapAtTheChain();
    /** Plays level 1 from seed to its end (at most 20 minutes of frames); the frames it took. */
    int32_t playByScript(uint32_t nSeed);
};

} // namespace leveltest
