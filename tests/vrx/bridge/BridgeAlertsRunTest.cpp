// The library's alerts as the player meets them in the program with the library installed (see
// BridgeRunFixture.h), on a desktop without a mail program or a browser (the stubs of
// DesktopWithoutPrograms), the network there: the rating prompt after "rate now" drawn with the
// library's view kit over the menu, whose frames go on under it, in the player's language,
// answered by Return and Escape; its review page that never opened told, not counted as a rating,
// the rating button back; the newsletter's mail that no mail program took told by the no-mail
// alert and left unsent. Frames are read back where the alert is.

#include "BridgeRunFixture.h"

#include "DesktopWithoutPrograms.h"
#include "GGame.h"
#include "GVrxLib.h"
#include "KImage.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "vrxAlertView.h"
#include "vrxButton.h"
#include "vrxLabel.h"
#include "vrxRating.h"
#include "vrxReachability.h"
#include "vrxScreen.h"
#include "vrxStrings.h"
#include "vrxText.h"
#include "vrxsettings.h"
#include "udidTrackerClient.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using flowtest::occurrences;

/** Time enough, in menu time, for a helper that runs for a moment of real time. */
constexpr uint32_t kLongWait = 60000;
/** The rating button's, "rate now"'s and the newsletter button's places on the game screen. */
constexpr float kRatingX = 716, kRatingY = 44;
constexpr float kRateNowX = 400, kRateNowY = 400;
constexpr float kNewsletterX = 78, kNewsletterY = 43;

/** The alert on top of the library's screen, when its title is the one given (any: empty). */
const vrxAlertView *alertUp(const std::string &szTitle = "") {
    const auto *lpAlert = dynamic_cast<const vrxAlertView *>(vrxScreen::modalView());
    return lpAlert && (szTitle.empty() || lpAlert->spec().szTitle == szTitle) ? lpAlert : nullptr;
}

/** A view's place on the game screen (800 by 600) from its place among the library's points. */
struct GameBox {
    int32_t x1, y1, x2, y2;
};
GameBox gameBoxOf(const vrxView &view) {
    const vrxPoint a = view.convertPointToView({0, 0}, nullptr);
    const vrxPoint b = view.convertPointToView({view.bounds().size.width, view.bounds().size.height}, nullptr);
    // The points' 4:3 screen is the game's: one scale for both sides.
    auto game = [](float f, float fSide) { return static_cast<int32_t>(f * 800 / 1024 + fSide); };
    return {game(a.x, 0.5f), game(a.y, 0.5f), game(b.x, -0.5f), game(b.y, -0.5f)};
}

/** Whether a press at the rating button's place would reach a button. */
bool ratingButtonTakesAPress() {
    return dynamic_cast<KWidgetButton *>(KWidget::pointerTargetAt(static_cast<int32_t>(kRatingX),
                                                                  static_cast<int32_t>(kRatingY))) != nullptr;
}

class BridgeAlertsRun : public vrxtest::BridgeRun {
protected:
    void SetUp() override {
        BridgeRun::SetUp();
        vrxReachability::setFakeState(vrxNetworkState{true, false});
    }
    void TearDown() override {
        vrxReachability::setFakeState(std::nullopt);
        BridgeRun::TearDown();
    }
    /** The panel of an alert kept as shown in a frame: its cream face at its left margin. */
    bool showsPanel(const std::string &szFrame, const GameBox &panel) {
        const uint32_t nFace = _frames[szFrame].at(panel.x1 + 8, (panel.y1 + panel.y2) / 2);
        using menutest::channel;
        return channel(nFace, 0) > 225 && channel(nFace, 8) > 200 && channel(nFace, 16) < channel(nFace, 8);
    }
    /** Dark ink (the title's) inside a box of a frame. */
    int32_t inkIn(const std::string &szFrame, const GameBox &box) {
        int32_t nInk = 0;
        for (int32_t y = box.y1; y < box.y2; y++)
            for (int32_t x = box.x1; x < box.x2; x++)
                nInk += menutest::channel(_frames[szFrame].at(x, y), 0) < 90;
        return nInk;
    }

    orvtest::DesktopWithoutPrograms _desktop;
};

