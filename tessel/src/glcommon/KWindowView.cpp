// The window's drawing state shared by both back ends: world view and world matrix, clipping,
// stencil modes, the 3D matrices and the viewport. The calls used here are the same in
// OpenGL ES 1.1 and 2.0; both libraries dispatch to the context that is current.

#include "KWindowCommon.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace {

// Values inside 0 to 1 pass unchanged; -0.2 becomes 0 and 1.5 becomes 1. beginStencil uses it to
// keep the alpha reference in range.
float clampUnit(float f) {
    return f < 0 ? 0 : (f > 1 ? 1 : f);
}

} // namespace

// Takes a fresh copy of the sizes on each call, so a resize or a change of render target shows in
// the next matrix computed, while matrices already loaded stay as they are.
KWorldViewSizes KWindowCommon::getWorldViewSizes() const {
    KWorldViewSizes sizes;
    sizes.geo = getGeometry();
    sizes.nGameWidth = _nGameWidth;
    sizes.nGameHeight = _nGameHeight;
    sizes.bRenderTarget = _bRenderingToTarget;
    sizes.nRenderWidth = _nRenderWidth;
    sizes.nRenderHeight = _nRenderHeight;
    return sizes;
}

// The back end comes first, and if it fails no state below is touched. The two matrices go
// straight to the back end without being stored in _matProjection or _matModelView.
bool KWindowCommon::setupGLState() {
    if (!setupBackEnd())
        return false;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    KMatrix ortho;
    ortho.orthoRect(0, static_cast<float>(_nSysWidth), 0, static_cast<float>(_nSysHeight), -100, 100);
    loadProjection(ortho);
    loadModelView(KMatrix());
    applyViewport();
    return true;
}

// GL measures this rectangle from the lower left corner of the drawable. captureBackBuffer reads
// the same rectangle, so the two must change together.
void KWindowCommon::applyViewport() {
    glViewport(_nBackingOffsetX, _nBackingOffsetY, getAreaWidth(), getAreaHeight());
}

