// A label with a band of light sweeping over its glyphs.

#include "MMAnimatedGradientLabel.h"

#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "vrxCanvas.h"
#include "vrxImage.h"
#include "vrxText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr vrxColor kDarkGrey = {1.0f / 3, 1.0f / 3, 1.0f / 3, 0.75f};

// The colour comes in by value, so the caller's own colour keeps its alpha.
vrxColor withAlpha(vrxColor color, float fAlpha) {
    color.a = fAlpha;
    return color;
}

// The places rise from 0 to 1, which gradientColor needs to pick the right pair of stops.
MMAnimatedGradientLabel::Gradient threeStops(const vrxColor &first, const vrxColor &middle, const vrxColor &last) {
    return {{{0.0f, first}, {0.5f, middle}, {1.0f, last}}};
}

// The bytes are read in memory order, red first and alpha last, the same order pixelOf writes, so
// the two agree whatever the machine's byte order.
float channel(uint32_t nPixel, int nByte) {
    uint8_t bytes[4];
    std::memcpy(bytes, &nPixel, sizeof(bytes));
    return bytes[nByte] / 255.0f;
}

// Each channel is clamped before it is scaled, so a value outside 0 to 1 cannot wrap in its byte,
// and then rounded: an alpha of 0.75 gives 191.25 and is stored as 191.
uint32_t pixelOf(const vrxColor &color) {
    const uint8_t bytes[4] = {
        static_cast<uint8_t>(std::lround(std::clamp(color.r, 0.0f, 1.0f) * 255)),
        static_cast<uint8_t>(std::lround(std::clamp(color.g, 0.0f, 1.0f) * 255)),
        static_cast<uint8_t>(std::lround(std::clamp(color.b, 0.0f, 1.0f) * 255)),
        static_cast<uint8_t>(std::lround(std::clamp(color.a, 0.0f, 1.0f) * 255))};
    uint32_t nPixel;
    std::memcpy(&nPixel, bytes, sizeof(nPixel));
    return nPixel;
}

/** A colour laid over another (neither premultiplied). */
vrxColor over(const vrxColor &top, const vrxColor &below) {
    // The lower colour counts only through what the upper one leaves open: 0.5 over 0.75 gives 0.5
    // + 0.75 * 0.5 = 0.875.
    const float fAlpha = top.a + below.a * (1 - top.a);
    // Two fully clear colours would make mix divide by zero.
    if (fAlpha <= 0)
        return vrxColor::clear();
    // Each colour weighs by its alpha, and dividing by the joint alpha takes the premultiplication
    // out again. White at 0.5 over a grey of 1/3 at 0.75 gives (0.5 + 0.125) / 0.875, about 0.71.
    auto mix = [&](float fTop, float fBelow) { return (fTop * top.a + fBelow * below.a * (1 - top.a)) / fAlpha; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), fAlpha};
}

} // namespace

MMAnimatedGradientLabel::MMAnimatedGradientLabel(const vrxRect &frame)
    : vrxLabel(frame), _gradient(threeStops(withAlpha(vrxColor::white(), 0), withAlpha(vrxColor::white(), 0.95f),
                                           withAlpha(vrxColor::white(), 0))) {
    setTextAlignment(vrxTextAlignment::CENTER);
    setBackgroundColor(vrxColor::clear());
    setFont({kDefaultFontSize, false});
    setTextColor(kDarkGrey);
    // The base class already holds the frame here, so the half width can be taken from it.
    _nCurrentPositionX = bandStart();
    observeApplication();
}

// The frame is measured in the same font the constructor sets, so the text fits with its padding.
std::shared_ptr<MMAnimatedGradientLabel> MMAnimatedGradientLabel::initWithString(const std::string &szText) {
    auto lpLabel = std::make_shared<MMAnimatedGradientLabel>(calculateFrame(szText));
    lpLabel->setText(szText);
    return lpLabel;
}

std::shared_ptr<MMAnimatedGradientLabel> MMAnimatedGradientLabel::initWithLabel(const vrxLabel &label) {
    auto lpLabel = std::make_shared<MMAnimatedGradientLabel>(label.frame());
    // This replaces the style the constructor set. _bStopsFromColors stays false, so the gradient
    // chosen below survives joining a superview.
    lpLabel->setStyle(label.style());
    lpLabel->setBackgroundColor(label.backgroundColor());
    lpLabel->setText(label.text());
    const vrxColor edge = {0, 0.2f, 0.4f, 0};
    lpLabel->_gradient = threeStops(edge, {67.0f / 255, 131.0f / 255, 195.0f / 255, 0.95f}, edge);
    return lpLabel;
}

