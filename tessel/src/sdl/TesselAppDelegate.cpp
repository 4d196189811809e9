// The application shell's launch and run.

#include "TesselAppDelegate.h"

#include "KBundleInfo.h"
#include "KDesktopWindowPlace.h"
#include "KEvent.h"
#include "KMiscTools.h"
#include "KNotificationCenter.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "KStartLines.h"
#include "KWindowMath.h"
#include "TesselPreLaunch.h"

int g_argc = 0;
char **g_argv = nullptr;

namespace {

TesselAppDelegate *g_lpDelegate = nullptr;

void dispatchSimpleEvent(int32_t nType) {
    KEvent event = makeKEvent(nType);
    KQRN::dispatchEventToWindow(&event);
}

} // namespace

TesselAppDelegate *TesselAppDelegate::get() {
    return g_lpDelegate;
}

TesselAppDelegate::TesselAppDelegate(TesselEntry lpEntry) : _lpEntry(lpEntry) {
    g_lpDelegate = this;
}

TesselAppDelegate::~TesselAppDelegate() {
    KRunLoop::setEventHandler(nullptr);
    _lpGlView.reset();
    // A terminate notice that no window heard belonged to this run.
    KQRN::g_bTerminateBeforeWindow = false;
    if (g_lpDelegate == this)
        g_lpDelegate = nullptr;
}

bool TesselAppDelegate::endIfQuitRequested() {
    if (!KRunLoop::isQuitRequested())
        return false;
    applicationWillTerminate();
    return true;
}

void TesselAppDelegate::fail(const char *lpszReason) {
    KQRN::logMessage("Renderer: %s", lpszReason);
    KMiscTools::alertBox("Orvalune HD", lpszReason, "Quit", nullptr);
    _nExitStatus = 1;
    _bDone = true;
}

void TesselAppDelegate::sayLibraryCallsOver() {
    KQRN::logMessage("%s", KStartLines::kLibraryCallsOver);
}

bool TesselAppDelegate::applicationDidFinishLaunching() {
    // A quit heard before the launch (during SDL's start, say): nothing is made, the application
    // ends here.
    if (KRunLoop::isQuitRequested()) {
        sayLibraryCallsOver();
        return endIfQuitRequested();
    }
    KBundleInfo::load();
    _bPortraitAutorotate = KBundleInfo::isSwitchOn("enable_AutoRotatePortrait");
    _bLandscapeAutorotate = KBundleInfo::isSwitchOn("enable_AutoRotateLandscape");
    _lpViewController = std::make_unique<TesselViewController>(_bPortraitAutorotate, _bLandscapeAutorotate);
    // The window opens at its usual size where the screen has room for it, smaller on a smaller
    // screen.
    SDL_Rect usable = {};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = SDL_Rect{};
    const KWindowSize size = kFitWindowSize(EAGLView::kDefaultWidth, EAGLView::kDefaultHeight, usable.w, usable.h,
                                            EAGLView::kMinWidth, EAGLView::kMinHeight);
    _lpGlView = EAGLView::create(KBundleInfo::isSwitchOn("enable_GLES2"), _lpViewController.get(), size.nWidth,
                                 size.nHeight);
    if (!_lpGlView) {
        fail("No OpenGL ES context can be made on this display.");
        return false;
    }
    // Shown, the window has its window manager's frame: with it, the window fits the screen.
    kPlaceDesktopWindow(_lpGlView->getSDLWindow(), EAGLView::kDefaultWidth, EAGLView::kDefaultHeight,
                        EAGLView::kMinWidth, EAGLView::kMinHeight);
    KGLView::setCurrent(_lpGlView.get());
    KRunLoop::setEventHandler([this](const SDL_Event &event) { handleSDLEvent(event); });

    // Like a view on the tablet, the view is laid out in a later pass; the application is
    // then active.
    EAGLView *lpView = _lpGlView.get();
    KRunLoop::post([lpView] { lpView->layoutSubviews(); });
    KRunLoop::post([this] { applicationDidBecomeActive(); });

    // Nor is anything launched after a quit heard while the view was made.
    sayLibraryCallsOver();
    if (endIfQuitRequested())
        return true;
    if (TesselPreLaunch::exists())
        TesselPreLaunch::preLaunch();
    else
        launchGame();
    return true;
}

