// Fixed-function GL calls of the OpenGL ES 1.1 picture back end.

#include "KGraphicGLESDriver.h"

#include "KGraphicContext.h"
#include "KQRN.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <GLES/glext.h>

namespace {

/** The OES framebuffer entry points, looked up once from the GL platform. */
struct KFramebufferOES {
    // A pointer stays null when its lookup fails, so each user tests it before calling.
    PFNGLGENFRAMEBUFFERSOESPROC gen = nullptr;
    PFNGLBINDFRAMEBUFFEROESPROC bind = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DOESPROC attach = nullptr;
    PFNGLDELETEFRAMEBUFFERSOESPROC remove = nullptr;

    KFramebufferOES() {
        gen = reinterpret_cast<PFNGLGENFRAMEBUFFERSOESPROC>(eglGetProcAddress("glGenFramebuffersOES"));
        bind = reinterpret_cast<PFNGLBINDFRAMEBUFFEROESPROC>(eglGetProcAddress("glBindFramebufferOES"));
        attach = reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DOESPROC>(eglGetProcAddress("glFramebufferTexture2DOES"));
        remove = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSOESPROC>(eglGetProcAddress("glDeleteFramebuffersOES"));
        if (!gen || !bind || !attach || !remove)
            KQRN::logMessage("OpenGL: GL_OES_framebuffer_object is not available, render targets will not work");
    }
};

// The lookup runs at the first call, so a missing extension is logged once and not on every use.
const KFramebufferOES &framebufferOES() {
    static KFramebufferOES g_oes;
    return g_oes;
}


} // namespace

// Both switches act on the selected texture unit, the first through glActiveTexture and the second
// through glClientActiveTexture. applyBaseState and endMasked leave unit 0 selected for both.
void KGraphicGLESDriver::setTexturing(bool bOn) {
    if (bOn) {
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

void KGraphicGLESDriver::sendColor(float r, float g, float b, float a) {
    glColor4f(r, g, b, a);
}

// Stride 0 means tightly packed values. GL keeps only the pointer, so the floats must stay alive
// until the draw, and no array buffer may be bound here. The same holds for pointUvs and
// setColorArray.
void KGraphicGLESDriver::pointPositions(const float *lpPositions, int32_t nComponents) {
    glVertexPointer(nComponents, GL_FLOAT, 0, lpPositions);
}

void KGraphicGLESDriver::pointUvs(const float *lpUvs) {
    glTexCoordPointer(2, GL_FLOAT, 0, lpUvs);
}

// Without an array the draw uses the colour of sendColor. GL leaves the current colour undefined
// after a draw with a colour array, so it must be sent again before a draw without one.
void KGraphicGLESDriver::setColorArray(const float *lpColors) {
    if (lpColors) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, lpColors);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
    }
}

// GL applies the last call to the vertices first: scale, then turn, then move. With zoom 2, 90
// degrees and a move of (10, 5), the point (1, 0) goes to (2, 0), (0, 2) and finally (10, 7). Each
// push needs its popTransform, as the matrix stack has a fixed depth.
void KGraphicGLESDriver::pushTransform(float tx, float ty, float fAngleDegrees, float fZoom) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(tx, ty, 0);
    glRotatef(fAngleDegrees, 0, 0, 1);
    glScalef(fZoom, fZoom, 1);
}

void KGraphicGLESDriver::popTransform() {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// Only a setup resets the model-view matrix; other calls keep it and put back just the texture
// unit and array switches.
void KGraphicGLESDriver::applyBaseState(bool bSetup) {
    if (bSetup) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glShadeModel(GL_SMOOTH);
    }
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

void KGraphicGLESDriver::prepareCompressedTexture() {
    // Acts on the texture bound at the moment. With this on, GL would build the smaller levels
    // itself whenever level 0 is uploaded, so it has to be off before the data goes up.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
}

// Returns 0 when the entry point is missing; 0 is never the name of a generated framebuffer, so
// callers can take it as failure.
uint32_t KGraphicGLESDriver::genFramebuffer() {
    GLuint nName = 0;
    if (framebufferOES().gen)
        framebufferOES().gen(1, &nName);
    return nName;
}

void KGraphicGLESDriver::bindFramebuffer(uint32_t nFramebuffer) {
    if (framebufferOES().bind)
        framebufferOES().bind(GL_FRAMEBUFFER_OES, nFramebuffer);
}

// Attaches level 0 to whichever framebuffer is bound, so bindFramebuffer has to come first.
void KGraphicGLESDriver::attachTexture(uint32_t nTexture) {
    if (framebufferOES().attach)
        framebufferOES().attach(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, nTexture, 0);
}

// GL ignores the name 0, so a framebuffer that was never made can be passed.
void KGraphicGLESDriver::deleteFramebuffer(uint32_t nFramebuffer) {
    GLuint nName = nFramebuffer;
    if (framebufferOES().remove)
        framebufferOES().remove(1, &nName);
}

// Sets up both units and the arrays but does not draw: the caller draws the quad next and then
// calls endMasked.
void KGraphicGLESDriver::beginMasked(const MaskedQuad &quad) {
    // The copy is needed because GL keeps pointers to the positions and both sets of texture
    // coordinates until the draw, when the caller's quad may be gone. It must not be overwritten
    // before then.
    _masked = quad;
    // Unit 0: the picture times the blit colour.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, _masked.nTexture);
    kSendTextureParameters(_masked.nFilter, _masked.nWrap);
    glEnable(GL_BLEND);
    glBlendFunc(static_cast<GLenum>(_masked.nSrcBlend), static_cast<GLenum>(_masked.nDstBlend));
    glColor4f(_masked.fColor[0], _masked.fColor[1], _masked.fColor[2], _masked.fColor[3]);
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, _masked.fUvs);
    // Unit 1: colour kept, alpha times the mask's alpha.
    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, _masked.nMaskTexture);
    kSendTextureParameters(_masked.nMaskFilter, _masked.nMaskWrap);
    // GL_PREVIOUS is the result of unit 0. With unit 0 modulating, a picture alpha of 0.8 and a
    // blit alpha of 0.5 give 0.4, and a mask alpha of 0.5 brings that to 0.2.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    glClientActiveTexture(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, _masked.fMaskUvs);
    // With no element buffer bound, indices are read from client memory.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, _masked.fPositions);
}

// Unit 1 is cleaned up first so that unit 0 ends up selected for the calls that follow. Texturing
// is left off and the colour white, while the blend function and both texture bindings stay as
// beginMasked set them.
void KGraphicGLESDriver::endMasked() {
    glActiveTexture(GL_TEXTURE1);
    // Unit 1 returns to GL's default mode, so that a later use of it does not inherit the mask's
    // combining.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    glClientActiveTexture(GL_TEXTURE1);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glColor4f(1, 1, 1, 1);
}
