#pragma once
// A view of the publisher library's screens: a rectangle in its superview with a centre, a size,
// a transform about its centre and an opacity, drawn over the game with its subviews (later ones
// on top). Views live in shared pointers: a superview holds its subviews, a running animation
// the views it moves. Main thread only.
//
// Each view keeps two states: the model (what the setters set and the getters, the hit-testing
// and the layout read) and the presentation (what is drawn). They differ only while an animation
// runs (vrxAnimation): the model takes the end value at once and the presentation follows.

#include "vrxColor.h"
#include "vrxGeometry.h"
#include "vrxTouch.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class vrxCanvas;
struct vrxAnimator;
struct vrxPropertyAnimation;

/** The animatable parts of a view. */
enum class vrxViewProperty : int32_t { ALPHA = 0, CENTER, SIZE, TRANSFORM, COUNT };

/** What a view shows of itself. */
struct vrxViewState {
    vrxPoint center;
    vrxSize size;
    vrxTransform transform;
    float fAlpha = 1;
};

class vrxView : public std::enable_shared_from_this<vrxView> {
public:
    explicit vrxView(const vrxRect &frame = {});
    virtual ~vrxView();
    vrxView(const vrxView &) = delete;
    vrxView &operator=(const vrxView &) = delete;

    // Geometry (the model). The frame is the upright box of the transformed bounds in the
    // superview; setting it sets the centre and the size and keeps the transform.
    vrxRect frame() const;
    void setFrame(const vrxRect &frame);
    /** Own coordinates: the origin is the point shown at the top left (a scroll view's offset). */
    vrxRect bounds() const { return {_boundsOrigin, _model.size}; }
    void setBounds(const vrxRect &bounds);
    /** Moves what the view shows of its own coordinates (a scroll view's offset); not animated. */
    void setBoundsOrigin(vrxPoint origin) { _boundsOrigin = origin; }
    vrxPoint center() const { return _model.center; }
    void setCenter(vrxPoint center);
    const vrxTransform &transform() const { return _model.transform; }
    void setTransform(const vrxTransform &transform);
    float alpha() const { return _model.fAlpha; }
    /** Kept between 0 and 1. */
    void setAlpha(float fAlpha);

    bool isHidden() const { return _bHidden; }
    void setHidden(bool bHidden) { _bHidden = bHidden; }
    /** Off: the view and its subviews take no touches (they pass to what lies below). */
    bool isUserInteractionEnabled() const { return _bUserInteraction; }
    void setUserInteractionEnabled(bool bEnabled) { _bUserInteraction = bEnabled; }
    /** On: the view never takes a touch itself, only its subviews do (the screen's root, a
     *  holder over the game). */
    bool passesTouchesThrough() const { return _bTouchThrough; }
    void setPassesTouchesThrough(bool bThrough) { _bTouchThrough = bThrough; }
    /** Subviews are cut to the view's bounds (to their upright box when turned). */
    bool clipsToBounds() const { return _bClips; }
    void setClipsToBounds(bool bClips) { _bClips = bClips; }
    int32_t tag() const { return _nTag; }
    void setTag(int32_t nTag) { _nTag = nTag; }
    const vrxColor &backgroundColor() const { return _background; }
    void setBackgroundColor(const vrxColor &color) { _background = color; }

    // The tree.
    vrxView *superview() const { return _lpSuperview; }
    const std::vector<std::shared_ptr<vrxView>> &subviews() const { return _subviews; }
    /** Adds on top of the other subviews; a view in another superview leaves it first. */
    void addSubview(std::shared_ptr<vrxView> lpView);
    /** At an index of the subviews (clamped to their count). */
    void insertSubview(std::shared_ptr<vrxView> lpView, size_t nIndex);
    /** Just below or above a subview; on top when the sibling is not a subview. */
    void insertSubviewBelow(std::shared_ptr<vrxView> lpView, const vrxView *lpSibling);
    void insertSubviewAbove(std::shared_ptr<vrxView> lpView, const vrxView *lpSibling);
    void bringSubviewToFront(const vrxView *lpView);
    void sendSubviewToBack(const vrxView *lpView);
    /** Leaves the superview; the view goes when nothing else holds it. */
    void removeFromSuperview();
    /** This view or the first of its descendants (depth first) with the tag; null when none. */
    vrxView *viewWithTag(int32_t nTag);
    bool isDescendantOf(const vrxView *lpAncestor) const;

