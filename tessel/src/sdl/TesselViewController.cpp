// Autorotation rule of the root view controller.

#include "TesselViewController.h"

// Accepts an orientation whose family is switched on; with both switches off, only
// K_ORIENTATION_PORTRAIT passes.
bool TesselViewController::shouldAutorotateToInterfaceOrientation(int32_t nOrientation) const {
    if (_bPortraitAutorotate && kIsPortrait(nOrientation))
        return true;
    if (_bLandscapeAutorotate && kIsLandscape(nOrientation))
        return true;
    // Reached only when no enabled family matched.
    if (_bPortraitAutorotate || _bLandscapeAutorotate)
        return false;
    return nOrientation == K_ORIENTATION_PORTRAIT;
}
