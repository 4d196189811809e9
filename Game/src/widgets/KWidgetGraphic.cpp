// Drawing a picture rectangle in a widget in its four modes.

#include "KWidgetGraphic.h"

#include "KGraphic.h"

#include <algorithm>

// Keeps a source rectangle within a borrowed picture and turns it into draw calls whenever the
// widget is blitted. Fit mode is tested first, then the horizontal stretch, then splicing, so an
// earlier flag hides the later ones; with none set the rectangle is drawn with its angle and zoom.
// Nothing appears until setGraphic has supplied a picture.
KWidgetGraphic::KWidgetGraphic(KWidget *lpParent, float x, float y, float fWidth, float fHeight,
                               float fBlendingFactor)
    : KWidget(lpParent, x, y, fWidth, fHeight, fBlendingFactor), _fSrcW(_fWidth), _fSrcH(_fHeight) {}

KWidgetGraphic::~KWidgetGraphic() { _lpPicture = nullptr; }

void KWidgetGraphic::setGraphic(KGraphic *lpPicture, float x, float y, float fWidth, float fHeight) {
    _lpPicture = lpPicture;
    _fSrcX = x;
    _fSrcY = y;
    // The fallback is read now: resizing the widget later leaves the source rectangle as it was.
    _fSrcW = fWidth != 0 ? fWidth : _fWidth;
    _fSrcH = fHeight != 0 ? fHeight : _fHeight;
}

// Both offsets count from the source rectangle's left side, not the picture's, since blitStretched
// adds _fSrcX to them.
void KWidgetGraphic::setHorizontalStretch(bool bStretch, float fLeftEnd, float fRightStart) {
    _bStretchH = bStretch;
    _fStretchLeft = fLeftEnd;
    _fStretchRight = fRightStart;
}

void KWidgetGraphic::setFit() { _bFit = true; }

void KWidgetGraphic::setOpaqueArea(const GRectangle &area) { _opaqueArea = area; }

void KWidgetGraphic::blit(float x, float y, float fLocalX, float fLocalY, float fWidth, float fHeight,
                          float fBlend) {
    // The widget's unclipped top-left corner.
    float fLeft = x - fLocalX;
    float fTop = y - fLocalY;
    // Except when fitting, the size is capped at the source's: a widget 120 wide with a source 100
    // wide gives 100.
    float w = _bFit ? fWidth : std::min(fWidth, _fSrcW);
    float h = _bFit ? fHeight : std::min(fHeight, _fSrcH);
    if (w <= 0 || h <= 0 || !_lpPicture || fBlend == 0)
        return;

    float sx2 = _fSrcX + _fSrcW, sy2 = _fSrcY + _fSrcH;
    if (_bFit) {
        // The target rectangle alone sets the scale here; _fZoom and _fAngle play no part.
        _lpPicture->stretchAlphaRect(_fSrcX, _fSrcY, sx2, sy2, fLeft, fTop, fLeft + w, fTop + h, fBlend, 0, false,
                                     false);
    } else if (_bStretchH) {
        blitStretched(fLeft, fTop, w, h, fBlend);
    } else if (_bSpliced) {
        if (blitSplicedWithOpaqueArea(fLeft, fTop, fBlend))
            return;
        float cx = _bZoomAnchor ? -w / 2 : 0, cy = _bZoomAnchor ? -h / 2 : 0;
        _lpPicture->blitSplicedAlphaRectFxF(_fSrcX, _fSrcY, sx2, sy2, fLeft, fTop, 0, _fZoom, fBlend, false, false,
                                            cx, cy);
    } else {
        float cx = _bZoomAnchor ? -_fSrcW / 2 : 0, cy = _bZoomAnchor ? -_fSrcH / 2 : 0;
        _lpPicture->blitAlphaRectFxF(_fSrcX, _fSrcY, sx2, sy2, fLeft, fTop, _fAngle, _fZoom, fBlend, false, false,
                                     cx, cy);
    }
}

bool KWidgetGraphic::blitSplicedWithOpaqueArea(float fLeft, float fTop, float fBlend) {
    const GRectangle source{_fSrcX, _fSrcY, _fSrcX + _fSrcW, _fSrcY + _fSrcH};
    // Tested before anything is drawn, so that on false the caller can still blend the whole
    // picture without drawing twice.
    if (fBlend < 1 || _fZoom != 1 || !source.holds(_opaqueArea))
        return false;
    auto blitPart = [&](const GRectangle &r, bool bOpaque) {
        const auto sx1 = static_cast<float>(r.x1), sy1 = static_cast<float>(r.y1);
        const auto sx2 = static_cast<float>(r.x2), sy2 = static_cast<float>(r.y2);
        // Each part keeps its offset within the source, so the parts meet without gaps: with
        // _fSrcX 32 and fLeft 100, a part from 40 lands at 108.
        const float x = fLeft + (sx1 - _fSrcX), y = fTop + (sy1 - _fSrcY);
        if (bOpaque)
            _lpPicture->blitSplicedRectFxF(sx1, sy1, sx2, sy2, x, y, 0, 1, false, false, 0, 0);
        else
            _lpPicture->blitSplicedAlphaRectFxF(sx1, sy1, sx2, sy2, x, y, 0, 1, 1, false, false, 0, 0);
    };
    // An area inside the source can leave a strip on each of its four sides.
    GRectangle parts[4];
    const int32_t nParts = source.partsOutside(_opaqueArea, parts);
    for (int32_t i = 0; i < nParts; i++)
        blitPart(parts[i], false);
    blitPart(_opaqueArea, true);
    return true;
}

void KWidgetGraphic::blitStretched(float fLeft, float fTop, float fWidth, float fHeight, float fBlend) {
    float a = _fStretchLeft, b = _fStretchRight, z = _fZoom;
    float fRight = fLeft + fWidth;
    float fBottom = fTop + fHeight;
    float sy2 = _fSrcY + _fSrcH;
    float fLeftEdgeEnd = fLeft + a * z;
    // The ends scale with the zoom and the middle takes the rest. For a source 100 wide, a 20, b
    // 70, zoom 0.5 and a target from 0 to 80, the left end covers 0 to 10, the right 65 to 80, and
    // the middle's 50 source pixels fill 55.
    float fRightEdgeStart = fRight - (_fSrcW - b) * z;
    _lpPicture->stretchAlphaRect(_fSrcX, _fSrcY, _fSrcX + a, sy2, fLeft, fTop, fLeftEdgeEnd, fBottom, fBlend, 0,
                                 false, false);
    _lpPicture->stretchAlphaRect(_fSrcX + a, _fSrcY, _fSrcX + b, sy2, fLeftEdgeEnd, fTop, fRightEdgeStart, fBottom,
                                 fBlend, 0, false, false);
    _lpPicture->stretchAlphaRect(_fSrcX + b, _fSrcY, _fSrcX + _fSrcW, sy2, fRightEdgeStart, fTop, fRight, fBottom,
                                 fBlend, 0, false, false);
}
