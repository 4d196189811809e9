// The zoom that fits a text to its room (see GTextFit.h).

#include "GTextFit.h"

#include <algorithm>

namespace GTextFit {

float legibleZoom(float fNominalZoom) { return fNominalZoom * kLegibleShare; }

float zoomToFit(float fWidth, float fZoom, float fNominalZoom, float fRoom) {
    if (fWidth <= fRoom || fWidth <= 0)
        return fZoom;
    // A text's width grows with its zoom in proportion.
    return std::max(fZoom * std::max(fRoom, 0.0f) / fWidth, legibleZoom(fNominalZoom));
}

} // namespace GTextFit
