// The pause menu (continue, help, menu and an exit button that is never seen, and the lines that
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

#include <vector>

namespace {

/** The band under the buttons that the lines of the save's state are centred in, inside the
 *  picture's face (its rim is 11 pixels from the sides), and their line height. */
constexpr float kStatusTop = 322, kStatusBottom = 420, kStatusSide = 16, kStatusLineHeight = 30;

} // namespace

void GLevel::createPopupMenu() {
    destroyPopupMenu();
    if (!_lpWidRoot)
        return;
    float W = 0, H = 0;
    GLevelUi::pictureSize(GLevelUi::kGfxPauseMenu, W, H);
    _lpPopupMenu = new KWidget(_lpWidRoot, -10000, -10000, W, H, 1.0f);
    _lpPopupMenu->setVisibility(false);
    _lpPopupMenu->setLayer(2);
    auto *lpPicture = new KWidgetGraphic(_lpPopupMenu, 0, 0, W, H, 1.0f);
    lpPicture->setGraphic(GLevelUi::picture(GLevelUi::kGfxPauseMenu), 0, 0, 0, 0);

    float fZoom = 1.0f, fSize = 36;
    if (GLevelUi::isLanguage("japanese") || GLevelUi::isLanguage("chinesesi")) {
        fZoom = 0.85f;
        fSize = 44;
    } else if (GLevelUi::isLanguage("korean")) {
        fZoom = 0.9f;
        fSize = 40;
    }
    for (int32_t i = 0; i < 4; i++) {
        // The exit button is there but never seen, and so never pressed.
        KWidgetButton *lpButton = GLevelUi::makeButton(
            lpPicture, (W - 188) / 2, 115.0f + 70.0f * i, 188, 60, i < 3 ? 1.0f : 0.0f, GLevelUi::kGfxLargeButton,
            GGame::_lpFontBig, fSize, GLevelUi::message(G_MSG_INGAME_CONTINUE + static_cast<uint32_t>(i)), 1);
        lpButton->setTextOffset(1, 0);
        lpButton->setTextZoom(fZoom);
        _lpPopupButton[i] = lpButton;
    }
    // The labels of the three buttons seen at one size (a long label made smaller rather than
    // squeezed together); the lines below them tell whether the journey is saved.
    KWidgetFit::fitButtonLabels({_lpPopupButton[0], _lpPopupButton[1], _lpPopupButton[2]});
    _lpPopupStatus =
        new KWidget(lpPicture, kStatusSide, kStatusTop, W - 2 * kStatusSide, kStatusBottom - kStatusTop, 1.0f);
    _nPopupStatus = -1;
}

void GLevel::saveAtPause() {
    _nPauseSave = GSaveStatus::mark();
    if (GGame::_lpSaveAll)
        GGame::_lpSaveAll();
    // A file that could not even be made ready is told at once.
    showSaveStatus();
}

void GLevel::showSaveStatus() { showSaveLines(GSaveStatus::since(_nPauseSave)); }

void GLevel::showSaveLines(GSaveStatus::GState status) {
    if (!_lpPopupStatus || static_cast<int32_t>(status) == _nPopupStatus)
        return;
    _nPopupStatus = static_cast<int32_t>(status);
    const char *lpszTexts[2] = {"", ""};
    switch (status) {
    case GSaveStatus::GState::kSaved:
        lpszTexts[0] = GLevelUi::message(G_MSG_INGAME_PROGRESS_1);
        lpszTexts[1] = GLevelUi::message(G_MSG_INGAME_PROGRESS_2);
        break;
    case GSaveStatus::GState::kFailed:
        lpszTexts[0] = GLevelUi::message(G_MSG_SAVE_FAILED_CAPTION);
        lpszTexts[1] = GLevelUi::message(G_MSG_SAVE_FAILED_MESSAGE);
        break;
    case GSaveStatus::GState::kPending:
        break;
    }
    while (_lpPopupStatus->_children._lpHead)
        delete _lpPopupStatus->_children._lpHead;
    // Each text on a line of its own, made smaller or, where that would take it below its
    // legible size, broken into lines, inside the picture's face; all the lines at one size, their
    // block centred under the buttons.
    const float W = _lpPopupStatus->_fWidth;
    std::vector<KWidgetText *> lines;
    for (const char *lpszText : lpszTexts)
        if (lpszText[0])
            for (KWidgetText *lpLine :
                 KWidgetFit::makeFittedLines(_lpPopupStatus, 0, 0, W, kStatusLineHeight, GGame::_lpFontSmall, lpszText,
                                             0, 1, !GLevelUi::isCJK()))
                lines.push_back(lpLine);
    KWidgetFit::fitLabels(lines, std::vector<float>(lines.size(), W));
    float y = (_lpPopupStatus->_fHeight - kStatusLineHeight * static_cast<float>(lines.size())) / 2;
    for (KWidgetText *lpLine : lines) {
        lpLine->setPosition((W - lpLine->_fWidth) / 2, y, lpLine->_fWidth, lpLine->_fHeight);
        y += kStatusLineHeight;
    }
}

std::string GLevel::saveLinesText() const {
    std::string szText;
    if (!_lpPopupStatus)
        return szText;
    for (const KWidget *lpLine = _lpPopupStatus->_children._lpHead; lpLine; lpLine = static_cast<const KWidget *>(lpLine->_lpNext)) {
        if (!szText.empty())
            szText += " / ";
        szText += static_cast<const KWidgetText *>(lpLine)->_szText;
    }
    return szText;
}

void GLevel::destroyPopupMenu() {
    delete _lpPopupMenu;
    _lpPopupMenu = nullptr;
    for (KWidgetButton *&lpButton : _lpPopupButton)
        lpButton = nullptr;
    _lpPopupStatus = nullptr;
    _nPopupStatus = -1;
}

void GLevel::blitPopupMenu() { KWidget::blitAllWidgets(2); }

void GLevel::blitHelp() {
    if (_nPhase != G_PHASE_PAUSED)
        return;
    KWidget::blitAllWidgets(3);
    KWidgetGraphic *lpPage = _lpHelpGraphic;
    if (!lpPage || lpPage->_fY < 0 || lpPage->_fY >= GLevelUi::kScreenHeight)
        return;
    GParticleSystem::blitList(_particles[12]);
    bool bLeave = _lpHelp ? _lpHelp->step(lpPage->_fY, GGame::getElapsed(), lpPage->_fBlendingFactor, _particles[12],
                                          _particles[13])
                          : _input[0].bFire;
    GParticleSystem::blitList(_particles[13]);
    if (!bLeave || !lpPage->_bActive)
        return;
    // Back to the pause menu: the page fades and slides down out of the screen.
    GLevelUi::setEnabled(_lpPopupMenu, true);
    lpPage->_bActive = false;
    lpPage->setBlendingFactor(0.9999f);
    lpPage->animateBlendingFactor(1, 0, 0, 500);
    lpPage->animatePosition(0, 0, 0, GLevelUi::kScreenHeight, 0, 500);
}
