// Ink read back from the drawable (see TextInk.h).

#include "TextInk.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace textfit {

namespace {

/** The grey the area is cleared to, and how far a pixel must differ from it to be ink. */
constexpr int32_t kGrey = 128, kInkStep = 24;

bool isInk(uint32_t nPixel) {
    for (int32_t nShift : {0, 8, 16})
        if (std::abs(static_cast<int32_t>((nPixel >> nShift) & 0xFF) - kGrey) > kInkStep)
            return true;
    return false;
}

} // namespace

Rect inkOf(const std::function<void()> &lpDraw, const Rect &around) {
    // The game's area is the viewport; drawable rows count from the bottom.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float fScaleX = static_cast<float>(viewport[2]) / 800, fScaleY = static_cast<float>(viewport[3]) / 600;
    if (fScaleX <= 0 || fScaleY <= 0)
        return {};
    const float x1 = std::max(around.x1, 0.0f), y1 = std::max(around.y1, 0.0f);
    const float x2 = std::min(around.x2, 800.0f), y2 = std::min(around.y2, 600.0f);
    const auto nLeft = static_cast<GLint>(std::floor(x1 * fScaleX));
    const auto nRight = static_cast<GLint>(std::ceil(x2 * fScaleX));
    const auto nTop = static_cast<GLint>(std::floor(y1 * fScaleY));
    const auto nBottom = static_cast<GLint>(std::ceil(y2 * fScaleY));
    const GLint w = nRight - nLeft, h = nBottom - nTop;
    if (w <= 0 || h <= 0)
        return {};
    const GLint nReadX = viewport[0] + nLeft, nReadY = viewport[1] + viewport[3] - nBottom;

    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    GLint scissor[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    const GLboolean bScissor = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(nReadX, nReadY, w, h);
    glClearColor(kGrey / 255.0f, kGrey / 255.0f, kGrey / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    lpDraw();
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    glReadPixels(nReadX, nReadY, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    if (!bScissor)
        glDisable(GL_SCISSOR_TEST);

    GLint nX1 = w, nX2 = -1, nY1 = h, nY2 = -1;
    for (GLint row = 0; row < h; row++)
        for (GLint x = 0; x < w; x++)
            if (isInk(pixels[static_cast<size_t>(row) * w + x])) {
                const GLint y = h - 1 - row; // from the top
                nX1 = std::min(nX1, x);
                nX2 = std::max(nX2, x);
                nY1 = std::min(nY1, y);
                nY2 = std::max(nY2, y);
            }
    if (nX2 < 0)
        return {};
    return Rect{(nLeft + nX1) / fScaleX, (nTop + nY1) / fScaleY, (nLeft + nX2 + 1) / fScaleX,
                (nTop + nY2 + 1) / fScaleY};
}

} // namespace textfit
