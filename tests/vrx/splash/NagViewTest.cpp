// The nag view over the library's screen: Brimmel's rise and the bubble on the fake clock, and
// where a touch leads: the newsletter's mail, the update page, or only the nag's end.

#include "SplashFixture.h"

#include "VrxTestServer.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxReachability.h"
#include "vrxSplashNagView.h"
#include "vrxsettings.h"

#include <cmath>

namespace {

using splashtest::NoticeCount;
using splashtest::SplashTest;

::testing::AssertionResult near(vrxPoint a, vrxPoint b) {
    // The positions compared come out of running animations as floats, so each coordinate may
    // differ by up to 0.01 and still count as equal.
    if (std::fabs(a.x - b.x) <= 0.01f && std::fabs(a.y - b.y) <= 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// Adds to the splash fixture what a test of the nag needs: the nag brought to the point where it
// takes touches, and a finger on it.
class NagTest : public SplashTest {
protected:
    /** Puts the nag up over the screen and lets its show run to its end. */
    vrxSplashNagView &showNag() {
        // The screen's root owns the nag, so the reference handed back is good only until the nag
        // has faded out and left the subviews. The size check also means that an earlier nag must
        // be gone before this is called again.
        vrxSplash::displayNag(vrxScreen::rootView());
        EXPECT_EQ(vrxScreen::root().subviews().size(), 1u);
        auto *lpNag = dynamic_cast<vrxSplashNagView *>(vrxScreen::root().subviews().at(0).get());
        // Ten steps of 0.1 make one second of the fake clock. The nag takes touches after 0.8
        // seconds at the latest, as the first test below shows, so a tap that follows counts.
        for (int i = 0; i < 10; i++)
            advance(0.1);
        return *lpNag;
    }
    /** A finger down and up at a point of the screen. */
    static void tap(vrxPoint at) {
        // No run loop pass runs here: what a test finds straight after a tap was done within these
        // two calls.
        vrxScreen::handleTouch(1, vrxTouchPhase::BEGAN, at);
        vrxScreen::handleTouch(1, vrxTouchPhase::ENDED, at);
    }
    static vrxPoint middleOf(const vrxView &view) {
        // The middle is taken in the view's own bounds and converted to the screen's coordinates,
        // which handleTouch expects, so it holds wherever the view's parents lie.
        return view.convertPointToView({view.bounds().size.width / 2, view.bounds().size.height / 2}, nullptr);
    }
};

TEST_F(NagTest, BrimmelRisesAndTheBubbleComesInBeforeTouchesCount) {
    vrxSplash::displayNag(vrxScreen::rootView());
    auto *lpNag = dynamic_cast<vrxSplashNagView *>(vrxScreen::root().subviews().at(0).get());
    ASSERT_NE(lpNag, nullptr);
    // The clock has not moved yet. center() and frame() already give the place where a view comes
    // to rest, while presentation() gives where it is drawn now; the checks below rely on that
    // difference.
    ASSERT_TRUE(lpNag->brimmel() && lpNag->bubble() && lpNag->bubbleText());
    // Brimmel starts just below the screen, centred 100 points left of the middle, and rises.
    EXPECT_TRUE(near(lpNag->brimmel()->presentation().center, {412, 768 + kBrimmelHeight / 2.0f}));
    EXPECT_EQ(lpNag->brimmel()->frame(),
              vrxRect::make(412 - kBrimmelWidth / 2, 768 - vrxSplashNagView::kBrimmelRise, kBrimmelWidth, kBrimmelHeight));
    // With a bubble of 300 by 160 this is x = 512 + 60 - 150 + 135 = 557 and y = 768 - 260 = 508.
    EXPECT_EQ(lpNag->bubble()->frame(),
              vrxRect::make(512 + 60 - kBubbleWidth / 2 + 135, 768 - 200 - 60, kBubbleWidth, kBubbleHeight));
    EXPECT_EQ(lpNag->bubbleText()->text(), "Join Brimmel's newsletter!");
    EXPECT_EQ(lpNag->bubbleText()->bounds().size, (vrxSize{kBubbleWidth - 100.0f, float(kBubbleHeight)}));
    EXPECT_FALSE(lpNag->isUserInteractionEnabled());

    advance(0.25);
    EXPECT_GT(lpNag->brimmel()->presentation().center.y, lpNag->brimmel()->center().y) << "still rising";
    EXPECT_FALSE(lpNag->isUserInteractionEnabled());
    // 0.55 seconds in all: Brimmel has arrived, but touches stay off until the bubble is opaque,
    // which the step to 0.8 seconds brings.
    advance(0.3);
    EXPECT_TRUE(near(lpNag->brimmel()->presentation().center, lpNag->brimmel()->center()));
    EXPECT_NEAR(lpNag->shade()->presentation().fAlpha, 128 / 255.0f, 1e-3f);
    EXPECT_FALSE(lpNag->isUserInteractionEnabled()) << "the bubble is still fading in";
    advance(0.25);
    EXPECT_EQ(lpNag->bubble()->presentation().fAlpha, 1.0f);
    EXPECT_TRUE(lpNag->isUserInteractionEnabled());
}

TEST_F(NagTest, ATouchOnBrimmelBeforeTheNewsletterLeadsToItsMail) {
    NoticeCount completed(vrxSplash::kCompletedNotification);
    vrxSplashNagView &nag = showNag();
    tap(middleOf(*nag.brimmel()));
    ASSERT_EQ(_mails.size(), 1u);
    EXPECT_EQ(_mails[0].szSubject, "Join the newsletter");
    EXPECT_TRUE(vrxSplash::isDisplaying()) << "the mail is the prompt now";
    // Besides showing the fade, this empties the root, which the second showNag() below needs.
    advance(1);
    EXPECT_TRUE(vrxScreen::root().subviews().empty()) << "the nag faded out";
    finishMail(vrxMailResult::SENT);
    // Both the nag and the mail have ended by now, and the pair has posted a single completed
    // notice.
    EXPECT_EQ(completed.count(), 1);
    EXPECT_FALSE(vrxSplash::isDisplaying());

    // Signed up: the nag now offers the update.
    vrxSplashNagView &again = showNag();
    EXPECT_EQ(again.bubbleText()->text(), "A new version is out!");
}

TEST_F(NagTest, ATouchOnTheBubbleAfterTheNewsletterOpensTheUpdatePage) {
    vrxtest::TestServer server;
    ASSERT_NE(server.port(), 0);
    server.script("/update", vrxtest::Reply{});
    // The bundle from SetUp is written over, because the address of the update page is known only
    // once the server has its port.
    writeBundle(vrxtest::ZipBuilder()
                    .add("vrxsplash.vrxstrings", splashtest::kSplashStrings)
                    .add("nag_brimmel.png", vrxtest::pngBytes(kBrimmelWidth, kBrimmelHeight, 0x40a040ffu))
                    .add("nag_bubble.png", vrxtest::pngBytes(kBubbleWidth, kBubbleHeight, 0xffffffffu))
                    .build(),
                server.url("/update"));
    vrxReachability::setFakeState(vrxNetworkState{true, false});
    // The same flag a sent newsletter leaves, so the nag offers the update without a mail being
    // sent first.
    vrxsettings::set("vrxsplash_newsletter_sent", 1);
    NoticeCount completed(vrxSplash::kCompletedNotification);
    vrxSplashNagView &nag = showNag();
    tap(middleOf(*nag.bubble()));
    // The splash is over as soon as the touch ends and does not wait for the page; the page
    // arrives later, hence the pumping below.
    EXPECT_EQ(completed.count(), 1);
    EXPECT_FALSE(vrxSplash::isDisplaying());
    EXPECT_TRUE(_mails.empty());
    ASSERT_TRUE(vrxtest::pumpUntil([this] { return !_opened.empty(); }));
    EXPECT_EQ(_opened, (std::vector<std::string>{server.url("/update")}));
    // The fixture's forget() does not reset the reachability, so the fake state would otherwise
    // reach the next test.
    vrxReachability::setFakeState(std::nullopt);
}

TEST_F(NagTest, ATouchBesideBrimmelAndTheBubbleOnlyClosesTheNag) {
    NoticeCount completed(vrxSplash::kCompletedNotification);
    NoticeCount nagCompleted(vrxSplash::kNagCompletedNotification);
    showNag();
    // Brimmel's frame starts at x = 312 and the bubble's at x = 557, so this point is on neither.
    // The clock stands still between the taps, so the second comes before the nag has had time to
    // fade.
    tap({20, 20});
    tap({20, 20});
    EXPECT_EQ(nagCompleted.count(), 1) << "the nag ends once";
    EXPECT_EQ(completed.count(), 1);
    EXPECT_TRUE(_mails.empty());
    EXPECT_TRUE(_opened.empty());
    advance(1);
    EXPECT_TRUE(vrxScreen::root().subviews().empty());
    EXPECT_FALSE(vrxSplash::isDisplaying());
}

} // namespace
