#pragma once
// The audio session: sets the engine's sound up for the run and tears it down, suspends and
// resumes every sound around interruptions, and switches sound output off while no audio route
// exists. This platform has no interruption source of its own, so suspend and resume are open
// to whoever detects one (and to tests); the route is "Speaker" while the OpenAL device is
// connected. For the run, the player's own songs play through it (KSongPlayer behind KSysiPhone).

#include <cstdint>

/** Returns the current audio route's name, or null / "" when there is none. */
typedef const char *(*TesselAudioRouteSource)();

class TesselAudioSession {
public:
    /** Registers initialize and destroy with the application shell, which runs them around the
     *  game's entry. */
    static void attachToShell();
    /** Output off until a route is found; the route check joins the main run loop, at the start
     *  of every pass (main thread); the song player is installed. */
    static void initialize();
    /** Leaves the run loop, ends the song player and the sound module. */
    static void destroy();
    /** Interruption notices: state 1 begins an interruption, 0 ends it; others are ignored. */
    static void interruptionListenerCallback(void *lpUserData, uint32_t nState);
    static void suspend();
    static void resume();
    /** The route check: output switched on when a route appears, off when it goes. */
    static void updateAudioRoute();

    /** Replaces where the route comes from; null restores the OpenAL device check. */
    static void setRouteSource(TesselAudioRouteSource lpSource);
    static bool isInterrupted();
};