TEST_F(BridgeAlertsRun, TheRatingPromptIsDrawnOverTheGoingMenuAndAReviewPageThatNeverOpenedIsNoRating) {
    GameBox panel{}, title{}, notice{};
    uint32_t nPromptAt = 0;
    bool bRatingGoneWhileAsked = false, bRatingBack = false, bRatingGoneAfterLater = false;
    bool bTitleGlyphs = false;
    std::string szFailedTitle;
    tap(300, 600, 300);
    tap(2000, kRatingX, kRatingY);
    tap(3500, kRateNowX, kRateNowY);
    when(3600, 20000, [] { return alertUp("Enjoying Orvalune HD?") != nullptr; }, [&](uint32_t nNow) {
        nPromptAt = nNow;
        const vrxAlertView &alert = *alertUp();
        panel = gameBoxOf(alert.panel());
        title = gameBoxOf(alert.titleLabel());
        bTitleGlyphs = vrxText::missingGlyphs(alert.spec().szTitle, alert.titleLabel().style().font) == 0;
        bRatingGoneWhileAsked = !ratingButtonTakesAPress();
        // Read back once frames with it have been drawn.
        grab(nNow + 300, "prompt");
        grab(nNow + 1500, "prompt-later");
        // Return: the default button, "Write a review"; the desktop has no browser.
        pressKey(nNow + 1600, SDLK_RETURN);
        szFailedTitle = vrxStrings::stringFromKey("vrxrating/review_page_failed");
        when(nNow + 1700, nNow + kLongWait, [&] { return alertUp(szFailedTitle) != nullptr; }, [&](uint32_t nFailed) {
            notice = gameBoxOf(alertUp()->panel());
            grab(nFailed + 300, "review-failed");
            escape(nFailed + 400);
            at(nFailed + 1200, [&] { bRatingBack = ratingButtonTakesAPress() && alertUp() == nullptr; });
            // Asked again: Escape puts it off, and the button is gone for the rest of the visit.
            tap(nFailed + 1500, kRatingX, kRatingY);
            tap(nFailed + 3000, kRateNowX, kRateNowY);
            escape(nFailed + 4000);
            at(nFailed + 5500, [&] {
                bRatingGoneAfterLater = !ratingButtonTakesAPress() && alertUp() == nullptr;
                _script.pushQuit();
            });
        });
    });

    EXPECT_EQ(runProgram(), 0);
    ASSERT_GT(nPromptAt, 0u);
    EXPECT_TRUE(flowtest::alerts().empty()) << "no engine message box";
    EXPECT_TRUE(bTitleGlyphs);
    EXPECT_TRUE(bRatingGoneWhileAsked);
    ASSERT_EQ(_frames.size(), 3u);
    // Over the menu, in the middle of the screen, in the game's look; the menu's demonstration
    // rolls on under it.
    EXPECT_NEAR((panel.x1 + panel.x2) / 2, 400, 2);
    EXPECT_TRUE(showsPanel("prompt", panel));
    EXPECT_GT(inkIn("prompt", title), 100) << "the title is drawn";
    EXPECT_GT(menutest::distance(_frames["prompt"], _frames["prompt-later"], 0, 0, 800, panel.y1), 1)
        << "the menu's frames went on under the prompt";
    EXPECT_TRUE(showsPanel("review-failed", notice)) << "the review page that did not open is told";
    EXPECT_TRUE(bRatingBack) << "no rating: the stars button is back";
    EXPECT_TRUE(bRatingGoneAfterLater);
    EXPECT_FALSE(vrxValues::toFlag(vrxsettings::get(vrxRating::kRatedCurrentVersionKey)));
    EXPECT_GT(vrxValues::toReal(vrxsettings::get(vrxRating::kReminderRequestDateKey)), 0) << "later";
    const std::string szLog = log();
    EXPECT_EQ(occurrences(szLog, "vrxlib: the review page could not be opened"), 1);
    EXPECT_EQ(occurrences(szLog, "iPhone: xdg-open: " + orvtest::DesktopWithoutPrograms::complaint("xdg-open")), 1);
}

TEST_F(BridgeAlertsRun, TheRatingPromptSpeaksThePlayersLanguage) {
    orvtest::SavedEnv savedLanguage("LANGUAGE");
    orvtest::setEnv("LANGUAGE", "ja");
    std::string szTitle;
    bool bGlyphs = false;
    GameBox title{};
    tap(300, 600, 300);
    tap(2000, kRatingX, kRatingY);
    tap(3500, kRateNowX, kRateNowY);
    when(3600, 20000, [] { return alertUp() != nullptr; }, [&](uint32_t nNow) {
        const vrxAlertView &alert = *alertUp();
        szTitle = alert.spec().szTitle;
        grab(nNow + 300, "prompt-ja");
        title = gameBoxOf(alert.titleLabel());
        bGlyphs = vrxText::missingGlyphs(szTitle, alert.titleLabel().style().font) == 0;
        for (const auto &lpButton : alert.buttons())
            bGlyphs = bGlyphs && vrxText::missingGlyphs(lpButton->titleLabel().text(), lpButton->titleLabel().style().font) == 0;
        escape(nNow + 400);
        at(nNow + 900, [this] { _script.pushQuit(); });
    });

    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(szTitle, "Orvalune HDを楽しんでいますか？");
    EXPECT_TRUE(bGlyphs);
    ASSERT_EQ(_frames.size(), 1u);
    EXPECT_GT(inkIn("prompt-ja", title), 100);
}

