// The game service's two panels of the main menu, drawn by the game over the local game
// service: the best score of the game's leaderboard and the achievements, the earned ones
// bright and the others dimmed. Built with the menu from what the service keeps in the user
// state folder, opened by the leaderboard and achievements buttons.

#include "GMainMenu.h"

#include "GApp.h"
#include "GGame.h"
#include "GMenuWidgets.h"
#include "KGameServiceLocal.h"
#include "KGraphic.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

namespace {

using namespace GMenuWidgets;

constexpr int32_t kScoreBoxPicture = 57;
constexpr int32_t kListBoxPicture = 25;
constexpr int32_t kServicePicture = 150;
constexpr int32_t kPanelLayer = 10;
constexpr const char *kLeaderboardName = "OrvaluneHDScore";
constexpr double kComplete = 100;
constexpr float kUnearnedBlend = 0.35f;

/** A centred box on the dialog layer, invisible and disabled, with its picture. */
KWidget *makeBox(int32_t nPicture, float &w, float &h) {
    KGraphic *lpPicture = picture(nPicture);
    w = lpPicture ? lpPicture->getWidth() : 0;
    h = lpPicture ? lpPicture->getHeight() : 0;
    auto *lpBox = new KWidget(GGame::_lpWidRoot, (800 - w) / 2, (600 - h) / 2, w, h, 0);
    lpBox->setLayer(kPanelLayer);
    lpBox->_bActive = false;
    auto *lpBack = new KWidgetGraphic(lpBox, 0, 0, w, h, 1);
    lpBack->setGraphic(lpPicture, 0, 0, w, h);
    lpBack->_bSpliced = lpPicture && lpPicture->isSpliced();
    return lpBox;
}

void makeIcon(KWidget *lpBox, float w, float sx, float y) {
    auto *lpIcon = new KWidgetGraphic(lpBox, (w - 110) / 2, y, 110, 90, 1);
    lpIcon->setGraphic(picture(kServicePicture), sx, 0, 110, 90);
}

KWidgetText *makeCentredLabel(KWidget *lpBox, float w, float y, float fHeight, GText *lpFont, const char *lpszText) {
    return makeLabel(lpBox, (w - textWidth(lpFont, lpszText, 0, 1)) / 2, y, fHeight, lpFont, lpszText, 0, 1);
}

KWidgetButton *makeCloseButton(KWidget *lpBox, float w, float y) {
    KWidgetButton *lpButton = makeStripButton(lpBox, (w - 144) / 2, y, 144, 45, GGame::_lpFontSmall, 28,
                                              GApp::getMessage(G_MSG_PLAYERNAME_OK));
    lpButton->setTextOffset(-2, 0);
    return lpButton;
}

bool isEarned(const std::vector<KGameServiceAchievement> &earned, const std::string &szIdentifier) {
    for (const KGameServiceAchievement &achievement : earned)
        if (achievement.szIdentifier == szIdentifier && achievement.fPercentComplete >= kComplete)
            return true;
    return false;
}

} // namespace

void GMainMenu::buildServicePanels() {
    KGameServiceLocal &service = KGameServiceLocal::getDefault();
    float w = 0, h = 0;

    KWidget *lpScores = makeBox(kScoreBoxPicture, w, h);
    makeIcon(lpScores, w, 0, 24);
    makeCentredLabel(lpScores, w, 130, 30, GGame::_lpFontSmall, GApp::getMessage(G_MSG_PLAY_SCORE));
    char szScore[32];
    snprintf(szScore, sizeof(szScore), "%" PRId64, service.getBestScore(kLeaderboardName));
    makeCentredLabel(lpScores, w, 165, 44, GGame::_lpFontBig, szScore);
    lpServiceClose[kLeaderboard] = makeCloseButton(lpScores, w, 250);
    lpServicePanel[kLeaderboard] = lpScores;

    KWidget *lpList = makeBox(kListBoxPicture, w, h);
    makeIcon(lpList, w, 114, 16);
    std::vector<KGameServiceDescription> descriptions;
    std::vector<KGameServiceAchievement> earned;
    service.loadDescriptions(descriptions);
    service.loadAchievements(earned);
    // The titles in rows of 29 pixels between the icon and the OK button.
    const float fButtonY = h - 59;
    float y = 108;
    for (const KGameServiceDescription &description : descriptions) {
        if (description.szTitle.empty() || y + 29 > fButtonY)
            continue;
        KWidgetText *lpTitle = makeCentredLabel(lpList, w, y, 30, GGame::_lpFontSmall, description.szTitle.c_str());
        if (!isEarned(earned, description.szIdentifier))
            lpTitle->setBlendingFactor(kUnearnedBlend);
        y += 29;
    }
    lpServiceClose[kAchievements] = makeCloseButton(lpList, w, fButtonY);
    lpServicePanel[kAchievements] = lpList;
}
