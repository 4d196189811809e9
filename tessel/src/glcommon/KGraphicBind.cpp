// Binding a picture for drawing through the back end's state cache, and the window's hooks:
// setup, buffers flipped, cleanup and the stateless fade rectangle.

#include "KGraphicShared.h"

#include "KGraphicDriver.h"
#include "KQRN.h"
#include "KWindowCommon.h"

#include <GLES2/gl2.h>

#include <algorithm>

// Binds a picture's texture, picks the shader program and sends blending and colour, using the
// cache in KGraphicContext to leave out texture and blend calls that would change nothing. The
// bind methods call bindTexture first because it settles nCurBoundTexId, and that value then
// decides the program, with -1 meaning untextured. The context functions set this state up with
// the window, restore it after a flip and drop it at cleanup. Code that changes the GL texture or
// blend pair by another way must reset the cache, or a later bind is skipped.
void KGraphicShared::bindTexture(int32_t nSlot) {
    const int32_t t = _nTextureId[nSlot];
    if (t != _context.nCurBoundTexId) {
        if (t == -1) {
            _context.setTexturingOff();
        } else {
            if (_context.nCurBoundTexId == -1)
                _context.lpDriver->setTexturing(true);
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t));
            _context.nCurBoundTexId = t;
            _context.fCurBoundTexWidth = _fTextureWidth[nSlot];
            _context.fCurBoundTexHeight = _fTextureHeight[nSlot];
        }
    }
    if (t != -1)
        applyDirtyParameters(nSlot);
}

void KGraphicShared::bindTextureWithBlending(int32_t nSlot, float fAlpha) {
    bindTexture(nSlot);
    const bool bTinted = _bBlitColorSet || fAlpha < 1.0f;
    // Program 0 draws without a texture, 1 with the texture alone, 2 with texture and colour. An
    // alpha of 0.5 and no blit colour gives program 2 and the colour (1, 1, 1, 0.5).
    _context.lpDriver->selectProgram(_context.nCurBoundTexId == -1 ? 0 : (bTinted ? 2 : 1));
    glEnable(GL_BLEND);
    _context.setBlendFunc(_nSrcBlend, _nDstBlend);
    if (_bBlitColorSet) {
        _context.lpDriver->sendColor(_fBlitColor[0], _fBlitColor[1], _fBlitColor[2], _fBlitColor[3] * fAlpha);
        _context.bCurColorSet = true;
    } else if (fAlpha < 1.0f) {
        _context.lpDriver->sendColor(1, 1, 1, fAlpha);
        _context.bCurColorSet = true;
    } else if (_context.bCurColorSet) {
        _context.lpDriver->sendColor(1, 1, 1, 1);
        _context.bCurColorSet = false;
    }
}

void KGraphicShared::bindTextureNoBlending(int32_t nSlot) {
    bindTexture(nSlot);
    _context.lpDriver->selectProgram(_context.nCurBoundTexId == -1 ? 0 : (_bBlitColorSet ? 2 : 1));
    glDisable(GL_BLEND);
    if (_bBlitColorSet) {
        _context.lpDriver->sendColor(_fBlitColor[0], _fBlitColor[1], _fBlitColor[2], _fBlitColor[3]);
        _context.bCurColorSet = true;
    } else if (_context.bCurColorSet) {
        _context.lpDriver->sendColor(1, 1, 1, 1);
        _context.bCurColorSet = false;
    }
}

void KGraphicShared::bindForBatch(bool bProgramForBatch) {
    if (!bProgramForBatch) {
        bindTextureWithBlending(0, 1);
        return;
    }
    // The batch carries its colours per vertex: program 2 with a texture, the solid one without.
    bindTexture(0);
    _context.lpDriver->selectProgram(_context.nCurBoundTexId == -1 ? 0 : 2);
    glEnable(GL_BLEND);
    _context.setBlendFunc(_nSrcBlend, _nDstBlend);
    _context.lpDriver->sendColor(1, 1, 1, 1);
}

void KGraphicShared::setSolidColorWithBlending(float r, float g, float b, float a) {
    _context.setSolidColor(_nSrcBlend, _nDstBlend, r, g, b, a);
}

void KGraphicShared::setupContext(KGraphicContext &context, KWindow *lpWindow) {
    // A null window, or one that is not a KWindowCommon, leaves lpWindow null; the height is then
    // 0 and isInBackground returns false.
    context.lpWindow = dynamic_cast<KWindowCommon *>(lpWindow);
    context.lpDriver->setWindow(lpWindow);
    context.fCurWindowHeight = context.lpWindow ? static_cast<float>(context.lpWindow->getGameHeight()) : 0.0f;
    GLint nMaxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nMaxSize);
    context.nMaxTextureSize = nMaxSize;
    for (auto &lpTarget : context.lpCurRenderTarget)
        lpTarget = nullptr;
    glActiveTexture(GL_TEXTURE0);
    context.applyBaseState(true);
}

void KGraphicShared::buffersFlippedContext(KGraphicContext &context) {
    // A target left open would swallow the next frame's drawing.
    while (KGraphicShared *lpTop = context.lpCurRenderTarget[0]) {
        KQRN::logMessage("%s: missing endRenderToTarget", context.lpDriver->getLogWord());
        lpTop->endRenderToTarget();
        // If endRenderToTarget returned with the same picture still on top, it is taken off here,
        // since the loop ends only when the top entry is null.
        if (context.lpCurRenderTarget[0] == lpTop)
            popTarget(context);
    }
    context.applyBaseState(false);
}

void KGraphicShared::cleanupContext(KGraphicContext &context) {
    {
        // The lock is held for the walk alone; freePicture runs under it for each picture in the
        // list.
        KSysLockGuard guard(context.listLock);
        for (KGraphicShared *lp = context.lGraphics._lpHead; lp; lp = static_cast<KGraphicShared *>(lp->_lpNext))
            lp->freePicture();
    }
    for (auto &lpTarget : context.lpCurRenderTarget)
        lpTarget = nullptr;
    context.lpWindow = nullptr;
    context.lpDriver->setWindow(nullptr);
}

// Needs no picture: the blend pair is fixed and the height comes straight from the context. With a
// window height of 480, y1 = 0 and y2 = 100 become the GL heights 480 and 380.
void KGraphicShared::drawStatelessRect(KGraphicContext &context, float x1, float y1, float x2, float y2, float r,
                                       float g, float b, float a) {
    if (a <= 0)
        return;
    context.setSolidColor(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, r, g, b, a);
    context.bindSharedArrays();
    const float h = context.fCurWindowHeight;
    const float fCorners[8] = {x1, h - y1, x2, h - y1, x1, h - y2, x2, h - y2};
    std::copy(fCorners, fCorners + 8, context.fVertexArray);
    context.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
