// The banners on the view kit's model, in the game's 1024 x 768 parent: their size by
// orientation, their place and off-screen points by origin, which ads get one, their pictures,
// the transitions' paths and times on the run loop's fake clock, and the tap through the screen's
// touch path (the action notice, the affiliate link through the link opener against the
// loopback server, web pages, links left alone).

#include "AdsFixture.h"

#include "KNotificationCenter.h"
#include "VrxTestServer.h"
#include "vrxImageView.h"
#include "vrxNotice.h"
#include "vrxReachability.h"
#include "vrxScreen.h"
#include "vrxSettingKeys.h"
#include "vrxView.h"
#include "vrxad.h"
#include "vrxadPackage.h"
#include "vrxadsAnimation.h"
#include "vrxadsView.h"
#include "vrxadsViewVRX.h"
#include "vrxsettings.h"
#include "vrxutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using adstest::TestAd;
using adstest::TestRules;

::testing::AssertionResult near(vrxPoint a, vrxPoint b) {
    // Each axis may differ by 0.01 points, which absorbs float rounding. A NaN coordinate fails,
    // since its comparison is false.
    if (std::fabs(a.x - b.x) <= 0.01f && std::fabs(a.y - b.y) <= 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

class Banner : public adstest::AdsFixture {
protected:
    // The package goes first, while the settings, screen and shared managers that the base class
    // resets are still as the test left them.
    void TearDown() override {
        _lpPackage.reset();
        AdsFixture::TearDown();
    }
    /** The first ad of a package of these ads. */
    std::shared_ptr<vrxad> adOf(std::vector<TestAd> ads, int32_t nTransitionTime = 0) {
        // The list must not be empty, as its front names the ad to return. Each call replaces the
        // package kept in the fixture, which holds the latest one until TearDown.
        TestRules rules;
        rules.nTransitionTime = nTransitionTime;
        rules.ads = std::move(ads);
        _lpPackage = makePackage(rules);
        EXPECT_TRUE(_lpPackage);
        return _lpPackage ? _lpPackage->getAd(rules.ads.front().szName) : nullptr;
    }
    /** A banner of the ad placed in the parent. */
    std::shared_ptr<vrxadsView> placed(std::shared_ptr<vrxad> lpAd, int32_t nOrigin, int32_t nOrientation = 4) {
        auto lpView = vrxadsView::createFromAd(std::move(lpAd), nOrigin, nOrientation);
        EXPECT_TRUE(lpView);
        // A refused ad gives a null view, which is reported and returned without touching the
        // parent.
        if (lpView)
            _lpParent->addSubview(lpView);
        return lpView;
    }

    std::shared_ptr<vrxadPackage> _lpPackage;
};

// Orientations 0 to 4 share one size, even those that show the smaller portrait picture. The
// values just outside either end, -1 and 5, give an empty rectangle.
TEST_F(Banner, ItsFrameFollowsTheDevicesTableByOrientation) {
    const struct {
        int32_t nOrientation;
        vrxRect frame;
    } cases[] = {{0, vrxRect::make(0, 0, 768, 75)}, {1, vrxRect::make(0, 0, 768, 75)}, {2, vrxRect::make(0, 0, 768, 75)},
                 {3, vrxRect::make(0, 0, 768, 75)}, {4, vrxRect::make(0, 0, 768, 75)}, {5, vrxRect()},
                 {-1, vrxRect()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nOrientation);
        EXPECT_EQ(vrxadsView::determineAppropriateFrame(c.nOrientation), c.frame);
    }
}

// The numbers follow from a 768 x 75 banner in a 1024 x 768 parent. At the bottom the centre is y
// 768 - 37.5 = 730.5, and one height further, 805.5, puts its top edge exactly on the parent's
// bottom edge. The side points are one width from the centre: 512 - 768 = -256 and 512 + 768 =
// 1280. Origins 2 and 1 fix the bottom and top edge whatever the ad says; origin 0 follows
// display_from and falls back to the bottom.
TEST_F(Banner, ItIsPlacedWithItsOffScreenPointsByOriginAndByTheAdsDisplayFrom) {
    const struct {
        int32_t nOrigin;
        const char *lpszFrom;
        vrxPoint center, outside, left, right;
    } cases[] = {
        // The game's origin 2: the bottom edge of the 1024 x 768 parent.
        {2, "top", {512, 730.5f}, {512, 805.5f}, {-256, 730.5f}, {1280, 730.5f}},
        {1, "", {512, 37.5f}, {512, -37.5f}, {-256, 37.5f}, {1280, 37.5f}},
        {0, "top", {512, 37.5f}, {512, -37.5f}, {-256, 37.5f}, {1280, 37.5f}},
        {0, "bottom", {512, 730.5f}, {512, 805.5f}, {-256, 730.5f}, {1280, 730.5f}},
        {0, "", {512, 730.5f}, {512, 805.5f}, {-256, 730.5f}, {1280, 730.5f}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.nOrigin) + " " + c.lpszFrom);
        TestAd ad{"a"};
        ad.szFrom = c.lpszFrom;
        auto lpView = placed(adOf({ad}), c.nOrigin);
        ASSERT_TRUE(lpView);
        EXPECT_EQ(lpView->bounds().size, (vrxSize{768, 75}));
        EXPECT_TRUE(near(lpView->center(), c.center));
        EXPECT_TRUE(near(lpView->offscreenPosition(), c.outside));
        EXPECT_TRUE(near(lpView->offscreenPositionLeft(), c.left));
        EXPECT_TRUE(near(lpView->offscreenPositionRight(), c.right));
        // The parent outlives the loop, so each case takes its banner out before the next is
        // placed.
        lpView->removeFromSuperview();
    }
}

// One package serves every check, so only the allowed list changes between them. It is read at
// each call: the ad accepted first is refused once its type has left the list.
TEST_F(Banner, OnlyAPictureAdOfAnAllowedTypeGetsABanner) {
    TestAd vrx{"v"}, apple{"s"}, other{"o"};
    apple.szType = "apple";
    other.szType = "video";
    TestRules rules;
    rules.ads = {vrx, apple, other};
    _lpPackage = makePackage(rules);
    ASSERT_TRUE(_lpPackage);
    EXPECT_TRUE(vrxadsView::createFromAd(_lpPackage->getAd("v"), 2, 4));
    EXPECT_FALSE(vrxadsView::createFromAd(_lpPackage->getAd("o"), 2, 4));
    EXPECT_FALSE(vrxadsView::createFromAd(nullptr, 2, 4));
    // The system's ads need its ad banner class, even when allowed.
    vrxsettings::set(vrxadsView::kAllowedAdTypesKey, vrxValue::array({"vrx", "apple"}));
    EXPECT_FALSE(vrxadsView::createFromAd(_lpPackage->getAd("s"), 2, 4));
    vrxsettings::set(vrxadsView::kAllowedAdTypesKey, vrxValue::array({"apple"}));
    EXPECT_FALSE(vrxadsView::createFromAd(_lpPackage->getAd("v"), 2, 4));
    vrxsettings::remove(vrxadsView::kAllowedAdTypesKey);
    EXPECT_FALSE(vrxadsView::createFromAd(_lpPackage->getAd("v"), 2, 4)) << "the default allows no type";
}

// The picture's view is centred in the banner's own coordinates, at 768 / 2 = 384 and 75 / 2 =
// 37.5. The 320 x 50 portrait picture therefore leaves 224 points free on each side and 12.5 above
// and below.
TEST_F(Banner, ItShowsThePictureOfItsOrientationCentredAndStaysEmptyWithoutOne) {
    TestAd withPictures{"p"}, without{"n"};
    without.bPictures = false;
    TestRules rules;
    rules.ads = {withPictures, without};
    _lpPackage = makePackage(rules);
    ASSERT_TRUE(_lpPackage);

    const struct {
        int32_t nOrientation;
        vrxSize size;
    } cases[] = {{4, {768, 75}}, {3, {768, 75}}, {1, {adstest::kPortraitWidth, adstest::kPortraitHeight}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nOrientation);
        // The factory returns the base type; the cast reaches the picture view and fails if
        // another kind of banner was made.
        auto lpView = std::dynamic_pointer_cast<vrxadsViewVRX>(vrxadsView::createFromAd(_lpPackage->getAd("p"), 2, c.nOrientation));
        ASSERT_TRUE(lpView);
        EXPECT_EQ(lpView->imageview().imageSize(), c.size);
        EXPECT_EQ(lpView->imageview().bounds().size, c.size) << "the picture's view has the picture's size";
        EXPECT_TRUE(near(lpView->imageview().center(), {384, 37.5f}));
    }
    auto lpEmpty = std::dynamic_pointer_cast<vrxadsViewVRX>(vrxadsView::createFromAd(_lpPackage->getAd("n"), 2, 4));
    ASSERT_TRUE(lpEmpty);
    EXPECT_FALSE(lpEmpty->imageview().image());
    // Loaded does not mean that there is a picture: a banner whose file is absent from the package
    // is still made and counts as loaded.
    EXPECT_TRUE(lpEmpty->isLoaded());
}

class Transition : public Banner {
protected:
    /** Starts a transition of a banner at its place (origin 2) and records its callback. */
    std::shared_ptr<vrxadsAnimation> start(const std::string &szName, vrxadsMode mode, std::shared_ptr<vrxadsView> &lpView,
                                           int32_t nTransitionTime = 0) {
        // The banner is handed back through the reference, so the caller can examine it and must
        // take it out of the parent.
        lpView = placed(adOf({TestAd{"a"}}, nTransitionTime), 2);
        auto lpAnimation = vrxadsAnimation::loadAnimationByName(szName, lpView, lpView ? lpView->ad() : nullptr);
        // The caller has to keep the returned transition for as long as it should run, since
        // dropping it stops the movement and the callback.
        lpAnimation->startAnimation([this](bool bFinished) { _finished.push_back(bFinished); }, mode);
        return lpAnimation;
    }
    std::vector<bool> _finished;
};

// A slide covers the banner's 75 points of height. The scrolls start or end further out than the
// banner's own left and right points: 512 + 768 + 384 = 1664 puts the left edge at 1280, well past
// the parent's 1024, whereas at 1280 the banner would still cover the last 128 points. With no
// transition time in the package, each kind uses its own duration.
TEST_F(Transition, EachKindMovesTheBannerFromWhereItStartsToWhereItEndsInItsTime) {
    const struct {
        const char *lpszName;
        vrxadsMode mode;
        vrxPoint start, end;
        float fStartAlpha, fEndAlpha;
        double fSeconds;
    } cases[] = {
        {"slide", vrxadsMode::ON, {512, 805.5f}, {512, 730.5f}, 1, 1, 0.75},
        {"slide", vrxadsMode::OFF, {512, 730.5f}, {512, 805.5f}, 1, 1, 0.75},
        {"alpha", vrxadsMode::ON, {512, 730.5f}, {512, 730.5f}, 0, 1, 1.0},
        {"alpha", vrxadsMode::OFF, {512, 730.5f}, {512, 730.5f}, 1, 0, 1.0},
        // Fully outside the parent: 512 - 768 - 384.
        {"scroll_left", vrxadsMode::ON, {1664, 730.5f}, {512, 730.5f}, 1, 1, 1.25},
        {"scroll_left", vrxadsMode::OFF, {512, 730.5f}, {-640, 730.5f}, 1, 1, 1.25},
        {"scroll_right", vrxadsMode::ON, {-640, 730.5f}, {512, 730.5f}, 1, 1, 1.25},
        {"scroll_right", vrxadsMode::OFF, {512, 730.5f}, {1664, 730.5f}, 1, 1, 1.25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.lpszName) + (c.mode == vrxadsMode::ON ? " on" : " off"));
        _finished.clear();
        std::shared_ptr<vrxadsView> lpView;
        auto lpAnimation = start(c.lpszName, c.mode, lpView);
        ASSERT_TRUE(lpView);
        EXPECT_DOUBLE_EQ(lpAnimation->duration(), c.fSeconds);
        // Checked before any pass has run: starting alone must already show the banner at its
        // first point, or it would flash in its final place.
        EXPECT_TRUE(near(lpView->presentation().center, c.start));
        EXPECT_FLOAT_EQ(lpView->presentation().fAlpha, c.fStartAlpha);
        advance(c.fSeconds - 0.05);
        EXPECT_TRUE(_finished.empty()) << "not before its time";
        advance(0.05);
        pass();
        // Exactly one entry, so the callback came once and reported a finished transition.
        EXPECT_EQ(_finished, std::vector<bool>{true});
        EXPECT_TRUE(near(lpView->presentation().center, c.end));
        EXPECT_FLOAT_EQ(lpView->presentation().fAlpha, c.fEndAlpha);
        // The transition is released before its banner leaves the parent, so nothing is still
        // animating when the next case begins.
        lpAnimation.reset();
        lpView->removeFromSuperview();
    }
}

