// Labels: their style and the picture of their text.

#include "vrxLabel.h"

#include "vrxCanvas.h"
#include "vrxImage.h"

// Keeps a text, its style and one cached picture of them. A setter that changes something drops
// the picture, and the next drawContent has textImage render it again. The setters for one
// property edit a copy of the style and pass it to setStyle, whose comparison spares the picture
// when nothing differs.
vrxLabel::vrxLabel(const vrxRect &frame) : vrxView(frame) {
    setUserInteractionEnabled(false);
}

void vrxLabel::setText(const std::string &szText) {
    if (szText == _szText)
        return;
    _szText = szText;
    changed();
}

void vrxLabel::setStyle(const vrxTextStyle &style) {
    if (style == _style)
        return;
    _style = style;
    changed();
}

void vrxLabel::setFont(const vrxFont &font) {
    vrxTextStyle style = _style;
    style.font = font;
    setStyle(style);
}

void vrxLabel::setTextColor(const vrxColor &color) {
    vrxTextStyle style = _style;
    style.color = color;
    setStyle(style);
}

void vrxLabel::setTextAlignment(vrxTextAlignment alignment) {
    vrxTextStyle style = _style;
    style.alignment = alignment;
    setStyle(style);
}

void vrxLabel::setNumberOfLines(int32_t nLines) {
    vrxTextStyle style = _style;
    style.nLines = nLines < 0 ? 0 : nLines;
    setStyle(style);
}

void vrxLabel::setLineBreakMode(vrxLineBreak mode) {
    vrxTextStyle style = _style;
    style.lineBreak = mode;
    setStyle(style);
}

void vrxLabel::setShadow(const vrxColor &color, vrxPoint offset) {
    vrxTextStyle style = _style;
    style.shadowColor = color;
    style.shadowOffset = offset;
    setStyle(style);
}

void vrxLabel::setAdjustsFontSizeToFitWidth(bool bAdjust, float fMinimumSize) {
    if (bAdjust == _bAdjust && fMinimumSize == _fMinimumSize)
        return;
    _bAdjust = bAdjust;
    _fMinimumSize = fMinimumSize;
    changed();
}

float vrxLabel::drawnFontSize() const {
    if (!_bAdjust || _szText.empty())
        return _style.font.fSize;
    return vrxText::fitSize(_szText, _style.font, bounds().size.width, _fMinimumSize);
}

vrxSize vrxLabel::textSize() const {
    // Measured at the style's own font size; the shrinking done by drawnFontSize plays no part, in
    // sizeToFit either.
    return vrxText::measure(_szText, _style.font);
}

void vrxLabel::sizeToFit() {
    vrxRect b = bounds();
    b.size = textSize();
    setBounds(b);
}

std::shared_ptr<vrxImage> vrxLabel::textImage(float fScale) {
    const vrxSize size = presentation().size;
    // Size and scale are compared here because no setter of the label reports them: going from
    // scale 1 to 2 renders anew and replaces the first picture. A null result does not count as
    // cached, so it is tried again on each call.
    if (_lpImage && size == _imageSize && fScale == _fImageScale)
        return _lpImage;
    vrxTextStyle style = _style;
    // The shrunk size goes into a copy, so _style keeps the full size and the next fit starts from
    // that.
    style.font.fSize = drawnFontSize();
    _lpImage = vrxText::render(_szText, style, size, fScale);
    _imageSize = size;
    _fImageScale = fScale;
    return _lpImage;
}

void vrxLabel::drawContent(vrxCanvas &canvas, const vrxRect &bounds) {
    if (std::shared_ptr<vrxImage> lpImage = textImage(canvas.pixelScale()))
        canvas.drawImage(lpImage, bounds);
}
