// The player's music panel: the blank big screen with its caption, the song, album and artist
// rows (read-only fields showing "-" until a song plays), the four player buttons (play and
// pause, stop, next, previous; disabled until the player's music plays), and the pick-songs and
// OK buttons, with their adjustments per language.

#include "GApp.h"
#include "GGame.h"
#include "GMenuIds.h"
#include "GMenuWidgets.h"
#include "KGraphic.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetEdit.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <vector>

namespace {

constexpr int32_t kMusicPanelLayer = 2;
constexpr int32_t kVerySmallButtonStrip = 23;

/** Where the row captions start in one language (a longer caption starts further left; the
 *  captions are then fitted to their room before the fields). */
struct GMusicLook {
    const char *lpszLanguage;
    float fCaptionShift;
};
constexpr GMusicLook kDefaultMusicLook = {"", 0};
constexpr GMusicLook kMusicLooks[] = {
    {"french", -15}, {"german", -25}, {"italian", -10}, {"spanish", -10}, {"dutch", -10},
};
/** The pick-songs and OK buttons' labels: the big font at this zoom, fitted together. */
constexpr float kMusicLabelZoom = 0.7f;
/** The fields start here; their captions end 4 before them. */
constexpr float kFieldX = 194, kCaptionGap = 4;

const GMusicLook &musicLookOfLanguage() {
    for (const GMusicLook &look : kMusicLooks)
        if (GMenuWidgets::isLanguage(look.lpszLanguage))
            return look;
    return kDefaultMusicLook;
}

/** The rows: caption message, caption x, y. */
struct GMusicRow {
    int32_t nMessage;
    float fCaptionX, y;
};
constexpr GMusicRow kMusicRows[3] = {{1032, 98, 120}, {1033, 94, 158}, {1034, 94, 196}};

/** The player buttons: x, label height, the symbol glyph of the big font. */
struct GPlayerButton {
    float x, fLabelHeight;
    const char *lpszSymbol;
};
constexpr GPlayerButton kPlayerButtons[4] = {{147, 20, "\x10"}, {222, 20, "\x11"}, {297, 22, "\x12"}, {372, 24, "\x13"}};

} // namespace

void GGame::createMyMusicWidgets(KWidget *&lpPanel, KWidgetButton **lpButtons, KWidgetEdit **lpFields) {
    KWidgetGraphic *lpBackground =
        GMenuWidgets::makeBigScreenPanel(_lpWidRoot, kMusicPanelLayer, GMenuWidgets::kBackgroundHeight - 1, lpPanel);

    const char *lpszCaption = GApp::getMessage(1029);
    const float W = GMenuWidgets::textWidth(_lpFontBig, lpszCaption, 0, 1);
    auto *lpCaption = new KWidgetText(lpBackground, (GMenuWidgets::kBackgroundWidth - W) / 2, 70, W, 26, 1);
    lpCaption->setFont(_lpFontBig);
    lpCaption->setText(lpszCaption);

    // The two buttons side by side, their labels in one font at one size in every language.
    KWidgetButton *lpOk =
        GMenuWidgets::makeStripButton(lpBackground, 331, 284, 188, 60, _lpFontBig, 30, GApp::getMessage(1031));
    KWidgetButton *lpPick =
        GMenuWidgets::makeStripButton(lpBackground, 70, 284, 188, 60, _lpFontBig, 30, GApp::getMessage(1030));
    for (KWidgetButton *lpButton : {lpOk, lpPick}) {
        lpButton->setTextOffset(0, -4);
        lpButton->setTextZoom(kMusicLabelZoom);
    }
    lpOk->answerCloseKeys();
    lpButtons[0] = lpOk;
    lpButtons[1] = lpPick;
    KWidgetFit::fitButtonLabels({lpOk, lpPick});

    const GMusicLook &look = musicLookOfLanguage();

    std::vector<KWidgetText *> captions;
    std::vector<float> rooms;
    for (int32_t i = 0; i < 3; i++) {
        const GMusicRow &row = kMusicRows[i];
        const float x = row.fCaptionX + look.fCaptionShift;
        captions.push_back(
            GMenuWidgets::makeLabel(lpBackground, x, row.y, 26, _lpFontBig, GApp::getMessage(row.nMessage), 0, 0.8f));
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
        lpButton->setGraphic(GMenuWidgets::picture(kVerySmallButtonStrip), 0, 0, 0, 0);
        // Each band of the strip is a whole button, fitted to the button's box.
        lpButton->_lpGraphic->setFit();
        lpButton->setTextOffset(-2, 0);
        lpButton->setState(K_WIDGET_DISABLED);
        lpButtons[2 + i] = lpButton;
    }
}
