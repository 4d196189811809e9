// The ad rotation on the run loop's fake clock, with packages written into the installation as
// the updater leaves them: the timeline of states and banners tick by tick, transitions in and
// out (one cut short, one with no animation), nested pauses through the application's and the
// system banner's notices, the package-updated restart, and the controller not made at all
// while ads are deactivated.

#include "AdsFixture.h"

#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "TestSupport.h"
#include "vrxDevice.h"
#include "vrxView.h"
#include "vrxad.h"
#include "vrxadPackage.h"
#include "vrxadPackageManager.h"
#include "vrxadsController.h"
#include "vrxadsUpdater.h"
#include "vrxadsView.h"
#include "vrxpromodashboardManager.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using adstest::TestAd;
using adstest::TestRules;

// Both ads get the same way in and way out; with the default "" for szOn the first ad is ON_SCREEN
// at the very tick that adds it, with no TRANSITION between.
TestRules twoAds(int32_t nDisplay, int32_t nBetween, const std::string &szOn = "", const std::string &szOff = "") {
    TestRules rules;
    rules.nDisplayLength = nDisplay;
    rules.nTimeBetweenAds = nBetween;
    TestAd a{"a"}, b{"b"};
    b.nColour = 0xff00ff00u;
    // The loop goes over pointers so that the texts land in a and b themselves. It has to run
    // before rules.ads is filled, which copies both.
    for (TestAd *lpAd : {&a, &b}) {
        lpAd->szOn = szOn;
        lpAd->szOff = szOff;
    }
    rules.ads = {a, b};
    return rules;
}

// Base of the rotation tests: a test calls make(), then start(), then moves time with tick() and
// reads the result from the state and from shown(). _lpController is null until make() has run.
class Rotation : public adstest::AdsFixture {
protected:
    void TearDown() override {
        // The controller goes first, while the parent view and the rest of the base fixture's
        // set-up are still there.
        _lpController.reset();
        AdsFixture::TearDown();
    }
    /** The game's controller (orientation 4, origin 2) over a package of those rules. */
    void make(const TestRules &rules) {
        // The package is in place before the controller is made, so the first start() already
        // finds it.
        installPackage(rules, "package_1.zip");
        _lpController = vrxadsController::initWithView(_lpParent, 4, 2);
        ASSERT_TRUE(_lpController);
    }
    /** One tick of the rotation; the banner's ad name after it ("" for none). */
    std::string tick() {
        advance(vrxadsController::kTickSeconds);
        return shown();
    }
    // Looks at the parent's last subview alone. A banner that is sliding out still counts as shown
    // until it has left the parent. A last subview that is no vrxadsView, or one without an ad,
    // gives "?", which matches neither "" nor an ad's name.
    std::string shown() const {
        const auto &views = _lpParent->subviews();
        if (views.empty())
            return "";
        auto lpView = std::dynamic_pointer_cast<vrxadsView>(views.back());
        return lpView && lpView->ad() ? lpView->ad()->_szName : "?";
    }
    /** Ticks until the banner shown changes; the tick's time, or 0 after nMax ticks. */
    double tickUntilChange(int32_t nMax = 500) {
        // A change is a banner coming as well as one going: called while nothing is shown, this
        // returns the time at which the next ad appears.
        const std::string szBefore = shown();
        for (int32_t i = 0; i < nMax; i++)
            if (tick() != szBefore)
                return _clock.now();
        // No change in nMax ticks. The 0 also fails the caller's lower bound, since 0 less the
        // time of the last removal cannot reach the wait.
        return 0;
    }

    std::shared_ptr<vrxadsController> _lpController;
};

