#pragma once
// What the window back ends need of the platform: the GL view with its renderer, the shell's
// autorotation switches, the view controller's orientation and the main run loop's passes.
// The platform layer (tessel/src/sdl) makes the one view and registers it here, so that the
// window code stays free of any desktop API.

#include "KOrientation.h"
#include "KWindowMath.h"

#include <cstdint>

class KGLView {
public:
    virtual ~KGLView() = default;

    /** 2 or 1: the OpenGL ES version of the context in use. */
    virtual int32_t getGLESVersion() = 0;
    /** Device pixels per window unit. */
    virtual float getScaleFactor() = 0;
    /** The colour buffer in device pixels; exchanged when landscape autorotation is on and the
     *  view controller's orientation is a landscape one. */
    virtual int32_t getBackingWidth() = 0;
    virtual int32_t getBackingHeight() = 0;
    /** Where the game's area starts inside the drawable (bars on a screen that is not 4:3). */
    virtual int32_t getBackingOffsetX() = 0;
    virtual int32_t getBackingOffsetY() = 0;
    /** How the display paces the swaps (vertical sync); nothing known by default. */
    virtual KSwapPacing getSwapPacing() { return {}; }
    virtual bool isInitialized() = 0;
    /** The view's layout could not make a complete colour buffer: it never initialises. */
    virtual bool hasLayoutFailed() = 0;
    virtual void beginFrame() = 0;
    virtual void endFrameAndPresent() = 0;
    virtual void bindBackbuffer() = 0;
    virtual void setMultipleTouchEnabled(bool bEnable) = 0;
    /** A system view hides the GL view. */
    virtual bool isHidden() = 0;
    /** Follows the game's full-screen option; the backing changes with it. The backing also
     *  follows the drawable when the window is resized or maximised, and the window reads it
     *  again at every event and frame. */
    virtual void setFullScreen(bool bFullScreen) = 0;
    /** The screen mode the view is in: the game's option, or the one the player switched to
     *  with the desktop's keys since. */
    virtual bool isFullScreen() const = 0;

    virtual bool isPortraitAutorotateEnabled() = 0;
    virtual bool isLandscapeAutorotateEnabled() = 0;
    /** The orientation the view controller shows the screen in (a KOrientation). */
    virtual int32_t getInterfaceOrientation() = 0;
    /** A modal system view is shown over the GL view. */
    virtual bool hasModalView() = 0;

    /** One pass of the main run loop (see KRunLoop::runPass). */
    virtual bool runLoopPass(double fMaxWaitSeconds, bool bReturnAfterSource) = 0;
    /** Ends the running run-loop passes after the item being handled (the terminate path). */
    virtual void stopLoopPass() = 0;

    /** The one view of the process, or null before the shell made it. */
    static KGLView *getCurrent();
    static void setCurrent(KGLView *lpView);
};
