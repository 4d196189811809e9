// The options panel: the disc that takes the main disc's place, ringed by 18 turning
// cogwheels, with the music and sound sliders and their rolling knobs, and the shake, my-music
// and OK buttons.

#include "GApp.h"
#include "GGame.h"
#include "GMenuIds.h"
#include "GMenuRules.h"
#include "GMenuWidgets.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetGraphic.h"
#include "KWidgetSlider.h"
#include "KWidgetText.h"

#include <cstring>

namespace {

constexpr int32_t kOptionsDiscPicture = 15;
constexpr int32_t kCoverPicture = 16;
constexpr int32_t kOptionsLayer = 0;

/** The zoom of the buttons' labels before they are fitted to their buttons. */
constexpr float kOptionLabelZoom = 0.85f;
/** The volume labels' tops, 5 and 4 higher than they were (39 and 88), where their letters sat on
 *  the sliders' buttons and knobs. */
constexpr float kMusicLabelY = 34, kSoundLabelY = 84;

KWidgetButton *makeOptionButton(KWidget *lpParent, float x, float y, float fWidth, const char *lpszText) {
    KWidgetButton *lpButton =
        GMenuWidgets::makeStripButton(lpParent, x, y, fWidth, 45, GGame::_lpFontSmall, 28, lpszText);
    lpButton->setTextOffset(-2, 0);
    lpButton->setTextZoom(kOptionLabelZoom);
    return lpButton;
}

KWidgetSlider *makeVolumeSlider(KWidget *lpParent, float y, KWidgetGraphic *&lpKnob) {
    auto *lpSlider = new KWidgetSlider(lpParent, 58, y, 149, 28, 1);
    lpSlider->setBackgroundGraphic(GMenuWidgets::picture(GMenuIds::kInterfacePicture), 3, 4, 149, 14);
    for (KWidgetState nState = 0; nState < KWidgetButton::kStates; nState++)
        lpSlider->setButtonGraphic(nState, GMenuWidgets::picture(GMenuIds::kInterfacePicture), 6, 29, 27, 27);
    lpSlider->enableButtonOnClick(false);
    lpKnob = new KWidgetGraphic(lpSlider, -32000, -32000, 39, 38, 1);
    lpKnob->setGraphic(GMenuWidgets::picture(GMenuIds::kInterfacePicture), 40, 24, 39, 38);
    lpKnob->moveToHead();
    return lpSlider;
}

KWidgetText *makeVolumeLabel(KWidget *lpParent, float y, int32_t nMessage, float fZoom) {
    const char *lpszText = GApp::getMessage(nMessage);
    const float tw = GMenuWidgets::textWidth(GGame::_lpFontSmall, lpszText, 0, fZoom);
    return GMenuWidgets::makeLabel(lpParent, (149 - tw) / 2 + 58, y, 24, GGame::_lpFontSmall, lpszText, 0, fZoom);
}

} // namespace

const GRectangle GGame::_menuOptWheelSrc[GGame::kMenuWheelSources] = {
    {6, 68, 72, 134}, {85, 72, 164, 151}, {184, 61, 284, 161}, {294, 61, 395, 160}, {404, 60, 504, 161},
};

void GGame::createOptionsWidgets(KWidget *&lpPanel, KWidgetButton **lpButtons, KWidgetSlider **lpSliders,
                                 KWidgetGraphic **lpKnobs, KWidgetText **lpTexts, KWidgetGraphic **lpWheels) {
    lpPanel = new KWidget(_lpWidRoot, 0, 0, 800, 600, 0);
    lpPanel->setLayer(kOptionsLayer);
    GMenuWidgets::makePicture(lpPanel, 270, 166, 270, 270, kOptionsDiscPicture);
    for (int32_t i = 0; i < GMenuRules::kWheels; i++) {
        const GRectangle &src = _menuOptWheelSrc[GMenuRules::wheelSource(i)];
        const auto w = static_cast<float>(src.x2 - src.x1), h = static_cast<float>(src.y2 - src.y1);
        const GPoint centre = GMenuRules::wheelCentre(i);
        auto *lpWheel = new KWidgetGraphic(lpPanel, static_cast<float>(centre.x) - w / 2,
                                           static_cast<float>(centre.y) - h / 2, w, h, 1);
        lpWheel->setGraphic(GMenuWidgets::picture(GMenuIds::kInterfacePicture), static_cast<float>(src.x1),
                            static_cast<float>(src.y1), w, h);
        lpWheels[i] = lpWheel;
    }
    KWidgetGraphic *lpCover = GMenuWidgets::makePicture(lpPanel, 270, 166, 270, 270, kCoverPicture);

    const float fLabelZoom = GMenuWidgets::isLanguage("spanish")   ? 0.9f
                             : GMenuWidgets::isLanguage("swedish") ? 0.8f
                                                                   : 1.0f;
    lpTexts[0] = makeVolumeLabel(lpCover, kMusicLabelY, G_MSG_OPTIONS_MUSICVOL, fLabelZoom);
    lpSliders[0] = makeVolumeSlider(lpCover, 56, lpKnobs[0]);
    lpTexts[1] = makeVolumeLabel(lpCover, kSoundLabelY, G_MSG_OPTIONS_SOUNDVOL, fLabelZoom);
    lpSliders[1] = makeVolumeSlider(lpCover, 105, lpKnobs[1]);

    const bool bJapanese = GMenuWidgets::isLanguage("japanese");
    lpButtons[0] = lpButtons[1] = nullptr;
    lpButtons[2] = makeOptionButton(lpCover, bJapanese ? 83 : 32, bJapanese ? 145 : 150, 98,
                                    GApp::getMessage(G_MSG_OPTIONS_SHAKE));
    lpButtons[4] = makeOptionButton(lpCover, 136, 150, 104, GApp::getMessage(G_MSG_OPTIONS_MYMUSIC));
    lpButtons[3] = makeOptionButton(lpCover, 83, 200, 98, "OK");
    // The labels (of the buttons that are offered) at one size, the smallest that fits each in
    // its button; a label's letters are not squeezed together to fit.
    if (bJapanese) {
        // Out of reach: the my-music button is not offered in Japanese.
        lpButtons[4]->setPosition(-10000, -10000, lpButtons[4]->_fWidth, lpButtons[4]->_fHeight);
        lpButtons[4]->setBlendingFactor(0);
        KWidgetFit::fitButtonLabels({lpButtons[2], lpButtons[3]});
    } else {
        KWidgetFit::fitButtonLabels({lpButtons[2], lpButtons[4], lpButtons[3]});
    }
}
