// The zoom that fits a text to its room (see GTextFit.h).

#include "GTextFit.h"

#include "GText.h"

#include <algorithm>

namespace GTextFit {

float legibleZoom(float fNominalZoom) { return fNominalZoom * kLegibleShare; }

float zoomToFit(float fWidth, float fZoom, float fNominalZoom, float fRoom) {
    if (fWidth <= fRoom || fWidth <= 0)
        return fZoom;
    // A text's width grows with its zoom in proportion.
    return std::max(fZoom * std::max(fRoom, 0.0f) / fWidth, legibleZoom(fNominalZoom));
}

float zoomToEndBefore(GText *lpFont, const char *lpszText, float fKerning, float fNominalZoom, float fRoom) {
    if (!lpFont || !lpszText)
        return fNominalZoom;
    // Anchored, the ink's right edge moves with the zoom in proportion.
    const GText::GInk ink = lpFont->getStringInk(lpszText, fKerning, fNominalZoom, false, GText::Placement::Anchored);
    return ink.empty() ? fNominalZoom : zoomToFit(ink.fRight, fNominalZoom, fNominalZoom, fRoom - kFrameClearance);
}

} // namespace GTextFit
