// Touch translation, scissor boxes and pacing sleeps of the window.

#include "KWindowMath.h"

#include <algorithm>

// Converts between window units, backing pixels and the orientation the picture is shown in, by
// arithmetic on the arguments alone; nothing is kept between calls. Without autorotation the
// system and backing sizes stay upright, so the landscape cases swap axes: game x runs along the
// backing height. Touches go from backing pixels to window units, scissor boxes go the other way,
// and the matrix functions turn what is drawn. The rest fits and places the desktop window and
// decides how a frame waits.
void kTranslateTouchPoint(const KWindowGeometry &geo, int32_t &nX, int32_t &nY) {
    const int64_t bw = geo.nBackingWidth, bh = geo.nBackingHeight;
    const int64_t sw = geo.nSysWidth, sh = geo.nSysHeight;
    // An empty backing would be a division by zero below, so the point is left as it came.
    if (bw <= 0 || bh <= 0)
        return;
    int64_t x = nX, y = nY;
    if (geo.bAutoRotate) {
        nX = static_cast<int32_t>(x * sw / bh);
        nY = static_cast<int32_t>(y * sh / bw);
        return;
    }
    int64_t tx = x, ty = y;
    switch (geo.nOrientation) {
    case K_ORIENTATION_LANDSCAPE_RIGHT:
        tx = y;
        ty = bw - x;
        break;
    // With a 640 x 960 backing and a 320 x 480 system size, touch (100, 200) gives tx = 760 and ty
    // = 100, which scale to (380, 50).
    case K_ORIENTATION_LANDSCAPE_LEFT:
        tx = bh - y;
        ty = x;
        break;
    case K_ORIENTATION_PORTRAIT_UPSIDE_DOWN:
        tx = bw - x;
        ty = bh - y;
        break;
    default:
        break;
    }
    if (kIsPortrait(geo.nOrientation)) {
        nX = static_cast<int32_t>(tx * sw / bw);
        nY = static_cast<int32_t>(ty * sh / bh);
    } else {
        nX = static_cast<int32_t>(tx * sh / bh);
        nY = static_cast<int32_t>(ty * sw / bw);
    }
}

KScissorBox kComputeScissorBox(const KWindowGeometry &geo, bool bRenderTarget, int32_t x1, int32_t y1,
                               int32_t x2, int32_t y2) {
    KScissorBox box;
    const int64_t bw = geo.nBackingWidth, bh = geo.nBackingHeight;
    // A missing system size becomes 1, as both are divisors below.
    const int64_t sw = geo.nSysWidth > 0 ? geo.nSysWidth : 1;
    const int64_t sh = geo.nSysHeight > 0 ? geo.nSysHeight : 1;
    auto set = [&box](int64_t x, int64_t y, int64_t w, int64_t h) {
        box.nX = static_cast<int32_t>(x);
        box.nY = static_cast<int32_t>(y);
        box.nWidth = static_cast<int32_t>(w);
        box.nHeight = static_cast<int32_t>(h);
    };
    // A render target takes the rectangle as given, without scaling or flipping.
    if (bRenderTarget) {
        set(x1, y1, x2 - x1, y2 - y1);
    } else if (geo.bAutoRotate) {
        int64_t X1 = x1 * bh / sw, X2 = x2 * bh / sw;
        // The box starts at its lower edge, counted from the bottom, so y2 gives the origin and y1
        // the far side.
        int64_t B1 = bw - y1 * bw / sh, B2 = bw - y2 * bw / sh;
        set(X1, B2, X2 - X1, B1 - B2);
    } else if (kIsPortrait(geo.nOrientation)) {
        // Edges are scaled first and sizes taken as differences, so neighbouring rectangles share
        // an edge after rounding. Upright, 640 x 960 over 320 x 480, (10, 20)-(110, 70) becomes x
        // 20, y 960 - 140 = 820, 200 x 100.
        int64_t X1 = x1 * bw / sw, X2 = x2 * bw / sw, Y1 = y1 * bh / sh, Y2 = y2 * bh / sh;
        if (geo.nOrientation == K_ORIENTATION_PORTRAIT)
            set(X1, bh - Y2, X2 - X1, Y2 - Y1);
        else
            set(bw - X2, Y1, X2 - X1, Y2 - Y1);
    } else {
        int64_t X1 = x1 * bh / sh, X2 = x2 * bh / sh, Y1 = y1 * bw / sw, Y2 = y2 * bw / sw;
        if (geo.nOrientation == K_ORIENTATION_LANDSCAPE_LEFT)
            set(Y1, X1, Y2 - Y1, X2 - X1);
        else
            set(bw - Y2, bh - X2, Y2 - Y1, X2 - X1);
    }
    return box;
}

