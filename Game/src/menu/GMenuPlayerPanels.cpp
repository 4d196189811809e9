// The main menu's player's music and shake-control panels in the visit: both are built once
// with the menu, rest above the screen and slide in from below when the options panel opens
// them. The music panel drives the player's own music (the song picker, play and pause, stop,
// next and previous) and shows the current song; the shake panel sets the swap mode and the
// shake's sensitivity, and has the help panel rebuilt so that its text names the gesture. On a
// device without an accelerometer the shaking mode is not offered (the panel's builder dims it).

#include "GMenuPlayerPanels.h"

#include "GApp.h"
#include "GGame.h"
#include "GMainMenu.h"
#include "GMenuIds.h"
#include "GMenuRules.h"
#include "GMenuWidgets.h"
#include "GMusicPlayeriOS.h"
#include "GNamesFont.h"
#include "GOptions.h"
#include "GText.h"
#include "KSysiPhone.h"
#include "KWidgetButton.h"
#include "KWidgetEdit.h"
#include "KWidgetFit.h"
#include "KWidgetGraphic.h"
#include "KWidgetSlider.h"

namespace {

constexpr int32_t kPleaseWaitMessage = 1035;
constexpr int32_t kHelpSwapShake = 1132, kHelpSwapTwoFingers = 1133;
constexpr int32_t kNameSize = 100;
enum : int32_t { kOk = 0, kPick = 1, kPlay = 2, kStop = 3, kNext = 4, kPrevious = 5 };
enum : int32_t { kShakeOk = 0, kByShaking = 1, kBySecondTap = 2 };
/** The play and pause symbols of the big font. */
constexpr const char *kPlaySymbol = "\x10";
constexpr const char *kPauseSymbol = "\x14";

float restingY(const GMainMenu &menu) { return (600 - menu.fDialogHeight) / 2; }

void slideIn(const GMainMenu &menu, KWidget *lpPanel) {
    lpPanel->animatePosition(0, 600, 0, restingY(menu), 0, GMenuWidgets::kSlideMillis);
    lpPanel->_bActive = true;
}

void slideOut(const GMainMenu &menu, KWidget *lpPanel) {
    lpPanel->animatePosition(lpPanel->_fX, lpPanel->_fY, 0, -menu.fDialogHeight, 0, GMenuWidgets::kSlideMillis);
    lpPanel->_bActive = false;
}

void setPlayButtonsState(GMenuPlayerPanelState &panels, KWidgetState nState) {
    for (int32_t i = kPlay; i <= kPrevious; i++)
        panels.lpMusicButton[i]->setState(nState);
}

/** The song display and the play button follow the player's own music. */
void followSongPlayer(GMainMenu &menu) {
    GMenuPlayerPanelState &panels = menu.players;
    KWidgetButton *lpPlay = panels.lpMusicButton[kPlay];
    const bool bActive = GGame::_bOS3MusicPlayerActivated;
    if (lpPlay->_nState != K_WIDGET_DISABLED && !bActive) {
        setPlayButtonsState(panels, K_WIDGET_DISABLED);
        for (KWidgetEdit *lpField : panels.lpMusicField)
            KWidgetFit::fitFieldText(*lpField, "-");
    } else if (lpPlay->_nState == K_WIDGET_DISABLED && bActive) {
        setPlayButtonsState(panels, K_WIDGET_NORMAL);
    }
    if (!GGame::_bOS3MusicPlayerStateChanged)
        return;
    char szTitle[kNameSize] = {}, szArtist[kNameSize] = {}, szAlbum[kNameSize] = {};
    KSysiPhone::songPickerGetCurrentItemName(szTitle, szArtist, szAlbum, kNameSize);
    // The names are the songs' own, in any script: one that the language's font cannot draw is
    // drawn as the song picker draws the names.
    const bool bOwnScript =
        GNamesFont::isNeededFor(szTitle) || GNamesFont::isNeededFor(szAlbum) || GNamesFont::isNeededFor(szArtist);
    if (bOwnScript && !panels.lpSongNamesFont) {
        panels.lpSongNamesFont = new GNamesFont(GApp::_szLangName);
        for (KWidgetEdit *lpField : panels.lpMusicField)
            lpField->setFont(panels.lpSongNamesFont->font(), lpField->_fFontHeight);
    }
    // Each name from its start, as the song picker shows it: cut with "..." where it is too wide.
    const char *lpszNames[3] = {szTitle, szAlbum, szArtist};
    for (int32_t i = 0; i < 3; i++) {
        KWidgetEdit &field = *panels.lpMusicField[i];
        // A capital the field's font has no glyph for would leave a hole: its letter stays small.
        const auto bDrawable = [&field](const char *lpszCapital) {
            int32_t nPage = 0;
            return field._lpFont && field._lpFont->getCharIndex(lpszCapital, nPage, false) >= 0;
        };
        KWidgetFit::fitFieldText(field, GMenuRules::songCapitals(lpszNames[i], bDrawable).c_str());
    }
    lpPlay->setText(KSysiPhone::songPickerGetStatus() == GMenuIds::kSongPickerPlaying ? kPauseSymbol : kPlaySymbol);
    GGame::_bOS3MusicPlayerStateChanged = false;
    // The time spent asking the music player is no play time.
    GGame::resetFrameClock();
    menu.fTickReserve = 0;
}

void readMusicButtons(GMainMenu &menu) {
    GMenuPlayerPanelState &panels = menu.players;
    KWidgetButton **lpButtons = panels.lpMusicButton;
    if (lpButtons[kOk]->isClicked()) {
        GGame::_fIdleMillis = 0;
        slideOut(menu, panels.lpMusicPanel);
        menu.lpOptionsPanel->_bActive = true;
        menu.enableSideButtons();
        menu.bDialog = false;
    }
    if (lpButtons[kPick]->isClicked())
        panels.bSongPickerRequested = true;
    if (lpButtons[kPlay]->isClicked() && GGame::_bOS3MusicPlayerActivated) {
        if (KSysiPhone::songPickerGetStatus() == GMenuIds::kSongPickerPlaying) {
            KSysiPhone::songPickerPause();
            lpButtons[kPlay]->setText(kPlaySymbol);
        } else {
            KSysiPhone::songPickerStart();
            lpButtons[kPlay]->setText(kPauseSymbol);
            GGame::_bOS3MusicPlayerStateChanged = true;
        }
        GGame::resetFrameClock();
        menu.fTickReserve = 0;
    }
    if (lpButtons[kStop]->isClicked()) {
        KSysiPhone::songPickerStop();
        if (GGame::_bOS3MusicPlayerActivated) {
            lpButtons[kPlay]->setText(kPlaySymbol);
            GGame::_bOS3MusicPlayerActivated = false;
            GGame::_nCurMusic = -1;
            GGame::playMusic(GResources::kTitleMusic);
        }
    }
    if (lpButtons[kNext]->isClicked())
        KSysiPhone::songPickerGoForward();
    if (lpButtons[kPrevious]->isClicked())
        KSysiPhone::songPickerGoBack();
}

/** One of the two swap modes chosen: the buttons, the sensitivity group, the option and the
 *  help panel's text follow it. */
void chooseSwapMode(GMainMenu &menu, bool bTwoFingers) {
    GMenuPlayerPanelState &panels = menu.players;
    panels.lpShakeButton[kByShaking]->setSelection(!bTwoFingers);
    panels.lpShakeButton[kBySecondTap]->setSelection(bTwoFingers);
    panels.lpSensitivityGroup->_bActive = !bTwoFingers;
    panels.lpSensitivityGroup->setBlendingFactor(bTwoFingers ? GMenuWidgets::kDimmed : 1);
    KWidget::refreshMouseOver();
    if (GGame::_lpOptions)
        GGame::_lpOptions->bTwoFingerSwap = bTwoFingers;
    GGame::_helpSquare[1].nMessage = bTwoFingers ? kHelpSwapTwoFingers : kHelpSwapShake;
    menu.rebuildHelpPanel();
}

void readShakeControls(GMainMenu &menu) {
    GMenuPlayerPanelState &panels = menu.players;
    if (panels.lpShakeButton[kShakeOk]->isClicked()) {
        GGame::_fIdleMillis = 0;
        slideOut(menu, panels.lpShakePanel);
        menu.lpOptionsPanel->_bActive = true;
        menu.bDialog = false;
    }
    KWidgetSlider *lpSensitivity = panels.lpSensitivity[0];
    if (lpSensitivity->isValueChanged()) {
        if (GGame::_lpOptions)
            GGame::_lpOptions->nAccelThreshold = static_cast<int32_t>(lpSensitivity->_fValue * 100);
        if (!panels.bSensitivityClicked) {
            GGame::playSfx(GMenuIds::kClickSound, true, 100);
            panels.bSensitivityClicked = true;
        }
    }
    // Each press of the slider sounds its click once.
    if (KWidget::_lpWidClicked != lpSensitivity && KWidget::_lpWidClicked != lpSensitivity->_lpButton)
        panels.bSensitivityClicked = false;
    if (panels.lpShakeButton[kByShaking]->isClicked())
        chooseSwapMode(menu, false);
    if (panels.lpShakeButton[kBySecondTap]->isClicked())
        chooseSwapMode(menu, true);
}

} // namespace

