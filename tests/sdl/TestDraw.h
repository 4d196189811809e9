#pragma once
// Plain drawing for the tests: a solid rectangle in window coordinates (y up) through the
// current matrices of each back end.

#include "KWindow.h"

namespace orvtest {

void drawRectES1(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
/** Uses the ES 2.0 window's solid program. */
void drawRectES2(KWindow *lpWindow, float x1, float y1, float x2, float y2, float r, float g, float b, float a);
/** Whichever back end the window has. */
void drawRect(KWindow *lpWindow, int32_t nGLESVersion, float x1, float y1, float x2, float y2, float r, float g,
              float b, float a);

} // namespace orvtest
