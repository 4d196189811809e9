// Ink read back from the drawable (see TextInk.h).

#include "TextInk.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace textfit {

namespace {

/** The grey the area is cleared to, and how far a pixel must differ from it to be ink. */
constexpr int32_t kGrey = 128, kInkStep = 24;

/** A game rectangle as the drawable's pixels: where they are read, and the scale between them. */
struct Area {
    GLint nLeft, nTop, nReadX, nReadY, w, h;
    float fScaleX, fScaleY;
};

std::optional<Area> areaOf(const Rect &around) {
    // The game's area is the viewport; drawable rows count from the bottom.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float fScaleX = static_cast<float>(viewport[2]) / 800, fScaleY = static_cast<float>(viewport[3]) / 600;
    if (fScaleX <= 0 || fScaleY <= 0)
        return std::nullopt;
    const float x1 = std::max(around.x1, 0.0f), y1 = std::max(around.y1, 0.0f);
    const float x2 = std::min(around.x2, 800.0f), y2 = std::min(around.y2, 600.0f);
    const auto nLeft = static_cast<GLint>(std::floor(x1 * fScaleX));
    const auto nRight = static_cast<GLint>(std::ceil(x2 * fScaleX));
    const auto nTop = static_cast<GLint>(std::floor(y1 * fScaleY));
    const auto nBottom = static_cast<GLint>(std::ceil(y2 * fScaleY));
    const GLint w = nRight - nLeft, h = nBottom - nTop;
    if (w <= 0 || h <= 0)
        return std::nullopt;
    return Area{nLeft, nTop, viewport[0] + nLeft, viewport[1] + viewport[3] - nBottom, w, h, fScaleX, fScaleY};
}

std::vector<uint32_t> read(const Area &area) {
    std::vector<uint32_t> pixels(static_cast<size_t>(area.w) * area.h);
    glReadPixels(area.nReadX, area.nReadY, area.w, area.h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

/** The area's pixels once lpDraw has run alone over it, cleared to a grey level (0 to 255). */
std::vector<uint32_t> drawnOver(const std::function<void()> &lpDraw, const Area &area, int32_t nLevel) {
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    GLint scissor[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    const GLboolean bScissor = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.nReadX, area.nReadY, area.w, area.h);
    const float fLevel = static_cast<float>(nLevel) / 255.0f;
    glClearColor(fLevel, fLevel, fLevel, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    lpDraw();
    std::vector<uint32_t> pixels = read(area);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    if (!bScissor)
        glDisable(GL_SCISSOR_TEST);
    return pixels;
}

int32_t channel(uint32_t nPixel, int32_t nShift) { return static_cast<int32_t>((nPixel >> nShift) & 0xFF); }

/** The game rectangle round the area's pixels that are ink. */
template <class IsInk> Rect boxOf(const Area &area, IsInk isInk) {
    GLint nX1 = area.w, nX2 = -1, nY1 = area.h, nY2 = -1;
    for (GLint row = 0; row < area.h; row++)
        for (GLint x = 0; x < area.w; x++)
            if (isInk(static_cast<size_t>(row) * area.w + x)) {
                const GLint y = area.h - 1 - row; // from the top
                nX1 = std::min(nX1, x);
                nX2 = std::max(nX2, x);
                nY1 = std::min(nY1, y);
                nY2 = std::max(nY2, y);
            }
    if (nX2 < 0)
        return {};
    return Rect{(area.nLeft + nX1) / area.fScaleX, (area.nTop + nY1) / area.fScaleY,
                (area.nLeft + nX2 + 1) / area.fScaleX, (area.nTop + nY2 + 1) / area.fScaleY};
}

} // namespace

Rect inkOf(const std::function<void()> &lpDraw, const Rect &around) {
    const std::optional<Area> area = areaOf(around);
    if (!area)
        return {};
    const std::vector<uint32_t> pixels = drawnOver(lpDraw, *area, kGrey);
    return boxOf(*area, [&](size_t i) {
        for (int32_t nShift : {0, 8, 16})
            if (std::abs(channel(pixels[i], nShift) - kGrey) > kInkStep)
                return true;
        return false;
    });
}

Underlay underlayOf(const Rect &around) {
    const std::optional<Area> area = areaOf(around);
    return Underlay{around, area ? read(*area) : std::vector<uint32_t>{}};
}

Rect inkOver(const std::function<void()> &lpDraw, const Underlay &under) {
    const std::optional<Area> area = areaOf(under.around);
    // A drawable of another size than when the underlay was read: over grey.
    if (!area || under.pixels.size() != static_cast<size_t>(area->w) * area->h)
        return inkOf(lpDraw, under.around);
    // Drawn over black a pixel shows what the drawing adds to it, over grey also how much of
    // what lies under it stays (a glyph's edge, a text drawn at half its opacity).
    const std::vector<uint32_t> overBlack = drawnOver(lpDraw, *area, 0);
    const std::vector<uint32_t> overGrey = drawnOver(lpDraw, *area, kGrey);
    return boxOf(*area, [&](size_t i) {
        for (int32_t nShift : {0, 8, 16}) {
            const int32_t nAdded = channel(overBlack[i], nShift);
            const int32_t nKept = std::clamp(channel(overGrey[i], nShift) - nAdded, 0, kGrey);
            const int32_t nUnder = channel(under.pixels[i], nShift);
            if (std::abs(nAdded + nUnder * nKept / kGrey - nUnder) > kInkStep)
                return true;
        }
        return false;
    });
}

} // namespace textfit
