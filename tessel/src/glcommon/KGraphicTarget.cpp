// Render targets: a picture whose texture is drawn into through a framebuffer, nested up to
// four deep; and capturing the screen into a picture.

#include "KGraphicShared.h"

#include "KGraphicDriver.h"
#include "KQRN.h"
#include "KWindowCommon.h"

#include <GLES2/gl2.h>

#include <memory>
#include <new>

// Keeps the targets being drawn into in an array of the context, with the current one at index 0,
// and moves GL and the window between them. A picture first gets its texture and framebuffer from
// makeRenderTarget; after that, beginRenderToTarget pushes it and enterTarget binds it, and
// endRenderToTarget pops it and goes back to the window or to the target below. Pushing shifts the
// entries towards the end, so a push onto a full array loses the last one. grabBackBuffer stands
// apart: it reads the colour buffer back and passes it on as ordinary pixels.
void KGraphicShared::pushTarget(KGraphicContext &context, KGraphicShared *lpTarget) {
    constexpr int32_t nDepth = KGraphicContext::kTargetStackDepth;
    if (context.lpCurRenderTarget[nDepth - 1])
        KQRN::logMessage("%s: render targets nested deeper than %d, the outermost one is forgotten",
                         context.lpDriver->getLogWord(), nDepth);
    // Runs from the high end down so that each entry is copied before it is overwritten: A, B
    // becomes C, A, B when C is pushed. Counting upwards would spread the first entry over the
    // whole array.
    for (int32_t i = nDepth - 1; i > 0; i--)
        context.lpCurRenderTarget[i] = context.lpCurRenderTarget[i - 1];
    context.lpCurRenderTarget[0] = lpTarget;
}

// Returns null when no target is active. Just the list changes here; binding the right framebuffer
// is left to the caller.
KGraphicShared *KGraphicShared::popTarget(KGraphicContext &context) {
    constexpr int32_t nDepth = KGraphicContext::kTargetStackDepth;
    KGraphicShared *lpTop = context.lpCurRenderTarget[0];
    for (int32_t i = 0; i < nDepth - 1; i++)
        context.lpCurRenderTarget[i] = context.lpCurRenderTarget[i + 1];
    context.lpCurRenderTarget[nDepth - 1] = nullptr;
    return lpTop;
}

bool KGraphicShared::makeRenderTarget(int32_t nWidth, int32_t nHeight, bool, bool bAlpha, bool) {
    if (nWidth <= 0 || nHeight <= 0) {
        KQRN::logMessage("%s: cannot make a %d x %d render target", _context.lpDriver->getLogWord(), nWidth, nHeight);
        return false;
    }
    // The texture gets the rounded size while _fWidth and _fHeight keep the requested one: 300 x
    // 200 lives in a 512 x 256 texture.
    const int32_t nTexWidth = KGraphicHelper::roundUpToPowerOfTwo(nWidth);
    const int32_t nTexHeight = KGraphicHelper::roundUpToPowerOfTwo(nHeight);
    // Tested before freePicture, so a request that is too large leaves the old picture as it was.
    if (!checkTextureSize(nTexWidth, nTexHeight))
        return false;
    // Textures the picture held before would otherwise be lost.
    freePicture();

    const int32_t nFormat = bAlpha ? GL_RGBA : GL_RGB;
    glActiveTexture(GL_TEXTURE0);
    _context.lpDriver->selectProgram(2);
    GLuint nName = 0;
    glGenTextures(1, &nName);
    _nTextureId[0] = static_cast<int32_t>(nName);
    _nTextureFormat[0] = nFormat;
    _nTextureType[0] = GL_UNSIGNED_BYTE;
    _fTextureWidth[0] = static_cast<float>(nTexWidth);
    _fTextureHeight[0] = static_cast<float>(nTexHeight);
    glBindTexture(GL_TEXTURE_2D, nName);
    markDirty(0);
    applyDirtyParameters(0);
    glTexImage2D(GL_TEXTURE_2D, 0, nFormat, nTexWidth, nTexHeight, 0, nFormat, GL_UNSIGNED_BYTE, nullptr);

    // The binding is saved and put back, so a target can be made while another one is being drawn
    // into.
    GLint nPrevious = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &nPrevious);
    const uint32_t nFramebuffer = _context.lpDriver->genFramebuffer();
    _nFramebuffer = static_cast<int32_t>(nFramebuffer);
    _context.lpDriver->bindFramebuffer(nFramebuffer);
    _context.lpDriver->attachTexture(nName);
    // GL reports on the framebuffer bound at this moment, so the status is read before the old
    // binding returns and judged afterwards.
    const GLenum nStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    _context.lpDriver->bindFramebuffer(static_cast<uint32_t>(nPrevious));
    _context.unbindTexture();

    _nSplices = 0;
    _nTextures = 1;
    _fWidth = static_cast<float>(nWidth);
    _fHeight = static_cast<float>(nHeight);
    if (nStatus != GL_FRAMEBUFFER_COMPLETE) {
        KQRN::logMessage("%s: render target framebuffer incomplete (0x%x)", _context.lpDriver->getLogWord(),
                         static_cast<unsigned>(nStatus));
        // The texture and framebuffer are already recorded in the members, which is how
        // freePicture finds and deletes them.
        freePicture();
        return false;
    }
    // The texture was allocated without data, so its contents are undefined until enterTarget
    // clears them.
    _bClearTarget = true;
    _bRenderTarget = true;
    return true;
}

