// Solid rectangles on the OpenGL ES 1.1 back end.

#include "TestDraw.h"

#include <GLES/gl.h>

namespace orvtest {

// Draws the rectangle as a two-triangle strip from a client-side array, leaving texturing and
// blending off and the colour set for whatever draws next; drawRect picks between this and the ES
// 2.0 path.
void drawRectES1(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    const GLfloat vertices[8] = {x1, y1, x2, y1, x1, y2, x2, y2};
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor4f(r, g, b, a);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void drawRect(KWindow *lpWindow, int32_t nGLESVersion, float x1, float y1, float x2, float y2, float r, float g,
              float b, float a) {
    // Every version other than 2 takes the ES 1.1 path, which ignores lpWindow.
    if (nGLESVersion == 2)
        drawRectES2(lpWindow, x1, y1, x2, y2, r, g, b, a);
    else
        drawRectES1(x1, y1, x2, y2, r, g, b, a);
}

} // namespace orvtest
