#pragma once
// The GL view on the desktop: a resizable SDL window with an OpenGL ES context (2.0 first when
// asked, else 1.1), its renderer, the window's own keys (F11 and Alt+Enter switch between the
// window and the desktop's full screen), Esc as a key event for the game, and the translation
// of the desktop's pointer and fingers into touch events for the window.

#include "ESRenderer.h"
#include "KGLView.h"
#include "TesselViewController.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>

class EAGLView : public KGLView {
public:
    static constexpr int32_t kDefaultWidth = 1024;
    static constexpr int32_t kDefaultHeight = 768;
    /** The window is never made smaller than this (window units). */
    static constexpr int32_t kMinWidth = 400;
    static constexpr int32_t kMinHeight = 300;

    /** Makes the window (of nWidth x nHeight window units) and the context; null (logged) when
     *  no ES context can be made at all. */
    static std::unique_ptr<EAGLView> create(bool bTryGLES2, const TesselViewController *lpController,
                                            int32_t nWidth = kDefaultWidth, int32_t nHeight = kDefaultHeight);
    ~EAGLView() override;

    /** The view's layout: reads the drawable (the real window's pixels where the windowing
     *  system tells them) into the renderer. */
    void layoutSubviews();
    /** The window's own events, the keys and then the touches; false for events of none of
     *  these kinds. */
    bool handleEvent(const SDL_Event &event);
    /** A new size (resized, maximised, full screen) lays the view out again; F11 and Alt+Enter
     *  switch full screen. False for other events. */
    bool handleWindowEvent(const SDL_Event &event);
    /** Esc and Return (or the keypad's Enter) go to the window as K_EVENT_KEYDOWN with
     *  K_KEY_ESCAPE and K_KEY_RETURN (not their repeats); false for other events. */
    bool handleKeyEvent(const SDL_Event &event);
    /** Turns a desktop pointer or finger event into touch events; false for other events. */
    bool handleTouchEvent(const SDL_Event &event);
    bool isFullScreen() const override;
    SDL_Window *getSDLWindow() const { return _lpWindow; }
    bool isMultipleTouchEnabled() const { return _bMultipleTouch; }
    void setHidden(bool bHidden) { _bHidden = bHidden; }

    int32_t getGLESVersion() override { return _lpRenderer->getVersion(); }
    float getScaleFactor() override { return _fScaleFactor; }
    int32_t getBackingWidth() override;
    int32_t getBackingHeight() override;
    int32_t getBackingOffsetX() override { return _lpRenderer->getOffsetX(); }
    int32_t getBackingOffsetY() override { return _lpRenderer->getOffsetY(); }
    KSwapPacing getSwapPacing() override { return _lpRenderer->getSwapPacing(); }
    bool isInitialized() override { return _lpRenderer->isInitialized(); }
    bool hasLayoutFailed() override { return _bLayoutFailed; }
    /** Follows the real window's size in full screen, then begins the renderer's frame. */
    void beginFrame() override;
    void endFrameAndPresent() override { _lpRenderer->endFrameAndPresent(); }
    void bindBackbuffer() override { _lpRenderer->bindBackbuffer(); }
    void setMultipleTouchEnabled(bool bEnable) override { _bMultipleTouch = bEnable; }
    bool isHidden() override { return _bHidden; }
    void setFullScreen(bool bFullScreen) override;
    bool isPortraitAutorotateEnabled() override { return _lpController->isPortraitAutorotateEnabled(); }
    bool isLandscapeAutorotateEnabled() override { return _lpController->isLandscapeAutorotateEnabled(); }
    int32_t getInterfaceOrientation() override { return _lpController->interfaceOrientation(); }
    bool hasModalView() override { return false; }
    bool runLoopPass(double fMaxWaitSeconds, bool bReturnAfterSource) override;
    void stopLoopPass() override;

private:
    EAGLView(SDL_Window *lpWindow, std::unique_ptr<ESRenderer> lpRenderer, const TesselViewController *lpController);
    /** A pointer position in window units to device pixels of the game's area. */
    void toBacking(float x, float y, int32_t &nX, int32_t &nY) const;
    void sendTouch(int64_t nTouchId, int32_t nPhase, int32_t nX, int32_t nY);
    /** The mouse moved with nothing held: where the pointer now is, for the window to keep. */
    void sendHover(int32_t nX, int32_t nY);
    /** The KMouseButton of a touch made by a mouse button; 0 for a finger. */
    static int32_t mouseButtonOf(int64_t nTouchId);

    SDL_Window *_lpWindow;
    std::unique_ptr<ESRenderer> _lpRenderer;
    const TesselViewController *_lpController;
    float _fScaleFactor = 1.0f;
    /** The window's size in window units at the last layout (the real window's where known). */
    int32_t _nWindowWidth = 0, _nWindowHeight = 0;
    bool _bMultipleTouch = false;
    bool _bHidden = false;
    bool _bLayoutFailed = false;
    /** Touches down, by id (the mouse buttons have ids of their own), with their last place. */
    std::map<int64_t, std::pair<int32_t, int32_t>> _activeTouches;
};
