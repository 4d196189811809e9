// The help panel's widgets on its background: a container for each text block, laid out in the
// small font with the language's settings, and the Done button. The registry keeps their
// pointers for the demonstration, which fades the upper blocks in and out.

#include "GApp.h"
#include "GGame.h"
#include "GOptions.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr int32_t kDoneMessage = 1126;
constexpr int32_t kButtonStrip = 21;
constexpr float kScreenWidth = 800, kScreenHeight = 600;

struct GBlockText {
    float fKerning = -1;
    float fZoom = 1;
    float fLineHeight = 24;
    bool bGlyphCentred = false;
};

bool isLanguage(const char *lpszName) {
    return GGame::_lpOptions && strcmp(GGame::_lpOptions->szLanguage, lpszName) == 0;
}

bool isAnyLanguage(std::initializer_list<const char *> names) {
    for (const char *lpszName : names)
        if (isLanguage(lpszName))
            return true;
    return false;
}

GBlockText textFor(int32_t nMessage) {
    GBlockText text;
    if (nMessage == 1136 && isAnyLanguage({"italian", "dutch", "french"}))
        text.fKerning = -2;
    if (isLanguage("swedish")) {
        if (nMessage == 1134 || nMessage == 1135)
            text.fKerning = -2;
        if (nMessage == 1136) {
            text.fKerning = -2;
            text.fZoom = 0.8f;
            text.fLineHeight = 19.2f;
            text.bGlyphCentred = true;
        }
    }
    return text;
}

} // namespace

void GGame::createHelpWidgets(KWidgetGraphic *lpBackground) {
    if (!lpBackground)
        return;
    if (isAnyLanguage({"german", "spanish", "italian", "dutch", "french"})) {
        _helpSquare[1].rect.x1 = 87;
        _helpSquare[1].bCentred = true;
    }
    for (int32_t i = 0; i < kHelpSquares; i++) {
        const GHelpSquare &square = _helpSquare[i];
        const GBlockText text = textFor(square.nMessage);
        auto *lpContainer = new KWidget(lpBackground, 0, 0, kScreenWidth, kScreenHeight, 1.0f);
        _lpWidHelpTextContainer[i] = lpContainer;
        const char *lpszText = GApp::getMessage(static_cast<uint32_t>(square.nMessage));
        float y = static_cast<float>(square.rect.y1);
        const char *lpszRest = nullptr;
        createMultilineText(static_cast<float>(square.rect.x1), y, static_cast<float>(square.rect.x2 - square.rect.x1),
                            0, lpContainer, _lpFontSmall, text.fLineHeight, text.fZoom, square.bCentred ? 1 : 0,
                            lpszText ? lpszText : "", lpszRest, text.fKerning, 0, text.bGlyphCentred);
    }
    auto *lpDone = new KWidgetButton(lpBackground, 328, 495, 144, 45, 1.0f);
    _lpWidHelpDoneButton = lpDone;
    lpDone->setFont(_lpFontSmall, 28);
    const char *lpszDone = GApp::getMessage(kDoneMessage);
    lpDone->setText(lpszDone ? lpszDone : "");
    lpDone->setGraphic(_lpGfx[kButtonStrip], 0, 0, 0, 0);
    // Each band of the strip is a whole button, fitted to the button's box (the strip's bands
    // are larger than the button, so a fixed zoom would not frame it).
    lpDone->_lpGraphic->setFit();
    lpDone->setTextOffset(-2, 0);
}

void GGame::destroyHelpWidgets() {
    _lpWidHelpDoneButton = nullptr;
    for (KWidget *&lpContainer : _lpWidHelpTextContainer)
        lpContainer = nullptr;
}