TEST_F(BridgeAlertsRun, ANewsletterThatNoMailProgramTookIsTheNoMailAlertAndStaysUnsent) {
    GameBox panel{};
    int32_t nReadsWhileRunning = -1, nReads = 0;
    bool bClosed = false;
    tap(300, 600, 300);
    tap(2000, kNewsletterX, kNewsletterY);
    when(2100, 2100 + kLongWait, [&] {
        if (_desktop.hasEnded("xdg-email"))
            nReadsWhileRunning = nReads;
        nReads++;
        return alertUp("Unable to send mail") != nullptr;
    }, [&](uint32_t nNow) {
        panel = gameBoxOf(alertUp()->panel());
        grab(nNow + 300, "no-mail");
        pressKey(nNow + 400, SDLK_RETURN);
        at(nNow + 900, [&] {
            bClosed = alertUp() == nullptr;
            _script.pushQuit();
        });
    });

    EXPECT_EQ(runProgram(), 0);
    EXPECT_GE(nReadsWhileRunning, 5) << "the menu drew on while xdg-email looked for a program";
    ASSERT_EQ(_frames.size(), 1u);
    EXPECT_TRUE(showsPanel("no-mail", panel));
    EXPECT_TRUE(bClosed);
    EXPECT_FALSE(GVrxLib::isNewsletterSent());
    EXPECT_FALSE(vrxValues::toFlag(vrxsettings::get(udidTrackerClient::kNewsletterSentKey)));
    const std::string szLog = log();
    EXPECT_EQ(occurrences(szLog, "vrxsplash: mail failed"), 1) << "failed, not cancelled";
    EXPECT_EQ(occurrences(szLog, "iPhone: xdg-email: " + orvtest::DesktopWithoutPrograms::complaint("xdg-email")), 1);
}

TEST_F(BridgeAlertsRun, TheMenuStandsStillUnderAnAlertAndIsThereWhenItIsAnswered) {
    std::unique_ptr<KImage> background, credits;
    uint32_t nAlertAt = 0;
    bool bStillUp = false, bClosed = false;
    double fMostIdle = -1;
    at(0, [&] {
        background = menutest::loadPicture("menubg_device.jpg");
        credits = menutest::loadPicture("credit.jpg");
    });
    tap(300, 600, 300);
    tap(2000, kNewsletterX, kNewsletterY);
    when(2100, 2100 + kLongWait, [] { return alertUp("Unable to send mail") != nullptr; }, [&](uint32_t nNow) {
        nAlertAt = nNow;
        // Half a minute unanswered, longer than the idle time that opens the credits.
        _nClockStep = 200;
        for (uint32_t nSecond = 1; nSecond <= 30; nSecond++)
            at(nNow + 1000 * nSecond, [&] { fMostIdle = std::max(fMostIdle, GGame::_fIdleMillis); });
        at(nNow + 30200, [&] {
            _nClockStep = 50;
            bStillUp = alertUp() != nullptr;
            grabNow("alert-unanswered");
        });
        pressKey(nNow + 30300, SDLK_RETURN);
        grab(nNow + 31000, "alert-answered");
        at(nNow + 31100, [&] {
            bClosed = alertUp() == nullptr;
            _script.pushQuit();
        });
    });

    const int nStatus = runProgram();
    ASSERT_GT(nAlertAt, 0u);
    ASSERT_TRUE(background && credits);
    ASSERT_EQ(_frames.size(), 2u);
    EXPECT_TRUE(bStillUp);
    EXPECT_TRUE(bClosed);
    EXPECT_EQ(fMostIdle, 0) << "no idle time counts while the alert is up";
    // Left of the menu's machine, beside the alert's panel: the menu's background, dimmed under
    // the alert, then as it was; never the credits.
    for (const char *lpszFrame : {"alert-unanswered", "alert-answered"}) {
        EXPECT_GT(menutest::correlation(_frames[lpszFrame], *background, 0, 0, 0, 250, 60, 100), 0.8) << lpszFrame;
        EXPECT_LT(menutest::correlation(_frames[lpszFrame], *credits, 0, 0, 0, 250, 60, 100), 0.5) << lpszFrame;
    }
    EXPECT_EQ(nStatus, 0);
}

} // namespace
