// Autorotation rule of the root view controller.

#include "TesselViewController.h"

bool TesselViewController::shouldAutorotateToInterfaceOrientation(int32_t nOrientation) const {
    if (_bPortraitAutorotate && (nOrientation == 1 || nOrientation == 2))
        return true;
    if (_bLandscapeAutorotate && (nOrientation == 3 || nOrientation == 4))
        return true;
    if (_bPortraitAutorotate || _bLandscapeAutorotate)
        return false;
    return nOrientation == 1;
}