// Without transitions each of the first three ticks moves one state on: STARTED to BETWEEN,
// BETWEEN to CHOOSE, CHOOSE to ON_SCREEN.
TEST_F(Rotation, TheFirstAdComesAtTheThirdTickThenEachStaysItsTimeAndTheNextFollowsTheWait) {
    make(twoAds(10, 5));
    EXPECT_EQ(_lpController->state(), vrxadsController::MADE);
    _lpController->start();
    EXPECT_EQ(_lpController->state(), vrxadsController::STARTED);
    EXPECT_EQ(tick(), "");
    EXPECT_EQ(_lpController->state(), vrxadsController::BETWEEN);
    EXPECT_EQ(tick(), "");
    EXPECT_EQ(_lpController->state(), vrxadsController::CHOOSE);
    // Which of the two ads comes first is not laid down, so the test only remembers its name to
    // compare with the next one.
    const std::string szFirst = tick();
    EXPECT_NE(szFirst, "") << "the third tick adds the first ad";
    EXPECT_EQ(_lpController->state(), vrxadsController::ON_SCREEN);
    const double fAdded = _clock.now();

    // Removed at the first tick 10 s or more after it came.
    std::vector<double> ticks;
    // The limit of 100 ticks ends the loop if the banner never leaves; the ASSERT after it then
    // reports that.
    while (shown() == szFirst && ticks.size() < 100) {
        tick();
        ticks.push_back(_clock.now());
    }
    ASSERT_EQ(shown(), "");
    // The last reading is the tick that removed the banner, so it is left out here and checked on
    // its own below. Together the two checks pin the removal to the first tick at or past 10 s.
    for (size_t i = 0; i + 1 < ticks.size(); i++)
        EXPECT_LT(ticks[i] - fAdded, 10.0);
    EXPECT_GE(ticks.back() - fAdded, 10.0);
    const double fRemoved = ticks.back();

    // The next ad (the other one: never twice in a row) one tick after the first tick that
    // finds 5 s passed.
    const double fNext = tickUntilChange();
    EXPECT_NE(shown(), szFirst);
    EXPECT_NE(shown(), "");
    // The ad is added by the tick after the one that went from BETWEEN to CHOOSE. So fNext less
    // one tick is where the wait was found over (5 s or more), and fNext less two ticks is the
    // tick before, still short of 5 s.
    EXPECT_GE(fNext - vrxadsController::kTickSeconds - fRemoved, 5.0);
    EXPECT_LT(fNext - 2 * vrxadsController::kTickSeconds - fRemoved, 5.0);
}

// A length of 0 does not mean "stay for good": the third tick adds the ad and the fourth already
// takes it away.
TEST_F(Rotation, WithADisplayLengthOfZeroEachAdLeavesAtTheNextTick) {
    make(twoAds(0, 1));
    _lpController->start();
    tick();
    tick();
    ASSERT_NE(tick(), "");
    EXPECT_EQ(tick(), "");
    EXPECT_EQ(_lpController->state(), vrxadsController::BETWEEN);

    // With a slide out: it starts at that tick.
    _lpController->stop();
    // The stopped controller is released before make() puts a second one over the same parent.
    _lpController.reset();
    make(twoAds(0, 1, "", "slide"));
    _lpController->start();
    tick();
    tick();
    ASSERT_NE(tick(), "");
    tick();
    EXPECT_EQ(_lpController->state(), vrxadsController::TRANSITION);
}

TEST_F(Rotation, ABannerSlidesInStaysAndSlidesOut) {
    make(twoAds(2, 1, "slide", "slide"));
    _lpController->start();
    tick();
    tick();
    const std::string szAd = tick();
    ASSERT_NE(szAd, "");
    EXPECT_EQ(_lpController->state(), vrxadsController::TRANSITION);
    // This reference does not keep the banner alive; it may be used only while the parent still
    // holds the view, so not after the slide out.
    const vrxView &banner = *_lpParent->subviews().back();
    // The centre starts at 805.5 and ends at 730.5, a way of 75, which lies 37.5 on either side of
    // 768.
    EXPECT_FLOAT_EQ(banner.presentation().center.y, 805.5f) << "below the parent";
    tick();
    tick();
    tick();
    // Three ticks must fall short of the slide's 0.75 s and the fourth must reach it. These counts
    // therefore hold for a tick of at least 0.1875 s and less than 0.25 s.
    EXPECT_EQ(_lpController->state(), vrxadsController::TRANSITION);
    tick();
    EXPECT_EQ(_lpController->state(), vrxadsController::ON_SCREEN) << "in place after 0.75 s";
    EXPECT_FLOAT_EQ(banner.presentation().center.y, 730.5f);
    int32_t nTicks = 0;
    while (_lpController->state() == vrxadsController::ON_SCREEN && nTicks < 30) {
        tick();
        nTicks++;
    }
    EXPECT_EQ(_lpController->state(), vrxadsController::TRANSITION) << "sliding out";
    // The display time runs from the end of the slide in. Counted from the moment the banner was
    // added, only about 2 - 0.75 = 1.25 s would be left here, outside the tolerance. The tolerance
    // is there because the time is looked at only at ticks.
    EXPECT_NEAR(nTicks * vrxadsController::kTickSeconds, 2.0, 0.21) << "after 2 s";
    for (int32_t i = 0; i < 4; i++)
        tick();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(_lpController->state(), vrxadsController::BETWEEN);
}

