// Views: geometry, the tree, coordinates, hit-testing and the touch chain.

#include "vrxView.h"

#include "vrxAnimator.h"

#include <algorithm>

namespace {

/** Below this opacity a view takes no touches. */
constexpr float kMinTouchAlpha = 0.01f;

} // namespace

// The frame is kept as a centre and a size, so a frame at (10, 20) of 100 by 40 becomes centre
// (60, 40). _presented starts equal to _model, so the view is shown at its place at once.
vrxView::vrxView(const vrxRect &frame) {
    _model.center = {frame.midX(), frame.midY()};
    _model.size = frame.size;
    _presented = _model;
}

vrxView::~vrxView() {
    // The subviews may outlive their superview (another holder): they lose it.
    for (auto &lpView : _subviews)
        lpView->_lpSuperview = nullptr;
}

vrxRect vrxView::frame() const {
    // The rectangle is laid about zero so that the transform turns and scales it about the view's
    // centre; only then is it moved to that centre.
    const vrxRect local = vrxRect::make(-_model.size.width / 2, -_model.size.height / 2, _model.size.width,
                                        _model.size.height);
    vrxRect box = _model.transform.applyToRect(local);
    box.origin.x += _model.center.x;
    box.origin.y += _model.center.y;
    return box;
}

// The transform is left as it is: a view scaled by 2 and given a 100 by 40 frame reports 200 by 80
// from frame().
void vrxView::setFrame(const vrxRect &frame) {
    changeProperty(vrxViewProperty::SIZE, {frame.size.width, frame.size.height});
    changeProperty(vrxViewProperty::CENTER, {frame.midX(), frame.midY()});
}

// The origin changes at once, while the size goes through changeProperty and may be animated. The
// centre stays, so the view grows or shrinks about it.
void vrxView::setBounds(const vrxRect &bounds) {
    _boundsOrigin = bounds.origin;
    changeProperty(vrxViewProperty::SIZE, {bounds.size.width, bounds.size.height});
}

void vrxView::setCenter(vrxPoint center) {
    changeProperty(vrxViewProperty::CENTER, {center.x, center.y});
}

void vrxView::setTransform(const vrxTransform &t) {
    changeProperty(vrxViewProperty::TRANSFORM, {t.a, t.b, t.c, t.d, t.tx, t.ty});
}

void vrxView::setAlpha(float fAlpha) {
    changeProperty(vrxViewProperty::ALPHA, {std::clamp(fAlpha, 0.0f, 1.0f)});
}

// _model takes the final value at once, while _presented holds what is shown on the way there. The
// start is read from _presented before anything changes: an alpha shown at 0.4 on its way to 1 and
// now set to 0 runs from 0.4, without a jump.
void vrxView::changeProperty(vrxViewProperty property, const vrxPropertyValue &value) {
    auto &lpRunning = _animations[static_cast<size_t>(property)];
    const vrxPropertyValue from = vrxGetProperty(_presented, property);
    vrxSetProperty(_model, property, value);
    // A new change of a property replaces the one running.
    if (lpRunning) {
        // Moving the pointer out empties the slot before endEarly runs, so the old animation no
        // longer counts as running and the slot is free for the next one.
        std::shared_ptr<vrxPropertyAnimation> lpOld = std::move(lpRunning);
        vrxAnimator::endEarly(lpOld);
    }
    // Outside an animation group, or when startChange returns false, the shown value goes straight
    // to the new one.
    if (!vrxAnimator::currentGroup() || !vrxAnimator::startChange(*this, property, from, value))
        vrxSetProperty(_presented, property, value);
}

void vrxView::cancelAnimations() {
    for (size_t i = 0; i < _animations.size(); i++) {
        if (!_animations[i])
            continue;
        std::shared_ptr<vrxPropertyAnimation> lpOld = std::move(_animations[i]);
        // The shown value is brought to the final one before the animation is ended, so the view
        // doesn't stay halfway.
        vrxSetProperty(_presented, lpOld->property, vrxGetProperty(_model, lpOld->property));
        vrxAnimator::endEarly(lpOld);
    }
}

bool vrxView::stepMotion(double) {
    return false;
}

// The list's size stands for "not a subview"; callers test for it or use it as the place at the
// end.
size_t vrxView::indexOf(const vrxView *lpView) const {
    for (size_t i = 0; i < _subviews.size(); i++)
        if (_subviews[i].get() == lpView)
            return i;
    return _subviews.size();
}