TEST_F(Transition, ThePackagesTransitionTimeSetsEveryKindsTime) {
    for (const char *lpszName : {"slide", "alpha", "scroll_left", "scroll_right"}) {
        SCOPED_TRACE(lpszName);
        std::shared_ptr<vrxadsView> lpView;
        // The returned transition is a temporary that dies at the end of this statement, so only
        // its duration is examined and none of the four runs.
        EXPECT_DOUBLE_EQ(start(lpszName, vrxadsMode::ON, lpView, 3)->duration(), 3.0);
        lpView->removeFromSuperview();
    }
}

// A name that matches no kind gives a transition of zero length that moves nothing but still calls
// back. The callback has to wait for a later pass, because the caller may not have stored its
// state yet while startAnimation is running.
TEST_F(Transition, NoneFinishesInALaterPassAndMayBeDroppedFromItsCallback) {
    std::shared_ptr<vrxadsView> lpView;
    std::shared_ptr<vrxadsAnimation> lpAnimation;
    lpView = placed(adOf({TestAd{"a"}}), 2);
    lpAnimation = vrxadsAnimation::loadAnimationByName("sparkle", lpView, lpView->ad());
    EXPECT_DOUBLE_EQ(lpAnimation->duration(), 0);
    int32_t nCalls = 0;
    bool bInsideStart = true;
    lpAnimation->startAnimation(
        [&](bool bFinished) {
            EXPECT_TRUE(bFinished);
            EXPECT_FALSE(bInsideStart) << "the callback came inside startAnimation";
            nCalls++;
            // The controller drops the transition here: nothing of it may be used afterwards.
            lpAnimation.reset();
        },
        vrxadsMode::ON);
    // From here the callback may come; the count is still zero until the pass below runs it.
    bInsideStart = false;
    EXPECT_EQ(nCalls, 0);
    pass();
    EXPECT_EQ(nCalls, 1);
    EXPECT_FALSE(lpAnimation);
    EXPECT_TRUE(near(lpView->center(), {512, 730.5f})) << "nothing moved";
}

