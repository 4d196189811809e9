// The main menu's side buttons: tell a friend, newsletter, the game service (which splits into
// leaderboard and achievements), rating and support; built with the menu, enabled and dimmed
// each frame by what is open and what the services report, and their presses, with the two
// buttons of the rating panel. A service that this machine cannot offer opens the menu's
// requester instead (no network, no mail program); so does a mail or a page that the desktop
// could not take after all, which is known only seconds after the press.

#include "GMainMenu.h"

#include "GApp.h"
#include "GGame.h"
#include "GMenuIds.h"
#include "GMenuRules.h"
#include "GMenuWidgets.h"
#include "GOptions.h"
#include "GVrxLib.h"
#include "KSysiPhone.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace {

constexpr int32_t kButtonsPicture = 149;
constexpr float kSplitX = 554.34375f;
constexpr float kLeaderboardX = 522;
constexpr float kAchievementsX = 600;
constexpr float kServiceButtonsY = 537;
constexpr uint32_t kSplitMillis = 250;
constexpr uint32_t kSideButtonFadeMillis = 500;

/** A side button: its states 0 and 1 from one corner of the picture and 2 to 4 from the other,
 *  the zoomed picture drawn from the button's top-left corner. */
KWidgetButton *makeSideButtonSized(float x, float y, float fWidth, float fHeight, float fZoom, int32_t nPicture,
                                   float ax, float ay, float bx, float by, float w, float h, int32_t nLayer,
                                   float fBlend) {
    auto *lpButton = new KWidgetButton(GGame::_lpWidRoot, x, y, fWidth, fHeight, fBlend);
    lpButton->setLayer(nLayer);
    KGraphic *lpPicture = GMenuWidgets::picture(nPicture);
    for (KWidgetState nState = 0; nState < KWidgetButton::kStates; nState++) {
        const bool bFirst = nState < 2;
        lpButton->setGraphic(nState, lpPicture, bFirst ? ax : bx, bFirst ? ay : by, w, h);
    }
    lpButton->setGraphicZoom(fZoom);
    lpButton->setGraphicZoomAnchor(true);
    return lpButton;
}

/** The same, the button's box the zoomed picture's. */
KWidgetButton *makeSideButton(float x, float y, float fZoom, int32_t nPicture, float ax, float ay, float bx,
                              float by, float w, float h, int32_t nLayer, float fBlend = 1) {
    return makeSideButtonSized(x, y, w * fZoom, h * fZoom, fZoom, nPicture, ax, ay, bx, by, w, h, nLayer, fBlend);
}

/** Whether the publisher library has the newsletter sent, or no library offers one. */
bool isNewsletterDone() { return !GVrxLib::isAvailable() || GVrxLib::isNewsletterSent(); }
bool isRatingDone() { return !GVrxLib::isAvailable() || GVrxLib::isRatingDone(); }

const char *supportPage() {
    if (GMenuWidgets::isLanguage("french"))
        return "https://support.quillmoorgames.example/fr/orvalune-hd";
    if (GMenuWidgets::isLanguage("german"))
        return "https://support.quillmoorgames.example/de/orvalune-hd";
    if (GMenuWidgets::isLanguage("spanish"))
        return "https://support.quillmoorgames.example/es/orvalune-hd";
    if (GMenuWidgets::isLanguage("japanese"))
        return "https://support.quillmoorgames.example/ja/orvalune-hd";
    return "https://support.quillmoorgames.example/orvalune-hd";
}

/** A text of the language file as HTML: its signs escaped, its line breaks as breaks. */
std::string asHtml(const char *lpszText) {
    std::string szHtml;
    for (const char *p = lpszText ? lpszText : ""; *p; p++) {
        switch (*p) {
        case '&': szHtml += "&amp;"; break;
        case '<': szHtml += "&lt;"; break;
        case '>': szHtml += "&gt;"; break;
        case '\n': szHtml += "<br>"; break;
        default: szHtml += *p; break;
        }
    }
    return szHtml;
}

/** The mail to a friend in the player's language, with the link to the game's page; 0 when it could
 *  not be handed to a mail program at all. */
int32_t sendTellAFriendMail() {
    const char *lpszNobody[] = {nullptr};
    const std::string szBody = asHtml(GApp::getMessage(G_MSG_TELLAFRIEND_BODY)) +
                               "<br><a href=\"https://store.quillmoorgames.example/orvalune-hd\">Orvalune HD</a>";
    return KSysiPhone::mailComposeViewSend(lpszNobody, lpszNobody, lpszNobody,
                                           GApp::getMessage(G_MSG_TELLAFRIEND_SUBJECT), szBody.c_str(), true, true);
}

} // namespace

