// The renderer of the GL view: context and swap interval, framebuffer binding, the 4:3 area
// with its bars, present.

#include "ESRenderer.h"

#include "KQRN.h"

#include <string>

namespace {

// Runs one OpenGL ES context for a window, from the attributes to the timed swap. The order of
// calls is fixed: setAttributes before the window is created, init on that window, resizeFromLayer
// for each new size, then beginFrame and endFrameAndPresent around each frame. resizeFromLayer
// stores the game's area and its offsets, which beginFrame uses for the viewport and clearBars for
// the strips around it. GL functions are looked up at run time, so the same code serves both ES
// versions.
constexpr uint32_t kFramebuffer = 0x8D40;         // GL_FRAMEBUFFER (GL_FRAMEBUFFER_OES)
constexpr uint32_t kFramebufferComplete = 0x8CD5; // GL_FRAMEBUFFER_COMPLETE
constexpr uint32_t kColorBufferBit = 0x4000;      // GL_COLOR_BUFFER_BIT
constexpr uint32_t kScissorTest = 0x0C11;         // GL_SCISSOR_TEST

// The result is null when the lookup fails. The cast is unchecked, so Fn must match the GL
// function's real signature.
template <class Fn> Fn glFunction(const char *lpszName) {
    return reinterpret_cast<Fn>(SDL_GL_GetProcAddress(lpszName));
}

} // namespace

ESRenderer::ESRenderer(int32_t nVersion, const char *lpszLogWord, const char *lpszSuffix)
    : _nVersion(nVersion), _lpszLogWord(lpszLogWord), _lpszSuffix(lpszSuffix) {
}

// The window must still exist here. A current context is released first, so that it is not deleted
// while in use.
ESRenderer::~ESRenderer() {
    if (_context) {
        if (SDL_GL_GetCurrentContext() == _context)
            SDL_GL_MakeCurrent(_lpWindow, nullptr);
        SDL_GL_DeleteContext(_context);
    }
}