    // Coordinates (the model). The transform from own coordinates to the superview's.
    vrxTransform transformToSuperview() const;
    /** From own coordinates to the top of the tree (the screen, when the view is shown). */
    vrxTransform transformToRoot() const;
    /** A point of this view in another view's coordinates; null: the top of the tree. */
    vrxPoint convertPointToView(vrxPoint p, const vrxView *lpOther) const;
    vrxPoint convertPointFromView(vrxPoint p, const vrxView *lpOther) const;

    /** Whether a point of own coordinates lies in the bounds. */
    virtual bool pointInside(vrxPoint p) const { return bounds().contains(p); }
    /** The deepest view that takes a touch at a point of own coordinates: none for a hidden or
     *  fully transparent view, one without user interaction or a point outside; else the topmost
     *  subview's answer, else this view (unless it passes touches through). */
    virtual vrxView *hitTest(vrxPoint p);
    /** Whether the view takes over a touch that went down on one of its descendants and has
     *  moved from start to now (a scroll view once the finger drags); the descendant then gets
     *  touchesCancelled. Never by default. */
    virtual bool interceptsTouch(const vrxTouch &start, const vrxTouch &now);

    /** A touch the view took; by default each passes to the superview. */
    virtual void touchesBegan(const vrxTouch &touch);
    virtual void touchesMoved(const vrxTouch &touch);
    virtual void touchesEnded(const vrxTouch &touch);
    virtual void touchesCancelled(const vrxTouch &touch);

    /** A key pressed while the view is the topmost modal view of the screen; true when the view
     *  took it (the game then does not get it). None by default. */
    virtual bool keyPressed(vrxKey key);

    /** Called before and after the view joins or leaves a superview. */
    virtual void willMoveToSuperview(vrxView *lpNewSuperview);
    virtual void didMoveToSuperview();

    /** Draws what the view shows over its background, in own coordinates, within the bounds it
     *  is drawn at now (its presentation's size); nothing by default. */
    virtual void drawContent(vrxCanvas &canvas, const vrxRect &bounds);
    /** The state drawn now (the model, or where a running animation has it). */
    const vrxViewState &presentation() const { return _presented; }

    /** Ends every running animation of the view: the presentation jumps to the model and their
     *  completions report not finished. */
    void cancelAnimations();

    /** A running motion of the view's own (a scroll view's deceleration): called at each
     *  animation tick while registered with vrxAnimation::startMotion; false ends it. */
    virtual bool stepMotion(double fNow);

private:
    friend struct vrxAnimator;

    void moveInto(vrxView *lpSuperview, std::shared_ptr<vrxView> lpView, size_t nIndex);
    size_t indexOf(const vrxView *lpView) const;
    /** Sets one property of the model, animated when an animation block is open. */
    void changeProperty(vrxViewProperty property, const std::array<float, 6> &value);

    vrxViewState _model;
    vrxViewState _presented;
    vrxPoint _boundsOrigin;
    bool _bHidden = false;
    bool _bUserInteraction = true;
    bool _bTouchThrough = false;
    bool _bClips = false;
    int32_t _nTag = 0;
    vrxColor _background = vrxColor::clear();
    vrxView *_lpSuperview = nullptr;
    std::vector<std::shared_ptr<vrxView>> _subviews;
    std::array<std::shared_ptr<vrxPropertyAnimation>, static_cast<size_t>(vrxViewProperty::COUNT)> _animations;
};