void KWindowCommon::setWorldView(float x, float y, float fAngle, float fZoom, bool bClear) {
    // A clip rectangle left on would limit the clear below to its own box.
    if (_bClipping)
        setClipRect(false, 0, 0, 0, 0);
    KWorldViewSizes sizes = getWorldViewSizes();
    _matProjection = kWorldProjection(sizes);
    loadProjection(_matProjection);
    if (bClear && !_bInBackground) {
        glClearColor(_fClearColor[0], _fClearColor[1], _fClearColor[2], _fClearColor[3]);
        // The game's area only: the bars beside it stay black.
        if (!_bRenderingToTarget) {
            glScissor(_nBackingOffsetX, _nBackingOffsetY, getAreaWidth(), getAreaHeight());
            glEnable(GL_SCISSOR_TEST);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        // The scissor served the clear alone. Clipping was ended at the top, so _bClipping is
        // already false and agrees with GL again here.
        glDisable(GL_SCISSOR_TEST);
    }
    _matModelView = kWorldModelView(sizes, x, y, fAngle, fZoom);
    loadModelView(_matModelView);
}

void KWindowCommon::setProjectionMatrix(KMatrix *lpMatrix) {
    if (!lpMatrix)
        return;
    // Stored as well as loaded, because drawOverlay saves and reloads the stored matrices around
    // the overlay's drawing.
    _matProjection = *lpMatrix;
    loadProjection(_matProjection);
}

void KWindowCommon::setWorldMatrix(KMatrix *lpMatrix) {
    if (!lpMatrix)
        return;
    _matModelView = kWorldMatrix(getWorldViewSizes(), *lpMatrix);
    loadModelView(_matModelView);
}

// _bClipping mirrors the scissor test, so code that switches the test directly must keep the flag
// in step. Switching off ignores the coordinates.
void KWindowCommon::setClipRect(bool bEnable, float x1, float y1, float x2, float y2) {
    if (!bEnable) {
        if (_bClipping)
            glDisable(GL_SCISSOR_TEST);
        _bClipping = false;
        return;
    }
    // Rectangles come in game coordinates; outside a render target they are kept to the game
    // screen, whatever the turn of the device.
    const float fMaxX = static_cast<float>(_bRenderingToTarget ? _nRenderWidth : _nGameWidth);
    const float fMaxY = static_cast<float>(_bRenderingToTarget ? _nRenderHeight : _nGameHeight);
    // Clamps first and then drops the fraction: with a maximum of 480, -5 gives 0, 10.9 gives 10
    // and 500 gives 480.
    auto clampTo = [](float f, float fMax) { return static_cast<int32_t>(std::clamp(f, 0.0f, fMax)); };
    KScissorBox box = kComputeScissorBox(getGeometry(), _bRenderingToTarget, clampTo(x1, fMaxX), clampTo(y1, fMaxY),
                                         clampTo(x2, fMaxX), clampTo(y2, fMaxY));
    // On the window the game's area may start away from the drawable's corner, so the box moves by
    // the same offset as the viewport.
    if (!_bRenderingToTarget) {
        box.nX += _nBackingOffsetX;
        box.nY += _nBackingOffsetY;
    }
    // GL rejects a negative size and would keep the previous box; a size of 0 clips everything
    // away instead.
    glScissor(box.nX, box.nY, std::max(box.nWidth, 0), std::max(box.nHeight, 0));
    glEnable(GL_SCISSOR_TEST);
    _bClipping = true;
}

// Masking takes two calls: one with bWrite true to draw the shape into the stencil, then one with
// bWrite false to draw the picture through it. The second call also turns colour writes back on,
// which endStencil does not do.
void KWindowCommon::beginStencil(bool bClear, bool bWrite, float fAlphaRef, bool bOutside) {
    glClearStencil(0);
    if (bClear)
        glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    if (bWrite) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        setAlphaTest(true, clampUnit(fAlphaRef));
        glStencilFunc(GL_ALWAYS, 0, 0xff);
        // Each fragment that gets through adds 1, so overlapping shapes count up and stay above 0;
        // GL_INCR stops at the largest value instead of wrapping to 0.
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    } else {
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // Reference 0: "less" passes where the stored value is above 0.
        glStencilFunc(bOutside ? GL_EQUAL : GL_LESS, 0, 0xff);
        setAlphaTest(false, 0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

void KWindowCommon::endStencil() {
    glDisable(GL_STENCIL_TEST);
    setAlphaTest(false, 0);
}

void KWindowCommon::begin3d(bool bClearDepth, bool bDepthWrite, KWindow3dCulling culling) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(bDepthWrite ? GL_TRUE : GL_FALSE);
    if (culling == K_3D_CULLING_NONE) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        // This names the winding that counts as the front; under GL's default cull face the other
        // winding is dropped.
        glFrontFace(culling == K_3D_CULLING_CW ? GL_CW : GL_CCW);
    }
    glClearDepthf(1.0f);
    if (bClearDepth)
        glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    _bClipping = false;
    begin3dBackEnd();
}

// Projection and camera are kept apart so that either can be replaced alone; each change rebuilds
// the combined projection from both. The model-view matrix is loaded as given, without the
// kWorldMatrix step of setWorldMatrix, and an unknown kind changes nothing.
void KWindowCommon::set3dMatrix(int32_t nKind, KMatrix *lpMatrix) {
    if (!lpMatrix)
        return;
    switch (nKind) {
    case K_3D_MATRIX_PROJECTION:
        _mat3dProjection = *lpMatrix;
        break;
    case K_3D_MATRIX_CAMERA:
        _matCamera = *lpMatrix;
        break;
    case K_3D_MATRIX_MODELVIEW:
        _matModelView = *lpMatrix;
        loadModelView(_matModelView);
        return;
    default:
        return;
    }
    _matProjection = k3dProjection(getWorldViewSizes(), _mat3dProjection, _matCamera);
    loadProjection(_matProjection);
}

// The matrices stay as the 3D drawing left them, so 2D drawing needs setWorldView or the matrix
// setters again.
void KWindowCommon::end3d() {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    end3dBackEnd();
}