TEST_F(Transition, ADroppedTransitionNeverCallsBackAndLeavesTheBannerWhereItIsShown) {
    std::shared_ptr<vrxadsView> lpView;
    auto lpAnimation = start("slide", vrxadsMode::ON, lpView);
    // Half of the slide's 0.75 seconds. Only the range between start and end is checked
    // afterwards, so the test does not depend on the speed curve.
    advance(0.375);
    const vrxPoint halfway = lpView->presentation().center;
    EXPECT_GT(halfway.y, 730.5f);
    EXPECT_LT(halfway.y, 805.5f);
    lpAnimation.reset();
    // Well past the original end, so a movement or callback that had survived the drop would show
    // up here.
    advance(2);
    EXPECT_TRUE(_finished.empty());
    // The banner's own centre has to take over the point shown; otherwise it would jump to one end
    // of the path once the animation is gone.
    EXPECT_TRUE(near(lpView->center(), halfway));
    EXPECT_TRUE(near(lpView->presentation().center, halfway));
}

class Tap : public Banner {
protected:
    void SetUp() override {
        Banner::SetUp();
        // Touches enter through the screen, so the parent must hang under its root for them to
        // reach a banner.
        vrxScreen::root().addSubview(_lpParent);
        KNotificationCenter::addPayloadObserver(vrxadsView::kTapActionNotification, [this](const std::any &payload) {
            _actions.push_back(vrxValues::toText(vrxNotice::payloadOf(payload)));
        });
    }
    /** A banner of an ad with that link at the bottom of the screen, tapped at a point. */
    void tapBanner(const std::string &szUrl, vrxPoint at = {512, 730}) {
        TestAd ad{"a"};
        ad.szUrl = szUrl;
        // The space in the identifier makes the escaping visible in the affiliate test, where it
        // has to come out as %20.
        ad.szIdentifier = "com.quillmoor.marble tide_hd";
        auto lpView = placed(adOf({ad}), 2);
        // Both phases use the same touch number and point, which makes a complete tap on the
        // banner.
        vrxScreen::handleTouch(0, vrxTouchPhase::BEGAN, at);
        vrxScreen::handleTouch(0, vrxTouchPhase::ENDED, at);
        // The banner leaves the parent as soon as the tap is over, so a link opened later, as in
        // the affiliate test, has to finish without it being on the screen.
        lpView->removeFromSuperview();
    }

