// Room around what a screen draws (see WidgetClearance.h).

#include "WidgetClearance.h"

#include "ArtLayout.h"
#include "KWidget.h"
#include "TextInk.h"

#include <algorithm>
#include <cstring>

namespace clearance {

namespace {

/** More layers than any screen draws its widgets on. */
constexpr int32_t kLayers = 64;

} // namespace

// Positions are relative to the parent, so the offsets are added from the widget up to the root: a
// widget at 10 in a parent at 100 lies at 110.
void screenCorner(const KWidget &widget, float &x, float &y) {
    x = y = 0;
    for (const KWidget *lpWidget = &widget; lpWidget; lpWidget = lpWidget->_lpParent) {
        x += lpWidget->_fX;
        y += lpWidget->_fY;
    }
}

textfit::Rect inkOf(KWidget &widget) {
    float x = 0, y = 0;
    screenCorner(widget, x, y);
    // Taking off the widget's own offset leaves its parent's corner, the origin that the drawing
    // call below is given.
    const float fParentX = x - widget._fX, fParentY = y - widget._fY;
    const float fBlend = widget._fBlendingFactor;
    // A half-faded widget would leave weaker ink, so it is drawn at full blending and gets its own
    // value back afterwards.
    widget._fBlendingFactor = 1;
    const textfit::Rect ink = textfit::inkOf([&] {
        for (int32_t nLayer = 0; nLayer < kLayers; nLayer++)
            widget.blitSubTree(nLayer, 0, 0, 800, 600, fParentX, fParentY, 1);
    }, textfit::kWholeScreen);
    widget._fBlendingFactor = fBlend;
    return ink;
}

textfit::Rect cardFaceOn(const KWidget &picture, const char *lpszCard) {
    // The name must match exactly, including case.
    for (const artlayout::Card &card : artlayout::kCards)
        if (std::strcmp(card.lpszName, lpszCard) == 0) {
            float x = 0, y = 0;
            screenCorner(picture, x, y);
            const artlayout::Rect face = artlayout::cardFace(card);
            return {x + face.x1, y + face.y1, x + face.x2, y + face.y2};
        }
    return {};
}

float roomInside(const textfit::Rect &inner, const textfit::Rect &frame) {
    return std::min({inner.x1 - frame.x1, frame.x2 - inner.x2, inner.y1 - frame.y1, frame.y2 - inner.y2});
}

float roomBelow(const textfit::Rect &above, const textfit::Rect &below) { return below.y1 - above.y2; }

float roomApart(const textfit::Rect &a, const textfit::Rect &b) {
    // Only one direction has to be clear: boxes 4 apart across and overlapping by 10 down give
    // max(4, -10) = 4.
    return std::max(std::max(b.x1 - a.x2, a.x1 - b.x2), std::max(b.y1 - a.y2, a.y1 - b.y2));
}

} // namespace clearance
