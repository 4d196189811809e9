#pragma once
// The root view controller: which orientations the screen may turn to, and the one it is in.
// On the desktop the screen is landscape (home button on the right) when landscape
// autorotation is on, else portrait.

#include "KOrientation.h"

#include <cstdint>

class TesselViewController {
public:
    TesselViewController(bool bPortraitAutorotate, bool bLandscapeAutorotate)
        : _bPortraitAutorotate(bPortraitAutorotate), _bLandscapeAutorotate(bLandscapeAutorotate) {}

    /** nOrientation: a KOrientation. */
    bool shouldAutorotateToInterfaceOrientation(int32_t nOrientation) const;
    KOrientation interfaceOrientation() const {
        return _bLandscapeAutorotate ? K_ORIENTATION_LANDSCAPE_RIGHT : K_ORIENTATION_PORTRAIT;
    }
    bool isPortraitAutorotateEnabled() const { return _bPortraitAutorotate; }
    bool isLandscapeAutorotateEnabled() const { return _bLandscapeAutorotate; }

private:
    bool _bPortraitAutorotate;
    bool _bLandscapeAutorotate;
};