TEST_F(Rotation, ATransitionCutShortDoesNotStallTheRotation) {
    make(twoAds(10, 5, "slide", "slide"));
    _lpController->start();
    tick();
    tick();
    ASSERT_NE(tick(), "");
    ASSERT_EQ(_lpController->state(), vrxadsController::TRANSITION);
    // Something else ends the banner's movement: the transition reports not finished.
    _lpParent->subviews().back()->cancelAnimations();
    // The report of the cancelled movement can arrive in this pass. It must not move the state on
    // by itself; that is left to the tick.
    pass();
    EXPECT_EQ(_lpController->state(), vrxadsController::TRANSITION);
    // Its time (0.75 s) over, the next tick moves on.
    for (int32_t i = 0; i < 4 && _lpController->state() == vrxadsController::TRANSITION; i++)
        tick();
    EXPECT_EQ(_lpController->state(), vrxadsController::ON_SCREEN);
    // The transition's animation is let go together with the state, though it never reported a
    // finished end.
    EXPECT_FALSE(_lpController->currentAdAnimation());
}

TEST_F(Rotation, ATransitionOfNoAnimationEndsInALaterPassNotInsideTheTick) {
    make(twoAds(10, 5, "appear", ""));
    _lpController->start();
    tick();
    tick();
    // From here the tick is made by calling its handler directly. tick() would run the run loop as
    // well and could hide the moment between the start of the transition and its end.
    ASSERT_EQ(_lpController->state(), vrxadsController::CHOOSE);
    // The tick that adds the banner starts its transition; its end comes in a later pass.
    _lpController->timerCheckNextState();
    EXPECT_NE(shown(), "");
    EXPECT_EQ(_lpController->state(), vrxadsController::TRANSITION);
    EXPECT_TRUE(_lpController->currentAdAnimation());
    pass();
    EXPECT_EQ(_lpController->state(), vrxadsController::ON_SCREEN);
    EXPECT_FALSE(_lpController->currentAdAnimation());
}

TEST_F(Rotation, PausesNestAndTheLastResumeStartsANewAdWithTheParentAsItWas) {
    make(twoAds(10, 5));
    _lpController->start();
    tick();
    tick();
    ASSERT_NE(tick(), "");
    // Taken before the pause, to compare with the parent after the last resume.
    const vrxRect frame = _lpParent->frame();

    // The application resigns, then a system banner's action starts.
    KNotificationCenter::post(K_NOTIFICATION_WILL_RESIGN_ACTIVE);
    KNotificationCenter::post(vrxadsController::kAppleAdStartedNotification);
    EXPECT_FALSE(_lpController->isRunning());
    // The counter stands at -1 with no pause open: the first pause brings it to 0, the second to
    // 1. Each resume takes one off, and only the one that gets back to -1 sets the rotation going.
    EXPECT_EQ(_lpController->pauseResumeCounter(), 1);
    // The parent is moved and doubled in size while the rotation is paused; the last resume has to
    // undo both.
    _lpParent->setCenter({100, 100});
    _lpParent->setTransform(vrxTransform::scale(2, 2));

    KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
    EXPECT_FALSE(_lpController->isRunning()) << "one pause is still open";
    for (int32_t i = 0; i < 100; i++)
        tick();
    EXPECT_NE(shown(), "") << "the banner stays while paused";

    KNotificationCenter::post(vrxadsController::kAppleAdFinishedNotification);
    EXPECT_TRUE(_lpController->isRunning());
    EXPECT_EQ(_lpController->pauseResumeCounter(), -1);
    // The last resume does not go on with the old banner: it is removed at once and the cycle
    // begins again, hence three ticks to the next ad.
    EXPECT_EQ(_lpController->state(), vrxadsController::STARTED) << "skipped";
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(_lpParent->frame(), frame);
    EXPECT_TRUE(_lpParent->transform().isIdentity());
    tick();
    tick();
    EXPECT_NE(tick(), "") << "a new ad three ticks on";

    // A resume without a pause does nothing.
    _lpController->resume();
    // The counter does not fall below -1, or the next pause would not bring it to 0. The ad on
    // screen stays too.
    EXPECT_EQ(_lpController->pauseResumeCounter(), -1);
    EXPECT_EQ(_lpController->state(), vrxadsController::ON_SCREEN);
}

