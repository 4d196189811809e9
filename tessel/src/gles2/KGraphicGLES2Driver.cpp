// Shader-side GL calls of the OpenGL ES 2.0 picture back end.

#include "KGraphicGLES2Driver.h"

#include "KGraphicContext.h"
#include "KWindowGLES2.h"

#include <GLES2/gl2.h>

namespace {

// Turns the picture code's drawing requests into ES 2.0 calls on the window's shader programs.
// Program choice goes through the window, which uploads its own matrices, while a blit's transform
// is kept here and sent over them until it is popped. Vertex data is passed by pointer and read at
// the draw, so arrays must live until then. Masked drawing is a bracket: begin sets up two
// textures and three arrays, the caller draws, and end returns to the base state.
constexpr float kDegreesToRadians = 3.1415927f / 180.0f;


} // namespace

// A window of another kind, or null, gives a null _lpWindow, which the methods here check for. A
// pending transform was built on the old window's model-view, so it is dropped.
void KGraphicGLES2Driver::setWindow(KWindow *lpWindow) {
    _lpWindow = dynamic_cast<KWindowGLES2 *>(lpWindow);
    _bTransform = false;
}

void KGraphicGLES2Driver::setTexturing(bool bOn) {
    if (bOn)
        glEnableVertexAttribArray(K_ATTRIB_UV);
    else
        glDisableVertexAttribArray(K_ATTRIB_UV);
}

void KGraphicGLES2Driver::selectProgram(int32_t nProgram) {
    if (!_lpWindow)
        return;
    const GLES2Program *lpBefore = _lpWindow->getCurProgram();
    // The program may stay the same, for instance while a pixel shader is active; its model-view
    // uniform then still holds the blit's matrix and needs no upload.
    _lpWindow->setCurProgram(nProgram);
    // A newly used program gets the window's model-view; a blit in progress needs its own.
    if (_bTransform && _lpWindow->getCurProgram() != lpBefore)
        uploadModelView(_matTransform);
}

// This constant value counts only while the colour array is disabled.
void KGraphicGLES2Driver::sendColor(float r, float g, float b, float a) {
    glVertexAttrib4f(K_ATTRIB_COLOR, r, g, b, a);
}

// Stride 0 means tightly packed. The address is taken as client memory only if no array buffer is
// bound.
void KGraphicGLES2Driver::pointPositions(const float *lpPositions, int32_t nComponents) {
    glVertexAttribPointer(K_ATTRIB_POSITION, nComponents, GL_FLOAT, GL_FALSE, 0, lpPositions);
}

void KGraphicGLES2Driver::pointUvs(const float *lpUvs) {
    glVertexAttribPointer(K_ATTRIB_UV, 2, GL_FLOAT, GL_FALSE, 0, lpUvs);
}

// Null goes back to the constant colour of sendColor.
void KGraphicGLES2Driver::setColorArray(const float *lpColors) {
    if (lpColors) {
        glEnableVertexAttribArray(K_ATTRIB_COLOR);
        glVertexAttribPointer(K_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, 0, lpColors);
    } else {
        glDisableVertexAttribArray(K_ATTRIB_COLOR);
    }
}

// Writes to the program in use, so it has to follow any program change; a program without the
// uniform is skipped.
void KGraphicGLES2Driver::uploadModelView(const KMatrix &mat) {
    const GLES2Program *lpProgram = _lpWindow ? _lpWindow->getCurProgram() : nullptr;
    if (lpProgram && lpProgram->nUniforms[K_UNIFORM_MODELVIEW] >= 0)
        glUniformMatrix4fv(lpProgram->nUniforms[K_UNIFORM_MODELVIEW], 1, GL_FALSE, mat.m);
}

// Holds one transform, not a stack: a second push starts again from the window's model-view and
// replaces the first. With zoom 2, 180 degrees and a move of (10, 5), the point (1, 0) becomes (2,
// 0), then (-2, 0), then (8, 5).
void KGraphicGLES2Driver::pushTransform(float tx, float ty, float fAngleDegrees, float fZoom) {
    if (!_lpWindow)
        return;
    // Scaling acts first, then the turn, the move and the window's own model-view.
    KMatrix mat = _lpWindow->getModelView();
    mat.applyTranslation2d(tx, ty, mat);
    mat.applyRotationZ(fAngleDegrees * kDegreesToRadians, mat);
    mat.applyScaling2d(fZoom, fZoom, mat);
    _matTransform = mat;
    _bTransform = true;
    uploadModelView(_matTransform);
}

