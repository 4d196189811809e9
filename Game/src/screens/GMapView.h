#pragma once
// The world map's window: a 670 x 422 view at (63, 66) onto the 1278 x 755 painted map, zoomed
// from the whole map's height (422 / 755) in to 1, held inside the map.

#include "GGeometry.h"

namespace GMapView {

constexpr double kWindowX = 63, kWindowY = 66;
constexpr double kWindowWidth = 670, kWindowHeight = 422;
constexpr double kMapWidth = 1278, kMapHeight = 755;
/** The frame picture is clear this far inside the window's edge (beyond its rounded corners). */
constexpr double kFrameClearInset = 16;
/** The whole map's height in the window: 422 / 755. */
constexpr float kMinZoom = 0.5589404f;
constexpr float kMaxZoom = 1;
/** The overview draws the map at this scale, 8 pixels inside its corner. */
constexpr double kOverviewScale = 0.1875;
constexpr double kOverviewInset = 8;

/** The map rectangle the window shows for a centre and a zoom, held inside the map. */
GRectangle viewOf(double fCentreX, double fCentreY, float fZoom);

/** The screen point of a map point in the view. */
GPoint toScreen(const GRectangle &view, float fZoom, double fMapX, double fMapY);

/** The overview's opacity: 0 fully zoomed out, 1 fully in. */
float overviewOpacity(float fZoom);

/** The zoom after one step of the zoom-in (+0.005, held within the zoom range). */
float zoomStep(float fZoom);

} // namespace GMapView