namespace GMenuPlayerPanels {

void create(GMainMenu &menu) {
    GMenuPlayerPanelState &panels = menu.players;
    GGame::createMyMusicWidgets(panels.lpMusicPanel, panels.lpMusicButton, panels.lpMusicField);
    panels.lpMusicPanel->_bActive = false;
    GGame::createShakeWidgets(panels.lpShakePanel, panels.lpSensitivityGroup, panels.lpShakeButton,
                              panels.lpSensitivity, panels.lpSensitivityKnob);
    panels.lpShakePanel->_bActive = false;
    panels.bSongPickerRequested = false;
    panels.bSensitivityClicked = false;
}

void destroy(GMainMenu &menu) {
    GMenuPlayerPanelState &panels = menu.players;
    delete panels.lpShakePanel;
    delete panels.lpMusicPanel;
    // The song display's font after its fields.
    delete panels.lpSongNamesFont;
    panels = GMenuPlayerPanelState();
}

void tick(GMainMenu &menu) {
    KWidgetSlider *lpSensitivity = menu.players.lpSensitivity[0];
    KWidgetGraphic *lpKnob = menu.players.lpSensitivityKnob[0];
    if (!lpSensitivity || !lpKnob)
        return;
    KWidgetButton *lpButton = lpSensitivity->_lpButton;
    const float fAngle = -4 * lpButton->_fX;
    lpButton->setGraphicAngle(fAngle);
    lpKnob->setPosition(lpButton->_fX - 1, lpButton->_fY, lpKnob->_fWidth, lpKnob->_fHeight);
    lpKnob->_fAngle = fAngle;
}

void draw(GMainMenu &menu) {
    KWidget::blitAllWidgets(22);
    KWidget *lpShake = menu.players.lpShakePanel;
    if (lpShake && lpShake->_fBlendingFactor > 0)
        GGame::doShake(lpShake->_fY, menu.fSwap, lpShake->_fBlendingFactor);
}

bool drawSongPicker(GMainMenu &menu) {
    GMenuPlayerPanelState &panels = menu.players;
    if (!panels.bSongPickerRequested)
        return false;
    panels.bSongPickerRequested = false;
    GGame::setGamma(0.4f);
    if (GText *lpFont = GGame::_lpFontBig)
        lpFont->drawStringCentered(GApp::getMessage(kPleaseWaitMessage), 0, 800, 251, 0, 1);
    GGame::endFrame();
    GGame::_bOS3MediaPickerShown = true;
    const int32_t nResult = KSysiPhone::songPickerSelectList(GApp::getMessage(G_MSG_MYMUSIC_SELECT));
    GGame::_bOS3MediaPickerShown = false;
    if (nResult == 1) {
        GMusicPlayeriOS::stopBackgroundMusic();
        GGame::_bOS3MusicPlayerActivated = true;
        GGame::_bOS3MusicPlayerStateChanged = true;
        KSysiPhone::songPickerStart();
        menu.lpSlider[0]->setValue(static_cast<float>(KSysiPhone::songPickerGetVolume()) / 100);
    }
    menu.fTickReserve = 0;
    return true;
}

void readButtons(GMainMenu &menu) {
    GMenuPlayerPanelState &panels = menu.players;
    if (!panels.lpMusicPanel || !panels.lpShakePanel)
        return;
    if (GGame::_bOS3MediaFrameworkAvailable && panels.lpMusicPanel->_bActive)
        followSongPlayer(menu);
    readMusicButtons(menu);
    readShakeControls(menu);
}

void openShakePanel(GMainMenu &menu) {
    slideIn(menu, menu.players.lpShakePanel);
    menu.lpOptionsPanel->_bActive = false;
    menu.bDialog = true;
    menu.bTv = true;
}

void openMusicPanel(GMainMenu &menu) {
    GGame::_fIdleMillis = 0;
    if (!GGame::_bOS3MediaFrameworkAvailable) {
        menu.openRequester(GMainMenu::kNotAvailable);
        return;
    }
    slideIn(menu, menu.players.lpMusicPanel);
    menu.lpOptionsPanel->_bActive = false;
    menu.disableSideButtons();
    menu.bDialog = true;
    menu.bTv = true;
}

bool isShakePanelEnabled(const GMainMenu &menu) {
    return menu.players.lpShakePanel && menu.players.lpShakePanel->_bActive;
}

KWidgetButton *openPanelOkButton(const GMainMenu &menu) {
    const GMenuPlayerPanelState &panels = menu.players;
    if (panels.lpMusicPanel && panels.lpMusicPanel->_bActive)
        return panels.lpMusicButton[kOk];
    return isShakePanelEnabled(menu) ? panels.lpShakeButton[kShakeOk] : nullptr;
}

} // namespace GMenuPlayerPanels
