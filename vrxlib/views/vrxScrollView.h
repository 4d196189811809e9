#pragma once
// A view whose content is larger than itself: a finger drags the content (the bounds' origin is
// the content offset), and on lifting it either snaps to a page (paging on: pages as wide and
// high as the view) or glides to a stop, slowing down on the run loop's clock. A drag that
// starts on a subview (an icon) is taken over once the finger has moved kDragThreshold points
// along a scrollable axis: the subview's touch is cancelled. A touch on a moving scroll view
// stops it and stays with it. The content stays within its edges (no bounce). Main thread only.

#include "vrxView.h"

#include <functional>
#include <vector>

class vrxScrollView;

/** What a scroll view tells its owner; every callback is optional. */
struct vrxScrollViewDelegate {
    /** The content offset changed (by a drag, a glide, an animation or setContentOffset). */
    std::function<void(vrxScrollView &)> didScroll;
    std::function<void(vrxScrollView &)> willBeginDragging;
    /** The finger lifted; bDecelerate: the content goes on moving. */
    std::function<void(vrxScrollView &, bool bDecelerate)> didEndDragging;
    /** The glide or page snap after a drag came to rest. */
    std::function<void(vrxScrollView &)> didEndDecelerating;
    /** An animated setContentOffset or scrollRectToVisible came to rest. */
    std::function<void(vrxScrollView &)> didEndScrollingAnimation;
};

class vrxScrollView : public vrxView {
public:
    static constexpr float kDragThreshold = 10;
    /** Seconds of a page snap and of an animated scroll. */
    static constexpr double kSnapSeconds = 0.3;
    /** The glide's speed is multiplied by this every millisecond. */
    static constexpr double kDecelerationRate = 0.998;
    /** Points per second of the content below which a lifted finger starts no glide and a
     *  glide stops; above kPageFlickSpeed a page snap goes to the next page in that direction. */
    static constexpr float kMinGlideSpeed = 10;
    static constexpr float kPageFlickSpeed = 300;

    explicit vrxScrollView(const vrxRect &frame = {});

    vrxSize contentSize() const { return _contentSize; }
    void setContentSize(vrxSize size);
    vrxPoint contentOffset() const { return bounds().origin; }
    /** Kept within the content's edges; animated: over kSnapSeconds, then didEndScrollingAnimation. */
    void setContentOffset(vrxPoint offset, bool bAnimated);
    /** The smallest move of the offset that shows the rectangle of the content (as much of it
     *  as fits). */
    void scrollRectToVisible(const vrxRect &rect, bool bAnimated);
    /** The largest offset along each axis. */
    vrxPoint maxContentOffset() const;

    bool isPagingEnabled() const { return _bPaging; }
    void setPagingEnabled(bool bPaging) { _bPaging = bPaging; }
    bool isScrollEnabled() const { return _bScrollEnabled; }
    void setScrollEnabled(bool bEnabled) { _bScrollEnabled = bEnabled; }
    bool isDragging() const { return _bDragging; }
    /** Moving on its own: gliding, snapping or animating. */
    bool isMoving() const { return _motion.kind != MotionKind::NONE; }

    vrxScrollViewDelegate &delegate() { return _delegate; }

    vrxView *hitTest(vrxPoint p) override;
    bool interceptsTouch(const vrxTouch &start, const vrxTouch &now) override;
    void touchesBegan(const vrxTouch &touch) override;
    void touchesMoved(const vrxTouch &touch) override;
    void touchesEnded(const vrxTouch &touch) override;
    void touchesCancelled(const vrxTouch &touch) override;
    bool stepMotion(double fNow) override;

private:
    enum class MotionKind { NONE, ANIMATION, SNAP, GLIDE };
    struct Motion {
        MotionKind kind = MotionKind::NONE;
        double fStart = 0;
        vrxPoint from, to;
        /** The glide's starting speed (points per second of the offset). */
        vrxPoint speed;
    };
    struct Sample {
        double fTime;
        vrxPoint location;
    };

    bool canScrollX() const;
    bool canScrollY() const;
    vrxPoint clampOffset(vrxPoint offset) const;
    void moveTo(vrxPoint offset);
    /** The offset's speed over the last moments of the drag. */
    vrxPoint releaseSpeed() const;
    /** The page a paged view settles on from here, flicked at a speed. */
    vrxPoint pageTarget(vrxPoint speed) const;
    void startMotion(MotionKind kind, vrxPoint to, vrxPoint speed);
    void stopMotion();
    void endDrag(const vrxTouch &touch);

    vrxSize _contentSize;
    bool _bPaging = false;
    bool _bScrollEnabled = true;
    bool _bTracking = false;
    bool _bDragging = false;
    vrxPoint _startLocation;
    vrxPoint _startOffset;
    std::vector<Sample> _samples;
    Motion _motion;
    vrxScrollViewDelegate _delegate;
};
