#pragma once
// The root view controller the library makes when the game's window has none: it allows a fixed
// set of interface orientations (1 portrait, 2 portrait upside down, 3 and 4 landscape) and owns
// a view of the screen's size under the library's screens. The desktop's window is always
// landscape and never turns, so nothing asks the controller to rotate: its answer only tells
// whether it would allow an orientation. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

class vrxView;

class vrxrotatingViewController {
public:
    /** With no orientations: it allows none. */
    vrxrotatingViewController() = default;
    /** Keeps a copy of the orientations it allows. */
    explicit vrxrotatingViewController(std::vector<int32_t> validOrientations);

    /** True exactly for the orientations it was given. */
    bool shouldAutorotateToInterfaceOrientation(int32_t nOrientation) const;

    /** Its view: the screen's 1024 by 768 points, taking no touch itself (its subviews do);
     *  made at the first call. */
    const std::shared_ptr<vrxView> &view();

private:
    std::vector<int32_t> _validOrientations;
    std::shared_ptr<vrxView> _lpView;
};
