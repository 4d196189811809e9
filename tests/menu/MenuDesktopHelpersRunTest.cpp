// The program run through its main menu on a desktop that has xdg-utils but no mail program and
// no browser: xdg-email and xdg-open (stubs first on PATH) complain on their errors as the real
// ones do and give up with status 3 a moment later. The tell-a-friend mail opens the no-e-mail
// requester and the support page the page-not-opened requester, each once its helper has given
// up, in the player's language, while the menu's frames go on; the helpers' complaints reach the
// game's log; Esc closes each requester as its OK button would.

#include "MenuRunFixture.h"
#include "ShownWidgets.h"

#include "GApp.h"
#include "GGame.h"
#include "KImage.h"
#include "KWidget.h"
#include "KWidgetText.h"
#include "DesktopWithoutPrograms.h"
#include "vrxReachability.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace menutest;

/** Time enough, in menu time, for a helper that runs for a moment of real time. */
constexpr uint32_t kLongWait = 60000;

/** Whether a requester's caption (one line of text) shows in full. */
bool captionShown(uint32_t nMessage) {
    const KWidgetText *lpText = findMessage(nMessage);
    return lpText && shownAmount(lpText) >= 0.99f;
}

class MenuDesktopHelpersRun : public MenuRunFixture {
protected:
    void SetUp() override {
        MenuRunFixture::SetUp();
        // The network is there: only the desktop's programs are missing.
        vrxReachability::setFakeState(vrxNetworkState{true, false});
    }
    void TearDown() override {
        vrxReachability::setFakeState(std::nullopt);
        MenuRunFixture::TearDown();
    }

    /** Waits for a requester to show after a press whose helper runs meanwhile: the reads of
     *  the game's clock (its frames) while the helper still ran are counted. */
    void awaitRequester(uint32_t nFrom, const char *lpszHelper, uint32_t nCaption, std::function<void(uint32_t)> lpThen) {
        auto lpReads = std::make_shared<int32_t>(0);
        when(nFrom, nFrom + kLongWait, [this, lpReads, nCaption, lpszHelper] {
            if (_desktop.hasEnded(lpszHelper))
                _readsWhileRunning[lpszHelper] = *lpReads;
            ++*lpReads;
            return captionShown(nCaption);
        }, std::move(lpThen));
    }

    orvtest::DesktopWithoutPrograms _desktop;
    std::map<std::string, int32_t> _readsWhileRunning;
};

TEST_F(MenuDesktopHelpersRun, AMailOrAPageTheDesktopCannotTakeIsToldWhileTheMenuGoesOn) {
    std::unique_ptr<KImage> lpBox;
    bool bNoEmailClosed = false, bPageClosed = false;
    at(0, [&] { lpBox = loadPicture("ecrangameover.tga"); });
    tap(300, 600, 300);
    // The options' tell-a-friend tab.
    tap(2000, 404, 305);
    tap(3500, 260, 133);
    awaitRequester(3600, "xdg-email", G_MSG_NOEMAIL_CAPTION, [&](uint32_t nNow) {
        grabNow("no-email");
        escape(nNow + 100);
        at(nNow + 1000, [&] { bNoEmailClosed = !captionShown(G_MSG_NOEMAIL_CAPTION); });
        // The options' OK, then the support button.
        tap(nNow + 1200, 402, 388);
        tap(nNow + 3000, 195, 573);
        awaitRequester(nNow + 3100, "xdg-open", G_MSG_WEB_PAGE_NOT_OPENED, [&](uint32_t nShown) {
            grabNow("page");
            escape(nShown + 100);
            at(nShown + 1000, [&] {
                bPageClosed = !captionShown(G_MSG_WEB_PAGE_NOT_OPENED);
                _script.pushQuit();
            });
        });
    });

    EXPECT_EQ(runProgram(), 0);
    ASSERT_TRUE(lpBox);
    ASSERT_EQ(_frames.size(), 2u);
    for (const char *lpszFrame : {"no-email", "page"}) {
        EXPECT_LT(distance(_frames[lpszFrame], *lpBox, 150, 135, 165, 150, 40, 40), 8)
            << lpszFrame << ": the requester in the game's look";
    }
    // The menu drew on while each helper looked for a program, seconds of it on a slow desktop.
    EXPECT_GE(_readsWhileRunning["xdg-email"], 5);
    EXPECT_GE(_readsWhileRunning["xdg-open"], 5);
    EXPECT_TRUE(bNoEmailClosed);
    EXPECT_TRUE(bPageClosed);
    const std::string szLog = flowtest::readText(statePath() + "/log.txt");
    EXPECT_NE(szLog.find("iPhone: xdg-email: " + orvtest::DesktopWithoutPrograms::complaint("xdg-email")), std::string::npos);
    EXPECT_NE(szLog.find("iPhone: xdg-open: " + orvtest::DesktopWithoutPrograms::complaint("xdg-open")), std::string::npos);
    EXPECT_NE(szLog.find("iPhone: async mail compose view failed"), std::string::npos);
    EXPECT_EQ(szLog.find("result = 0"), std::string::npos) << "a failed mail is not a cancelled one";
}

} // namespace
