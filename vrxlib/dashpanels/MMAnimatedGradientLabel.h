#pragma once
// A label that sweeps a soft band of light across its text: the glyphs are filled in the text
// colour (with the label's shadow), then a three-stop linear gradient is laid over them, cut to
// the glyphs' own shape (the text's coverage from FreeType), from the band's start to two thirds
// of the width further on. Every 0.1 s on the run loop the band moves 6 points right, and once
// it reaches the label's width it starts again half a width left of the label. The animation
// runs while the label is in a superview and the application is active. Main thread only.

#include "vrxLabel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class MMAnimatedGradientLabel : public vrxLabel {
public:
    /** One colour of the gradient at a place from 0 (its start) to 1 (its end). */
    struct Stop {
        float fPosition = 0;
        vrxColor color;
    };
    using Gradient = std::array<Stop, 3>;

    static constexpr double kTickSeconds = 0.1;
    static constexpr int32_t kStepPoints = 6;
    /** The font of a label made from a text alone, and the room left and right of the text. */
    static constexpr float kDefaultFontSize = 25;
    static constexpr float kFramePadding = 10;

    /** A label at a frame: centred, clear background, 25 points, dark grey at alpha 0.75, the
     *  gradient white at alpha 0, 0.95, 0. */
    explicit MMAnimatedGradientLabel(const vrxRect &frame = {});
    /** A label of that text, as wide as the text in 25 points plus the padding on each side. */
    static std::shared_ptr<MMAnimatedGradientLabel> initWithString(const std::string &szText);
    /** A copy of a label's alignment, background, font, text, colour and shadow, with a dark
     *  blue gradient. */
    static std::shared_ptr<MMAnimatedGradientLabel> initWithLabel(const vrxLabel &label);
    /** A label of a layout file: the gradient is taken from its own colours (text colour at
     *  alpha 0, highlighted text colour at alpha 0.95, shadow colour at alpha 0) when it joins
     *  its superview, after the layout set them. */
    static std::shared_ptr<MMAnimatedGradientLabel> initWithCoder(const vrxRect &frame);
    ~MMAnimatedGradientLabel() override;

    /** The size of a text in 25 points plus the padding on each side. */
    static vrxRect calculateFrame(const std::string &szText);

    void setHighlightedTextColor(const vrxColor &color) { _highlighted = color; }
    const Gradient &gradient() const { return _gradient; }
    void setGradient(const Gradient &gradient) { _gradient = gradient; }

    void startAnimation();
    void stopAnimation();
    /** Stops a running animation (the band back to its start) or starts a stopped one. */
    void toggle();
    bool isAnimating() const { return _nTimer != 0; }
    /** One step of the band. */
    void tick();
    /** Where the band starts now (points from the label's left edge). */
    int32_t currentPositionX() const { return _nCurrentPositionX; }

    /** The colour of the gradient at a place from 0 to 1 (clear outside). */
    static vrxColor gradientColor(const Gradient &gradient, float fPlace);
    /** The text's picture with the band laid over its glyphs: base holds the filled text (and
     *  its shadow), mask the glyphs' coverage at the same size; the band runs from x0 to x1 in
     *  the pictures' pixels. Null when the pictures differ in size. */
    static std::shared_ptr<vrxImage> composeBand(const vrxImage &base, const vrxImage &mask,
                                                 const Gradient &gradient, float fX0, float fX1);

    void willMoveToSuperview(vrxView *lpNewSuperview) override;
    void drawContent(vrxCanvas &canvas, const vrxRect &bounds) override;

private:
    void observeApplication();
    int32_t bandStart() const;

    Gradient _gradient;
    vrxColor _highlighted = vrxColor::white();
    bool _bStopsFromColors = false;
    int32_t _nCurrentPositionX = 0;
    int32_t _nTimer = 0;
    int32_t _nResignObserver = 0;
    int32_t _nTerminateObserver = 0;
    int32_t _nActiveObserver = 0;
    /** The glyphs' coverage made for the label's picture _lpMaskBase, and the picture with the
     *  band where it was last drawn. */
    std::shared_ptr<vrxImage> _lpMaskBase;
    std::shared_ptr<vrxImage> _lpMask;
    std::shared_ptr<vrxImage> _lpBand;
    int32_t _nBandDrawnAt = 0;
};
