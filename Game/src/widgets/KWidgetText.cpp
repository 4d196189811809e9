// The text widget: a bounded copy of its label, drawn with the font's blend set to the
// widget's effective blending factor.

#include "KWidgetText.h"

#include "GText.h"

#include <cstring>

KWidgetText::KWidgetText(KWidget *lpParent, float x, float y, float fWidth, float fHeight, float fBlendingFactor)
    : KWidget(lpParent, x, y, fWidth, fHeight, fBlendingFactor) {}

void KWidgetText::setText(const char *lpszText) {
    std::memset(_szText, 0, sizeof(_szText));
    if (lpszText)
        std::strncpy(_szText, lpszText, kMaxText);
}

void KWidgetText::setFont(GText *lpFont) { _lpFont = lpFont; }

void KWidgetText::setKerning(float fKerning) { _fKerningArg = fKerning; }

void KWidgetText::setZoom(float fZoom) { _fZoomArg = _fNominalZoom = fZoom; }

void KWidgetText::fitZoom(float fZoom) { _fZoomArg = fZoom; }

float KWidgetText::lineTop() const {
    // The middle of its line stays where its style puts it (each glyph's middle, unless the style
    // asks for the text to be scaled as a whole).
    return drawsAnchored() ? ((_bAnchored ? _fNominalZoom : 1.0f) - _fZoomArg) * _fHeight / 2 : 0;
}

GText::GInk KWidgetText::ink() const {
    if (!_lpFont || !_szText[0])
        return {};
    GText::GInk ink = _lpFont->getStringInk(_szText, _fKerningArg, _fZoomArg, false,
                                            drawsAnchored() ? GText::Placement::Anchored : GText::Placement::FromLeft);
    ink.fTop += lineTop();
    ink.fBottom += lineTop();
    return ink;
}

void KWidgetText::blit(float x, float y, float fLocalX, float fLocalY, float, float, float fBlend) {
    if (!_lpFont)
        return;
    _lpFont->setBlend(fBlend);
    if (drawsAnchored()) {
        _lpFont->drawStringFromLeftAnchored(_szText, x - fLocalX, y - fLocalY + lineTop(), _fKerningArg, _fZoomArg,
                                            false);
    } else {
        _lpFont->drawStringFromLeft(_szText, x - fLocalX, y - fLocalY, _fKerningArg, _fZoomArg, false);
    }
    _lpFont->setBlend(1.0f);
}
