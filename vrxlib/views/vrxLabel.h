#pragma once
// A view that shows text (vrxText) in its bounds: lines centred vertically, aligned left,
// centred or right, broken as its style says, optionally shrunk to fit its width on one line.
// The text is drawn into a picture once per change of the text, its style or its size, and at
// the resolution of the screen it is drawn on. Like the tablet's labels it takes no touches
// unless told to.

#include "vrxText.h"
#include "vrxView.h"

#include <memory>
#include <string>

class vrxLabel : public vrxView {
public:
    explicit vrxLabel(const vrxRect &frame = {});

    const std::string &text() const { return _szText; }
    void setText(const std::string &szText);
    /** Defaults: 17 points, black, left, one line, tail truncation, no shadow. */
    const vrxTextStyle &style() const { return _style; }
    void setStyle(const vrxTextStyle &style);
    void setFont(const vrxFont &font);
    void setTextColor(const vrxColor &color);
    void setTextAlignment(vrxTextAlignment alignment);
    void setNumberOfLines(int32_t nLines);
    void setLineBreakMode(vrxLineBreak mode);
    void setShadow(const vrxColor &color, vrxPoint offset);
    /** One line shrunk, down to the minimum size, until the text fits the width. */
    void setAdjustsFontSizeToFitWidth(bool bAdjust, float fMinimumSize);
    /** The font size the text is drawn at (smaller than the style's when shrunk to fit). */
    float drawnFontSize() const;

    /** The size the text needs on one line. */
    vrxSize textSize() const;
    /** The bounds take the one-line size of the text; the centre stays. */
    void sizeToFit();
    /** The picture of the text as drawn at a resolution (pixels per point): the one made at the
     *  last change when nothing changed since; null when there is nothing to draw. */
    std::shared_ptr<vrxImage> textImage(float fScale);

    void drawContent(vrxCanvas &canvas, const vrxRect &bounds) override;

private:
    void changed() { _lpImage.reset(); }

    std::string _szText;
    vrxTextStyle _style;
    bool _bAdjust = false;
    float _fMinimumSize = 0;
    std::shared_ptr<vrxImage> _lpImage;
    vrxSize _imageSize;
    float _fImageScale = 0;
};