void KGraphicGLES2Driver::popTransform() {
    if (!_bTransform || !_lpWindow)
        return;
    _bTransform = false;
    uploadModelView(_lpWindow->getModelView());
}

// Leaves only the position array enabled and unit 0 active, the state that later texture binds and
// draws start from.
void KGraphicGLES2Driver::applyBaseState(bool) {
    glActiveTexture(GL_TEXTURE0);
    selectProgram(0);
    glEnableVertexAttribArray(K_ATTRIB_POSITION);
    glDisableVertexAttribArray(K_ATTRIB_UV);
    glDisableVertexAttribArray(K_ATTRIB_UV2);
    glDisableVertexAttribArray(K_ATTRIB_COLOR);
    glDisableVertexAttribArray(K_ATTRIB_NORMAL);
}

// Works on the texture currently bound to the active unit.
bool KGraphicGLES2Driver::generateMipmaps() {
    glGenerateMipmap(GL_TEXTURE_2D);
    return true;
}

uint32_t KGraphicGLES2Driver::genFramebuffer() {
    GLuint nName = 0;
    glGenFramebuffers(1, &nName);
    return nName;
}

void KGraphicGLES2Driver::bindFramebuffer(uint32_t nFramebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, nFramebuffer);
}

// Attaches level 0 to the framebuffer bound at this time, so bindFramebuffer comes first.
void KGraphicGLES2Driver::attachTexture(uint32_t nTexture) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, nTexture, 0);
}

void KGraphicGLES2Driver::deleteFramebuffer(uint32_t nFramebuffer) {
    GLuint nName = nFramebuffer;
    glDeleteFramebuffers(1, &nName);
}

void KGraphicGLES2Driver::beginMasked(const MaskedQuad &quad) {
    // The arrays are read at the draw, after this method has returned, so they are pointed to in
    // this copy and not in the caller's quad.
    _masked = quad;
    selectProgram(4);
    const GLES2Program *lpProgram = _lpWindow ? _lpWindow->getCurProgram() : nullptr;
    // useProgram sets only the first sampler, to unit 0; the mask is read from unit 1.
    if (lpProgram && lpProgram->nUniforms[K_UNIFORM_TEXSAMPLER2] >= 0)
        glUniform1i(lpProgram->nUniforms[K_UNIFORM_TEXSAMPLER2], 1);
    // The mask goes first so that unit 0 is the active one again at the end.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _masked.nMaskTexture);
    kSendTextureParameters(_masked.nMaskFilter, _masked.nMaskWrap);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _masked.nTexture);
    kSendTextureParameters(_masked.nFilter, _masked.nWrap);
    glEnable(GL_BLEND);
    glBlendFunc(static_cast<GLenum>(_masked.nSrcBlend), static_cast<GLenum>(_masked.nDstBlend));
    // Lets the draw take its indices from client memory.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(K_ATTRIB_POSITION);
    glVertexAttribPointer(K_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, _masked.fPositions);
    glEnableVertexAttribArray(K_ATTRIB_UV);
    glVertexAttribPointer(K_ATTRIB_UV, 2, GL_FLOAT, GL_FALSE, 0, _masked.fUvs);
    glEnableVertexAttribArray(K_ATTRIB_UV2);
    glVertexAttribPointer(K_ATTRIB_UV2, 2, GL_FLOAT, GL_FALSE, 0, _masked.fMaskUvs);
    glDisableVertexAttribArray(K_ATTRIB_COLOR);
    glVertexAttrib4f(K_ATTRIB_COLOR, _masked.fColor[0], _masked.fColor[1], _masked.fColor[2], _masked.fColor[3]);
}

void KGraphicGLES2Driver::endMasked() {
    applyBaseState(false);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glVertexAttrib4f(K_ATTRIB_COLOR, 1, 1, 1, 1);
}