KGameArea kGameArea(int32_t nDrawableWidth, int32_t nDrawableHeight) {
    KGameArea area;
    if (nDrawableWidth <= 0 || nDrawableHeight <= 0)
        return area;
    const int64_t w = nDrawableWidth, h = nDrawableHeight;
    // Cross-multiplied test for wider than 4:3. 1920 x 1080 is (5760 > 4320), so the area is 1440
    // x 1080 and starts at x = 240.
    if (w * 3 > h * 4) {
        area.nHeight = nDrawableHeight;
        area.nWidth = static_cast<int32_t>(h * 4 / 3);
    } else {
        area.nWidth = nDrawableWidth;
        area.nHeight = static_cast<int32_t>(w * 3 / 4);
    }
    area.nX = (nDrawableWidth - area.nWidth) / 2;
    area.nY = (nDrawableHeight - area.nHeight) / 2;
    return area;
}

KWindowSize kFitWindowSize(int32_t nWantedWidth, int32_t nWantedHeight, int32_t nScreenWidth, int32_t nScreenHeight,
                           int32_t nMinWidth, int32_t nMinHeight) {
    KWindowSize size{nWantedWidth, nWantedHeight};
    if (nScreenWidth <= 0 || nScreenHeight <= 0 || nWantedWidth <= 0 || nWantedHeight <= 0)
        return size;
    const int64_t w = nWantedWidth, h = nWantedHeight;
    if (w > nScreenWidth) {
        size.nWidth = nScreenWidth;
        size.nHeight = static_cast<int32_t>(h * nScreenWidth / w);
    }
    // Tests the height already reduced above, but scales from the wanted size so that rounding
    // does not add up. 1600 x 1200 on 1280 x 720 first becomes 1280 x 960, then 960 x 720.
    if (size.nHeight > nScreenHeight) {
        size.nHeight = nScreenHeight;
        size.nWidth = static_cast<int32_t>(w * nScreenHeight / h);
    }
    // The minimums come last and win, even over the screen size and the proportions.
    size.nWidth = std::max(size.nWidth, nMinWidth);
    size.nHeight = std::max(size.nHeight, nMinHeight);
    return size;
}

KDesktopRect kPlaceWindow(int32_t nWantedWidth, int32_t nWantedHeight, const KDesktopRect &usable,
                          const KFrameExtents &frame, int32_t nMinWidth, int32_t nMinHeight) {
    const int32_t nFrameWidth = std::max(frame.nLeft, 0) + std::max(frame.nRight, 0);
    const int32_t nFrameHeight = std::max(frame.nTop, 0) + std::max(frame.nBottom, 0);
    // The position is that of the content, inside the frame; negative extents count as 0.
    KDesktopRect place{usable.nX + std::max(frame.nLeft, 0), usable.nY + std::max(frame.nTop, 0), nWantedWidth,
                       nWantedHeight};
    if (usable.nWidth <= 0 || usable.nHeight <= 0)
        return place;
    const KWindowSize size =
        kFitWindowSize(nWantedWidth, nWantedHeight, std::max(usable.nWidth - nFrameWidth, 1),
                       std::max(usable.nHeight - nFrameHeight, 1), nMinWidth, nMinHeight);
    place.nWidth = size.nWidth;
    place.nHeight = size.nHeight;
    // Centres in the space left over. Usable width 1920 at x 0, borders of 8 and a width of 1024
    // give 8 + 440 = 448. The floor of 0 keeps the left and top borders in view when the minimum
    // size is too big.
    place.nX += std::max((usable.nWidth - nFrameWidth - size.nWidth) / 2, 0);
    place.nY += std::max((usable.nHeight - nFrameHeight - size.nHeight) / 2, 0);
    return place;
}

bool kVsyncPacesFrames(int32_t nMaxFrameRate, const KSwapPacing &swap) {
    if (!swap.bVsync || nMaxFrameRate < 0)
        return false;
    const int32_t nRefresh = swap.nRefreshRate > 0 ? swap.nRefreshRate : 60;
    const int32_t nCap = nMaxFrameRate == 0 ? 60 : nMaxFrameRate;
    // A faster display cannot hold the cap by itself: 144 Hz with a cap of 60 needs the sleep.
    if (nRefresh > nCap + 1) // a 59.94 Hz display counts as 60
        return false;
    // Vertical sync counts only if the mean swap time reaches a quarter of a refresh, about 4.17
    // ms at 60 Hz.
    return swap.fMeanSwapMs * 4 >= 1000.0 / nRefresh;
}

int64_t kPacingSleepMicroseconds(int32_t nMaxFrameRate, int64_t nElapsedMs) {
    if (nMaxFrameRate < 0 || nElapsedMs <= 0)
        return 0;
    // Rate 0 means the default of about 60 frames a second; negative rates, which never sleep,
    // have already returned.
    int64_t nPeriod = nMaxFrameRate == 0 ? 16666 : 1000000 / nMaxFrameRate;
    // Wakes half a millisecond early. At rate 0 with 5 ms elapsed the sleep is 16666 - 5000 - 500
    // = 11166.
    int64_t nSleep = nPeriod - 1000 * nElapsedMs - 500;
    return nSleep > 0 ? nSleep : 0;
}

