#pragma once
// The application shell: launch (bundle switches, GL view, pre-launch hook), the start of the
// game's entry once the view has its colour buffer, and the turning of the desktop's notices
// into engine events (focus, minimising, quit, low memory). The desktop has no device turns:
// the shell makes no orientation event and says so once in the log.

#include "EAGLView.h"
#include "KGLView.h"
#include "TesselViewController.h"

#include <SDL.h>

#include <cstdint>
#include <memory>

/** The game's entry, called once with the process's arguments. */
typedef int (*TesselEntry)(int argc, char **argv);

extern int g_argc;
extern char **g_argv;

class TesselAppDelegate {
public:
    /** The delegate of the running application, or null outside tesselApplicationMain. */
    static TesselAppDelegate *get();

    explicit TesselAppDelegate(TesselEntry lpEntry);
    ~TesselAppDelegate();

    /** Reads the switches, makes the view and launches (through the pre-launch hook when one is
     *  registered). False when no OpenGL ES context can be made. */
    bool applicationDidFinishLaunching();
    /** Schedules runApplication on the main thread, once per process. */
    void launchGame();
    /** Waits for the view's colour buffer, then runs the game's entry; the process status. */
    int runApplication(KGLView *lpView);
    /** True once the application has ended (entry returned, launch failed or terminated
     *  before the game ran). */
    bool isDone() const { return _bDone; }
    int getExitStatus() const { return _nExitStatus; }

    void handleSDLEvent(const SDL_Event &event);

    void applicationDidBecomeActive();
    void applicationWillResignActive();
    void applicationDidReceiveMemoryWarning();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationWillTerminate();

    EAGLView *getGlView() { return _lpGlView.get(); }
    TesselViewController *getViewController() { return _lpViewController.get(); }
    SDL_Window *getWindow() { return _lpGlView ? _lpGlView->getSDLWindow() : nullptr; }
    /** No splash is shown on the desktop. */
    void *getSplashImgView() { return nullptr; }
    bool isPortraitAutorotateEnabled() const { return _bPortraitAutorotate; }
    bool isLandscapeAutorotateEnabled() const { return _bLandscapeAutorotate; }

    /** The text-field edit rule: replacing nRangeLength code units of a text of nOldLength by
     *  the UTF-8 text lpszReplacement (counted in UTF-16 code units); the validator sees each
     *  code unit. nMaxChars 0 or less means no limit. */
    static bool shouldChangeCharacters(int32_t nOldLength, int32_t nRangeLength, const char *lpszReplacement,
                                       int32_t nMaxChars, bool (*lpValidator)(uint16_t nChar));

private:
    void fail(const char *lpszReason);
    /** When the desktop's quit has been asked for, the application terminates now; true then. */
    bool endIfQuitRequested();
    /** Logs that the start's calls that no quit cuts short are over (once a start, at the check
     *  of a quit that follows them). */
    static void sayLibraryCallsOver();

    TesselEntry _lpEntry;
    std::unique_ptr<TesselViewController> _lpViewController;
    std::unique_ptr<EAGLView> _lpGlView;
    bool _bPortraitAutorotate = false;
    bool _bLandscapeAutorotate = false;
    bool _bLaunched = false;
    bool _bGameRunning = false;
    bool _bActive = false;
    bool _bMinimized = false;
    bool _bTerminated = false;
    bool _bDone = false;
    int _nExitStatus = 0;
};

/** The process entry: keeps the arguments, starts SDL, launches and runs the main run loop
 *  until the game's entry returns. Returns the process's exit status (non-zero when the
 *  application could not start). */
int tesselApplicationMain(int argc, char **argv, TesselEntry lpEntry);