    std::vector<std::string> _actions;
};

// The text after "action:" is the whole payload: "action:open/shop" posts "open/shop". No link may
// be left pending either.
TEST_F(Tap, AnActionLinkPostsItsNoticeAndOpensNothing) {
    tapBanner("action:open/shop");
    EXPECT_EQ(_actions, std::vector<std::string>{"open/shop"});
    EXPECT_TRUE(_opened.empty());
    EXPECT_FALSE(vrxutils::isOpeningLink());
}

// Only http and https addresses are opened, unchanged and within the tap itself, as no pass is run
// before the check. Other schemes and an empty link open nothing and post no action.
TEST_F(Tap, WebPagesAreOpenedAndEveryOtherLinkIsLeftAlone) {
    const struct {
        const char *lpszUrl;
        std::vector<std::string> opened;
    } cases[] = {
        {"https://store.example.org/game?id=1", {"https://store.example.org/game?id=1"}},
        {"http://store.example.org/", {"http://store.example.org/"}},
        {"itms-apps://store.example.org/app/1", {}},
        {"file:///etc/passwd", {}},
        {"javascript:alert(1)", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszUrl);
        _opened.clear();
        tapBanner(c.lpszUrl);
        EXPECT_EQ(_opened, c.opened);
    }
    EXPECT_TRUE(_actions.empty());
}