namespace {

constexpr float kPi = 3.14159265358979323846f;

KMatrix T(float x, float y) {
    KMatrix m;
    m.translation(x, y, 0);
    return m;
}

KMatrix R(float fDegrees) {
    KMatrix m;
    m.rotationZ(fDegrees * kPi / 180.0f);
    return m;
}

KMatrix S(float fZoom) {
    KMatrix m;
    m.scaling(fZoom, fZoom, 1);
    return m;
}

/** The orientation turn applied before the projection (identity with autorotation). */
KMatrix orientationTurn(const KWindowGeometry &geo) {
    const float sw = static_cast<float>(geo.nSysWidth);
    const float sw2 = static_cast<float>(geo.nSysWidth / 2), sh2 = static_cast<float>(geo.nSysHeight / 2);
    if (geo.bAutoRotate)
        return KMatrix();
    // Products are written in the order they act on a point: the leftmost first.
    switch (geo.nOrientation) {
    case K_ORIENTATION_PORTRAIT_UPSIDE_DOWN:
        // Turns about the centre of the upright screen.
        return T(-sw2, -sh2) * R(180) * T(sw2, sh2);
    case K_ORIENTATION_LANDSCAPE_LEFT:
        return T(0, -sw) * R(90);
    case K_ORIENTATION_LANDSCAPE_RIGHT:
        // The landscape picture's centre (sh2, sw2) goes to the origin, is turned, and lands on
        // the upright centre (sw2, sh2); hence the swapped halves.
        return T(-sh2, -sw2) * R(-90) * T(sw2, sh2);
    default:
        return KMatrix();
    }
}

} // namespace

KMatrix kWorldProjection(const KWorldViewSizes &sizes) {
    KMatrix ortho;
    if (sizes.bRenderTarget) {
        // The vertical bounds are the reverse of the window's below, so a target is drawn the
        // other way up.
        ortho.orthoRect(0, static_cast<float>(sizes.nRenderWidth), static_cast<float>(sizes.nRenderHeight), 0, -100,
                        100);
        return ortho;
    }
    ortho.orthoRect(0, static_cast<float>(sizes.geo.nSysWidth), 0, static_cast<float>(sizes.geo.nSysHeight), -100,
                    100);
    // The turn works in window units, so it must act before the projection.
    return orientationTurn(sizes.geo) * ortho;
}

KMatrix kWorldModelView(const KWorldViewSizes &sizes, float x, float y, float fAngleDegrees, float fZoom) {
    const float gw2 = static_cast<float>(sizes.nGameWidth / 2), gh2 = static_cast<float>(sizes.nGameHeight / 2);
    // Moves the game's centre to the origin so that zoom and angle pivot there; the later shift
    // puts it back, offset by x and y.
    KMatrix turnAndZoom = T(-gw2, -gh2) * S(fZoom) * R(fAngleDegrees);
    if (!sizes.bRenderTarget)
        return turnAndZoom * T(gw2 + x, gh2 + y);
    const float gh = static_cast<float>(sizes.nGameHeight);
    // With zoom 1, angle 0 and no offset the shifts add up to nRenderHeight: in a target 256 high,
    // y = -100 ends at 156.
    return T(0, gh) * turnAndZoom * T(gw2, gh2) * T(x, y) * T(0, static_cast<float>(sizes.nRenderHeight) - gh);
}

KMatrix kWorldMatrix(const KWorldViewSizes &sizes, const KMatrix &mat) {
    const float h = sizes.bRenderTarget ? 0.0f : static_cast<float>(sizes.nGameHeight);
    // Makes y = h the origin of the caller's matrix. With a game height of 768, scaling by 2 takes
    // y = 668 to -100, -200 and back to 568.
    KMatrix result = T(0, -h) * mat * T(0, h);
    if (sizes.bRenderTarget)
        result = result * T(0, static_cast<float>(sizes.nRenderHeight));
    return result;
}

KMatrix k3dProjection(const KWorldViewSizes &sizes, const KMatrix &projection, const KMatrix &camera) {
    KMatrix turned = projection;
    if (!sizes.geo.bAutoRotate && !sizes.bRenderTarget && sizes.geo.nOrientation != K_ORIENTATION_PORTRAIT) {
        float fAngle = 0;
        if (sizes.geo.nOrientation == K_ORIENTATION_LANDSCAPE_RIGHT)
            fAngle = -kPi / 2;
        else if (sizes.geo.nOrientation == K_ORIENTATION_LANDSCAPE_LEFT)
            fAngle = kPi / 2;
        else if (sizes.geo.nOrientation == K_ORIENTATION_PORTRAIT_UPSIDE_DOWN)
            fAngle = kPi;
        KMatrix rot;
        rot.rotationZ(fAngle);
        // Unlike the 2D turn, this one acts after the projection, so the caller's matrix needs no
        // knowledge of the orientation.
        turned = projection * rot;
    }
    // The camera acts on a point first, then the turned projection.
    return camera * turned;
}