TEST_F(Rotation, TheDashboardsResumedNoticeStandsForTheReturnWhileTheDashboardIsUp) {
    // With this check answering true, the application's own "became active" notice no longer
    // closes the pause; the resumed notice does.
    vrxadsController::setDashboardCheck([] { return true; });
    make(twoAds(10, 5));
    _lpController->start();
    KNotificationCenter::post(K_NOTIFICATION_WILL_RESIGN_ACTIVE);
    KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
    EXPECT_FALSE(_lpController->isRunning());
    KNotificationCenter::post(vrxadsController::kApplicationResumedNotification);
    EXPECT_TRUE(_lpController->isRunning());

    // Back from the dashboard by its main-menu button: the manager's notice is the only one.
    KNotificationCenter::post(K_NOTIFICATION_WILL_RESIGN_ACTIVE);
    KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
    vrxpromodashboardManager::sendMainMenuMessage();
    // The manager's notice may need later passes to arrive, so they are run until runPass() has
    // nothing left to do.
    while (KRunLoop::runPass()) {
    }
    EXPECT_TRUE(_lpController->isRunning()) << "the rotation resumed";
    EXPECT_EQ(_lpController->pauseResumeCounter(), -1);
    vrxpromodashboardManager::reset();
}

// A start during a pause ends the pause. Each notice must still have a single observer, as with
// two of them one system banner notice would count as two pauses.
TEST_F(Rotation, StartWhilePausedAddsNoObserverTwice) {
    make(twoAds(10, 5));
    _lpController->start();
    _lpController->pause();
    _lpController->start();
    EXPECT_TRUE(_lpController->isRunning());
    for (const char *lpszName : {vrxadsController::kAppleAdStartedNotification, vrxadsController::kAppleAdFinishedNotification,
                                 vrxadsUpdater::kPackageUpdatedNotification})
        EXPECT_EQ(KNotificationCenter::getObserverCount(lpszName), 1) << lpszName;
    _lpController->stop();
    EXPECT_EQ(KNotificationCenter::getObserverCount(vrxadsController::kAppleAdStartedNotification), 0);
}

TEST_F(Rotation, StartingTwiceSkippingWhileStoppedAndResumingAStoppedRotationChangeNothing) {
    make(twoAds(10, 5));
    _lpController->skip();
    EXPECT_EQ(_lpController->state(), vrxadsController::MADE);
    _lpController->start();
    tick();
    _lpController->start();
    // The second start leaves the state where the first tick brought it; a real restart would show
    // STARTED.
    EXPECT_EQ(_lpController->state(), vrxadsController::BETWEEN);

    // The stop also closes the open pause, so the resume after it finds nothing to resume. Only a
    // new start sets the rotation going and takes a package again.
    _lpController->pause();
    _lpController->stop();
    _lpController->resume();
    EXPECT_FALSE(_lpController->isRunning()) << "a stopped rotation stays stopped";
    _lpController->start();
    EXPECT_TRUE(_lpController->isRunning());
    EXPECT_TRUE(_lpController->adPackage());
}

class PackageUpdate : public Rotation {
protected:
    /** A verified download waiting, as the updater leaves it, and its notice. */
    void newPackageArrives() {
        // The first ad is renamed, so getAd("new") tells this package from the one made by make().
        TestRules rules = twoAds(10, 5);
        rules.ads[0].szName = "new";
        // The file and both settings must be there before the notice is posted: a running rotation
        // looks for the new package inside the notice's handler, without waiting for a tick.
        ASSERT_TRUE(orvtest::writeFile(vrxDevice::documentsPath("vrxads_download_2.zip"), adstest::packageBytes(rules)));
        vrxsettings::set(vrxadPackageManager::kTempFileKey, vrxValue("vrxads_download_2.zip"));
        vrxsettings::set(vrxadPackageManager::kTempVersionKey, vrxValue("2"));
        KNotificationCenter::post(vrxadsUpdater::kPackageUpdatedNotification);
    }
};