// Null, the superview itself and any view above it are refused, since they would make a loop in
// the tree. nIndex counts places in the list after the view has left it, and is cut to the list's
// size.
void vrxView::moveInto(vrxView *lpSuperview, std::shared_ptr<vrxView> lpView, size_t nIndex) {
    if (!lpView || lpView.get() == lpSuperview || lpSuperview->isDescendantOf(lpView.get()))
        return;
    if (lpView->_lpSuperview == lpSuperview) {
        // A move among the same siblings.
        auto &list = lpSuperview->_subviews;
        // With A, B, C and A sent to index 3, the erase leaves B, C and the index is cut to 2,
        // giving B, C, A. The parent is unchanged, so no move notices are sent.
        list.erase(list.begin() + static_cast<ptrdiff_t>(lpSuperview->indexOf(lpView.get())));
        list.insert(list.begin() + static_cast<ptrdiff_t>(std::min(nIndex, list.size())), std::move(lpView));
        return;
    }
    lpView->willMoveToSuperview(lpSuperview);
    if (vrxView *lpOld = lpView->_lpSuperview) {
        auto &old = lpOld->_subviews;
        old.erase(old.begin() + static_cast<ptrdiff_t>(lpOld->indexOf(lpView.get())));
    }
    lpView->_lpSuperview = lpSuperview;
    auto &list = lpSuperview->_subviews;
    // The insert empties lpView, so a plain pointer is kept for the notice, which comes once both
    // links are set.
    vrxView *lpMoved = lpView.get();
    list.insert(list.begin() + static_cast<ptrdiff_t>(std::min(nIndex, list.size())), std::move(lpView));
    lpMoved->didMoveToSuperview();
}

void vrxView::addSubview(std::shared_ptr<vrxView> lpView) {
    moveInto(this, std::move(lpView), _subviews.size());
}

void vrxView::insertSubview(std::shared_ptr<vrxView> lpView, size_t nIndex) {
    moveInto(this, std::move(lpView), nIndex);
}

// With A, B, C, putting A below C finds index 2, lowered to 1 because A leaves first: B, A, C. An
// unknown sibling puts the view at the end.
void vrxView::insertSubviewBelow(std::shared_ptr<vrxView> lpView, const vrxView *lpSibling) {
    size_t nIndex = indexOf(lpSibling);
    if (lpView && lpView->_lpSuperview == this && indexOf(lpView.get()) < nIndex)
        nIndex--; // it leaves its place first
    moveInto(this, std::move(lpView), nIndex);
}

void vrxView::insertSubviewAbove(std::shared_ptr<vrxView> lpView, const vrxView *lpSibling) {
    size_t nIndex = indexOf(lpSibling);
    if (nIndex < _subviews.size()) {
        // A view that comes from before its sibling already shifts it down by one, so the
        // sibling's old index is the place just above it.
        if (!(lpView && lpView->_lpSuperview == this && indexOf(lpView.get()) < nIndex))
            nIndex++;
    }
    moveInto(this, std::move(lpView), nIndex);
}

// The end of the list is the front, which hitTest asks first. A view that is not a subview is
// ignored.
void vrxView::bringSubviewToFront(const vrxView *lpView) {
    size_t nIndex = indexOf(lpView);
    if (nIndex < _subviews.size())
        moveInto(this, _subviews[nIndex], _subviews.size());
}

void vrxView::sendSubviewToBack(const vrxView *lpView) {
    size_t nIndex = indexOf(lpView);
    if (nIndex < _subviews.size())
        moveInto(this, _subviews[nIndex], 0);
}

void vrxView::removeFromSuperview() {
    vrxView *lpOld = _lpSuperview;
    if (!lpOld)
        return;
    // Held here until the notices are done: the superview may hold the last reference.
    std::shared_ptr<vrxView> lpSelf = lpOld->_subviews[lpOld->indexOf(this)];
    willMoveToSuperview(nullptr);
    auto &old = lpOld->_subviews;
    // The index is looked up again because willMoveToSuperview may have reordered the siblings.
    old.erase(old.begin() + static_cast<ptrdiff_t>(lpOld->indexOf(this)));
    _lpSuperview = nullptr;
    didMoveToSuperview();
}

