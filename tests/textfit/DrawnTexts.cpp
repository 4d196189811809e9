// The recording of drawn strings (see DrawnTexts.h).

#include "DrawnTexts.h"

#include <algorithm>

namespace textfit {

namespace {

/** How far around a string's measured line its ink is looked for. */
constexpr float kAroundText = 64;

/** The recordings on, oldest first, and the draw hook found when the first began. */
std::vector<DrawnTexts *> g_recordings;
// Put back when the last recording ends; it is not called while recordings run.
void (*g_lpBefore)(const GText::GDrawnString &) = nullptr;

using Looks = std::array<DrawnText::PageLook, GText::kPages>;

/** How each page of the font set draws now. */
Looks looksOf(GText &font) {
    // Pages without a picture are skipped here and in apply(), so the two stay in step.
    Looks looks;
    for (int32_t nPage = 0; nPage < GText::kPages; nPage++)
        if (KGraphic *lpPage = font.getKGraphicPtr(nPage)) {
            DrawnText::PageLook &look = looks[static_cast<size_t>(nPage)];
            lpPage->getBlitColor(look.colour.data());
            look.src = lpPage->getSrcAlphaOp();
            look.dst = lpPage->getDstAlphaOp();
        }
    return looks;
}

void apply(GText &font, const Looks &looks) {
    for (int32_t nPage = 0; nPage < GText::kPages; nPage++)
        if (KGraphic *lpPage = font.getKGraphicPtr(nPage)) {
            const DrawnText::PageLook &look = looks[static_cast<size_t>(nPage)];
            lpPage->setBlitColor(look.colour[0], look.colour[1], look.colour[2], look.colour[3]);
            lpPage->setAlphaOp(look.src, look.dst);
        }
}

} // namespace

Rect DrawnText::around() const {
    // A negative width is raised to 0 so that the box never turns inside out. With x 200, y 100
    // and width 50 it spans 136 to 314 across and 36 to 228 down.
    const float fWidth =
        std::max(0.0f, drawn.lpFont->getStringWidth(szText.c_str(), drawn.fKerning, drawn.fZoom, false));
    return Rect{drawn.x - kAroundText, drawn.y - kAroundText, drawn.x + fWidth + kAroundText,
                drawn.y + 2 * kAroundText};
}

// The highest alpha of the pages present, since the recording does not tell which pages the string
// used.
float DrawnText::alpha() const {
    float fAlpha = 0;
    for (int32_t nPage = 0; nPage < GText::kPages; nPage++)
        if (drawn.lpFont->getKGraphicPtr(nPage))
            fAlpha = std::max(fAlpha, pages[static_cast<size_t>(nPage)].colour[3]);
    return fAlpha;
}

float DrawnText::opacity() const { return fBlend * alpha(); }

void DrawnText::drawAgain() const {
    GText &font = *drawn.lpFont;
    // Not recorded again while a recording is on.
    auto lpOnDraw = GText::_lpOnDraw;
    GText::_lpOnDraw = nullptr;
    // The font's present blend and page looks are kept first and put back after drawing, because
    // the font is shared with whatever the game draws next.
    const float fBlendNow = font._fBlend;
    const Looks now = looksOf(font);
    font.setBlend(fBlend);
    apply(font, pages);
    GText::GDrawnString again = drawn;
    // The recorded pointer was cleared in onDraw(), so it is aimed at this object's own copy of
    // the text.
    again.lpszText = szText.c_str();
    font.drawAgain(again);
    apply(font, now);
    font.setBlend(fBlendNow);
    GText::_lpOnDraw = lpOnDraw;
}

DrawnTexts::DrawnTexts(bool bUnderlays) : _bUnderlays(bUnderlays) {
    // Only the first recording sets the hook. A later one doing so would save onDraw itself as the
    // earlier hook.
    if (g_recordings.empty()) {
        g_lpBefore = GText::_lpOnDraw;
        GText::_lpOnDraw = onDraw;
    }
    g_recordings.push_back(this);
}

DrawnTexts::~DrawnTexts() {
    // Whatever order recordings end in, the others go on.
    g_recordings.erase(std::remove(g_recordings.begin(), g_recordings.end(), this), g_recordings.end());
    // While others remain the hook stays; the last one to end restores what was found.
    if (g_recordings.empty()) {
        GText::_lpOnDraw = g_lpBefore;
        g_lpBefore = nullptr;
    }
}

void DrawnTexts::onDraw(const GText::GDrawnString &drawn) {
    DrawnText text{drawn, drawn.lpszText ? drawn.lpszText : "", drawn.lpFont->_fBlend, looksOf(*drawn.lpFont), {}};
    // The caller's string may be gone by the time the recording is read, so only the copy in
    // szText is kept.
    text.drawn.lpszText = nullptr;
    // The underlay is taken at most once per string, and only if some recording wants it. All
    // recordings then share that one copy, including those that did not ask.
    if (std::any_of(g_recordings.begin(), g_recordings.end(), [](const DrawnTexts *lp) { return lp->_bUnderlays; }))
        text.lpUnder = std::make_shared<const Underlay>(underlayOf(text.around()));
    for (DrawnTexts *lpRecording : g_recordings)
        lpRecording->_texts.push_back(text);
}

} // namespace textfit
