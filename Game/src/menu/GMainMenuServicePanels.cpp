// The game service's two panels of the main menu, drawn by the game: the best score of the
// game's leaderboard and the achievements, the earned ones bright and the others dimmed. Built
// with the menu, opened by the leaderboard and achievements buttons, each time with what the
// installed game service tells through KSysiPhone (the progress and titles it last downloaded:
// the game-service button asks for them afresh).

#include "GMainMenu.h"

#include "GApp.h"
#include "GGame.h"
#include "GMenuIds.h"
#include "GMenuWidgets.h"
#include "KGraphic.h"
#include "KSysiPhone.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kScoreBoxPicture = 57;
constexpr int32_t kListBoxPicture = 25;
constexpr int32_t kServicePanelLayer = 10;
constexpr const char *kLeaderboardName = "OrvaluneHDScore";
constexpr double kComplete = 100;
constexpr float kUnearnedBlend = 0.35f;

/** A centred box on the dialog layer, invisible and disabled, with its picture. */
KWidget *makeBox(int32_t nPicture, float &w, float &h) {
    KGraphic *lpPicture = GMenuWidgets::picture(nPicture);
    w = lpPicture ? lpPicture->getWidth() : 0;
    h = lpPicture ? lpPicture->getHeight() : 0;
    auto *lpBox = new KWidget(GGame::_lpWidRoot, (800 - w) / 2, (600 - h) / 2, w, h, 0);
    lpBox->setLayer(kServicePanelLayer);
    lpBox->_bActive = false;
    auto *lpBack = new KWidgetGraphic(lpBox, 0, 0, w, h, 1);
    lpBack->setGraphic(lpPicture, 0, 0, w, h);
    lpBack->_bSpliced = lpPicture && lpPicture->isSpliced();
    return lpBox;
}

void makeIcon(KWidget *lpBox, float x, float sx, float y) {
    auto *lpIcon = new KWidgetGraphic(lpBox, x, y, 110, 90, 1);
    lpIcon->setGraphic(GMenuWidgets::picture(GMenuIds::kServicePicture), sx, 0, 110, 90);
}

KWidgetText *makeCentredLabel(KWidget *lpBox, float w, float y, float fHeight, GText *lpFont, const char *lpszText) {
    return GMenuWidgets::makeLabel(lpBox, (w - GMenuWidgets::textWidth(lpFont, lpszText, 0, 1)) / 2, y, fHeight, lpFont,
                                   lpszText, 0, 1);
}

KWidgetButton *makeCloseButton(KWidget *lpBox, float w, float y) {
    KWidgetButton *lpButton = GMenuWidgets::makeStripButton(lpBox, (w - 144) / 2, y, 144, 45, GGame::_lpFontSmall, 28,
                                              GApp::getMessage(G_MSG_PLAYERNAME_OK));
    lpButton->setTextOffset(-2, 0);
    lpButton->answerCloseKeys();
    return lpButton;
}

/** Whether the service's last downloaded progress has the achievement complete. */
bool isEarned(const char *lpszIdentifier) {
    for (int32_t i = 0; const char *lpszEarned = KSysiPhone::gameCenterGetDownloadedAchievementId(i); i++)
        if (strcmp(lpszEarned, lpszIdentifier) == 0 &&
            KSysiPhone::gameCenterGetDownloadedAchievementCompletion(i) >= kComplete)
            return true;
    return false;
}

/** The part of a panel that shows the service's record, made anew at each opening: a widget
 *  over the whole box that draws nothing of its own and takes no press, so the box's button
 *  under it still does. */
KWidget *makeContents(KWidget *lpBox) {
    return new KWidget(lpBox, 0, 0, lpBox->_fWidth, lpBox->_fHeight, 1);
}

} // namespace

void GMainMenu::buildServicePanels() {
    float w = 0, h = 0;
    // The menu's logo lies over the top of each box: the leaderboard's icon stands under it, the
    // achievements' beside it, in the TV screen's top left corner.
    KWidget *lpScores = makeBox(kScoreBoxPicture, w, h);
    makeIcon(lpScores, (w - 110) / 2, 0, 30);
    makeCentredLabel(lpScores, w, 130, 30, GGame::_lpFontSmall, GApp::getMessage(G_MSG_PLAY_SCORE));
    lpServiceClose[kLeaderboard] = makeCloseButton(lpScores, w, 250);
    lpServicePanel[kLeaderboard] = lpScores;

    KWidget *lpList = makeBox(kListBoxPicture, w, h);
    makeIcon(lpList, 24, 114, 16);
    lpServiceClose[kAchievements] = makeCloseButton(lpList, w, h - 59);
    lpServicePanel[kAchievements] = lpList;
}

void GMainMenu::fillServicePanel(GServicePanel nPanel) {
    KWidget *lpBox = lpServicePanel[nPanel];
    if (!lpBox)
        return;
    delete lpServiceContents[nPanel];
    KWidget *lpContents = lpServiceContents[nPanel] = makeContents(lpBox);
    const float w = lpBox->_fWidth;
    if (nPanel == kLeaderboard) {
        char szScore[32];
        snprintf(szScore, sizeof(szScore), "%" PRId64, KSysiPhone::gameCenterGetBestScore(kLeaderboardName));
        makeCentredLabel(lpContents, w, 165, 44, GGame::_lpFontBig, szScore);
        return;
    }
    // The titles in rows of 29 pixels between the icon and the OK button, the earned ones bright.
    const float fButtonY = lpBox->_fHeight - 59;
    float y = 108;
    for (int32_t i = 0;
         const KSysiPhoneAchievementDescr *lpDescr = KSysiPhone::gameCenterGetDownloadedAchievementsDescr(i); i++) {
        if (!lpDescr->szTitle[0] || y + 29 > fButtonY)
            continue;
        // The record is overwritten by the next call: what is kept is copied first.
        const std::string szIdentifier = lpDescr->szIdentifier;
        KWidgetText *lpTitle = makeCentredLabel(lpContents, w, y, 30, GGame::_lpFontSmall, lpDescr->szTitle);
        if (!isEarned(szIdentifier.c_str()))
            lpTitle->setBlendingFactor(kUnearnedBlend);
        y += 29;
    }
}
