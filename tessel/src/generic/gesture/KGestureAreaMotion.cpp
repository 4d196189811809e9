// How a gesture area follows swipes and scale events, and eases back inside its limits.

#include "KGestureArea.h"

#include <algorithm>
#include <cmath>

namespace {

/** The new scroll position for a drag of fDelta (content units) with an elastic margin of
 *  half the content size beyond each end of 0..fMax. */
float elasticScroll(float fScroll, float fDelta, float fContent, float fMax) {
    const float fHalf = fContent / 2;
    const float fProposed = fScroll - fDelta;
    // fHalf divides the drag below, so content without a positive size leaves the scroll as it
    // was.
    if (fHalf <= 0)
        return fScroll;
    if (fProposed < 0) {
        if (fProposed < -fHalf)
            return fScroll;
        // The deeper the proposed position lies in the margin, the less of the drag counts. With
        // content 200 and scroll 0, a delta of 20 proposes -20, so 20 * (100 - 20) / 100 = 16 is
        // applied and the scroll becomes -16.
        return fScroll - fDelta * (fHalf + fProposed) / fHalf;
    }
    if (fProposed > fMax) {
        if (fProposed - fMax > fHalf)
            return fScroll;
        return fScroll - fDelta * (fHalf - (fProposed - fMax)) / fHalf;
    }
    return fProposed;
}

/** Moves 20 % of the way to the target, or onto it when close. */
float ease(float fValue, float fTarget, float fSnap) {
    // The snap ends the motion, since a fifth of the remaining gap would never close it. With a
    // snap of 0.05 and a target of 1, 0.92 moves to 0.936 while 0.96 lands on 1.
    return std::fabs(fTarget - fValue) > fSnap ? fValue + (fTarget - fValue) * 0.2f : fTarget;
}

} // namespace

// Applies one event to the scroll or the zoom; the way back inside the limits is left to
// updateArea, which does nothing while bDragging or bZooming is set.
void KGestureArea::processAreaEvent(KEvent *lpEvent) {
    if (!bEnabled || !lpEvent || fZoom <= 0)
        return;
    const KEvent &e = *lpEvent;
    const float w = fX2 - fX1, h = fY2 - fY1;
    if (e.nType == K_EVENT_SWIPE) {
        const float sx = static_cast<float>(e.nSwipeStartX), sy = static_cast<float>(e.nSwipeStartY);
        // Only the start of the swipe is tested, so a drag goes on after it leaves the area. The
        // far edges are exclusive.
        if (sx < fX1 || sx >= fX2 || sy < fY1 || sy >= fY2)
            return;
        // Dividing by the zoom turns screen distance into content units: 30 at zoom 2 scrolls by
        // 15.
        fScrollX = elasticScroll(fScrollX, static_cast<float>(e.nSwipeDeltaX) / fZoom, fContentWidth, fContentWidth - w);
        fScrollY =
            elasticScroll(fScrollY, static_cast<float>(e.nSwipeDeltaY) / fZoom, fContentHeight, fContentHeight - h);
        bDragging = e.nGesturePhase != K_GESTURE_ENDED;
    } else if (e.nType == K_EVENT_SCALE) {
        const float cx = static_cast<float>(e.nScaleCenterX), cy = static_cast<float>(e.nScaleCenterY);
        if (cx < fX1 || cx >= fX2 || cy < fY1 || cy >= fY2)
            return;
        float fChange = e.fScale;
        const float v = fZoom + fChange;
        // Between the soft and the hard limit the change fades to nothing. From zoom 1 with limits
        // 1 and 0.5, a change of -0.1 gives v = 0.9 and is scaled by 0.4 / 0.5 to -0.08.
        if (v < fMinZoom)
            fChange = v < fHardMinZoom || fMinZoom <= fHardMinZoom
                          ? 0
                          : fChange * (v - fHardMinZoom) / (fMinZoom - fHardMinZoom);
        else if (v > fMaxZoom)
            fChange = v > fHardMaxZoom || fHardMaxZoom <= fMaxZoom
                          ? 0
                          : fChange * (fHardMaxZoom - v) / (fHardMaxZoom - fMaxZoom);
        const float fNewZoom = fZoom + fChange;
        if (fNewZoom > 0) {
            // Keep the content point under the centre where it is.
            auto contentAt = [&](float fScreen, float fHalfSize, float fScroll, float fOrigin, float z) {
                // Zooming works about the middle of the area. In an area 0..100 at scroll 0,
                // screen 75 shows content 75 at zoom 1 but 62.5 at zoom 2, so the scroll must grow
                // by 12.5.
                return (fScreen - fHalfSize) / z + fHalfSize + fScroll - fOrigin / z;
            };
            const float px = contentAt(cx, w / 2, fScrollX, fX1, fZoom);
            const float py = contentAt(cy, h / 2, fScrollY, fY1, fZoom);
            fScrollX += px - contentAt(cx, w / 2, fScrollX, fX1, fNewZoom);
            fScrollY += py - contentAt(cy, h / 2, fScrollY, fY1, fNewZoom);
            fZoom = fNewZoom;
        }
        bZooming = e.nGesturePhase != K_GESTURE_ENDED;
    }
}

void KGestureArea::updateArea(int32_t nElapsed) {
    if (bDragging || bZooming || nElapsed <= 0)
        return;
    // The zoom goes first because the scroll limits below depend on it. std::clamp needs its
    // bounds in order, hence the inner max.
    fZoom = ease(fZoom, std::clamp(fZoom, fMinZoom, std::max(fMinZoom, fMaxZoom)), 0.05f);
    if (fZoom <= 0)
        return;
    const float hw = (fX2 - fX1) / 2, hh = (fY2 - fY1) / 2;
    auto target = [](float fScroll, float fHalf, float fContent, float z) {
        // The scroll at which the content's edges meet the area's: half size 50, content 300 and
        // zoom 2 give -25..225. Content too small to fill the area rests at fLow.
        const float fLow = fHalf / z - fHalf, fHigh = fContent - fHalf - fHalf / z;
        return std::floor(std::clamp(fScroll, fLow, std::max(fLow, fHigh)));
    };
    const float tx = target(fScrollX, hw, fContentWidth, fZoom);
    const float ty = target(fScrollY, hh, fContentHeight, fZoom);
    const float dx = tx - fScrollX, dy = ty - fScrollY;
    // One distance covers both axes, so neither snaps to its whole-number target before the other
    // is near.
    if (dx * dx + dy * dy > 1) {
        fScrollX += dx * 0.2f;
        fScrollY += dy * 0.2f;
    } else {
        fScrollX = tx;
        fScrollY = ty;
    }
}
