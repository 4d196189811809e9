// The headless window of the tests and benchmarks, and the engine log of the tests.

#include "HeadlessWindow.h"

#include "KGLView.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "TestSupport.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace orvtest {

bool startHeadlessVideo() {
    // SDL reads these variables when it starts a subsystem, so they must be set before the call
    // below. The last argument replaces any value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Video that is already running counts as success, so every new window may call this.
    return SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

HeadlessWindow::HeadlessWindow(int32_t nGLESVersion, const HeadlessOptions &options)
    : _controller(false, options.bLandscape) {
    // Each early return leaves _lpWindow null, which is what isReady() reports.
    if (!startHeadlessVideo())
        return;
    KRunLoop::claimMainThread();
    _lpView = EAGLView::create(nGLESVersion == 2, &_controller, options.nDrawableWidth, options.nDrawableHeight);
    // The view reports the version it really got, and a context of another version is refused
    // rather than tested by mistake.
    if (!_lpView || _lpView->getGLESVersion() != nGLESVersion)
        return;
    _lpView->layoutSubviews();
    KGLView::setCurrent(_lpView.get());
    if (options.bDesktopEvents) {
        KRunLoop::setEventSource(&_desktopSource);
    } else {
        KRunLoop::setEventSource(&_source);
        // The handler keeps a plain pointer to the view, so it must not outlive it; the destructor
        // resets the run loop.
        EAGLView *lpView = _lpView.get();
        KRunLoop::setEventHandler([lpView](const SDL_Event &event) {
            if (event.type == SDL_QUIT)
                KQRN::handleOSTerminate();
            else
                lpView->handleEvent(event);
        });
    }
    // Set before createKWindow, because the entry object makes its objects for the version chosen
    // here.
    KQRN::setGLESVersion(nGLESVersion);
    _lpWindow = KQRN::createKWindow(K_OPENGL, options.bDepthStencil, options.bDepthStencil);
    if (!_lpWindow->createGameWindow(options.nGameWidth, options.nGameHeight, 32, true, "test", options.nOrientation)) {
        delete _lpWindow;
        _lpWindow = nullptr;
    }
}

HeadlessWindow::~HeadlessWindow() {
    // The window goes first, while the view and its GL context still exist.
    delete _lpWindow;
    _lpView.reset();
    KGLView::setCurrent(nullptr);
    KRunLoop::reset();
    KQRN::setGLESVersion(1);
}

uint32_t HeadlessWindow::pixelAt(int32_t x, int32_t y) {
    unsigned char rgba[4] = {};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_lpView->getSDLWindow(), &w, &h);
    // GL counts rows from the bottom: in a drawable 600 high, y = 0 reads row 599.
    glReadPixels(x, h - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Red is the highest byte here, so opaque green is 0x00ff00ff.
    return (uint32_t(rgba[0]) << 24) | (uint32_t(rgba[1]) << 16) | (uint32_t(rgba[2]) << 8) | rgba[3];
}

int measureOnBothBackEnds(bool (*lpMeasure)(int32_t nGLESVersion)) {
    if (!startHeadlessVideo()) {
        printf("no video: %s\n", SDL_GetError());
        return 1;
    }
    KRunLoop::claimMainThread();
    bool bOk = lpMeasure(1);
    // The call stands left of && so that ES 2.0 is measured even when ES 1.1 failed.
    bOk = lpMeasure(2) && bOk;
    SDL_Quit();
    return bOk ? 0 : 1;
}

std::vector<std::string> takeLogLines() {
    static TempDir g_logDir;
    // The log is opened once, on the first call in the process.
    static std::string g_szLog = [] {
        std::string szPath = g_logDir.file("log.txt");
        KQRN::enableLog(szPath.c_str(), "test", "1", false);
        return szPath;
    }();
    static size_t g_nSeen = 0;
    std::vector<std::string> lines;
    std::ifstream in(g_szLog);
    std::string szLine;
    size_t n = 0;
    while (std::getline(in, szLine))
        if (n++ >= g_nSeen)
            lines.push_back(szLine);
    g_nSeen = n;
    return lines;
}

} // namespace orvtest