std::shared_ptr<MMAnimatedGradientLabel> MMAnimatedGradientLabel::initWithCoder(const vrxRect &frame) {
    auto lpLabel = std::make_shared<MMAnimatedGradientLabel>(frame);
    // The colours are not set yet at this point, so willMoveToSuperview builds the stops later.
    lpLabel->_bStopsFromColors = true;
    return lpLabel;
}

MMAnimatedGradientLabel::~MMAnimatedGradientLabel() {
    stopAnimation();
    // The observers' callbacks hold a plain this, so they have to be gone before the label is.
    KNotificationCenter::removeObserver(_nResignObserver);
    KNotificationCenter::removeObserver(_nTerminateObserver);
    KNotificationCenter::removeObserver(_nActiveObserver);
}

void MMAnimatedGradientLabel::observeApplication() {
    _nResignObserver = KNotificationCenter::addObserver(K_NOTIFICATION_WILL_RESIGN_ACTIVE, [this]() { stopAnimation(); });
    _nTerminateObserver = KNotificationCenter::addObserver(K_NOTIFICATION_WILL_TERMINATE, [this]() { stopAnimation(); });
    _nActiveObserver = KNotificationCenter::addObserver(K_NOTIFICATION_BECAME_ACTIVE, [this]() { startAnimation(); });
}

vrxRect MMAnimatedGradientLabel::calculateFrame(const std::string &szText) {
    const vrxSize size = vrxText::measure(szText, {kDefaultFontSize, false});
    return vrxRect::make(0, 0, size.width + 2 * kFramePadding, size.height);
}

// The fraction is dropped: a width of 125 starts the band at -62.
int32_t MMAnimatedGradientLabel::bandStart() const { return -static_cast<int32_t>(frame().size.width / 2); }

void MMAnimatedGradientLabel::startAnimation() {
    // Stopping first keeps a repeated start from leaving a second timer running, which would
    // double the band's speed.
    stopAnimation();
    // The timer holds the label weakly, so it does not keep it alive. The label must be owned by a
    // shared_ptr when this runs, or the ticks find nothing to move.
    std::weak_ptr<vrxView> lpWeak = weak_from_this();
    _nTimer = KRunLoop::addTimer(kTickSeconds, true, [lpWeak]() {
        if (auto lpLabel = std::static_pointer_cast<MMAnimatedGradientLabel>(lpWeak.lock()))
            lpLabel->tick();
    });
    tick();
}

// The band's position is kept, so a later start goes on from there; only toggle puts it back. A
// _nTimer of 0 means no timer, which is what isAnimating tests.
void MMAnimatedGradientLabel::stopAnimation() {
    if (_nTimer != 0)
        KRunLoop::removeTimer(_nTimer);
    _nTimer = 0;
}

void MMAnimatedGradientLabel::toggle() {
    if (isAnimating()) {
        stopAnimation();
        _nCurrentPositionX = bandStart();
    } else {
        startAnimation();
    }
}

void MMAnimatedGradientLabel::tick() {
    // At a width of 200 the band goes from -100 to 200 in 50 ticks and the next tick sends it
    // back, a round of 51 ticks or about 5.1 s.
    if (_nCurrentPositionX < frame().size.width)
        _nCurrentPositionX += kStepPoints;
    else
        _nCurrentPositionX = bandStart();
}

vrxColor MMAnimatedGradientLabel::gradientColor(const Gradient &gradient, float fPlace) {
    if (fPlace < gradient.front().fPosition || fPlace > gradient.back().fPosition)
        return vrxColor::clear();
    for (size_t i = 1; i < gradient.size(); i++) {
        const Stop &from = gradient[i - 1];
        const Stop &to = gradient[i];
        if (fPlace > to.fPosition)
            continue;
        const float fSpan = to.fPosition - from.fPosition;
        // Two stops at the same place would divide by zero, so the later one's colour is taken.
        const float t = fSpan > 0 ? (fPlace - from.fPosition) / fSpan : 1.0f;
        return {from.color.r + (to.color.r - from.color.r) * t, from.color.g + (to.color.g - from.color.g) * t,
                from.color.b + (to.color.b - from.color.b) * t, from.color.a + (to.color.a - from.color.a) * t};
    }
    return gradient.back().color;
}

