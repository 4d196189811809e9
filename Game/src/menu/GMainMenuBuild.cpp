// The main menu's widget tree, built in its order at the start of a visit (main panel with the
// disc and its three buttons, side buttons, options panel, resume panel, full-screen panels,
// requesters, the game service's panels, the player's panels) and deleted at its end.

#include "GMainMenu.h"

#include "GApp.h"
#include "GGame.h"
#include "GMenuPlayerPanels.h"
#include "GMenuWidgets.h"
#include "GRandom.h"
#include "GText.h"
#include "KSysDebug.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetGraphic.h"
#include "KWidgetSlider.h"
#include "KWidgetText.h"

#include <initializer_list>

namespace {

constexpr int32_t kMainLayer = 1;
constexpr int32_t kFullScreenLayer = 3;
constexpr int32_t kMenuDiscPicture = 14;
constexpr int32_t kCreditsPicture = 29;
constexpr int32_t kHelpPicture = 30;
constexpr int32_t kRatingPicture = 31;

/** A full-screen panel waiting above the screen, invisible and disabled. */
KWidgetGraphic *makeFullScreen(int32_t nPicture) {
    auto *lpPanel = new KWidgetGraphic(GGame::_lpWidRoot, 0, -600, 800, 600, 0);
    lpPanel->setLayer(kFullScreenLayer);
    lpPanel->setGraphic(GMenuWidgets::picture(nPicture), 0, 0, 800, 600);
    lpPanel->_bSpliced = true;
    lpPanel->_bActive = false;
    return lpPanel;
}

/** The disc's three buttons with their per-language adjustments. */
void buildDiscButtons(KWidget *lpDisc, KWidgetButton **lpButtons) {
    const bool bChineseSi = GMenuWidgets::isLanguage("chinesesi");
    const int32_t nTexts[3] = {G_MSG_MENU_PLAY, G_MSG_MENU_OPTIONS, G_MSG_OPTIONS_HELP};
    for (int32_t i = 0; i < 3; i++) {
        const char *lpszText = GApp::getMessage(nTexts[i]);
        if (i == 1 && GMenuWidgets::isLanguage("english"))
            lpszText = "SETTINGS";
        KWidgetButton *lpButton = GMenuWidgets::makeStripButton(lpDisc, 41, 49 + 61.0f * i, 188, 60, GGame::_lpFontBig,
                                                  bChineseSi ? 44 : 40, lpszText);
        lpButton->setTextOffset(1, 0);
        if (GMenuWidgets::isLanguage("japanese") || bChineseSi)
            lpButton->setTextZoom(0.85f);
        else if (GMenuWidgets::isLanguage("korean"))
            lpButton->setTextZoom(0.9f);
        lpButtons[i] = lpButton;
    }
    // The three labels at one size, the smallest that fits each on its button (a long one is
    // made smaller rather than its letters squeezed together).
    KWidgetFit::fitButtonLabels({lpButtons[0], lpButtons[1], lpButtons[2]});
}

/** The rating panel's texts and its two buttons. The texts are centred across the panel and
 *  made smaller when they would not fit it. */
void buildRatingPanel(KWidget *lpPanel, KWidgetButton *&lpRateNow, KWidgetButton *&lpClose) {
    const float fTop[3] = {210, 270, 310};
    constexpr float kLeft = 80, kSpan = 640;
    for (int32_t i = 0; i < 3; i++) {
        const char *lpszLine = GApp::getMessage(G_MSG_RATING_LINE_1 + static_cast<uint32_t>(i));
        float fZoom = 1;
        const float fWidth = GMenuWidgets::textWidth(GGame::_lpFontBig, lpszLine, -2, 1);
        if (fWidth > kSpan)
            fZoom = kSpan / fWidth;
        const float fShown = GMenuWidgets::textWidth(GGame::_lpFontBig, lpszLine, -2, fZoom);
        GMenuWidgets::makeLabel(lpPanel, kLeft + (kSpan - fShown) / 2, fTop[i], 30, GGame::_lpFontBig, lpszLine, -2,
                                fZoom);
    }
    lpRateNow = GMenuWidgets::makeStripButton(lpPanel, 306, 370, 188, 60, GGame::_lpFontBig, 40,
                                              GApp::getMessage(G_MSG_RATING_NOW));
    lpRateNow->setTextOffset(1, 0);
    lpRateNow->setKerning(-2);
    lpClose = GMenuWidgets::makeStripButton(lpPanel, 641, 540, 144, 45, GGame::_lpFontSmall, 28,
                                            GApp::getMessage(G_MSG_HELP_DONE));
    lpClose->setTextOffset(-2, 0);
}

} // namespace

