#pragma once
// What the fuzz targets of the publisher library's views share: a canvas that draws nothing, and
// the walk that draws a view tree, hit-tests the whole screen and taps where it takes a touch.

#include "vrxCanvas.h"
#include "vrxImage.h"
#include "vrxScreenMap.h"
#include "vrxTouchRouter.h"
#include "vrxView.h"

#include <memory>

namespace orvfuzz {

/** Draws nothing: the walk and what the views make to be drawn are what is tried. */
class NullCanvas : public vrxCanvas {
public:
    NullCanvas() : vrxCanvas(1) {}
    void drawImage(const std::shared_ptr<vrxImage> &, const vrxRect &, const vrxColor &) override {}
    void fillRect(const vrxRect &, const vrxColor &) override {}

protected:
    void setClip(const vrxRect *) override {}
};

/** Draws the tree, then taps (with a short drag) every 64 points where a view takes a touch. */
inline void drawAndTap(vrxView &screen) {
    NullCanvas canvas;
    canvas.drawTree(screen);
    vrxTouchRouter router;
    for (float y = 0; y < vrxScreenMap::kHeight; y += 64)
        for (float x = 0; x < vrxScreenMap::kWidth; x += 64) {
            if (!screen.hitTest({x, y}))
                continue;
            router.route(screen, 0, vrxTouchPhase::BEGAN, {x, y}, 0, false);
            router.route(screen, 0, vrxTouchPhase::MOVED, {x + 20, y}, 0.05, false);
            router.route(screen, 0, vrxTouchPhase::ENDED, {x + 20, y}, 0.1, false);
        }
}

} // namespace orvfuzz
