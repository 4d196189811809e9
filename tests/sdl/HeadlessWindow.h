#pragma once
// A real game window on SDL's offscreen driver (Mesa llvmpipe): the GL view with either
// OpenGL ES version, a scripted event source feeding the run loop, and the window made
// through the engine entry object as the game makes it.

#include "EAGLView.h"
#include "KEventSources.h"
#include "KWindow.h"
#include "TesselViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvtest {

/** Points SDL at the offscreen driver and starts its video part. */
bool startHeadlessVideo();

class HeadlessWindow {
public:
    /** Makes the view; check isReady(). bLandscape: landscape autorotation (the desktop set-up). */
    HeadlessWindow(int32_t nGLESVersion, bool bLandscape = true, int32_t nOrientation = 1,
                   int32_t nWidth = EAGLView::kDefaultWidth, int32_t nHeight = EAGLView::kDefaultHeight);
    ~HeadlessWindow();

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
    KWindow *_lpWindow = nullptr;
};

/** Lines of the engine log written since the last call (the log goes to a temporary file). */
std::vector<std::string> takeLogLines();

} // namespace orvtest
