/*
 * Finds a pointer position by search, running the launcher's placement forwards for many
 * candidates and keeping the one that lands closest. pointerFor turns the picture's corner into a
 * path point, scans the whole range coarsely, then scans again finely around the winner. That
 * makes up to 930 path evaluations per call.
 */
#include "GLauncherPlace.h"

#include "GLauncherRules.h"

#include <cmath>

namespace GLauncherPlace {

namespace {

/** The pointer's whole range is searched in steps of one, then the best step in finer ones. */
constexpr double kCoarseStep = 1;
// A power of two, so the repeated additions stay exact and the last step lands on the end of the
// range.
constexpr double kFineStep = 1.0 / 64;
constexpr double kMiddle = 400;

double squaredDistance(const GBezier &path, bool bMirrored, double fLength, double fPointer, const GPoint &target) {
    GPoint point;
    GVector tangent;
    int32_t nSegment = 0;
    path.computeFromLength(point, tangent, nSegment, 0, GLauncherRules::launcherDistance(fPointer, fLength, bMirrored));
    const double dx = point.x - target.x, dy = point.y - target.y;
    return dx * dx + dy * dy;
}

/** The pointer from fFrom to fTo in steps of fStep nearest the target. */
double nearest(const GBezier &path, bool bMirrored, double fLength, const GPoint &target, double fFrom, double fTo,
               double fStep) {
    double fBest = fFrom, fBestDistance = INFINITY;
    for (double p = fFrom; p <= fTo; p += fStep) {
        const double fDistance = squaredDistance(path, bMirrored, fLength, p, target);
        // The strict comparison keeps the smallest pointer among equals, and a distance that is
        // not a number never wins.
        if (fDistance < fBestDistance) {
            fBestDistance = fDistance;
            fBest = p;
        }
    }
    return fBest;
}

} // namespace

double pointerFor(const GBezier &path, bool bMirrored, const GPoint &picture) {
    if (!std::isfinite(picture.x) || !std::isfinite(picture.y))
        return kMiddle;
    const GPoint target{picture.x + GLauncherRules::kPictureOffsetX, picture.y + GLauncherRules::kPictureOffsetY};
    const double fLength = path.getTotalLength(0);
    const double fCoarse = nearest(path, bMirrored, fLength, target, 0, 800, kCoarseStep);
    // The fine search covers one coarse step to each side, cut at the ends of the range: a coarse
    // result of 0 searches 0 to 1.
    const double fFrom = fCoarse - kCoarseStep < 0 ? 0 : fCoarse - kCoarseStep;
    const double fTo = fCoarse + kCoarseStep > 800 ? 800 : fCoarse + kCoarseStep;
    return nearest(path, bMirrored, fLength, target, fFrom, fTo, kFineStep);
}

}  // namespace GLauncherPlace
