#pragma once
// A widget that shows one line of text with a bitmap font: labels, and the label of every
// button. It stays disabled, so presses go to the widget below.

#include "GText.h"
#include "KWidget.h"

class KWidgetText : public KWidget {
public:
    static constexpr int32_t kMaxText = 511;

    KWidgetText(KWidget *lpParent, float x, float y, float fWidth, float fHeight, float fBlendingFactor);

    /** Keeps at most 511 bytes. */
    void setText(const char *lpszText);
    void setFont(GText *lpFont);
    void setKerning(float fKerning);
    /** The zoom of the text's style: it is drawn at it until fitted. */
    void setZoom(float fZoom);
    /** Draws the text at another zoom, fitted to its place; the style's zoom is kept. */
    void fitZoom(float fZoom);
    /** Whether its glyphs are zoomed about the pen on the line top (the text scaled as a whole)
     *  rather than each about its own centre: when asked for, and for any text drawn smaller or
     *  larger than its font, whose narrow letters would else be pulled into the wide ones before
     *  them. */
    bool drawsAnchored() const { return _bAnchored || _fZoomArg != 1; }

    /** Where its line's top lies below the widget's top: a text drawn smaller than its style
     *  keeps the middle of its line where the style puts it. */
    float lineTop() const;
    /** Where its text leaves ink, from the widget's top-left (GText::getStringInk); empty without
     *  a font or a text. */
    GText::GInk ink() const;

    /** At the widget's unclipped top-left; the text is not cut to the widget. */
    void blit(float x, float y, float fLocalX, float fLocalY, float fWidth, float fHeight, float fBlend) override;

    char _szText[kMaxText + 1] = {};
    float _fKerningArg = 0;
    float _fZoomArg = 1;
    /** The style's zoom, which fitting does not change. */
    float _fNominalZoom = 1;
    bool _bAnchored = false;
    GText *_lpFont = nullptr;
};
