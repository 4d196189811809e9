// The renderer of the GL view: context, framebuffer binding, viewport of the 4:3 area, present.

#include "ESRenderer.h"

#include "KQRN.h"

#include <string>

namespace {

constexpr uint32_t kFramebuffer = 0x8D40;         // GL_FRAMEBUFFER (GL_FRAMEBUFFER_OES)
constexpr uint32_t kFramebufferComplete = 0x8CD5; // GL_FRAMEBUFFER_COMPLETE

} // namespace

ESRenderer::ESRenderer(int32_t nVersion, const char *lpszLogWord, const char *lpszSuffix)
    : _nVersion(nVersion), _lpszLogWord(lpszLogWord), _lpszSuffix(lpszSuffix) {
}

ESRenderer::~ESRenderer() {
    if (_context) {
        if (SDL_GL_GetCurrentContext() == _context)
            SDL_GL_MakeCurrent(_lpWindow, nullptr);
        SDL_GL_DeleteContext(_context);
    }
}

void ESRenderer::setAttributes() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, _nVersion);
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
        _context = nullptr;
        return false;
    }
    std::string szSuffix = _lpszSuffix;
    _lpBindFramebuffer =
        reinterpret_cast<BindFramebufferFn>(SDL_GL_GetProcAddress(("glBindFramebuffer" + szSuffix).c_str()));
    _lpCheckFramebuffer =
        reinterpret_cast<CheckFramebufferFn>(SDL_GL_GetProcAddress(("glCheckFramebufferStatus" + szSuffix).c_str()));
    _lpViewport = reinterpret_cast<ViewportFn>(SDL_GL_GetProcAddress("glViewport"));
    _lpFlush = reinterpret_cast<FlushFn>(SDL_GL_GetProcAddress("glFlush"));
    if (!_lpViewport) {
        KQRN::logMessage("%s: the context has no glViewport", _lpszLogWord);
        return false;
    }
    return true;
}

bool ESRenderer::resizeFromLayer() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_lpWindow, &w, &h);
    bindBackbuffer();
    uint32_t nStatus = _lpCheckFramebuffer ? _lpCheckFramebuffer(kFramebuffer) : kFramebufferComplete;
    if (nStatus != kFramebufferComplete || w <= 0 || h <= 0) {
        KQRN::logMessage("%s: failed to make complete framebuffer object %x", _lpszLogWord, nStatus);
        _nBackingWidth = _nBackingHeight = 0;
        return false;
    }
    _nDrawableWidth = w;
    _nDrawableHeight = h;
    // The largest 4:3 area, centred.
    if (static_cast<int64_t>(w) * 3 > static_cast<int64_t>(h) * 4) {
        _nBackingHeight = h;
        _nBackingWidth = h * 4 / 3;
    } else {
        _nBackingWidth = w;
        _nBackingHeight = w * 3 / 4;
    }
    _nOffsetX = (w - _nBackingWidth) / 2;
    _nOffsetY = (h - _nBackingHeight) / 2;
    return true;
}

void ESRenderer::beginFrame() {
    if (!_context)
        return;
    if (SDL_GL_GetCurrentContext() != _context)
        SDL_GL_MakeCurrent(_lpWindow, _context);
    bindBackbuffer();
    _lpViewport(_nOffsetX, _nOffsetY, _nBackingWidth, _nBackingHeight);
}

void ESRenderer::bindBackbuffer() {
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
    SDL_GL_SwapWindow(_lpWindow);
}
