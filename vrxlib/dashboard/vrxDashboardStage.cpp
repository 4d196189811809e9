// The stage's window and frames.

#include "vrxDashboardStage.h"

#include "KGLView.h"
#include "KNotificationCenter.h"
#include "KOrientation.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "KWindow.h"
#include "vrxScreen.h"

#include <GLES2/gl2.h>

#include <memory>

namespace {

// Draws the library's screen in a window of its own for as long as the game has none. open() makes
// the window and a repeating timer, drawFrame() paints each frame, and close() or reset() ends
// both. The size is the one asked of the engine for that window.
constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;

std::unique_ptr<KWindow> g_lpWindow;
int32_t g_nTimer = 0;
int32_t g_nTerminateObserver = 0;

void stopFrames() {
    if (g_nTimer != 0)
        KRunLoop::removeTimer(g_nTimer);
    g_nTimer = 0;
}

} // namespace

bool vrxDashboardStage::open() {
    if (KQRN::g_lpKWindow)
        return true;
    KGLView *lpView = KGLView::getCurrent();
    if (!lpView || !lpView->isInitialized()) {
        KQRN::logMessage("vrxpromodashboard: no GL view to draw on");
        return false;
    }
    KQRN::setGLESVersion(lpView->getGLESVersion());
    // Held locally until the window is really made: on failure it is freed on return, and
    // g_lpWindow stays null.
    std::unique_ptr<KWindow> lpWindow(KQRN::createKWindow(K_OPENGL, false, false));
    if (!lpWindow ||
        !lpWindow->createGameWindow(kWidth, kHeight, 32, !lpView->isFullScreen(), "", K_ORIENTATION_LANDSCAPE_RIGHT)) {
        KQRN::logMessage("vrxpromodashboard: no window can be made on the GL view");
        return false;
    }
    g_lpWindow = std::move(lpWindow);
    g_nTimer = KRunLoop::addTimer(kFrameSeconds, true, drawFrame);
    // Quit while the dashboard is up: the window goes before the GL view it draws on.
    if (g_nTerminateObserver == 0)
        g_nTerminateObserver = KNotificationCenter::addObserver(K_NOTIFICATION_WILL_TERMINATE, reset);
    drawFrame();
    return true;
}

void vrxDashboardStage::close() {
    if (!g_lpWindow)
        return;
    stopFrames();
    // release() empties g_lpWindow at once, so drawFrame() and another close() find nothing, while
    // the shared pointer keeps the window alive until the posted work is dropped.
    KRunLoop::post([lpWindow = std::shared_ptr<KWindow>(g_lpWindow.release())] {
        // The last frame's pictures go with it.
        (void)lpWindow;
    });
}

KWindow *vrxDashboardStage::window() { return g_lpWindow.get(); }

void vrxDashboardStage::drawFrame() {
    KGLView *lpView = KGLView::getCurrent();
    if (!g_lpWindow || !lpView)
        return;
    g_lpWindow->setDefaultWorldView();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    vrxScreen::draw(*g_lpWindow);
    lpView->endFrameAndPresent();
    // The next frame is begun straight after presenting, so the view is left ready for whatever
    // draws next.
    lpView->beginFrame();
}

void vrxDashboardStage::reset() {
    stopFrames();
    g_lpWindow.reset();
    KNotificationCenter::removeObserver(g_nTerminateObserver);
    g_nTerminateObserver = 0;
}