vrxView *vrxView::viewWithTag(int32_t nTag) {
    if (_nTag == nTag)
        return this;
    for (auto &lpView : _subviews)
        if (vrxView *lpFound = lpView->viewWithTag(nTag))
            return lpFound;
    return nullptr;
}

// A view counts as its own descendant; null gives false.
bool vrxView::isDescendantOf(const vrxView *lpAncestor) const {
    for (const vrxView *lp = this; lp; lp = lp->_lpSuperview)
        if (lp == lpAncestor)
            return true;
    return false;
}

vrxTransform vrxView::transformToSuperview() const {
    // Own coordinates about the bounds' centre, turned and scaled, then placed at the centre.
    const vrxTransform toCentre = vrxTransform::translation(-(_boundsOrigin.x + _model.size.width / 2),
                                                            -(_boundsOrigin.y + _model.size.height / 2));
    // The innermost step applies first. With size 100 by 40, centre (60, 40), no turn and a zero
    // bounds origin, (0, 0) goes to (-50, -20), then to (10, 20). _model is used, so conversions
    // and hits follow the final place during an animation.
    return vrxTransform::translation(_model.center.x, _model.center.y).after(_model.transform.after(toCentre));
}

vrxTransform vrxView::transformToRoot() const {
    vrxTransform t = transformToSuperview();
    // The loop stops below the top view, whose own placement is left out. Callers check for a
    // superview first, as the top view needs no conversion.
    for (const vrxView *lp = _lpSuperview; lp && lp->_lpSuperview; lp = lp->_lpSuperview)
        t = lp->transformToSuperview().after(t);
    return t;
}

vrxPoint vrxView::convertPointToView(vrxPoint p, const vrxView *lpOther) const {
    // The top of the tree keeps its own coordinates as the screen's.
    vrxPoint screen = _lpSuperview ? transformToRoot().apply(p) : p;
    if (!lpOther || !lpOther->_lpSuperview)
        return screen;
    vrxTransform inverse;
    // A transform without an inverse, such as a scale of zero, leaves the point in screen
    // coordinates.
    if (!lpOther->transformToRoot().invert(inverse))
        return screen;
    return inverse.apply(screen);
}

vrxPoint vrxView::convertPointFromView(vrxPoint p, const vrxView *lpOther) const {
    vrxPoint screen = lpOther && lpOther->_lpSuperview ? lpOther->transformToRoot().apply(p) : p;
    if (!_lpSuperview)
        return screen;
    vrxTransform inverse;
    if (!transformToRoot().invert(inverse))
        return screen;
    return inverse.apply(screen);
}

// The point is in this view's own coordinates. Subviews are asked from front to back, and one
// reaching outside this view is not hit there, because pointInside is tested first.
vrxView *vrxView::hitTest(vrxPoint p) {
    if (_bHidden || !_bUserInteraction || _model.fAlpha < kMinTouchAlpha || !pointInside(p))
        return nullptr;
    for (size_t i = _subviews.size(); i-- > 0;) {
        vrxView &sub = *_subviews[i];
        vrxTransform inverse;
        if (!sub.transformToSuperview().invert(inverse))
            continue;
        if (vrxView *lpHit = sub.hitTest(inverse.apply(p)))
            return lpHit;
    }
    // A touch-through view never takes the touch itself, but its subviews above still can.
    return _bTouchThrough ? nullptr : this;
}

bool vrxView::interceptsTouch(const vrxTouch &, const vrxTouch &) {
    return false;
}

// Unless overridden, each touch method hands the touch up until some view handles it or the top
// drops it. The touch is in screen points, so it passes unchanged.
void vrxView::touchesBegan(const vrxTouch &touch) {
    if (_lpSuperview)
        _lpSuperview->touchesBegan(touch);
}

void vrxView::touchesMoved(const vrxTouch &touch) {
    if (_lpSuperview)
        _lpSuperview->touchesMoved(touch);
}

void vrxView::touchesEnded(const vrxTouch &touch) {
    if (_lpSuperview)
        _lpSuperview->touchesEnded(touch);
}

void vrxView::touchesCancelled(const vrxTouch &touch) {
    if (_lpSuperview)
        _lpSuperview->touchesCancelled(touch);
}

bool vrxView::keyPressed(vrxKey) { return false; }

void vrxView::willMoveToSuperview(vrxView *) {
}

void vrxView::didMoveToSuperview() {
}

void vrxView::drawContent(vrxCanvas &, const vrxRect &) {
}
