#pragma once
// A widget that shows a rectangle of a picture: panels, icons, backgrounds and the state
// pictures of buttons. Drawn whole, spliced, fitted to the widget or stretched in three
// horizontal pieces. It stays disabled, so presses go to the widget below.

#include "GGeometry.h"
#include "KWidget.h"

class KGraphic;

class KWidgetGraphic : public KWidget {
public:
    KWidgetGraphic(KWidget *lpParent, float x, float y, float fWidth, float fHeight, float fBlendingFactor);
    /** The picture is not owned: it is only forgotten. */
    ~KWidgetGraphic() override;

    /** A width or height of 0 means the widget's width or height. */
    void setGraphic(KGraphic *lpPicture, float x, float y, float fWidth, float fHeight);
    /** Three pieces: the left edge ends and the right edge starts at these source offsets. */
    void setHorizontalStretch(bool bStretch, float fLeftEnd, float fRightStart);
    void setFit();
    /** A rectangle of the picture whose pixels are all opaque (with a margin for filtering):
     *  while a spliced picture is drawn whole, unzoomed and at full strength, that part goes
     *  without blending, which looks the same and costs less. */
    void setOpaqueArea(const GRectangle &area);

    void blit(float x, float y, float fLocalX, float fLocalY, float fWidth, float fHeight, float fBlend) override;

    KGraphic *_lpPicture = nullptr;
    float _fSrcX = 0, _fSrcY = 0, _fSrcW = 0, _fSrcH = 0;
    float _fZoom = 1;
    float _fAngle = 0;
    /** True: zoom about the top-left corner instead of the centre. */
    bool _bZoomAnchor = false;
    bool _bSpliced = false;
    bool _bStretchH = false;
    bool _bFit = false;
    float _fStretchLeft = 0, _fStretchRight = 0;
    GRectangle _opaqueArea;

private:
    void blitStretched(float fLeft, float fTop, float fWidth, float fHeight, float fBlend);
    /** The spliced picture drawn in parts, its opaque area without blending; false when it
     *  cannot be (the area empty or not inside the source, a zoom, a fade). */
    bool blitSplicedWithOpaqueArea(float fLeft, float fTop, float fBlend);
};
