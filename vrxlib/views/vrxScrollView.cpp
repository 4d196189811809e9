// Scroll views: dragging, the page snap, the glide and animated scrolling.

#include "vrxScrollView.h"

#include "vrxAnimation.h"

#include "KRunLoop.h"

#include <algorithm>
#include <cmath>

namespace {

/** The drag's speed is read over this last stretch of time. */
constexpr double kSpeedWindow = 0.1;

float length(vrxPoint p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}

} // namespace

vrxScrollView::vrxScrollView(const vrxRect &frame) : vrxView(frame) {
    // The content reaches beyond the view, so subviews outside the bounds must not be drawn.
    setClipsToBounds(true);
}

void vrxScrollView::setContentSize(vrxSize size) {
    // Only the size is stored here; the next moveTo brings the offset inside the new edges.
    _contentSize = {std::max(0.0f, size.width), std::max(0.0f, size.height)};
}

vrxPoint vrxScrollView::maxContentOffset() const {
    const vrxSize view = bounds().size;
    // Content 3072 wide in a view 1024 wide gives 2048. Content no larger than the view gives 0,
    // which canScrollX and canScrollY read as an axis that does not scroll.
    return {std::max(0.0f, _contentSize.width - view.width), std::max(0.0f, _contentSize.height - view.height)};
}

bool vrxScrollView::canScrollX() const {
    return maxContentOffset().x > 0;
}

bool vrxScrollView::canScrollY() const {
    return maxContentOffset().y > 0;
}

vrxPoint vrxScrollView::clampOffset(vrxPoint offset) const {
    const vrxPoint m = maxContentOffset();
    // The upper bounds are never below 0, as std::clamp requires of its limits.
    return {std::clamp(offset.x, 0.0f, m.x), std::clamp(offset.y, 0.0f, m.y)};
}

void vrxScrollView::moveTo(vrxPoint offset) {
    offset = clampOffset(offset);
    // An offset that ends up unchanged, such as a drag against an edge, reports nothing.
    if (offset == contentOffset())
        return;
    // The offset is the bounds' origin. It is set before the callback, so didScroll already reads
    // the new one.
    setBoundsOrigin(offset);
    if (_delegate.didScroll)
        _delegate.didScroll(*this);
}

void vrxScrollView::setContentOffset(vrxPoint offset, bool bAnimated) {
    // A glide or snap still running would overwrite the new offset at its next step. The motion
    // stopped here reports no end.
    stopMotion();
    offset = clampOffset(offset);
    if (!bAnimated) {
        moveTo(offset);
        return;
    }
    startMotion(MotionKind::ANIMATION, offset, {});
}

void vrxScrollView::scrollRectToVisible(const vrxRect &rect, bool bAnimated) {
    const vrxRect visible = bounds();
    vrxPoint offset = visible.origin;
    // Works out one axis. With 0 to 100 visible, a rectangle from 150 to 180 gives 180 - 100 = 80,
    // so its end meets the view's end. One that starts before the view, or is larger than it, is
    // aligned at its start.
    auto axis = [](float fMin, float fSize, float fViewMin, float fViewSize, float &fOffset) {
        if (fMin < fViewMin || fSize > fViewSize)
            fOffset = fMin;
        else if (fMin + fSize > fViewMin + fViewSize)
            fOffset = fMin + fSize - fViewSize;
    };
    axis(rect.minX(), rect.size.width, visible.minX(), visible.size.width, offset.x);
    axis(rect.minY(), rect.size.height, visible.minY(), visible.size.height, offset.y);
    setContentOffset(offset, bAnimated);
}

vrxView *vrxScrollView::hitTest(vrxPoint p) {
    vrxView *lpHit = vrxView::hitTest(p);
    // A finger on moving content stops it: the touch is the scroll view's, not an icon's.
    if (lpHit && _motion.kind != MotionKind::NONE)
        return this;
    return lpHit;
}