// Does nothing for a picture without a framebuffer; otherwise it must be paired with one
// endRenderToTarget.
void KGraphicShared::beginRenderToTarget() {
    if (!_bRenderTarget || _nFramebuffer < 0)
        return;
    pushTarget(_context, this);
    enterTarget();
}

void KGraphicShared::enterTarget() {
    glFlush();
    _context.lpDriver->bindFramebuffer(static_cast<uint32_t>(_nFramebuffer));
    const int32_t nTexWidth = static_cast<int32_t>(_fTextureWidth[0]);
    const int32_t nTexHeight = static_cast<int32_t>(_fTextureHeight[0]);
    // Covers the whole texture, including the part beyond the picture's own width and height.
    glViewport(0, 0, nTexWidth, nTexHeight);
    if (_context.lpWindow) {
        _context.lpWindow->setRenderTarget(true, nTexWidth, nTexHeight);
        _context.lpWindow->setWorldView(0, 0, 0, 1, false);
    }
    if (_bClearTarget && !_context.isInBackground()) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    _bClearTarget = false;
    // Stays 0 while the target is bound; endRenderToTarget sets the game height again when there
    // is a window.
    _context.fCurWindowHeight = 0;
    _context.applyBaseState(false);
}

// Pops the top entry without comparing it with this picture, so targets must end in the reverse
// order of their beginning. The window is restored first, even if an outer target follows.
void KGraphicShared::endRenderToTarget() {
    if (!_bRenderTarget)
        return;
    glFlush();
    KWindowCommon *lpWindow = _context.lpWindow;
    if (lpWindow) {
        lpWindow->bindBackbuffer();
        _context.fCurWindowHeight = static_cast<float>(lpWindow->getGameHeight());
        // The zeros are not used: with false, the window returns to its system size.
        lpWindow->setRenderTarget(false, 0, 0);
        _context.restoreWindowViewport();
        lpWindow->setWorldView(0, 0, 0, 1, false);
    } else {
        _context.lpDriver->bindFramebuffer(0);
    }
    popTarget(_context);
    _context.applyBaseState(false);
    // Drawing returns to the enclosing target, without clearing it.
    if (KGraphicShared *lpOuter = _context.lpCurRenderTarget[0]) {
        // beginRenderToTarget pushes the outer target again, so it is taken off first; otherwise
        // it would be listed twice.
        popTarget(_context);
        lpOuter->beginRenderToTarget();
    }
}

// The old picture is freed before anything can fail, so a false result does not bring it back.
bool KGraphicShared::grabBackBuffer(KGraphicGrabCallBack lpCallBack, bool bSplice, KGraphicSpliceStruct *lpSplices) {
    freePicture();
    if (!_context.lpWindow) {
        KQRN::logMessage("%s: grabBackBuffer without a window", _context.lpDriver->getLogWord());
        return false;
    }
    int32_t nX, nY, w, h;
    _context.getColorBufferOrigin(nX, nY);
    _context.getColorBufferSize(w, h);
    if (!KImage::checkImageSize(w, h, _context.lpDriver->getLogWord()))
        return false;
    const size_t nCount = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::unique_ptr<uint8_t[]> lpRgba(new (std::nothrow) uint8_t[nCount * 4]);
    std::unique_ptr<uint32_t[]> lpWords(new (std::nothrow) uint32_t[nCount]);
    if (!lpRgba || !lpWords) {
        KQRN::logMessage("%s: out of memory grabbing the back buffer", _context.lpDriver->getLogWord());
        return false;
    }
    // RGBA rows are whole words, so the default pack alignment fits them exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(nX, nY, w, h, GL_RGBA, GL_UNSIGNED_BYTE, lpRgba.get());
    for (int32_t y = 0; y < h; y++) {
        // GL delivers the bottom row first and the picture starts at the top: with h = 480, row 0
        // is read from row 479.
        const uint8_t *lpRow = lpRgba.get() + static_cast<size_t>(h - 1 - y) * w * 4;
        for (int32_t x = 0; x < w; x++) {
            int32_t r = lpRow[4 * x], g = lpRow[4 * x + 1], b = lpRow[4 * x + 2];
            if (lpCallBack)
                lpCallBack(x, y, &r, &g, &b);
            // Red goes into the lowest byte and alpha is always full: 0x11, 0x22, 0x33 gives
            // 0xff332211. Values the callback leaves outside a byte are cut, not clamped, so 256
            // becomes 0.
            lpWords[static_cast<size_t>(y) * w + x] = (static_cast<uint32_t>(r) & 0xff) |
                                                      ((static_cast<uint32_t>(g) & 0xff) << 8) |
                                                      ((static_cast<uint32_t>(b) & 0xff) << 16) | 0xff000000u;
        }
    }
    // Set before the upload, which picks its texel format from these two flags.
    _bTrueColor = true;
    _bAlpha = false;
    _fWidth = static_cast<float>(w);
    _fHeight = static_cast<float>(h);
    return uploadImage(lpWords.get(), nullptr, w, h, bSplice, lpSplices);
}
