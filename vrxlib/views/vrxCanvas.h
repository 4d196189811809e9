#pragma once
// Where views draw: the walk over a view tree (every shown view from the back, its background,
// then its content, then its subviews, each with its presentation: place, transform and opacity
// multiplied down the tree, cuts of views that clip) and the two drawing primitives it needs.
// The drawer over the game's frame implements them with the engine's pictures and batch; tests
// record them.

#include "vrxColor.h"
#include "vrxGeometry.h"

#include <memory>

class vrxImage;
class vrxView;

class vrxCanvas {
public:
    virtual ~vrxCanvas() = default;

    /** A picture stretched over a rectangle of the current view's coordinates, times the tint
     *  and the current opacity. */
    virtual void drawImage(const std::shared_ptr<vrxImage> &lpImage, const vrxRect &rect,
                           const vrxColor &tint = vrxColor::white()) = 0;
    /** A rectangle of the current view's coordinates in a colour, times the current opacity. */
    virtual void fillRect(const vrxRect &rect, const vrxColor &color) = 0;

    /** From the current view's coordinates to the screen's points. */
    const vrxTransform &transform() const { return _transform; }
    /** The current view's opacity times its superviews'. */
    float opacity() const { return _fOpacity; }
    /** Drawable pixels per point: the resolution pictures made for the screen want (labels). */
    float pixelScale() const { return _fPixelScale; }

    /** Draws a tree whose top view's coordinates are the screen's. */
    void drawTree(vrxView &root);

protected:
    explicit vrxCanvas(float fPixelScale) { setPixelScale(fPixelScale); }
    void setPixelScale(float fPixelScale) { _fPixelScale = fPixelScale > 0 ? fPixelScale : 1; }
    /** Cuts what follows to an upright rectangle of screen points; null: no cut. */
    virtual void setClip(const vrxRect *lpRect) = 0;

private:
    void drawView(vrxView &view, const vrxTransform &toScreen, float fOpacity, const vrxRect *lpClip);

    vrxTransform _transform;
    float _fOpacity = 1;
    float _fPixelScale = 1;
};