void GMainMenu::buildSideButtons() {
    // Its picture grows about its centre as it slides in with the options panel.
    lpTellAFriend = makeSideButtonSized(225, 142, 150, 82, 0.6f, kButtonsPicture, 0, 240, 100, 240, 98, 117, 33, 1);
    lpTellAFriend->setGraphicZoomAnchor(false);
    lpTellAFriend->_bActive = false;
    lpNewsletter = makeSideButton(0, 0, 0.78125f, kButtonsPicture, 0, 0, 0, 120, 201, 110, 32);
    lpNewsletter->_bActive = false;
    if (isNewsletterDone())
        lpNewsletter->setBlendingFactor(0);
    lpGameService = makeSideButton(508, 542, 0.78125f, kButtonsPicture, 210, 0, 210, 180, 244, 79, 33);
    lpGameService->_bActive = false;
    lpGameService->setState(K_WIDGET_DISABLED);
    // Dimmed until the game service is ready.
    lpGameService->setBlendingFactor(0.6f);
    lpLeaderboard = makeSideButton(502, 537, 0.78125f, GMenuIds::kServicePicture, 0, 0, 0, 94, 110, 90, 33, 0);
    lpAchievements = makeSideButton(620, 537, 0.78125f, GMenuIds::kServicePicture, 114, 0, 114, 94, 110, 90, 33, 0);
    lpRating = makeSideButton(632, 0, 0.8f, kButtonsPicture, 0, 360, 220, 360, 210, 110, 32);
    if (isRatingDone()) {
        lpRating->_bActive = false;
        lpRating->setBlendingFactor(0);
    }
    lpSupport = makeSideButton(100, 542, 0.78125f, kButtonsPicture, 210, 90, 210, 270, 244, 79, 32);
}

const std::array<KWidgetButton *GMainMenu::*, 7> GMainMenu::kSideButtons = {
    &GMainMenu::lpTellAFriend, &GMainMenu::lpNewsletter, &GMainMenu::lpGameService, &GMainMenu::lpLeaderboard,
    &GMainMenu::lpAchievements, &GMainMenu::lpRating, &GMainMenu::lpSupport};

bool GMainMenu::sideButtonMayTakeInput(const KWidgetButton *lpButton) const {
    if (lpButton == lpNewsletter)
        return !isNewsletterDone() && lpButton->_fBlendingFactor > 0;
    if (lpButton == lpRating || lpButton == lpTellAFriend)
        return lpButton->_fBlendingFactor > 0;
    // The game service's pair shows only once it splits, and takes input from then on.
    return true;
}

void GMainMenu::setSideButtonsActive(bool bActive) {
    for (KWidgetButton *GMainMenu::*lpMember : kSideButtons)
        if (KWidgetButton *lpButton = this->*lpMember)
            lpButton->_bActive = bActive && sideButtonMayTakeInput(lpButton);
}

void GMainMenu::updateSideButtons() {
    const bool bSent = isNewsletterDone();
    // While neither disc takes input (a dialog is up, the disc turns, a full-screen panel covers
    // it) no side button does, the rating's and the support's included, so that nothing they
    // open comes over a dialog.
    const bool bPanelOpen = lpMainPanel->_bActive || lpOptionsPanel->_bActive;
    if (bPanelOpen && !lpGameService->_bActive)
        setSideButtonsActive(true);
    else if (!bPanelOpen && lpGameService->_bActive)
        setSideButtonsActive(false);
    lpTellAFriend->_bActive = lpOptionsPanel->_bActive;
    if (bSent && lpNewsletter->_bActive) {
        lpNewsletter->_bActive = false;
        lpNewsletter->animateBlendingFactor(1, 0, 0, 500);
    }
    if (GGame::_bGameCenterReady && lpGameService->_nState == K_WIDGET_DISABLED) {
        lpGameService->setState(K_WIDGET_NORMAL);
        lpGameService->setBlendingFactor(1);
        lpLeaderboard->setState(K_WIDGET_NORMAL);
        lpAchievements->setState(K_WIDGET_NORMAL);
    } else if (!GGame::_bGameCenterReady && lpGameService->_nState != K_WIDGET_DISABLED) {
        lpGameService->setState(K_WIDGET_DISABLED);
        lpLeaderboard->setState(K_WIDGET_DISABLED);
        lpAchievements->setState(K_WIDGET_DISABLED);
        lpGameService->setBlendingFactor(0.6f);
    }
    lpTellAFriend->setGraphicZoom(GMenuRules::tellAFriendZoom(lpTellAFriend->_fX));
    if (bExpand && KWidget::_nAnimCount == 0) {
        lpLeaderboard->setState(K_WIDGET_NORMAL);
        lpAchievements->setState(K_WIDGET_NORMAL);
        bExpand = false;
    }
}

