// The root view controller's orientations and view.

#include "vrxrotatingViewController.h"

#include "vrxScreenMap.h"
#include "vrxView.h"

#include <algorithm>

vrxrotatingViewController::vrxrotatingViewController(std::vector<int32_t> validOrientations)
    : _validOrientations(std::move(validOrientations)) {
}

// A plain search of the list: with {3, 4}, orientation 3 gives true and 1 gives false; an empty
// list gives false for every value.
bool vrxrotatingViewController::shouldAutorotateToInterfaceOrientation(int32_t nOrientation) const {
    return std::find(_validOrientations.begin(), _validOrientations.end(), nOrientation) != _validOrientations.end();
}

const std::shared_ptr<vrxView> &vrxrotatingViewController::view() {
    if (!_lpView) {
        _lpView = std::make_shared<vrxView>(vrxRect::make(0, 0, vrxScreenMap::kWidth, vrxScreenMap::kHeight));
        _lpView->setPassesTouchesThrough(true);
    }
    // A reference to the member, so it is valid only while the controller lives; a caller that
    // needs the view longer copies the pointer.
    return _lpView;
}
