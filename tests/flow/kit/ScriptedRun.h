#pragma once
// The program's entry run headless in the test's process, on a game clock of the script's own:
// every read of the clock moves the game's time on by about one frame and lets the level script
// look at the game, so that a run plays the same whatever the machine's speed. The clock starts
// again at a fixed time once the loading screen has gone (the game's seed is read from it).

#include "KEventSources.h"

#include <functional>

namespace flowtest {

class LevelScript;

/** The game's clocks, its sleep and the run loop's event source hooked to the script's. */
void hookScriptedClock(KScriptedEventSource &events);
/** The hooks taken off again. */
void unhookScriptedClock();
/** Runs the program's entry with the script until the script quits it; its exit status.
 *  lpOnPlay is called once the loading screen has gone, lpAfterRead after each read the script
 *  looked at. */
int runScripted(LevelScript &script, const std::function<void()> &lpOnPlay = {},
                const std::function<void()> &lpAfterRead = {});

} // namespace flowtest
