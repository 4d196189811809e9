#pragma once
// What the game waits on before it starts, while the library has no promotion dashboard: it
// answers every activation as the dashboard's manager does when the dashboard is off. The first
// activation of the application posts "VRXPROMODASHBOARD_NOTIFICATION_CONTINUE" (the game's
// pre-launch hook then launches the game), later ones
// "VRXPROMODASHBOARD_NOTIFICATION_APPLICATION_RESUMED"; an activation counts once until the
// application resigns active. The notice goes out in a later pass of the main run loop, never
// from inside the activation's own handlers, and nothing it needs can be missing: no package,
// view or server stands between the activation and the notice, so the game never waits.
// The dashboard, when it is built, takes this place. Main thread.

class vrxStartGate {
public:
    /** Whether initialize() ran in this process. */
    static bool isInitialized();
    /** Once: observes the application's activations and resigns, and merges the bundle's
     *  defaults file into the settings. Call it before the first activation. */
    static void initialize();
    /** Back to a new process: observers removed, the first activation still to come (tests). */
    static void reset();
};
