#pragma once
// The player's airship on the world map: where it hovers over its path point and how it is
// turned, where the two labels beside it go, and which corner of the map window the overview
// takes so that it covers neither.

#include "GGeometry.h"

#include <cstdint>

namespace GMapAirship {

/** The airship picture: rectangle (395, 247)-(501, 299) of picture 12. */
constexpr double kWidth = 106, kHeight = 52;
/** The labels end at this x at most. */
constexpr double kLabelRight = 720;
constexpr double kLabelLineHeight = 28;

struct GAirshipPose {
    /** The path point on the screen. */
    GPoint path;
    /** Degrees, 0 to 360; the picture is drawn turned by it. */
    double fHeading = 0;
    /** 270 degrees minus the heading, in radians: the direction from the airship to its path point. */
    double fTheta = 0;
    double fLeft = 0;
    double fCentreY = 0;

    double centreX() const { return fLeft + kWidth / 2; }
    /** The picture's top-left. */
    GPoint topLeft() const { return GPoint{fLeft, fCentreY - kHeight / 2}; }
};

/** 180 minus the tangent's angle in degrees, brought into 0 to 360. */
double headingOf(const GVector &tangent);

/** The airship over a map point with its path's tangent, in the view at the zoom. */
GAirshipPose place(const GPoint &mapPoint, const GVector &tangent, const GRectangle &view, float fZoom);

/** Where the labels start: the level text's top-left (the name is one line lower), beyond the path
 *  point as seen from the airship, or above the airship (below it at the map's top) where the
 *  airship would lie over them; moved left so that the wider label ends at 720 at most, and
 *  rounded up to a whole pixel when asked. */
GPoint labelOrigin(const GAirshipPose &pose, double fLevelTextWidth, double fNameWidth, bool bRoundUp);

enum GCorner : int32_t { kTopRight = 0, kTopLeft = 1, kBottomRight = 2, kBottomLeft = 3 };

/** The overview's corner: top right when the airship and both labels keep clear of it, else top
 *  left when they keep clear of that, else bottom left when a label reaches into the bottom right,
 *  else bottom right. */
GCorner overviewCorner(const GAirshipPose &pose, const GPoint &labels, double fLevelTextWidth, double fNameWidth);

/** The overview's top-left in a corner. */
GPoint cornerOrigin(GCorner nCorner);

} // namespace GMapAirship
