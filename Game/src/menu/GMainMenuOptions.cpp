// The options panel in the main menu: its start (hidden, the sliders at the volumes, the wheels
// turned at random), the disc turning away to it, its wheels and slider knobs each tick, and
// after each frame the two volume sliders (the music's volume reaches the music player at
// once, the sound slider sounds one test click per press) and its three buttons.

#include "GMainMenu.h"

#include "GGame.h"
#include "GMenuIds.h"
#include "GMenuPlayerPanels.h"
#include "GMenuRules.h"
#include "GMenuWidgets.h"
#include "GMusicPlayeriOS.h"
#include "GOptions.h"
#include "KSound.h"
#include "KSysiPhone.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"
#include "KWidgetSlider.h"

namespace {

enum : int32_t { kMusicSlider = 0, kSoundSlider = 1 };

/** A slider's value as a volume: 0 to 100, truncated. */
int32_t sliderPercent(const KWidgetSlider *lpSlider) {
    return GOptions::clampPercent(static_cast<int32_t>(lpSlider->_fValue * 100));
}

} // namespace

void GMainMenu::setUpOptions() {
    lpOptionsPanel->setBlendingFactor(1);
    lpOptionsPanel->_bActive = false;
    lpOptionsPanel->setVisibility(false);
    const GOptions *lpOptions = GGame::_lpOptions;
    const int32_t nMusic = GGame::_bOS3MusicPlayerActivated ? KSysiPhone::songPickerGetVolume()
                           : lpOptions                      ? lpOptions->nMusicVolume
                                                            : 100;
    lpSlider[kMusicSlider]->setValue(static_cast<float>(nMusic) / 100);
    lpSlider[kSoundSlider]->setValue(lpOptions ? static_cast<float>(lpOptions->nSoundVolume) / 100 : 1);
    for (KWidgetSlider *lpVolume : lpSlider)
        lpVolume->isValueChanged();
    for (KWidgetGraphic *lpWheelPicture : lpWheel)
        lpWheelPicture->_fAngle = static_cast<float>(GMenuRules::unit() * 360);
}

void GMainMenu::openOptions() {
    lpMainPanel->setPosition(0, 165, lpMainPanel->_fWidth, lpMainPanel->_fHeight);
    lpMainPanel->_bActive = false;
    lpOptionsPanel->setVisibility(true);
    lpTellAFriend->animatePosition(225, 142, 185, 92, 0, GMenuWidgets::kSlideMillis);
    nState = kStateTurnAway;
}

void GMainMenu::tickOptions() {
    for (int32_t i = 0; i < GMenuRules::kWheels; i++)
        lpWheel[i]->_fAngle += static_cast<float>(GMenuRules::wheelTurn(i));
    for (int32_t i = 0; i < 2; i++) {
        KWidgetButton *lpButton = lpSlider[i]->_lpButton;
        lpButton->setGraphicAngle(-4 * lpButton->_fX);
        lpKnob[i]->setPosition(lpButton->_fX - 1, lpButton->_fY, lpKnob[i]->_fWidth, lpKnob[i]->_fHeight);
    }
}

void GMainMenu::readOptions() {
    KWidgetSlider *lpMusic = lpSlider[kMusicSlider];
    if (lpMusic->isValueChanged()) {
        const int32_t v = sliderPercent(lpMusic);
        if (GGame::_bOS3MusicPlayerActivated) {
            KSysiPhone::songPickerSetVolume(v);
        } else {
            if (GGame::_lpOptions)
                GGame::_lpOptions->nMusicVolume = v;
            GMusicPlayeriOS::setBackgroundMusicVolume(v * GGame::_nMusicFadingVolume[GResources::kTitleMusic] / 100 *
                                                      GGame::_mus[GResources::kTitleMusic].nVolume / 100);
        }
    }
    KWidgetSlider *lpSound = lpSlider[kSoundSlider];
    if (lpSound->isValueChanged()) {
        const int32_t v = sliderPercent(lpSound);
        if (GGame::_lpOptions)
            GGame::_lpOptions->nSoundVolume = v;
        if (KSound *lpClick = GGame::_lpSfx[GMenuIds::kClickSound])
            lpClick->setVolume(GGame::_sfx[GMenuIds::kClickSound].nVolume * v * v / 10000);
        if (!bSfxButtonSelected) {
            GGame::playSfx(GMenuIds::kClickSound, true, 100);
            bSfxButtonSelected = true;
        }
    }
    // Each press of the sound slider sounds its click once.
    if (KWidget::_lpWidClicked != lpSound && KWidget::_lpWidClicked != lpSound->_lpButton)
        bSfxButtonSelected = false;

    if (lpOptionButton[kShakeButton]->isClicked())
        GMenuPlayerPanels::openShakePanel(*this);
    if (lpOptionButton[kMyMusicButton]->isClicked())
        GMenuPlayerPanels::openMusicPanel(*this);
    if (lpOptionButton[kOkButton]->isClicked()) {
        GGame::_fIdleMillis = 0;
        lpMainPanel->setPosition(0, 165, lpMainPanel->_fWidth, lpMainPanel->_fHeight);
        lpMainPanel->setVisibility(true);
        lpTellAFriend->animatePosition(185, 92, 225, 142, 0, GMenuWidgets::kSlideMillis);
        lpOptionsPanel->_bActive = false;
        nState = kStateTurnBack;
    }
}