TEST_F(PackageUpdate, WhileStartedTheRotationRestartsWithTheNewPackage) {
    make(twoAds(10, 5));
    _lpController->start();
    tick();
    tick();
    ASSERT_NE(tick(), "");
    const auto lpOld = _lpController->adPackage();
    newPackageArrives();
    EXPECT_TRUE(_lpController->isRunning());
    EXPECT_EQ(_lpController->state(), vrxadsController::STARTED);
    EXPECT_EQ(shown(), "");
    ASSERT_TRUE(_lpController->adPackage());
    EXPECT_NE(_lpController->adPackage(), lpOld);
    EXPECT_TRUE(_lpController->adPackage()->getAd("new"));
}

TEST_F(PackageUpdate, WhileStoppedItIsOnlyReleasedAndTheNextStartTakesIt) {
    make(twoAds(10, 5));
    _lpController->start();
    _lpController->stop();
    // This call also makes the manager hold a package, so that there is something to release
    // below.
    ASSERT_TRUE(vrxadPackageManager::findPackage()) << "someone else holds the old package";
    // A stopped rotation observes nothing: the notice's handler is called as the notice would.
    newPackageArrives();
    _lpController->notificationAdpackageUpdated();
    EXPECT_FALSE(vrxadPackageManager::getSharedInstance().getPackage()) << "released";
    EXPECT_FALSE(_lpController->isRunning());
    EXPECT_FALSE(_lpController->adPackage());
    _lpController->start();
    ASSERT_TRUE(_lpController->adPackage());
    EXPECT_TRUE(_lpController->adPackage()->getAd("new"));
}

TEST_F(PackageUpdate, WhilePausedTheRotationKeepsItsPackage) {
    make(twoAds(10, 5));
    _lpController->start();
    const auto lpOld = _lpController->adPackage();
    _lpController->pause();
    newPackageArrives();
    // The controller keeps its own hold on the old package while the manager lets go of its one.
    // The new package is not taken during the pause.
    EXPECT_EQ(_lpController->adPackage(), lpOld);
    EXPECT_FALSE(vrxadPackageManager::getSharedInstance().getPackage());
    _lpController->resume();
    tick();
    tick();
    EXPECT_NE(tick(), "") << "its ads still show";
}

TEST_F(Rotation, NoControllerWhileAdsAreDeactivatedAndTheUpdaterStartsWithOne) {
    vrxsettings::set(vrxadsController::kDeactivatedKey, vrxValue(1));
    EXPECT_FALSE(vrxadsController::initWithView(_lpParent, 4, 2));
    EXPECT_EQ(vrxadsUpdater::sharedInstance().getState(), vrxadsUpdater::STOPPED);
    vrxsettings::set(vrxadsController::kDeactivatedKey, vrxValue(0));
    auto lpController = vrxadsController::initWithView(_lpParent, 4, 2);
    ASSERT_TRUE(lpController);
    // A refused controller must leave the updater stopped, and a made one must start it. Which
    // state the updater is in by now is left open here.
    EXPECT_NE(vrxadsUpdater::sharedInstance().getState(), vrxadsUpdater::STOPPED);
    EXPECT_EQ(lpController->origin(), 2);
    EXPECT_EQ(lpController->orientation(), 4);
    EXPECT_EQ(lpController->allowedTypes(), vrxValue::array({"vrx", "vrx"}));
    EXPECT_FALSE(vrxadsController::sharedIAdLoader()) << "no system ad banner here";
}

TEST_F(Rotation, WithoutAPackageNothingIsShownAndTheRotationKeepsTrying) {
    vrxsettings::set(vrxadPackageManager::kPackageKey, vrxValue("gone.zip"));
    // make() is not used, as it would install a package; the settings name a file that was never
    // written.
    _lpController = vrxadsController::initWithView(_lpParent, 4, 2);
    ASSERT_TRUE(_lpController);
    _lpController->start();
    for (int32_t i = 0; i < 20; i++)
        EXPECT_EQ(tick(), "");
    // With nothing to show, the rotation never reaches ON_SCREEN. Either of these two states may
    // be the one the twentieth tick leaves.
    EXPECT_TRUE(_lpController->state() == vrxadsController::BETWEEN || _lpController->state() == vrxadsController::CHOOSE);
}

} // namespace
