// The recording of drawn strings (see DrawnTexts.h).

#include "DrawnTexts.h"

namespace textfit {

namespace {

std::vector<DrawnText> *g_lpTexts = nullptr;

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

DrawnTexts::DrawnTexts() : _lpBefore(GText::_lpOnDraw) {
    g_lpTexts = &_texts;
    GText::_lpOnDraw = onDraw;
}

DrawnTexts::~DrawnTexts() {
    GText::_lpOnDraw = _lpBefore;
    g_lpTexts = nullptr;
}

void DrawnTexts::onDraw(const GText::GDrawnString &drawn) {
    if (!g_lpTexts)
        return;
    DrawnText text{drawn, drawn.lpszText ? drawn.lpszText : "", drawn.lpFont ? drawn.lpFont->_fBlend : 1};
    text.drawn.lpszText = nullptr;
    g_lpTexts->push_back(std::move(text));
}

} // namespace textfit
