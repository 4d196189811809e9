// The process entry of the shell: SDL start-up, launch, and the main run loop until the game
// has ended.

#include "TesselAppDelegate.h"

#include "KEventSources.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "KSDLAlert.h"
#include "TesselPreLaunch.h"

int tesselApplicationMain(int argc, char **argv, TesselEntry lpEntry) {
    g_argc = argc;
    g_argv = argv;
    KRunLoop::claimMainThread();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        KQRN::logMessage("Renderer: cannot start SDL: %s", SDL_GetError());
        KMiscTools::alertBox("Orvalune HD", "The display cannot be opened.", "Quit", nullptr);
        return 1;
    }
    KSDLAlert::install();
    // Tests install a scripted source before they start the shell.
    KSDLEventSource desktopSource;
    bool bOwnSource = KRunLoop::getEventSource() == nullptr;
    if (bOwnSource)
        KRunLoop::setEventSource(&desktopSource);

    int nStatus;
    {
        TesselAppDelegate delegate(lpEntry);
        if (delegate.applicationDidFinishLaunching())
            while (!delegate.isDone())
                KRunLoop::runPass(0.05, false);
        nStatus = delegate.getExitStatus();
        // Before the view goes, and long before the process's static objects do.
        TesselPreLaunch::end();
    }
    if (bOwnSource)
        KRunLoop::setEventSource(nullptr);
    KMiscTools::setAlertPresenter(nullptr);
    SDL_Quit();
    return nStatus;
}