void ESRenderer::setAttributes() {
    // Drops what an earlier attempt with another version has set, since SDL keeps these attributes
    // globally.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, _nVersion);
    // Asks for 1.1 when the major version is 1, and for 2.0 otherwise.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, _nVersion == 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

bool ESRenderer::init(SDL_Window *lpWindow) {
    _lpWindow = lpWindow;
    _context = SDL_GL_CreateContext(lpWindow);
    if (!_context) {
        KQRN::logMessage("%s: cannot create an OpenGL ES %d context: %s", _lpszLogWord, _nVersion, SDL_GetError());
        return false;
    }
    if (SDL_GL_MakeCurrent(lpWindow, _context) != 0) {
        KQRN::logMessage("%s: cannot make the context current: %s", _lpszLogWord, SDL_GetError());
        SDL_GL_DeleteContext(_context);
        // Cleared so that the destructor does not delete the context a second time.
        _context = nullptr;
        return false;
    }
    // Only the two framebuffer functions take the suffix; the others have the same name in both
    // versions.
    std::string szSuffix = _lpszSuffix;
    _lpBindFramebuffer =
        reinterpret_cast<BindFramebufferFn>(SDL_GL_GetProcAddress(("glBindFramebuffer" + szSuffix).c_str()));
    _lpCheckFramebuffer =
        reinterpret_cast<CheckFramebufferFn>(SDL_GL_GetProcAddress(("glCheckFramebufferStatus" + szSuffix).c_str()));
    _lpViewport = glFunction<ViewportFn>("glViewport");
    _lpFlush = glFunction<FlushFn>("glFlush");
    _lpClearColor = glFunction<ClearColorFn>("glClearColor");
    _lpClear = glFunction<ClearFn>("glClear");
    _lpScissor = glFunction<ScissorFn>("glScissor");
    _lpEnable = glFunction<CapabilityFn>("glEnable");
    _lpDisable = glFunction<CapabilityFn>("glDisable");
    // beginFrame calls glViewport without a check, so it is required here, while the other
    // functions are tested where they are used. The context is kept on this failure and the
    // destructor frees it.
    if (!_lpViewport) {
        KQRN::logMessage("%s: the context has no glViewport", _lpszLogWord);
        return false;
    }
    // Swaps wait for the display; where the driver cannot, the game's own pacing holds the rate.
    _bVsync = SDL_GL_SetSwapInterval(1) == 0;
    if (_bVsync)
        KQRN::logMessage("%s: vertical sync on", _lpszLogWord);
    else
        KQRN::logMessage("%s: no vertical sync (%s); frames are paced by the game", _lpszLogWord, SDL_GetError());
    return true;
}

bool ESRenderer::resizeFromLayer(int32_t w, int32_t h) {
    bindBackbuffer();
    // Without the check function the framebuffer counts as complete, and only the size can fail.
    uint32_t nStatus = _lpCheckFramebuffer ? _lpCheckFramebuffer(kFramebuffer) : kFramebufferComplete;
    if (nStatus != kFramebufferComplete || w <= 0 || h <= 0) {
        KQRN::logMessage("%s: failed to make complete framebuffer object %x", _lpszLogWord, nStatus);
        // A zero area marks the failed layout; the drawable size and the offsets keep their
        // previous values.
        _nBackingWidth = _nBackingHeight = 0;
        return false;
    }
    _nDrawableWidth = w;
    _nDrawableHeight = h;
    const KGameArea area = kGameArea(w, h);
    _nBackingWidth = area.nWidth;
    _nBackingHeight = area.nHeight;
    _nOffsetX = area.nX;
    _nOffsetY = area.nY;
    SDL_DisplayMode mode = {};
    const int nDisplay = SDL_GetWindowDisplayIndex(_lpWindow);
    // Stays 0 when the display or its mode cannot be determined.
    _nRefreshRate = nDisplay >= 0 && SDL_GetCurrentDisplayMode(nDisplay, &mode) == 0 ? mode.refresh_rate : 0;
    clearBars(); // the new bars are black before the next frame is drawn
    return true;
}

void ESRenderer::beginFrame() {
    if (!_context)
        return;
    // Another context may have become current since the last frame, and GL calls would then go to
    // that one.
    if (SDL_GL_GetCurrentContext() != _context)
        SDL_GL_MakeCurrent(_lpWindow, _context);
    bindBackbuffer();
    clearBars();
    _lpViewport(_nOffsetX, _nOffsetY, _nBackingWidth, _nBackingHeight);
}

void ESRenderer::clearBars() {
    // Without an offset there are no bars. If one of the functions is missing, the bars are
    // skipped altogether, since a clear without the scissor would wipe the game's area too.
    if ((_nOffsetX == 0 && _nOffsetY == 0) || !_lpClearColor || !_lpClear || !_lpScissor || !_lpEnable ||
        !_lpDisable)
        return;
    // The bars are the two strips beside (or above and below) the game's area; the window
    // turns its clipping off before every swap, so the scissor test is off here.
    _lpClearColor(0, 0, 0, 1);
    _lpEnable(kScissorTest);
    // With an area 1200 wide at offset 200 in a drawable of 1600, the strips cover 0 to 200 and
    // 1400 to 1600. The second width is what remains, so an odd leftover pixel is cleared as well.
    if (_nOffsetX > 0) {
        _lpScissor(0, 0, _nOffsetX, _nDrawableHeight);
        _lpClear(kColorBufferBit);
        _lpScissor(_nOffsetX + _nBackingWidth, 0, _nDrawableWidth - _nOffsetX - _nBackingWidth, _nDrawableHeight);
        _lpClear(kColorBufferBit);
    }
    // GL counts y from the bottom, so the first strip is the lower one.
    if (_nOffsetY > 0) {
        _lpScissor(0, 0, _nDrawableWidth, _nOffsetY);
        _lpClear(kColorBufferBit);
        _lpScissor(0, _nOffsetY + _nBackingHeight, _nDrawableWidth, _nDrawableHeight - _nOffsetY - _nBackingHeight);
        _lpClear(kColorBufferBit);
    }
    // The clear colour stays black and the scissor box stays on the last strip; code that clears
    // or clips later must set its own.
    _lpDisable(kScissorTest);
}

KSwapPacing ESRenderer::getSwapPacing() const {
    KSwapPacing pacing;
    pacing.bVsync = _bVsync;
    pacing.nRefreshRate = _nRefreshRate;
    double fSum = 0;
    // Until the ring is full, the samples taken so far occupy the first _nSwapSamples places, so
    // the sum reads only written entries. Their order does not matter for a mean.
    for (int i = 0; i < _nSwapSamples; i++)
        fSum += _fSwapMs[i];
    pacing.fMeanSwapMs = _nSwapSamples > 0 ? fSum / _nSwapSamples : 0;
    return pacing;
}

void ESRenderer::bindBackbuffer() {
    // Name 0 is the window's own framebuffer. Without the function this does nothing.
    if (_lpBindFramebuffer)
        _lpBindFramebuffer(kFramebuffer, 0);
}

void ESRenderer::endFrameAndPresent() {
    if (!_context)
        return;
    // A window with no visible surface (SDL's offscreen driver) swaps nothing and so submits
    // nothing: without the flush a software driver keeps every frame's queued drawing.
    if (_lpFlush)
        _lpFlush();
    // Taken after the flush, so only the swap is measured. The difference in ticks * 1000 /
    // frequency gives milliseconds: 16000 ticks at 1000000 per second are 16 ms.
    const uint64_t nStart = SDL_GetPerformanceCounter();
    SDL_GL_SwapWindow(_lpWindow);
    // How long the swaps wait tells whether vertical sync really paces them.
    _fSwapMs[_nNextSwapSample] = static_cast<double>(SDL_GetPerformanceCounter() - nStart) * 1000.0 /
                                 static_cast<double>(SDL_GetPerformanceFrequency());
    // The index wraps, so a full ring overwrites its oldest sample, while the count stops at
    // kSwapSamples.
    _nNextSwapSample = (_nNextSwapSample + 1) % kSwapSamples;
    if (_nSwapSamples < kSwapSamples)
        _nSwapSamples++;
}
