// The recording of drawn strings (see DrawnTexts.h).

#include "DrawnTexts.h"

#include <algorithm>

namespace textfit {

namespace {

/** The recordings on, oldest first, and the draw hook found when the first began. */
std::vector<std::vector<DrawnText> *> g_recordings;
void (*g_lpBefore)(const GText::GDrawnString &) = nullptr;

} // namespace

void DrawnText::drawAgain() const {
    // Not recorded again while a recording is on.
    auto lpOnDraw = GText::_lpOnDraw;
    GText::_lpOnDraw = nullptr;
    GText::GDrawnString again = drawn;
    again.lpszText = szText.c_str();
    drawn.lpFont->drawAgain(again);
    GText::_lpOnDraw = lpOnDraw;
}

DrawnTexts::DrawnTexts() {
    if (g_recordings.empty()) {
        g_lpBefore = GText::_lpOnDraw;
        GText::_lpOnDraw = onDraw;
    }
    g_recordings.push_back(&_texts);
}

DrawnTexts::~DrawnTexts() {
    // Whatever order recordings end in, the others go on.
    g_recordings.erase(std::remove(g_recordings.begin(), g_recordings.end(), &_texts), g_recordings.end());
    if (g_recordings.empty()) {
        GText::_lpOnDraw = g_lpBefore;
        g_lpBefore = nullptr;
    }
}

void DrawnTexts::onDraw(const GText::GDrawnString &drawn) {
    DrawnText text{drawn, drawn.lpszText ? drawn.lpszText : "", drawn.lpFont ? drawn.lpFont->_fBlend : 1};
    text.drawn.lpszText = nullptr;
    for (std::vector<DrawnText> *lpTexts : g_recordings)
        lpTexts->push_back(text);
}

} // namespace textfit
