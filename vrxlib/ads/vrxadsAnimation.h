#pragma once
// The transitions that bring a banner in ("on") and take it out ("off"), by their names in the
// package's rules: "slide" from below (or above) the parent, "alpha" fading, "scroll_left" and
// "scroll_right" across, and no animation for any other name. Each lasts the package's
// "transition_time" when it is not 0, else its own time. They move the banner with the view
// kit's animations.
//
// The finished callback is called once with whether the transition ran to its end, always in a
// later pass of the run loop, never inside startAnimation: the controller may drop the
// transition from its callback. A transition that is dropped before its end never calls back,
// and ends any movement of the banner where it is. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class vrxad;
class vrxadsView;

enum class vrxadsMode { ON, OFF };

class vrxadsAnimation : public std::enable_shared_from_this<vrxadsAnimation> {
public:
    using Finished = std::function<void(bool bFinished)>;

    static constexpr double kSlideSeconds = 0.75, kAlphaSeconds = 1.0, kScrollSeconds = 1.25;

    /** The transition of that name for a banner and its ad (any unknown name: none). */
    static std::shared_ptr<vrxadsAnimation> loadAnimationByName(const std::string &szName,
                                                               std::shared_ptr<vrxadsView> lpAdView,
                                                               std::shared_ptr<vrxad> lpAd);

    virtual ~vrxadsAnimation();
    vrxadsAnimation(const vrxadsAnimation &) = delete;
    vrxadsAnimation &operator=(const vrxadsAnimation &) = delete;

    /** Starts bringing the banner in or taking it out; lpFinished is called as said above. */
    void startAnimation(Finished lpFinished, vrxadsMode mode);
    /** Seconds the transition lasts. */
    double duration() const;

    /** A kind's base (the kinds are made by loadAnimationByName). */
    vrxadsAnimation(std::shared_ptr<vrxadsView> lpAdView, std::shared_ptr<vrxad> lpAd);

protected:
    /** The kind's own time, when the package gives none. */
    virtual double ownSeconds() const = 0;
    /** Moves the banner, calling done(bFinished) in a later pass. */
    virtual void animate(vrxadsMode mode, std::function<void(bool)> done) = 0;
    /** Ends the banner's movement where it is shown now (the transition is dropped). */
    void stopAnimation();
    /** Moves the banner's centre from where it is set to a point over the duration. */
    void moveTo(float x, float y, std::function<void(bool)> done);

    vrxadsView &view() { return *_lpAdView; }

    /** Whether dropping the transition stops the banner where it is (all but "none"). */
    bool _bEndsMovement = true;

private:
    std::shared_ptr<vrxadsView> _lpAdView;
    std::shared_ptr<vrxad> _lpAd;
};
