// The OpenGL ES 1.1 window back end: fixed-function state, matrices, alpha test, lights and
// the gamma fade.

#include "KWindowGLES.h"

#include <GLES/gl.h>

// Runs the window on the fixed-function pipeline, sending matrices, alpha test, material and
// lights straight into GL state. The matrix loaders leave the model-view mode current, and the
// light code saves and restores that same matrix around its own work. Lighting goes on with the
// first light set and stays on until the 3D part ends. The gamma fade borrows the model-view
// matrix and reloads the window's stored one afterwards.
KWindowGLES::KWindowGLES(bool bDepthBuffer, bool bStencilBuffer) : KWindowCommon(bDepthBuffer, bStencilBuffer, 1) {
}

bool KWindowGLES::setupBackEnd() {
    // The depth and stencil buffers come with the view's drawable (24-bit depth, 8-bit stencil),
    // which is the buffer this window draws to.
    glShadeModel(GL_SMOOTH);
    glDisable(GL_LIGHTING);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    return true;
}

void KWindowGLES::loadProjection(const KMatrix &mat) {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(mat.m);
    // Matrix calls act on the current mode; left on the projection, a later push or load would
    // change the wrong matrix.
    glMatrixMode(GL_MODELVIEW);
}

void KWindowGLES::loadModelView(const KMatrix &mat) {
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(mat.m);
}

// The comparison is strict: with fRef 0.5 a pixel of alpha 0.5 is dropped, and with 0 only fully
// transparent ones are.
void KWindowGLES::setAlphaTest(bool bEnable, float fRef) {
    if (bEnable) {
        glAlphaFunc(GL_GREATER, fRef);
        glEnable(GL_ALPHA_TEST);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
}

void KWindowGLES::begin3dBackEnd() {
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void KWindowGLES::end3dBackEnd() {
    glDisable(GL_LIGHTING);
    const GLfloat zero[4] = {0, 0, 0, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
}

void KWindowGLES::set3dAmbientLight(float r, float g, float b, float a) {
    const GLfloat ambient[4] = {r, g, b, a};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

void KWindowGLES::set3dMatColor(float r, float g, float b, float a) {
    const GLfloat color[4] = {r, g, b, a};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, color);
}

void KWindowGLES::set3dLight(int32_t nIndex, KWindow3dLight *lpLight) {
    if (nIndex < 0 || nIndex > 7)
        return;
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(nIndex);
    // Null turns off this one light; GL_LIGHTING stays on for the others.
    if (!lpLight) {
        glDisable(light);
        return;
    }
    const GLfloat zero[4] = {0, 0, 0, 0}, one[4] = {1, 1, 1, 1};
    GLfloat position[4];
    // The fourth component decides how GL reads the vector: 0 makes it a direction, 1 a point. The
    // attenuation factors sent below matter for the point only.
    if (lpLight->nLightType == 1) {
        position[0] = lpLight->fDirection[0];
        position[1] = lpLight->fDirection[1];
        position[2] = lpLight->fDirection[2];
        position[3] = 0;
    } else {
        position[0] = lpLight->fPosition[0];
        position[1] = lpLight->fPosition[1];
        position[2] = lpLight->fPosition[2];
        position[3] = 1;
    }
    // Light positions are taken through the model-view: set them with an identity one.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glLightfv(light, GL_AMBIENT, zero);
    glLightfv(light, GL_DIFFUSE, lpLight->fColor);
    glLightfv(light, GL_SPECULAR, one);
    glLightfv(light, GL_POSITION, position);
    glLightf(light, GL_CONSTANT_ATTENUATION, lpLight->fAttenuation[0]);
    glLightf(light, GL_LINEAR_ATTENUATION, lpLight->fAttenuation[1]);
    glLightf(light, GL_QUADRATIC_ATTENUATION, lpLight->fAttenuation[2]);
    glPopMatrix();
    // A white material lets the ambient and light colours through unscaled. This also replaces the
    // diffuse colour of an earlier set3dMatColor, so that call has to follow the lights.
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, one);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, one);
    glEnable(light);
    glEnable(GL_LIGHTING);
}

void KWindowGLES::drawGammaOverlay(float fAlpha) {
    const float x1 = -1, y1 = -1;
    // One unit of margin on each side: a 320 by 480 game gets a quad from (-1, -1) to (321, 481).
    const float x2 = static_cast<float>(_nGameWidth + 1), y2 = static_cast<float>(_nGameHeight + 1);
    const GLfloat vertices[8] = {x1, y1, x2, y1, x1, y2, x2, y2};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // With a buffer bound, GL would take the vertices pointer below as an offset into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Black at fAlpha keeps 1 - fAlpha of the picture: 0.25 leaves three quarters of its
    // brightness.
    glColor4f(0, 0, 0, fAlpha);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
    glColor4f(1, 1, 1, 1);
    glLoadMatrixf(_matModelView.m);
}
