#pragma once
// What both measurements of vrx_idle share: the publisher library started as the program starts
// it and taken away again, the game's frame as the benchmark draws it, and the clocks and
// medians they read.

#include <functional>
#include <vector>

namespace vrxbench {

/** The library as the program has it once the game runs: installed, started by the pre-launch
 *  hook, the game launched by the first activation's continue notice. lpConfigure runs on the
 *  library's fresh settings just before the start (an endpoint to reach, for one). */
void startLibrary(const std::function<void()> &lpConfigure = {});
/** No library: the bridge's calls go nowhere, nothing of the library observes or runs. */
void stopLibrary();

/** A frame's start (GGame::beginFrame): its wall time, how often the main thread gave up its
 *  core to wait in it (voluntary context switches: a wait on a socket, a lock, the disk) and for
 *  how long it was blocked (neither running nor waiting for a core, which a busy machine does
 *  not stretch). */
struct FrameStart {
    double fMicros;
    long nWaits;
    double fBlockedMicros;
};

/** One frame as the game runs it on the main menu: GGame::beginFrame (the window's events, one
 *  pass of the main run loop, where the library's timers, notices and network work run), the
 *  menu's two bridge calls, the menu's background drawn, GGame::endFrame (the flip), glFinish.
 *  Returns what its start took. */
FrameStart gameFrame();

/** The calling thread's processor time, in microseconds. */
double threadCpuMicros();
double median(std::vector<double> values);

} // namespace vrxbench