bool vrxScrollView::interceptsTouch(const vrxTouch &start, const vrxTouch &now) {
    if (!_bScrollEnabled)
        return false;
    // Each axis is tested alone and only if it scrolls: 8 points across and 8 down start no drag,
    // though the finger went over 11.
    const float dx = std::fabs(now.location.x - start.location.x), dy = std::fabs(now.location.y - start.location.y);
    return (canScrollX() && dx >= kDragThreshold) || (canScrollY() && dy >= kDragThreshold);
}

void vrxScrollView::touchesBegan(const vrxTouch &touch) {
    stopMotion();
    // With scrolling off the touch is not tracked, and the later moves and the lift are ignored.
    _bTracking = _bScrollEnabled;
    _bDragging = false;
    _startLocation = touch.location;
    _startOffset = contentOffset();
    // The samples start again with the touch-down point, so an earlier drag adds nothing to this
    // one's speed.
    _samples.assign(1, {touch.fTimestamp, touch.location});
}

void vrxScrollView::touchesMoved(const vrxTouch &touch) {
    if (!_bTracking)
        return;
    if (!_bDragging) {
        // interceptsTouch reads only the location of the start touch. Once the drag has begun the
        // threshold is not tested again, so the finger may come back to where it started.
        if (!interceptsTouch({vrxTouchPhase::BEGAN, _startLocation, _startLocation, 0}, touch))
            return;
        _bDragging = true;
        if (_delegate.willBeginDragging)
            _delegate.willBeginDragging(*this);
    }
    // The drag moves the content with the finger (in screen points: the view is upright).
    vrxPoint offset = _startOffset;
    // The offset is counted from the drag's start, not from the last move: starting at 200, a
    // finger going from x 500 to 440 gives 260. A finger that went past an edge must come back as
    // far before the content follows.
    if (canScrollX())
        offset.x -= touch.location.x - _startLocation.x;
    if (canScrollY())
        offset.y -= touch.location.y - _startLocation.y;
    _samples.push_back({touch.fTimestamp, touch.location});
    // The sample just added always stays, so the list is not empty after a move.
    std::erase_if(_samples, [&](const Sample &s) { return s.fTime < touch.fTimestamp - kSpeedWindow; });
    moveTo(offset);
}

void vrxScrollView::touchesEnded(const vrxTouch &touch) {
    if (_bTracking)
        endDrag(touch);
}

void vrxScrollView::touchesCancelled(const vrxTouch &touch) {
    if (_bTracking)
        endDrag(touch);
}

vrxPoint vrxScrollView::releaseSpeed() const {
    if (_samples.size() < 2)
        return {};
    const Sample &first = _samples.front(), &last = _samples.back();
    const double fSpan = last.fTime - first.fTime;
    // Samples with the same time would divide by zero.
    if (fSpan <= 0)
        return {};
    // The content moves against the finger.
    return {static_cast<float>(-(last.location.x - first.location.x) / fSpan),
            static_cast<float>(-(last.location.y - first.location.y) / fSpan)};
}

vrxPoint vrxScrollView::pageTarget(vrxPoint speed) const {
    const vrxSize page = bounds().size;
    // With pages of 1024 and an offset of 1300 the position is about 1.27. A slow release rounds
    // to page 1, a flick at 400 goes to floor + 1 = 2, and one at -400 to ceil - 1 = 1. From
    // exactly page 1 a backward flick goes to page 0.
    auto snap = [](float fOffset, float fPage, float fSpeed) {
        if (fPage <= 0)
            return fOffset;
        const float fPos = fOffset / fPage;
        float fIndex = std::round(fPos);
        if (fSpeed > kPageFlickSpeed)
            fIndex = std::floor(fPos) + 1;
        else if (fSpeed < -kPageFlickSpeed)
            fIndex = std::ceil(fPos) - 1;
        return fIndex * fPage;
    };
    const vrxPoint offset = contentOffset();
    // The clamp matters for a last page that is not full: content 2500 wide in a view of 1024
    // stops at 1476, not at 2048.
    return clampOffset({snap(offset.x, page.width, speed.x), snap(offset.y, page.height, speed.y)});
}