std::shared_ptr<vrxImage> MMAnimatedGradientLabel::composeBand(const vrxImage &base, const vrxImage &mask,
                                                               const Gradient &gradient, float fX0, float fX1) {
    // A band of no width is refused as well, since the place within it is found by dividing by
    // that width.
    if (base.width() != mask.width() || base.height() != mask.height() || fX1 <= fX0)
        return nullptr;
    std::vector<uint32_t> pixels = base.pixels();
    // The band may begin left of the picture or end right of it, so the columns are cut to the
    // picture while the gradient still spans the whole band.
    const int32_t nFirst = std::max(0, static_cast<int32_t>(std::floor(fX0)));
    const int32_t nEnd = std::min(base.width(), static_cast<int32_t>(std::ceil(fX1)));
    for (int32_t x = nFirst; x < nEnd; x++) {
        // The colour is taken at the column's centre and serves the whole column: in a band from 0
        // to 100, column 24 lies at 0.245.
        vrxColor band = gradientColor(gradient, (static_cast<float>(x) + 0.5f - fX0) / (fX1 - fX0));
        if (band.a <= 0)
            continue;
        for (int32_t y = 0; y < base.height(); y++) {
            const float fCover = channel(mask.pixelAt(x, y), 3);
            if (fCover <= 0)
                continue;
            uint32_t &nPixel = pixels[static_cast<size_t>(y) * base.width() + x];
            const vrxColor below = {channel(nPixel, 0), channel(nPixel, 1), channel(nPixel, 2), channel(nPixel, 3)};
            // Coverage scales the band's alpha, so a glyph edge covered by half gets at most 0.475
            // of a 0.95 band and stays smooth.
            nPixel = pixelOf(over(withAlpha(band, band.a * fCover), below));
        }
    }
    return vrxImage::fromPixels(std::move(pixels), base.width(), base.height());
}

void MMAnimatedGradientLabel::willMoveToSuperview(vrxView *lpNewSuperview) {
    vrxLabel::willMoveToSuperview(lpNewSuperview);
    // The flag is cleared after the first join, so moving the label later does not overwrite a
    // gradient set since.
    if (lpNewSuperview && _bStopsFromColors) {
        _gradient = threeStops(withAlpha(style().color, 0), withAlpha(_highlighted, 0.95f),
                               withAlpha(style().shadowColor, 0));
        _bStopsFromColors = false;
    }
    if (lpNewSuperview)
        startAnimation();
    else
        stopAnimation();
}

void MMAnimatedGradientLabel::drawContent(vrxCanvas &canvas, const vrxRect &bounds) {
    std::shared_ptr<vrxImage> lpBase = textImage(canvas.pixelScale());
    if (!lpBase)
        return;
    if (!isAnimating()) {
        canvas.drawImage(lpBase, bounds);
        return;
    }
    // The label's own picture changes whenever its text, style or size does: the glyphs'
    // coverage and the banded picture are made again only then, or when the band moved.
    if (lpBase != _lpMaskBase) {
        // Opaque white without a shadow leaves nothing but the glyphs' coverage in the mask's
        // alpha; a shadow would be lit by the band too.
        vrxTextStyle maskStyle = style();
        // The mask must use the size the label really draws at, or its glyphs would not lie on
        // those of the base picture.
        maskStyle.font.fSize = drawnFontSize();
        maskStyle.color = vrxColor::white();
        maskStyle.shadowColor = vrxColor::clear();
        _lpMask = vrxText::render(text(), maskStyle, bounds.size, canvas.pixelScale());
        // Holding the base picture also keeps its address from being reused, so the pointer
        // comparison above cannot mistake a new picture for the old one.
        _lpMaskBase = lpBase;
        // The old band was laid over the previous picture and must not be drawn again, even if the
        // position is unchanged.
        _lpBand.reset();
    }
    if (!_lpBand || _nBandDrawnAt != _nCurrentPositionX) {
        const float fScale = canvas.pixelScale();
        // Points become picture pixels here. With bounds at 0, a width of 200, a scale of 2 and
        // the band at -100, it runs from -200 to about 67, so only its fading tail shows at first.
        const float fX0 = (bounds.minX() + static_cast<float>(_nCurrentPositionX)) * fScale;
        const float fX1 = (static_cast<float>(_nCurrentPositionX) + bounds.size.width * 2 / 3) * fScale;
        _lpBand = _lpMask ? composeBand(*lpBase, *_lpMask, _gradient, fX0, fX1) : nullptr;
        _nBandDrawnAt = _nCurrentPositionX;
    }
    canvas.drawImage(_lpBand ? _lpBand : lpBase, bounds);
}
