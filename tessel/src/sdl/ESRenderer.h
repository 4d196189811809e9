#pragma once
// The GL view's renderer: the OpenGL ES context on the desktop window and its colour buffer.
// The drawable is the framebuffer (FBO 0) with a 24-bit depth and 8-bit stencil buffer; the
// game's 4:3 area is centred in it, with black bars where the window has another shape. Swaps
// wait for the display's vertical sync where the driver offers it.
// ES1Renderer and ES2Renderer differ in the API version and the framebuffer calls.

#include "KWindowMath.h"

#include <SDL.h>

#include <cstdint>

class ESRenderer {
public:
    virtual ~ESRenderer();
    ESRenderer(const ESRenderer &) = delete;
    ESRenderer &operator=(const ESRenderer &) = delete;

    /** Sets the context attributes; call before the window is made. */
    void setAttributes();
    /** Makes the context on the window and makes it current; false (logged) on failure. */
    bool init(SDL_Window *lpWindow);
    /** Takes the drawable's size (device pixels) and places the game's area in it; false
     *  (logged) when the framebuffer is not complete. */
    bool resizeFromLayer(int32_t nDrawableWidth, int32_t nDrawableHeight);
    bool isInitialized() const { return _nBackingWidth != 0; }
    /** Binds the drawable, paints the bars black and sets the viewport of the game's area. */
    void beginFrame();
    void bindBackbuffer();
    void endFrameAndPresent();

    int32_t getVersion() const { return _nVersion; }
    int32_t getBackingWidth() const { return _nBackingWidth; }
    int32_t getBackingHeight() const { return _nBackingHeight; }
    int32_t getOffsetX() const { return _nOffsetX; }
    int32_t getOffsetY() const { return _nOffsetY; }
    int32_t getDrawableWidth() const { return _nDrawableWidth; }
    int32_t getDrawableHeight() const { return _nDrawableHeight; }
    KSwapPacing getSwapPacing() const;

protected:
    ESRenderer(int32_t nVersion, const char *lpszLogWord, const char *lpszSuffix);

private:
    typedef void (*BindFramebufferFn)(uint32_t, uint32_t);
    typedef uint32_t (*CheckFramebufferFn)(uint32_t);
    typedef void (*ViewportFn)(int32_t, int32_t, int32_t, int32_t);
    typedef void (*FlushFn)();
    typedef void (*ClearColorFn)(float, float, float, float);
    typedef void (*ClearFn)(uint32_t);
    typedef void (*ScissorFn)(int32_t, int32_t, int32_t, int32_t);
    typedef void (*CapabilityFn)(uint32_t);
    static constexpr int kSwapSamples = 8;

    void clearBars();

    int32_t _nVersion;
    const char *_lpszLogWord;
    const char *_lpszSuffix;
    SDL_Window *_lpWindow = nullptr;
    SDL_GLContext _context = nullptr;
    BindFramebufferFn _lpBindFramebuffer = nullptr;
    CheckFramebufferFn _lpCheckFramebuffer = nullptr;
    ViewportFn _lpViewport = nullptr;
    FlushFn _lpFlush = nullptr;
    ClearColorFn _lpClearColor = nullptr;
    ClearFn _lpClear = nullptr;
    ScissorFn _lpScissor = nullptr;
    CapabilityFn _lpEnable = nullptr;
    CapabilityFn _lpDisable = nullptr;
    bool _bVsync = false;
    int32_t _nRefreshRate = 0;
    double _fSwapMs[kSwapSamples] = {};
    int _nSwapSamples = 0;
    int _nNextSwapSample = 0;
    int32_t _nBackingWidth = 0, _nBackingHeight = 0;
    int32_t _nOffsetX = 0, _nOffsetY = 0;
    int32_t _nDrawableWidth = 0, _nDrawableHeight = 0;
};

class ES1Renderer : public ESRenderer {
public:
    ES1Renderer() : ESRenderer(1, "GLES1", "OES") {}
};

class ES2Renderer : public ESRenderer {
public:
    ES2Renderer() : ESRenderer(2, "GLES2", "") {}
};
