// The airship's pose, its labels and the overview's corner.

#include "GMapAirship.h"

#include "GMapView.h"

#include <algorithm>
#include <cmath>

namespace GMapAirship {

namespace {

constexpr double kPi = 3.14159265358979323846;
/** From the airship's centre to its path point at zoom 1, and to the labels. */
constexpr double kHover = 45;
constexpr double kLabelDistance = 90;
/** Labels moved off the airship keep this far from it and from the map window's edge. */
constexpr double kLabelGap = 4;

bool overlaps(const GRectangle &a, const GRectangle &b) {
    return a.x1 < b.x2 && a.x2 > b.x1 && a.y1 < b.y2 && a.y2 > b.y1;
}

GRectangle airshipBox(const GAirshipPose &pose) {
    const GPoint corner = pose.topLeft();
    GRectangle box{corner.x, corner.y, corner.x + kWidth, corner.y + kHeight};
    box.rotate(GPoint{pose.centreX(), pose.fCentreY}, pose.fHeading);
    return box;
}

/** Neither label's box reaches into the area. */
bool labelsClear(const GPoint &labels, double fLevelTextWidth, double fNameWidth, const GRectangle &area) {
    const GRectangle level{labels.x, labels.y, labels.x + fLevelTextWidth, labels.y + kLabelLineHeight};
    const GRectangle name{labels.x, labels.y + kLabelLineHeight, labels.x + fNameWidth,
                          labels.y + 2 * kLabelLineHeight};
    return !overlaps(level, area) && !overlaps(name, area);
}

} // namespace

double headingOf(const GVector &tangent) {
    double fHeading = 180 - std::atan2(tangent.y, tangent.x) * 180 / kPi;
    fHeading = std::fmod(fHeading, 360.0);
    return fHeading < 0 ? fHeading + 360 : fHeading;
}

GAirshipPose place(const GPoint &mapPoint, const GVector &tangent, const GRectangle &view, float fZoom) {
    GAirshipPose pose;
    pose.path = GMapView::toScreen(view, fZoom, mapPoint.x, mapPoint.y);
    pose.fHeading = headingOf(tangent);
    pose.fTheta = (270 - pose.fHeading) * kPi / 180;
    pose.fLeft = GMapView::kWindowX + ((mapPoint.x - view.x1) - kHover * std::cos(pose.fTheta)) * fZoom - kWidth / 2;
    pose.fCentreY = GMapView::kWindowY + ((mapPoint.y - view.y1) - kHover * std::sin(pose.fTheta)) * fZoom;
    return pose;
}

GPoint labelOrigin(const GAirshipPose &pose, double fLevelTextWidth, double fNameWidth, bool bRoundUp) {
    const double fWidest = std::max(fLevelTextWidth, fNameWidth);
    GPoint origin{pose.centreX() + kLabelDistance * std::cos(pose.fTheta) - 6,
                  pose.fCentreY + kLabelDistance * std::sin(pose.fTheta) - 26};
    const GRectangle ship = airshipBox(pose);
    if (!labelsClear(origin, fLevelTextWidth, fNameWidth, ship)) {
        // Where the airship lies over them (its path bends back under it): above the airship,
        // or below it when the map window's top leaves no room.
        origin.x = pose.centreX() - fWidest / 2;
        origin.y = ship.y1 - kLabelGap - 2 * kLabelLineHeight;
        if (origin.y < GMapView::kWindowY)
            origin.y = ship.y2 + kLabelGap;
        origin.x = std::max(origin.x, GMapView::kWindowX + kLabelGap);
    }
    if (origin.x + fWidest > kLabelRight)
        origin.x = kLabelRight - fWidest;
    if (bRoundUp)
        origin.x = std::ceil(origin.x);
    return origin;
}

GCorner overviewCorner(const GAirshipPose &pose, const GPoint &labels, double fLevelTextWidth, double fNameWidth) {
    const GRectangle ship = airshipBox(pose);
    if (!overlaps(ship, GRectangle{467, 89, 717, 241}) &&
        labelsClear(labels, fLevelTextWidth, fNameWidth, GRectangle{462, 84, 722, 246}))
        return kTopRight;
    if (!overlaps(ship, GRectangle{81, 89, 331, 241}) &&
        labelsClear(labels, fLevelTextWidth, fNameWidth, GRectangle{76, 84, 336, 246}))
        return kTopLeft;
    if (!labelsClear(labels, fLevelTextWidth, fNameWidth, GRectangle{462, 314, 722, 476}))
        return kBottomLeft;
    return kBottomRight;
}

GPoint cornerOrigin(GCorner nCorner) {
    switch (nCorner) {
    case kTopLeft:
        return GPoint{78, 86};
    case kBottomRight:
        return GPoint{464, 316};
    case kBottomLeft:
        return GPoint{78, 316};
    case kTopRight:
    default:
        return GPoint{464, 86};
    }
}

} // namespace GMapAirship
