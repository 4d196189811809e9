#pragma once
// The story page's rules: the headlines fitted to their places on the page, the page's spin and
// zoom as it comes in, and the big headline's zoom in the languages that start it smaller.

#include <cstdint>
#include <functional>

namespace GStoryPage {

/** The widths the three texts must fit: the big headline, the middle and the small text. */
constexpr float kMaxWidth[3] = {723, 136, 112};
constexpr float kSmallTextZoom = 0.8f;
constexpr float kKerningStep = 0.1f;
constexpr float kZoomStep = 0.0125f;

/** A text's width in its font at a kerning and a zoom. */
using GWidthOf = std::function<float(float fKerning, float fZoom)>;

struct GFit {
    float fKerning = 0;
    float fZoom = 1;
};

/** The big headline: its kerning goes down by 0.1 while it is wider than 723; the zoom stays. */
GFit fitBigHeadline(const GWidthOf &widthOf, float fZoom);
/** A small text: its zoom goes down by 0.0125 from 0.8 while it is wider than its width, but not
 *  below 0.6, three quarters of it (a text still wider there is too long for its place). */
GFit fitSmallText(const GWidthOf &widthOf, float fMaxWidth);

/** The big headline's starting zoom in a language (the options' name) for world 1 to 10. */
float bigHeadlineZoom(const char *lpszLanguage, int32_t nWorld);

/** The page coming in: eight turns that end at angle 0 in 240 steps, and a zoom from 10.14 to
 *  exactly 1. */
struct GPageSpin {
    float fAngle = 12.009f;
    float fSpeed = 24;
    float fZoom = 10.14092f;
    float fZoomSpeed = 0.1f;

    /** One 10 ms step. */
    void step();
    bool isTurning() const { return fSpeed > 0; }
};

} // namespace GStoryPage
