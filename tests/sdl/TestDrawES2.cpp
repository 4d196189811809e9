// Solid rectangles on the OpenGL ES 2.0 back end.

#include "TestDraw.h"

#include "KWindowGLES2.h"

namespace orvtest {

// Draws the rectangle with the window's program 0; the cast is unchecked, so lpWindow must really
// be a KWindowGLES2.
void drawRectES2(KWindow *lpWindow, float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    static_cast<KWindowGLES2 *>(lpWindow)->setCurProgram(0);
    const GLfloat vertices[8] = {x1, y1, x2, y1, x1, y2, x2, y2};
    glDisable(GL_BLEND);
    // With its array off, the colour attribute gives one constant value to all four vertices.
    glDisableVertexAttribArray(K_ATTRIB_COLOR);
    glVertexAttrib4f(K_ATTRIB_COLOR, r, g, b, a);
    glEnableVertexAttribArray(K_ATTRIB_POSITION);
    glVertexAttribPointer(K_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(K_ATTRIB_POSITION);
}

} // namespace orvtest
