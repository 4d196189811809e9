#pragma once
// A real game window on SDL's offscreen driver (Mesa llvmpipe), for tests and benchmarks: the
// GL view with either OpenGL ES version, the run loop fed by a scripted event source (or by
// SDL's own events), and the window made through the engine entry object as the game makes it.

#include "EAGLView.h"
#include "KEventSources.h"
#include "KOrientation.h"
#include "KWindow.h"
#include "TesselViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvtest {

/** Points SDL at the offscreen driver and starts its video part. */
bool startHeadlessVideo();

/** How the headless window is made; the defaults are the game's desktop set-up. */
struct HeadlessOptions {
    /** Landscape autorotation (the desktop set-up); off: a portrait device turned by nOrientation. */
    bool bLandscape = true;
    int32_t nOrientation = K_ORIENTATION_LANDSCAPE_RIGHT;
    /** The drawable in device pixels. */
    int32_t nDrawableWidth = EAGLView::kDefaultWidth, nDrawableHeight = EAGLView::kDefaultHeight;
    /** The game screen asked of createGameWindow. */
    int32_t nGameWidth = 800, nGameHeight = 600;
    bool bDepthStencil = true;
    /** Read SDL's own events instead of the scripted source. */
    bool bDesktopEvents = false;
};

class HeadlessWindow {
public:
    /** Makes the view and the window; check isReady(). */
    explicit HeadlessWindow(int32_t nGLESVersion, const HeadlessOptions &options = {});
    ~HeadlessWindow();
    HeadlessWindow(const HeadlessWindow &) = delete;
    HeadlessWindow &operator=(const HeadlessWindow &) = delete;

    bool isReady() const { return _lpWindow != nullptr; }
    KWindow *window() { return _lpWindow; }
    EAGLView *view() { return _lpView.get(); }
    KScriptedEventSource &events() { return _source; }

    /** RGBA of one drawable pixel, (0, 0) at the top left. */
    uint32_t pixelAt(int32_t x, int32_t y);

private:
    TesselViewController _controller;
    std::unique_ptr<EAGLView> _lpView;
    KScriptedEventSource _source;
    KSDLEventSource _desktopSource;
    KWindow *_lpWindow = nullptr;
};

/** A benchmark's main: starts the headless video on this thread, runs lpMeasure for OpenGL ES
 *  1.1 and then 2.0, and returns the process status (0 when both measured). */
int measureOnBothBackEnds(bool (*lpMeasure)(int32_t nGLESVersion));

/** Lines of the engine log written since the last call (the log goes to a temporary file). */
std::vector<std::string> takeLogLines();

} // namespace orvtest
