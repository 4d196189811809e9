// The map window's view rectangle and its projection.

#include "GMapView.h"

#include <algorithm>

namespace GMapView {

namespace {

// Works out which part of the map the window shows and where its points fall on the screen.
// toScreen needs the same zoom that viewOf was given, or points drift off the picture.
constexpr float kZoomStep = 0.005f;

double clampTo(double fValue, double fLow, double fHigh) { return std::max(fLow, std::min(fValue, fHigh)); }

} // namespace

GRectangle viewOf(double fCentreX, double fCentreY, float fZoom) {
    const double z = fZoom > 0 ? fZoom : kMinZoom;
    GRectangle view;
    // At zoom 1 a centre x of 1200 would start at 865; the limit 1278 - 670 makes it 608, and a
    // centre of 100 gives 0.
    view.x1 = std::max(std::min(fCentreX - kWindowWidth / 2 / z, kMapWidth - kWindowWidth / z), 0.0);
    view.y1 = std::max(std::min(fCentreY - kWindowHeight / 2 / z, kMapHeight - kWindowHeight / z), 0.0);
    view.x2 = clampTo(view.x1 + kWindowWidth / z, 0, kMapWidth);
    view.y2 = clampTo(view.y1 + kWindowHeight / z, 0, kMapHeight);
    return view;
}

GPoint toScreen(const GRectangle &view, float fZoom, double fMapX, double fMapY) {
    return GPoint{kWindowX + (fMapX - view.x1) * fZoom, kWindowY + (fMapY - view.y1) * fZoom};
}

float overviewOpacity(float fZoom) { return (fZoom - kMinZoom) / (kMaxZoom - kMinZoom); }

float zoomStep(float fZoom) { return std::max(kMinZoom, std::min(fZoom + kZoomStep, kMaxZoom)); }

} // namespace GMapView
