// The player's music panel: the blank big screen with its caption, the song, album and artist
// rows (read-only fields showing "-" until a song plays), the four player buttons (play and
// pause, stop, next, previous; disabled until the player's music plays), and the pick-songs and
// OK buttons, with their adjustments per language.

#include "GApp.h"
#include "GGame.h"
#include "GMenuWidgets.h"
#include "KGraphic.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetEdit.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <algorithm>
#include <vector>

namespace {

using namespace GMenuWidgets;

constexpr int32_t kPanelLayer = 2;
constexpr int32_t kLargeButtonStrip = 21, kVerySmallButtonStrip = 23, kBigScreenPicture = 25;
constexpr float kBackgroundWidth = 589, kBackgroundHeight = 414;

/** Where the row captions start in one language (a longer caption starts further left; the
 *  captions are then fitted to their room before the fields). */
struct GMusicLook {
    const char *lpszLanguage;
    float fCaptionShift;
};
constexpr GMusicLook kDefaultLook = {"", 0};
constexpr GMusicLook kLooks[] = {
    {"french", -15}, {"german", -25}, {"italian", -10}, {"spanish", -10}, {"dutch", -10},
};
/** The pick-songs and OK buttons' labels: the big font at this zoom, fitted together. */
constexpr float kButtonLabelZoom = 0.7f;
/** The fields start here; their captions end 4 before them. */
constexpr float kFieldX = 194, kCaptionGap = 4;

const GMusicLook &lookOfLanguage() {
    for (const GMusicLook &look : kLooks)
        if (isLanguage(look.lpszLanguage))
            return look;
    return kDefaultLook;
}

/** The rows: caption message, caption x, y. */
struct GRow {
    int32_t nMessage;
    float fCaptionX, y;
};
constexpr GRow kRows[3] = {{1032, 98, 120}, {1033, 94, 158}, {1034, 94, 196}};

/** The player buttons: x, label height, the symbol glyph of the big font. */
struct GPlayerButton {
    float x, fLabelHeight;
    const char *lpszSymbol;
};
constexpr GPlayerButton kPlayerButtons[4] = {{147, 20, "\x10"}, {222, 20, "\x11"}, {297, 22, "\x12"}, {372, 24, "\x13"}};

} // namespace

void GGame::createMyMusicWidgets(KWidget *&lpPanel, KWidgetButton **lpButtons, KWidgetEdit **lpFields) {
    lpPanel = new KWidget(_lpWidRoot, 0, -kBackgroundHeight, 800, 600, 1);
    lpPanel->setLayer(kPanelLayer);
    auto *lpBackground = new KWidgetGraphic(lpPanel, 105, 0, kBackgroundWidth, kBackgroundHeight, 1);
    // The picture may be narrower than the panel's source rectangle: read within it.
    KGraphic *lpScreen = picture(kBigScreenPicture);
    const float fSourceWidth = lpScreen ? std::min(kBackgroundWidth, lpScreen->getWidth()) : kBackgroundWidth;
    lpBackground->setGraphic(lpScreen, 0, 0, fSourceWidth, kBackgroundHeight - 1);

    const char *lpszCaption = GApp::getMessage(1029);
    const float W = textWidth(_lpFontBig, lpszCaption, 0, 1);
    auto *lpCaption = new KWidgetText(lpBackground, (kBackgroundWidth - W) / 2, 70, W, 26, 1);
    lpCaption->setFont(_lpFontBig);
    lpCaption->setText(lpszCaption);

    // The two buttons side by side, their labels in one font at one size in every language.
    KWidgetButton *lpOk = makeStripButton(lpBackground, 331, 284, 188, 60, _lpFontBig, 30, GApp::getMessage(1031));
    KWidgetButton *lpPick = makeStripButton(lpBackground, 70, 284, 188, 60, _lpFontBig, 30, GApp::getMessage(1030));
    for (KWidgetButton *lpButton : {lpOk, lpPick}) {
        lpButton->setTextOffset(0, -4);
        lpButton->setTextZoom(kButtonLabelZoom);
    }
    lpOk->answerCloseKeys();
    lpButtons[0] = lpOk;
    lpButtons[1] = lpPick;
    KWidgetFit::fitButtonLabels({lpOk, lpPick});

    const GMusicLook &look = lookOfLanguage();

    std::vector<KWidgetText *> captions;
    std::vector<float> rooms;
    for (int32_t i = 0; i < 3; i++) {
        const GRow &row = kRows[i];
        const float x = row.fCaptionX + look.fCaptionShift;
        captions.push_back(
            makeLabel(lpBackground, x, row.y, 26, _lpFontBig, GApp::getMessage(row.nMessage), 0, 0.8f));
        rooms.push_back(kFieldX - kCaptionGap - x);
        auto *lpField = new KWidgetEdit(lpBackground, kFieldX, row.y, 300, 34, 1);
        lpField->setText("-");
        lpField->setFont(_lpFontSmall, 32);
        // A display only: it takes neither input nor the focus.
        lpField->_bActive = false;
        KWidget::refreshMouseOver();
        lpField->setBgColors(115, 121, 73, 140, 115, 121, 73, 140, true);
        lpFields[i] = lpField;
    }
    KWidgetFit::fitLabels(captions, rooms);

    for (int32_t i = 0; i < 4; i++) {
        const GPlayerButton &player = kPlayerButtons[i];
        auto *lpButton = new KWidgetButton(lpBackground, player.x, 234, 75, 45, 1);
        lpButton->setFont(_lpFontBig, player.fLabelHeight);
        lpButton->setText(player.lpszSymbol);
        lpButton->setGraphic(picture(kVerySmallButtonStrip), 0, 0, 0, 0);
        // Each band of the strip is a whole button, fitted to the button's box.
        lpButton->_lpGraphic->setFit();
        lpButton->setTextOffset(-2, 0);
        lpButton->setState(K_WIDGET_DISABLED);
        lpButtons[2 + i] = lpButton;
    }
}
