#pragma once
// The start-up hooks a later module may register before the shell launches: the pre-launch
// step (which later calls TesselAppDelegate::launchGame itself), the audio session's set-up and
// tear-down around the game's entry, and the end step, which the shell runs once its run loop
// has stopped (however the program ends), while the GL view, the run loop and the notification
// centre still stand: a module lets go there of what it made during the run.
// The sound library registers the audio session (TesselAudioSession::attachToShell), so the
// shell does not link against it.

class TesselPreLaunch {
public:
    typedef void (*Hook)();

    /** Registers the pre-launch step; null removes it (the shell then launches at once). */
    static void setHook(Hook lpHook);
    static bool exists();
    static void preLaunch();

    /** Registers the end step; null removes it. */
    static void setEndHook(Hook lpHook);
    static void end();

    static void setAudioSessionHooks(Hook lpInitialize, Hook lpDestroy);
    static void initializeAudioSession();
    static void destroyAudioSession();
};