void GMainMenu::buildWidgets(bool bFromStartUp) {
    KWidget *lpRoot = GGame::_lpWidRoot;
    lpMainPanel = new KWidget(lpRoot, 0, 0, 800, 600, 1);
    lpMainPanel->setLayer(kMainLayer);
    // From the start-up the channel transition enables it.
    lpMainPanel->_bActive = !bFromStartUp;
    lpDisc = GMenuWidgets::makePicture(lpMainPanel, 269, 165, 270, 270, kMenuDiscPicture);
    KWidgetButton *lpDiscButtons[3] = {};
    buildDiscButtons(lpDisc, lpDiscButtons);
    lpPlay = lpDiscButtons[0];
    lpOptions = lpDiscButtons[1];
    lpHelp = lpDiscButtons[2];

    buildSideButtons();
    GGame::createOptionsWidgets(lpOptionsPanel, lpOptionButton, lpSlider, lpKnob, lpOptionText, lpWheel);
    setUpOptions();
    GGame::createResumeWidgets(lpResumePanel, lpResumeButton, lpDescription);
    lpResumePanel->_bActive = false;
    lpFullScreen[kCredits] = makeFullScreen(kCreditsPicture);
    const int32_t nCaptions[kRequesters][3] = {{G_MSG_NOEMAIL_CAPTION, G_MSG_PLAYERNAME_OK, -1},
                                               {G_MSG_OPTIONS_NOT_AVAILABLE, G_MSG_PLAYERNAME_OK, -1},
                                               {G_MSG_NETWORK_NOT_AVAILABLE, G_MSG_PLAYERNAME_OK, -1},
                                               {G_MSG_PLAYERSEL_DELETEDIAG_CAPTION, G_MSG_RESUME_CONFIRM,
                                                G_MSG_PLAYERSEL_DELETEDIAG_CANCEL},
                                               {G_MSG_WEB_PAGE_NOT_OPENED, G_MSG_PLAYERNAME_OK, -1}};
    for (int32_t i = 0; i < kRequesters; i++) {
        GGame::createRequester(nCaptions[i][0], nCaptions[i][1], nCaptions[i][2], lpRoot, lpRequester[i],
                               lpRequesterButton[i]);
        lpRequester[i]->_bActive = false;
    }
    rebuildHelpPanel();
    lpFullScreen[kRating] = makeFullScreen(kRatingPicture);
    buildRatingPanel(lpFullScreen[kRating], lpRateNow, lpRatingClose);
    buildServicePanels();
    GMenuPlayerPanels::create(*this);
}

void GMainMenu::rebuildHelpPanel() {
    GGame::destroyHelpWidgets();
    delete lpFullScreen[kHelp];
    lpFullScreen[kHelp] = makeFullScreen(kHelpPicture);
    GGame::createHelpWidgets(lpFullScreen[kHelp]);
}

void GMainMenu::deleteWidgets() {
    GMenuPlayerPanels::destroy(*this);
    for (int32_t i = 0; i < kServicePanels; i++) {
        // The contents go with their panel.
        delete lpServicePanel[i];
        lpServicePanel[i] = lpServiceContents[i] = nullptr;
    }
    for (KWidget *&lpBox : lpRequester) {
        delete lpBox;
        lpBox = nullptr;
    }
    GGame::destroyHelpWidgets();
    for (KWidgetGraphic *&lpPanel : lpFullScreen) {
        delete lpPanel;
        lpPanel = nullptr;
    }
    for (KWidgetButton *GMainMenu::*lpMember : kSideButtons) {
        delete (this->*lpMember);
        this->*lpMember = nullptr;
    }
    delete lpResumePanel;
    lpResumePanel = nullptr;
    delete lpOptionsPanel;
    lpOptionsPanel = nullptr;
    delete lpMainPanel;
    lpMainPanel = nullptr;
    // Every widget of the visit is gone: anything left is a broken invariant.
    KAssert(!GGame::_lpWidRoot || GGame::_lpWidRoot->_children._nCount == 0);
}
