// The headless window of the rendering and event tests.

#include "HeadlessWindow.h"

#include "KGLView.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "TestSupport.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <fstream>

namespace orvtest {

// Builds a game window on SDL's offscreen driver, reads its pixels and hands out new engine log
// lines. SDL takes its driver names from the environment, so they are set before video starts. The
// constructor then ties the view and the scripted events to the run loop and creates the window
// last; if a step fails, _lpWindow stays null and isReady() is false.
bool startHeadlessVideo() {
    setEnv("SDL_VIDEODRIVER", "offscreen");
    setEnv("SDL_AUDIODRIVER", "dummy");
    return SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

HeadlessWindow::HeadlessWindow(int32_t nGLESVersion, bool bLandscape, int32_t nOrientation, int32_t nWidth,
                               int32_t nHeight)
    : _controller(false, bLandscape) {
    if (!startHeadlessVideo())
        return;
    KRunLoop::claimMainThread();
    _lpView = EAGLView::create(nGLESVersion == 2, &_controller, nWidth, nHeight);
    if (!_lpView || _lpView->getGLESVersion() != nGLESVersion)
        return;
    _lpView->layoutSubviews();
    KGLView::setCurrent(_lpView.get());
    KRunLoop::setEventSource(&_source);
    EAGLView *lpView = _lpView.get();
    // The handler holds a bare pointer to the view, so no events may be run once the view is gone.
    KRunLoop::setEventHandler([lpView](const SDL_Event &event) {
        if (event.type == SDL_QUIT)
            KQRN::handleOSTerminate();
        else
            lpView->handleEvent(event);
    });
    KQRN::setGLESVersion(nGLESVersion);
    _lpWindow = KQRN::createKWindow(K_OPENGL, true, true);
    if (!_lpWindow->createGameWindow(800, 600, 32, true, "test", nOrientation)) {
        delete _lpWindow;
        _lpWindow = nullptr;
    }
}

HeadlessWindow::~HeadlessWindow() {
    // The window is deleted while its view still exists.
    delete _lpWindow;
    _lpView.reset();
    KRunLoop::reset();
    KQRN::setGLESVersion(1);
}

uint32_t HeadlessWindow::pixelAt(int32_t x, int32_t y) {
    unsigned char rgba[4] = {};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_lpView->getSDLWindow(), &w, &h);
    // OpenGL counts rows from the bottom: in a drawable 768 high, y 5 reads row 762.
    glReadPixels(x, h - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return (uint32_t(rgba[0]) << 24) | (uint32_t(rgba[1]) << 16) | (uint32_t(rgba[2]) << 8) | rgba[3];
}

std::vector<std::string> takeLogLines() {
    static TempDir g_logDir;
    // Runs on the first call only, which is what turns the log on.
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
    // The whole file is read each time: with 12 lines seen and 15 present, the last 3 are
    // returned.
    while (std::getline(in, szLine))
        if (n++ >= g_nSeen)
            lines.push_back(szLine);
    g_nSeen = n;
    return lines;
}

} // namespace orvtest