void TesselAppDelegate::launchGame() {
    if (_bLaunched)
        return;
    _bLaunched = true;
    KRunLoop::post([this] {
        _bGameRunning = true;
        _nExitStatus = runApplication(_lpGlView.get());
        _bGameRunning = false;
        _bDone = true;
    });
}

int TesselAppDelegate::runApplication(KGLView *lpView) {
    if (!lpView) {
        fail("The OpenGL view is missing.");
        return 1;
    }
    // The view makes its colour buffer at its first layout, in one of these passes. A quit
    // heard meanwhile ends the application before the game's entry.
    for (;;) {
        if (KRunLoop::runPass(0, true))
            continue;
        if (_bTerminated)
            return 0;
        if (lpView->isInitialized())
            break;
        if (lpView->hasLayoutFailed()) {
            fail("The OpenGL view has no complete frame buffer.");
            return 1;
        }
        KRunLoop::runPass(0.01, true);
    }
    KQRN::setGLESVersion(lpView->getGLESVersion());
    // Where the tablet starts its orientation notices (event 103): a desktop window does not
    // turn with its screen, so there are none to give; said in one log line, as the other
    // services the desktop lacks.
    KQRN::logMessage("iPhone: device orientation unavailable");
    TesselPreLaunch::initializeAudioSession();
    lpView->setMultipleTouchEnabled(false);
    if (_lpEntry)
        _lpEntry(g_argc, g_argv);
    TesselPreLaunch::destroyAudioSession();
    return 0;
}

void TesselAppDelegate::handleSDLEvent(const SDL_Event &event) {
    if (event.type == SDL_QUIT) {
        applicationWillTerminate();
        return;
    }
    if (event.type == SDL_APP_LOWMEMORY) {
        applicationDidReceiveMemoryWarning();
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            applicationDidBecomeActive();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            applicationWillResignActive();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            _bMinimized = true;
            applicationDidEnterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // Also sent when a maximised window goes back to its size: only a minimised one
            // comes back from the background.
            if (_bMinimized) {
                _bMinimized = false;
                applicationWillEnterForeground();
            }
            break;
        default:
            break;
        }
    }
    if (_lpGlView)
        _lpGlView->handleEvent(event);
}

void TesselAppDelegate::applicationDidBecomeActive() {
    if (_bActive)
        return; // the desktop repeats focus notices the game must see once
    _bActive = true;
    dispatchSimpleEvent(K_EVENT_ACTIVATED);
    KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
}

void TesselAppDelegate::applicationWillResignActive() {
    if (!_bActive)
        return;
    _bActive = false;
    dispatchSimpleEvent(K_EVENT_DEACTIVATED);
    KNotificationCenter::post(K_NOTIFICATION_WILL_RESIGN_ACTIVE);
}

void TesselAppDelegate::applicationDidReceiveMemoryWarning() {
    dispatchSimpleEvent(K_EVENT_LOW_MEMORY);
}

void TesselAppDelegate::applicationDidEnterBackground() {
    KQRN::dispatchBackgroundStateToWindow(true);
}

void TesselAppDelegate::applicationWillEnterForeground() {
    KQRN::dispatchBackgroundStateToWindow(false);
}

void TesselAppDelegate::applicationWillTerminate() {
    if (_bTerminated)
        return; // the desktop may ask again while the application ends
    _bTerminated = true;
    KNotificationCenter::post(K_NOTIFICATION_WILL_TERMINATE);
    KQRN::handleOSTerminate();
    // The pass that brought the quit starts nothing more, with or without a window to stop it.
    KRunLoop::stopPass();
    // Before the game runs there is nobody to end: the application ends here.
    if (!_bGameRunning)
        _bDone = true;
}
