// The banner's transitions: slide, alpha, scroll left and right, none.

#include "vrxadsAnimation.h"

#include "vrxadsView.h"

#include "KRunLoop.h"
#include "vrxAnimation.h"
#include "vrxad.h"
#include "vrxadPackage.h"

namespace {

/** From below (or above) the parent to the banner's place, and back. */
class animationSlide : public vrxadsAnimation {
public:
    using vrxadsAnimation::vrxadsAnimation;

protected:
    double ownSeconds() const override { return kSlideSeconds; }
    void animate(vrxadsMode mode, std::function<void(bool)> done) override {
        // The resting place must be read before setCenter moves the banner outside, or the way in
        // would have no target left.
        const vrxPoint place = view().center(), outside = view().offscreenPosition();
        if (mode == vrxadsMode::ON) {
            view().setCenter(outside);
            moveTo(place.x, place.y, std::move(done));
        } else {
            // On the way out the banner starts from where it stands, so only the target is set,
            // and it ends with its centre at the outside point.
            moveTo(outside.x, outside.y, std::move(done));
        }
    }
};

/** Fading in from transparent, and out. */
class animationAlpha : public vrxadsAnimation {
public:
    using vrxadsAnimation::vrxadsAnimation;

protected:
    double ownSeconds() const override { return kAlphaSeconds; }
    void animate(vrxadsMode mode, std::function<void(bool)> done) override {
        // A fade in needs the banner transparent first; without this a banner already opaque would
        // show no change. A fade out starts from the alpha the banner has.
        if (mode == vrxadsMode::ON)
            view().setAlpha(0);
        const float fAlpha = mode == vrxadsMode::ON ? 1.0f : 0.0f;
        vrxAnimation::animate(duration(), [&] { view().setAlpha(fAlpha); }, std::move(done));
    }
};

/** Across the parent: in from one side of the banner's place, out past the other. */
class animationScroll : public vrxadsAnimation {
public:
    animationScroll(std::shared_ptr<vrxadsView> lpAdView, std::shared_ptr<vrxad> lpAd, bool bLeftward)
        : vrxadsAnimation(std::move(lpAdView), std::move(lpAd)), _bLeftward(bLeftward) {}

protected:
    double ownSeconds() const override { return kScrollSeconds; }
    void animate(vrxadsMode mode, std::function<void(bool)> done) override {
        // Half the banner's width is added beyond each offscreen position. With a banner 320 wide,
        // a left position at x = -160 becomes -320.
        const float fHalf = view().bounds().size.width / 2;
        const vrxPoint left = {view().offscreenPositionLeft().x - fHalf, view().offscreenPositionLeft().y};
        const vrxPoint right = {view().offscreenPositionRight().x + fHalf, view().offscreenPositionRight().y};
        // Leftward: comes in from the right and leaves on the left.
        const vrxPoint from = _bLeftward ? right : left, to = _bLeftward ? left : right;
        // Coming in, the resting centre is saved before the jump to the starting side. Going out,
        // the movement starts from the present centre and needs only its target.
        if (mode == vrxadsMode::ON) {
            const vrxPoint place = view().center();
            view().setCenter(from);
            moveTo(place.x, place.y, std::move(done));
        } else {
            moveTo(to.x, to.y, std::move(done));
        }
    }

private:
    bool _bLeftward;
};

/** Nothing moves; it ends in the next pass of the run loop. */
class animationNone : public vrxadsAnimation {
public:
    animationNone(std::shared_ptr<vrxadsView> lpAdView, std::shared_ptr<vrxad> lpAd)
        : vrxadsAnimation(std::move(lpAdView), std::move(lpAd)) {
        // Nothing was moved, so dropping this transition must leave the banner's centre alone. The
        // flag belongs to the base class and so is set in the body, after the base is built.
        _bEndsMovement = false;
    }

protected:
    // Zero also tells duration() to pass over the package's transition time, so this kind takes no
    // time whatever the package says.
    double ownSeconds() const override { return 0; }
    void animate(vrxadsMode, std::function<void(bool)> done) override {
        // The end is posted rather than called directly, so that startAnimation has returned
        // before the callback may drop this object.
        KRunLoop::post([done = std::move(done)] { done(true); });
    }
};

} // namespace

// Without a banner there is no transition and the caller gets null. A null ad is accepted:
// duration() then falls back to the kind's own time. Names are compared exactly, so "Slide" gives
// no animation.
std::shared_ptr<vrxadsAnimation> vrxadsAnimation::loadAnimationByName(const std::string &szName,
                                                                      std::shared_ptr<vrxadsView> lpAdView,
                                                                      std::shared_ptr<vrxad> lpAd) {
    if (!lpAdView)
        return nullptr;
    if (szName == "slide")
        return std::make_shared<animationSlide>(std::move(lpAdView), std::move(lpAd));
    if (szName == "alpha")
        return std::make_shared<animationAlpha>(std::move(lpAdView), std::move(lpAd));
    if (szName == "scroll_left" || szName == "scroll_right")
        return std::make_shared<animationScroll>(std::move(lpAdView), std::move(lpAd), szName == "scroll_left");
    return std::make_shared<animationNone>(std::move(lpAdView), std::move(lpAd));
}

vrxadsAnimation::vrxadsAnimation(std::shared_ptr<vrxadsView> lpAdView, std::shared_ptr<vrxad> lpAd)
    : _lpAdView(std::move(lpAdView)), _lpAd(std::move(lpAd)) {}

// stopAnimation is not virtual and uses only base members, which still exist here after the
// derived part has been destroyed.
vrxadsAnimation::~vrxadsAnimation() { stopAnimation(); }

// The object must be owned by a shared_ptr, as those from loadAnimationByName are, or the weak
// pointer would be empty and the callback would never be passed on.
void vrxadsAnimation::startAnimation(Finished lpFinished, vrxadsMode mode) {
    // The callback goes only to a transition that is still held; it keeps it alive while it runs.
    std::weak_ptr<vrxadsAnimation> lpSelf = weak_from_this();
    animate(mode, [lpSelf, lpFinished = std::move(lpFinished)](bool bFinished) {
        if (const std::shared_ptr<vrxadsAnimation> lpKeep = lpSelf.lock(); lpKeep && lpFinished)
            lpFinished(bFinished);
    });
}

// The package's time replaces the kind's own only when both are above zero. A slide lasts 2
// seconds with a package time of 2 and 0.75 with a package time of 0; "none" stays at 0 in both
// cases.
double vrxadsAnimation::duration() const {
    const vrxadPackage *lpPackage = _lpAd ? _lpAd->_lpParent : nullptr;
    const double fOwn = ownSeconds();
    if (fOwn > 0 && lpPackage && lpPackage->_nTransitionTime > 0)
        return lpPackage->_nTransitionTime;
    return fOwn;
}

void vrxadsAnimation::stopAnimation() {
    // The set centre is already the target while the banner is still on its way. Setting it to the
    // presented centre makes the place on screen the real one, so the banner does not jump to the
    // target.
    if (_bEndsMovement && _lpAdView)
        _lpAdView->setCenter(_lpAdView->presentation().center);
}

void vrxadsAnimation::moveTo(float x, float y, std::function<void(bool)> done) {
    // The change captures x and y by reference, so it relies on being run before animate returns;
    // done is moved in because it is called later.
    vrxAnimation::animate(duration(), [&] { view().setCenter({x, y}); }, std::move(done));
}