void vrxScrollView::endDrag(const vrxTouch &touch) {
    _bTracking = false;
    if (!_bDragging) {
        // A touch that stopped a page snap half-way lets the page settle.
        const vrxPoint target = pageTarget({});
        if (_bPaging && target != contentOffset())
            startMotion(MotionKind::SNAP, target, {});
        return;
    }
    // Cleared before the callback, so isDragging() is already false in didEndDragging.
    _bDragging = false;
    // A lift long after the last move carries no speed.
    if (!_samples.empty() && touch.fTimestamp - _samples.back().fTime > kSpeedWindow)
        _samples.clear();
    vrxPoint speed = releaseSpeed();
    // The finger's movement along an axis that does not scroll must not count towards the glide
    // speed below.
    if (!canScrollX())
        speed.x = 0;
    if (!canScrollY())
        speed.y = 0;

    vrxPoint target = contentOffset();
    MotionKind kind = MotionKind::NONE;
    if (_bPaging) {
        target = pageTarget(speed);
        if (target != contentOffset())
            kind = MotionKind::SNAP;
    } else if (length(speed) >= kMinGlideSpeed) {
        kind = MotionKind::GLIDE;
    }
    // The motion starts after the callback and takes the offset it finds then as its starting
    // point.
    if (_delegate.didEndDragging)
        _delegate.didEndDragging(*this, kind != MotionKind::NONE);
    if (kind != MotionKind::NONE)
        startMotion(kind, target, speed);
}

void vrxScrollView::startMotion(MotionKind kind, vrxPoint to, vrxPoint speed) {
    _motion = {kind, KRunLoop::now(), contentOffset(), to, speed};
    vrxAnimation::startMotion(weak_from_this().lock());
}

void vrxScrollView::stopMotion() {
    // The next stepMotion sees NONE and returns false without calling the delegate.
    _motion.kind = MotionKind::NONE;
}

// Moves the content to where the motion stands at fNow; true while it has further to go. The
// position comes from the time since the start, so uneven steps do not change the path.
bool vrxScrollView::stepMotion(double fNow) {
    const MotionKind kind = _motion.kind;
    if (kind == MotionKind::NONE)
        return false;
    const double t = std::max(0.0, fNow - _motion.fStart);
    bool bDone = false;
    if (kind == MotionKind::GLIDE) {
        // The speed falls by the rate every millisecond: v(t) = v0 e^(kt), x(t) = v0 (e^(kt) - 1) / k.
        const double k = 1000.0 * std::log(kDecelerationRate);
        // With a rate of 0.998, k is about -2.0. A glide starting at 1000 points per second
        // reaches the minimum speed of 10 after about 2.3 seconds and some 495 points.
        const double fFactor = (std::exp(k * t) - 1.0) / k;
        const vrxPoint wanted = {_motion.from.x + static_cast<float>(_motion.speed.x * fFactor),
                                 _motion.from.y + static_cast<float>(_motion.speed.y * fFactor)};
        const vrxPoint clamped = clampOffset(wanted);
        const float fSpeedNow = length(_motion.speed) * static_cast<float>(std::exp(k * t));
        moveTo(clamped);
        // A clamped offset differs from the wanted one once an edge is reached; on either axis
        // this ends the whole glide.
        bDone = fSpeedNow < kMinGlideSpeed || clamped != wanted;
    } else {
        const float p = vrxAnimation::curveValue(vrxAnimationCurve::EASE_OUT, static_cast<float>(t / kSnapSeconds));
        moveTo({_motion.from.x + (_motion.to.x - _motion.from.x) * p, _motion.from.y + (_motion.to.y - _motion.from.y) * p});
        bDone = t >= kSnapSeconds;
    }
    if (!bDone)
        return true;
    // Cleared before the callbacks, so isMoving() is false inside them.
    _motion.kind = MotionKind::NONE;
    if (kind == MotionKind::ANIMATION) {
        if (_delegate.didEndScrollingAnimation)
            _delegate.didEndScrollingAnimation(*this);
    } else if (_delegate.didEndDecelerating) {
        _delegate.didEndDecelerating(*this);
    }
    return false;
}