void GMainMenu::readSideButtons() {
    if (lpGameService->isClicked()) {
        // The panels behind the two buttons show the service's progress as it is now: the
        // download has come back before the split has ended.
        KSysiPhone::gameCenterDownloadAchievements();
        lpGameService->animateBlendingFactor(1, 0, 0, kSplitMillis);
        lpLeaderboard->animatePosition(kSplitX, kServiceButtonsY, kLeaderboardX, kServiceButtonsY, 0, kSplitMillis);
        lpLeaderboard->animateBlendingFactor(0, 1, 0, kSplitMillis);
        lpAchievements->animatePosition(kSplitX, kServiceButtonsY, kAchievementsX, kServiceButtonsY, 0, kSplitMillis);
        lpAchievements->animateBlendingFactor(0, 1, 0, kSplitMillis);
        bExpand = true;
    }
    for (GServicePanel nPanel : {kLeaderboard, kAchievements}) {
        KWidgetButton *lpButton = nPanel == kLeaderboard ? lpLeaderboard : lpAchievements;
        if (!lpButton->isClicked())
            continue;
        GGame::_fIdleMillis = 0;
        lpGameService->animateBlendingFactor(0, 1, 0, kSplitMillis);
        lpLeaderboard->animatePosition(kLeaderboardX, kServiceButtonsY, kSplitX, kServiceButtonsY, 0, kSplitMillis);
        lpLeaderboard->animateBlendingFactor(1, 0, 0, kSplitMillis);
        lpAchievements->animatePosition(kAchievementsX, kServiceButtonsY, kSplitX, kServiceButtonsY, 0, kSplitMillis);
        lpAchievements->animateBlendingFactor(1, 0, 0, kSplitMillis);
        if (nPanel == kLeaderboard)
            KSysiPhone::gameCenterShowLeaderboard(nullptr, true);
        else
            KSysiPhone::gameCenterShowAchievements();
        openServicePanel(nPanel);
    }

    if (lpTellAFriend->isClicked()) {
        GVrxLib::logAnalyticsEvent("Tell A Friend Button");
        if (!GVrxLib::isNetworkReachable() || !KSysiPhone::isMailComposeViewAvailable())
            openRequester(kNoNetwork);
        else if (!KSysiPhone::isMailComposeViewConfigured())
            openRequester(kNoEmail);
        else if (sendTellAFriendMail() == 0)
            openRequester(kNoEmail);
    }
    if (lpNewsletter->isClicked()) {
        GGame::_fIdleMillis = 0;
        GVrxLib::logAnalyticsEvent("Newsletter Button");
        if (!GVrxLib::isNetworkReachable() || !KSysiPhone::isMailComposeViewAvailable())
            openRequester(kNoNetwork);
        else if (!KSysiPhone::isMailComposeViewConfigured())
            openRequester(kNoEmail);
        else
            GVrxLib::showNewsletter();
    }
    if (lpSupport->isClicked()) {
        GGame::_fIdleMillis = 0;
        GVrxLib::logAnalyticsEvent("Support Button");
        if (GVrxLib::isNetworkReachable())
            KSysiPhone::webViewBrowse(supportPage(), GApp::getMessage(G_MSG_HELP_DONE));
        else
            openRequester(kNoNetwork);
    }
    if (lpRating->isClicked())
        openFullScreen(kRating);
    // The rating panel: rating now takes the rating button away for the rest of the visit.
    if (lpRateNow->isClicked()) {
        GVrxLib::logAnalyticsEvent("Rate Now Button");
        GVrxLib::rateImmediately();
        lpRating->_bActive = false;
        lpRating->setBlendingFactor(0);
        closeFullScreen(kRating);
    }
    if (lpRatingClose->isClicked())
        closeFullScreen(kRating);
}

void GMainMenu::readDesktopFailures() {
    if (GVrxLib::reviewPageFailed() && !isRatingDone() && lpRating->_fBlendingFactor <= 0) {
        lpRating->animateBlendingFactor(0, 1, 0, kSideButtonFadeMillis);
        lpRating->_bActive = lpSupport->_bActive;
    }
    const bool bAtRest = !bLeaving && nState == kStateIdle && KWidget::_nAnimCount == 0 &&
                         (lpMainPanel->_bActive || lpOptionsPanel->_bActive);
    if (!bAtRest)
        return;
    if (std::exchange(_bMailFailed, false))
        openRequester(kNoEmail);
    else if (std::exchange(_bPageFailed, false))
        openRequester(kPageFailed);
}
