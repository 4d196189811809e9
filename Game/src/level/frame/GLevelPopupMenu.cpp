// The pause menu (continue, help, menu and an exit button that is never seen, and two lines that
// tell whether the journey is saved) and the help page that it opens. The pause logic moves the
// menu in and out and reads its buttons. Each pause writes what brings the player back to it;
// the lines say the journey is saved only once that is on the disk.

#include "GLevel.h"

#include "GGame.h"
#include "GLevelHelp.h"
#include "GLevelUi.h"
#include "GParticleSystem.h"
#include "GSaveStatus.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <cstring>

using namespace GLevelUi;

void GLevel::createPopupMenu() {
    destroyPopupMenu();
    if (!_lpWidRoot)
        return;
    float W = 0, H = 0;
    pictureSize(kGfxPauseMenu, W, H);
    _lpPopupMenu = new KWidget(_lpWidRoot, -10000, -10000, W, H, 1.0f);
    _lpPopupMenu->setVisibility(false);
    _lpPopupMenu->setLayer(2);
    auto *lpPicture = new KWidgetGraphic(_lpPopupMenu, 0, 0, W, H, 1.0f);
    lpPicture->setGraphic(picture(kGfxPauseMenu), 0, 0, 0, 0);

    float fZoom = 1.0f, fSize = 36;
    if (isLanguage("japanese") || isLanguage("chinesesi")) {
        fZoom = 0.85f;
        fSize = 44;
    } else if (isLanguage("korean")) {
        fZoom = 0.9f;
        fSize = 40;
    }
    for (int32_t i = 0; i < 4; i++) {
        // The exit button is there but never seen, and so never pressed.
        KWidgetButton *lpButton =
            makeButton(lpPicture, (W - 188) / 2, 115.0f + 70.0f * i, 188, 60, i < 3 ? 1.0f : 0.0f, kGfxLargeButton,
                       GGame::_lpFontBig, fSize, message(G_MSG_INGAME_CONTINUE + static_cast<uint32_t>(i)), 1);
        lpButton->setTextOffset(1, 0);
        lpButton->setTextZoom(fZoom);
        _lpPopupButton[i] = lpButton;
    }
    // The labels of the three buttons seen at one size, and the two lines below them, each fitted
    // to its place (a long label made smaller rather than squeezed together).
    KWidgetFit::fitButtonLabels({_lpPopupButton[0], _lpPopupButton[1], _lpPopupButton[2]});
    _lpPopupLine[0] = makeCenteredText(lpPicture, 0, W, 340, 32, GGame::_lpFontSmall, "");
    _lpPopupLine[1] = makeCenteredText(lpPicture, 0, W, 372, 32, GGame::_lpFontSmall, "");
}

void GLevel::saveAtPause() {
    _nPauseSave = GSaveStatus::mark();
    if (GGame::_lpSaveAll)
        GGame::_lpSaveAll();
    // A file that could not even be made ready is told at once.
    showSaveStatus();
}

void GLevel::showSaveStatus() { showSaveLines(GSaveStatus::since(_nPauseSave)); }

void GLevel::showSaveLines(GSaveStatus::GState state) {
    if (!_lpPopupLine[0] || !_lpPopupLine[1])
        return;
    const char *lpszLines[2] = {"", ""};
    switch (state) {
    case GSaveStatus::GState::kSaved:
        lpszLines[0] = message(G_MSG_INGAME_PROGRESS_1);
        lpszLines[1] = message(G_MSG_INGAME_PROGRESS_2);
        break;
    case GSaveStatus::GState::kFailed:
        lpszLines[0] = message(G_MSG_SAVE_FAILED_CAPTION);
        lpszLines[1] = message(G_MSG_SAVE_FAILED_MESSAGE);
        break;
    case GSaveStatus::GState::kPending:
        break;
    }
    if (strcmp(_lpPopupLine[0]->_szText, lpszLines[0]) == 0 && strcmp(_lpPopupLine[1]->_szText, lpszLines[1]) == 0)
        return;
    // Each line fitted to its place (a long one made smaller rather than squeezed together) and
    // centred in the picture.
    const float W = _lpPopupLine[0]->_lpParent->_fWidth;
    const float fRoom = W - 2 * kCardTextMargin;
    for (int32_t i = 0; i < 2; i++)
        _lpPopupLine[i]->setText(lpszLines[i]);
    KWidgetFit::fitLabels({_lpPopupLine[0], _lpPopupLine[1]}, {fRoom, fRoom});
    for (KWidgetText *lpLine : _lpPopupLine)
        lpLine->setPosition((W - lpLine->_fWidth) / 2, lpLine->_fY, lpLine->_fWidth, lpLine->_fHeight);
}

void GLevel::destroyPopupMenu() {
    delete _lpPopupMenu;
    _lpPopupMenu = nullptr;
    for (KWidgetButton *&lpButton : _lpPopupButton)
        lpButton = nullptr;
    for (KWidgetText *&lpLine : _lpPopupLine)
        lpLine = nullptr;
}

void GLevel::blitPopupMenu() { KWidget::blitAllWidgets(2); }

void GLevel::blitHelp() {
    if (_nPhase != G_PHASE_PAUSED)
        return;
    KWidget::blitAllWidgets(3);
    KWidgetGraphic *lpPage = _lpHelpGraphic;
    if (!lpPage || lpPage->_fY < 0 || lpPage->_fY >= kScreenHeight)
        return;
    GParticleSystem::blitList(_particles[12]);
    bool bLeave = _lpHelp ? _lpHelp->step(lpPage->_fY, GGame::getElapsed(), lpPage->_fBlendingFactor, _particles[12],
                                          _particles[13])
                          : _input[0].bFire;
    GParticleSystem::blitList(_particles[13]);
    if (!bLeave || !lpPage->_bActive)
        return;
    // Back to the pause menu: the page fades and slides down out of the screen.
    setEnabled(_lpPopupMenu, true);
    lpPage->_bActive = false;
    lpPage->setBlendingFactor(0.9999f);
    lpPage->animateBlendingFactor(1, 0, 0, 500);
    lpPage->animatePosition(0, 0, 0, kScreenHeight, 0, 500);
}