TEST_F(Tap, ATouchLiftedOffThePictureDoesNothing) {
    // The picture fills the banner; a touch lifted beside the banner, after it went down on it.
    TestAd ad{"a"};
    auto lpView = placed(adOf({ad}), 2);
    vrxScreen::handleTouch(0, vrxTouchPhase::BEGAN, {512, 730});
    // The banner's top edge is at 768 - 75 = 693, so y 600 lies above it. The lift decides, not
    // where the touch began.
    vrxScreen::handleTouch(0, vrxTouchPhase::ENDED, {512, 600});
    EXPECT_TRUE(_opened.empty());
    lpView->removeFromSuperview();
}

// The value after u1= is replaced, together with what follows it up to the last ampersand:
// "u1=old&sub=2&go=3" loses "old&sub=2" and keeps "&go=3", and in the second link "u1=x&" keeps
// its closing ampersand.
TEST_F(Tap, AnAffiliateLinkGetsItsEscapedTrackingPartThroughTheLinkOpener) {
    vrxtest::TestServer server;
    ASSERT_NE(server.port(), 0);
    vrxtest::Reply store;
    store.szBody = "store";
    server.script("/click", store);
    // Makes the loopback server the affiliate host, so that its links are treated as affiliate
    // links rather than plain web pages.
    vrxsettings::set(vrxSettingKeys::kAffiliateClickHost, vrxValue("127.0.0.1"));

    tapBanner(server.url("/click?id=7&u1=old&sub=2&go=3"));
    // The opener asks the server first, so the page is opened some passes after the tap and the
    // loop has to be pumped until then.
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return !_opened.empty(); }));
    const std::string szExpected = server.url("/click?id=7&u1=adbanner0") + "orvalunehd0marble%20tide&go=3";
    EXPECT_EQ(_opened, std::vector<std::string>{szExpected});
    // The link was requested once, so a tap counts as a single click at the host.
    EXPECT_EQ(server.receivedCount("/click"), 1u);

    // Unreachable: handed to the browser as it is, without the opener.
    _opened.clear();
    advance(1);
    vrxReachability::setFakeState(vrxNetworkState{false, false});
    tapBanner(server.url("/click?id=1&u1=x&"));
    // No pumping here: without a network the rewritten link is handed over during the tap, and no
    // opening is left in progress.
    EXPECT_EQ(_opened, std::vector<std::string>{server.url("/click?id=1&u1=adbanner0") + "orvalunehd0marble%20tide&"});
    EXPECT_FALSE(vrxutils::isOpeningLink());
}

} // namespace
