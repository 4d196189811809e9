#pragma once
// The root view controller: which interface orientations the screen may turn to, and the one
// it is in. On the desktop the screen is landscape (landscape right) when landscape
// autorotation is on, else portrait.

#include <cstdint>

class TesselViewController {
public:
    TesselViewController(bool bPortraitAutorotate, bool bLandscapeAutorotate)
        : _bPortraitAutorotate(bPortraitAutorotate), _bLandscapeAutorotate(bLandscapeAutorotate) {}

    /** 1 portrait, 2 upside down, 3 landscape right, 4 landscape left. */
    bool shouldAutorotateToInterfaceOrientation(int32_t nOrientation) const;
    int32_t interfaceOrientation() const { return _bLandscapeAutorotate ? 3 : 1; }
    bool isPortraitAutorotateEnabled() const { return _bPortraitAutorotate; }
    bool isLandscapeAutorotateEnabled() const { return _bLandscapeAutorotate; }

private:
    bool _bPortraitAutorotate;
    bool _bLandscapeAutorotate;
};
