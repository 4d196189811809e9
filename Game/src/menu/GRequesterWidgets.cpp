// A requester: the small message box of the main menu and the workshop with its caption and one
// or two buttons, which Return and Esc press too.

#include "GApp.h"
#include "GGame.h"
#include "GMenuRules.h"
#include "GMenuWidgets.h"
#include "KEvent.h"
#include "KGraphic.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <vector>

namespace {

constexpr int32_t kBoxPicture = 57;
constexpr int32_t kRequesterLayer = 10;
/** The box picture's rim, from its sides, and the room a caption's ink keeps inside it. */
constexpr float kRim = 11;
constexpr float kCaptionRoom = 9;
/** The caption's lines are measured this far from the box's sides: the rim, the room and the
 *  overhang of their letters' ink beyond what they measure. */
constexpr float kCaptionMargin = kRim + kCaptionRoom + KWidgetFit::kInkOverhang;

KWidgetButton *makeRequesterButton(KWidget *lpPicture, float fBoxWidth, int32_t nButtons, int32_t nButton,
                                   int32_t nMessage) {
    const float x = GMenuRules::requesterButtonX(fBoxWidth, nButtons, nButton);
    KWidgetButton *lpButton =
        GMenuWidgets::makeStripButton(lpPicture, x, 157, 144, 45, GGame::_lpFontSmall, 28, GApp::getMessage(nMessage));
    lpButton->setLayer(kRequesterLayer);
    lpButton->setTextOffset(-2, 0);
    return lpButton;
}

} // namespace

void GGame::createRequester(int32_t nCaption, int32_t nButton1, int32_t nButton2, KWidget *lpParent,
                            KWidget *&lpBox, KWidgetButton **lpButtons) {
    KGraphic *lpBoxPicture = GMenuWidgets::picture(kBoxPicture);
    const float w = lpBoxPicture ? lpBoxPicture->getWidth() : 0;
    const float h = lpBoxPicture ? lpBoxPicture->getHeight() : 0;
    lpBox = new KWidget(lpParent, (800 - w) / 2, (600 - h) / 2, w, h, 0);
    lpBox->setLayer(kRequesterLayer);
    KWidgetGraphic *lpPicture = GMenuWidgets::makePicture(lpBox, 0, 0, w, h, kBoxPicture);
    lpPicture->setLayer(kRequesterLayer);

    float y = 86;
    float fKerning = -1;
    if (nCaption == G_MSG_NETWORK_NOT_AVAILABLE &&
        (GMenuWidgets::isLanguage("french") || GMenuWidgets::isLanguage("german") ||
         GMenuWidgets::isLanguage("italian") || GMenuWidgets::isLanguage("spanish"))) {
        y = 66;
        if (GMenuWidgets::isLanguage("german"))
            fKerning = -1.5f;
    }
    const char *lpszRest = nullptr;
    createMultilineText(0, y, w, 0, lpPicture, _lpFontSmall, 30, 1, 1, GApp::getMessage(nCaption), lpszRest,
                        fKerning, 0, false);
    // A line too long for the box is made smaller, all of the caption's lines at one size.
    const std::vector<KWidgetText *> lines = KWidgetFit::labelsOf(lpPicture);
    KWidgetFit::fitLabels(lines, std::vector<float>(lines.size(), w - 2 * kCaptionMargin));
    for (KWidgetText *lpLine : lines)
        KWidgetFit::centre(lpLine, 0, w);

    const int32_t nButtons = nButton2 == -1 ? 1 : 2;
    lpButtons[0] = makeRequesterButton(lpPicture, w, nButtons, 0, nButton1);
    lpButtons[1] = nButtons == 2 ? makeRequesterButton(lpPicture, w, nButtons, 1, nButton2) : nullptr;
    // Side by side, at one size, the smallest that keeps each clear of its button's rim.
    KWidgetFit::fitButtonLabels({lpButtons[0], lpButtons[1]});
    // Every requester answers the keys as the library's alerts do: Return (and the keypad's
    // Enter) presses the first button, Esc the second, or the first when it is alone.
    lpButtons[0]->answerKey(K_KEY_RETURN);
    (lpButtons[1] ? lpButtons[1] : lpButtons[0])->answerKey(K_KEY_ESCAPE);
}
