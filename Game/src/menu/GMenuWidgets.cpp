// Small builders shared by the menu's panels (see GMenuWidgets.h).

#include "GMenuWidgets.h"

#include "GGame.h"
#include "GMenuIds.h"
#include "GOptions.h"
#include "GText.h"
#include "KGraphic.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <algorithm>
#include <cstring>

namespace GMenuWidgets {

// An id outside 0 to kGfxCount - 1, such as -1, gives null just as an empty slot does, so callers
// that read the picture's size test the result first.
KGraphic *picture(int32_t nId) { return nId >= 0 && nId < GResources::kGfxCount ? GGame::_lpGfx[nId] : nullptr; }

KWidgetButton *makeStripButton(KWidget *lpParent, float x, float y, float fWidth, float fHeight, GText *lpFont,
                               float fFontHeight, const char *lpszText) {
    auto *lpButton = new KWidgetButton(lpParent, x, y, fWidth, fHeight, 1.0f);
    lpButton->setGraphic(picture(GMenuIds::kLargeButtonStrip), 0, 0, 0, 0);
    // Each band of the strip is a whole button: it is fitted to the button's box.
    lpButton->_lpGraphic->setFit();
    lpButton->setFont(lpFont, fFontHeight);
    lpButton->setText(lpszText);
    return lpButton;
}

KWidgetGraphic *makeBigScreenPanel(KWidget *lpRoot, int32_t nLayer, float fSourceHeight, KWidget *&lpPanel) {
    // The panel starts at y = -414, its background's height, so the background's lower edge lies
    // on the screen's top edge until the panel is moved down.
    lpPanel = new KWidget(lpRoot, 0, -kBackgroundHeight, 800, 600, 1);
    lpPanel->setLayer(nLayer);
    auto *lpBackground = new KWidgetGraphic(lpPanel, 105, 0, kBackgroundWidth, kBackgroundHeight, 1);
    // The picture may be narrower than the panel's source rectangle: read within it.
    KGraphic *lpScreen = picture(G_GFX_BIG_SCREEN_BLANK);
    // Without the picture the full 589 is used and nothing is dereferenced. Only the width is
    // limited here: fSourceHeight goes through as given, so the caller must keep it within the
    // picture.
    const float fSourceWidth = lpScreen ? std::min(kBackgroundWidth, lpScreen->getWidth()) : kBackgroundWidth;
    lpBackground->setGraphic(lpScreen, 0, 0, fSourceWidth, fSourceHeight);
    return lpBackground;
}

KWidgetGraphic *makePicture(KWidget *lpParent, float x, float y, float fWidth, float fHeight, int32_t nId) {
    auto *lpPicture = new KWidgetGraphic(lpParent, x, y, fWidth, fHeight, 1.0f);
    lpPicture->setGraphic(picture(nId), 0, 0, 0, 0);
    return lpPicture;
}

float textWidth(GText *lpFont, const char *lpszText, float fKerning, float fZoom) {
    if (!lpFont || !lpszText || !*lpszText)
        return 0;
    const float fWidth = lpFont->getStringWidth(lpszText, fKerning, fZoom, false);
    // A negative result, which strong negative kerning could give, becomes 0, so no label gets a
    // negative width.
    return fWidth > 0 ? fWidth : 0;
}

KWidgetText *makeLabel(KWidget *lpParent, float x, float y, float fHeight, GText *lpFont, const char *lpszText,
                       float fKerning, float fZoom) {
    // The box is measured with the same font, kerning and zoom that are set below; changing one
    // without the other leaves the box wider or narrower than its text.
    auto *lpText = new KWidgetText(lpParent, x, y, textWidth(lpFont, lpszText, fKerning, fZoom), fHeight, 1.0f);
    lpText->setFont(lpFont);
    lpText->setKerning(fKerning);
    lpText->setZoom(fZoom);
    lpText->setText(lpszText);
    return lpText;
}

bool isLanguage(const char *lpszLanguage) {
    // The match is exact, case included. Before the options exist every language tests false, so
    // layouts such as the music panel's fall back to their defaults.
    return GGame::_lpOptions && strcmp(GGame::_lpOptions->szLanguage, lpszLanguage) == 0;
}

bool isCjkLanguage() {
    return isLanguage("japanese") || isLanguage("korean") || isLanguage("chinesesi") || isLanguage("chinesetr");
}

void setEnabled(KWidget *lpWidget, bool bEnabled) {
    if (lpWidget)
        lpWidget->_bActive = bEnabled;
}

} // namespace GMenuWidgets
