// The dashboard manager's decision at each activation, on the run loop's fake clock, with the
// data set's zips in the bundle: when it shows the dashboard, when the game goes on at once, the
// away time, and which notice follows.

#include "DashboardFixture.h"

#include "vrxpromodashboardViewController.h"

namespace {

using Notices = std::vector<std::string>;

/** The main-menu button's middle in the windowed, unskinned layout. */
constexpr vrxPoint kMainMenu = {270, 555};

bool dashboardUp() { return vrxpromodashboardManager::presentedController() != nullptr; }

// The zips are in the bundle for each test here, so a dashboard that stays away comes from the
// manager's decision and not from a package it could not load.
class Manager : public DashboardFixture {
protected:
    void SetUp() override {
        DashboardFixture::SetUp();
        bundleZips();
    }
    /** Play pressed once the panels have faded in. */
    void pressPlay() {
        // One second is longer than the fade-in of kFadeSeconds, during which the panels take no
        // taps, so an earlier tap would be lost. The settle() at the end lets the notice through,
        // since notices are posted in a later pass of the run loop.
        advance(1);
        tap(kPlay);
        settle();
    }
};

TEST_F(Manager, TheFirstActivationFollowsTheSettings) {
    struct Case {
        const char *lpszWhat;
        // A negative value leaves the setting out altogether, which sets the absent case apart
        // from a stored 0.
        int64_t nActive;
        const char *lpszDisplayType; // null: absent
        int64_t nShowAfterRuns;
        bool bShown;
        int64_t nRunsAfter;
    };
    // In the last row a count of 2 is spent by one activation: 1 is left, no dashboard shows and
    // the game goes on. The rows with a count of 0 expect 0 afterwards, so the count does not go
    // below zero.
    const Case cases[] = {
        {"dashboard_active absent", -1, nullptr, 0, false, 0},
        {"dashboard_active 0", 0, nullptr, 0, false, 0},
        {"paid, in capitals", 1, "PAID", 0, false, 0},
        {"free", 1, "free", 0, true, 0},
        {"no display type", 1, nullptr, 0, true, 0},
        {"two runs to wait", 1, nullptr, 2, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        // Each row needs a manager that has not decided yet, or its activation would not be the
        // first.
        restart();
        // Removing the keys makes "absent" true whatever an earlier row stored: "no display type",
        // for one, comes right after the row that stores "free".
        for (const char *lpszKey : {vrxpromodashboardManager::kActiveKey, vrxpromodashboardManager::kDisplayTypeKey,
                                    vrxpromodashboardManager::kShowAfterRunsKey})
            vrxsettings::remove(lpszKey);
        if (c.nActive >= 0)
            set(vrxpromodashboardManager::kActiveKey, c.nActive);
        if (c.lpszDisplayType)
            vrxsettings::set(vrxpromodashboardManager::kDisplayTypeKey, vrxValue(c.lpszDisplayType));
        set(vrxpromodashboardManager::kShowAfterRunsKey, c.nShowAfterRuns);

        initialize();
        activate();
        settle();
        EXPECT_EQ(dashboardUp(), c.bShown);
        EXPECT_EQ(modalView() != nullptr, c.bShown);
        // A shown dashboard holds the notice back until the player leaves it, so the list stays
        // empty. Without a dashboard "continue" comes at once.
        EXPECT_EQ(_notices, c.bShown ? Notices{} : Notices{"continue"});
        EXPECT_EQ(vrxValues::toInteger(vrxsettings::get(vrxpromodashboardManager::kShowAfterRunsKey)), c.nRunsAfter);
    }
}

TEST_F(Manager, PlayGoesOnOnceThenLaterActivationsResume) {
    set(vrxpromodashboardManager::kActiveKey, 1);
    initialize();
    activate();
    settle();
    ASSERT_TRUE(dashboardUp());
    EXPECT_EQ(vrxpromodashboardManager::currentUIType(), vrxpromodashboardManager::UI_FULL_SCREEN);
    EXPECT_STREQ(vrxpromodashboardManager::currentUITypeAsString(), "fs");

    // Leaving the first dashboard is what ends the first time. From here on the notice is
    // "resumed" and no longer "continue".
    pressPlay();
    EXPECT_FALSE(dashboardUp());
    EXPECT_EQ(modalView(), nullptr);
    EXPECT_FALSE(vrxpromodashboardManager::isFirstTime());
    EXPECT_EQ(_notices, Notices{"continue"});

    // Two activations without a resign between them: the second does nothing.
    activate();
    settle();
    EXPECT_EQ(_notices, Notices{"continue"});

    // Away exactly an hour: no dashboard, the game resumes.
    resign();
    // This moves the clock by exactly the limit and the next leg by one second more. Together they
    // pin the comparison as strictly greater: 3600 seconds away is not enough, 3601 is.
    advance(vrxpromodashboardManager::kAwaySeconds);
    activate();
    settle();
    EXPECT_FALSE(dashboardUp());
    EXPECT_EQ(_notices, (Notices{"continue", "resumed"}));

    // A second longer: the windowed dashboard; play resumes.
    resign();
    advance(vrxpromodashboardManager::kAwaySeconds + 1);
    activate();
    settle();
    ASSERT_TRUE(dashboardUp());
    EXPECT_EQ(vrxpromodashboardManager::currentUIType(), vrxpromodashboardManager::UI_WINDOWED);
    EXPECT_STREQ(vrxpromodashboardManager::currentUITypeAsString(), "pm");
    pressPlay();
    EXPECT_EQ(_notices, (Notices{"continue", "resumed", "resumed"}));
}

TEST_F(Manager, TheAwayTimeIsCountedOnTheCalendarAsleepOrNot) {
    // A laptop asleep: its calendar moves on while the run loop's steady clock stands still.
    double fCalendar = 1.7e9;
    // The lambda holds the local by reference, so each later addition to fCalendar is what the
    // manager reads as the time of day.
    vrxpromodashboardManager::setClock([&fCalendar] { return fCalendar; });
    set(vrxpromodashboardManager::kActiveKey, 1);
    initialize();
    activate();
    settle();
    pressPlay();
    // Taken after pressPlay(), which itself advances the run loop by a second. The later
    // comparison then shows that nothing but the calendar moved while away.
    const double fSteady = KRunLoop::now();

    resign();
    fCalendar += 2 * 3600;
    activate();
    settle();
    EXPECT_EQ(KRunLoop::now(), fSteady);
    EXPECT_TRUE(dashboardUp()) << "two hours asleep bring the dashboard back";
    EXPECT_EQ(_notices, Notices{"continue"});
    pressPlay();

    // Awake for two hours whose calendar says half an hour (its clock set back): no dashboard.
    resign();
    fCalendar += 1800;
    // The steady clock gains 7200 seconds and the calendar only 1800. Were the away time taken
    // from the run loop, the dashboard would come up here.
    advance(2 * 3600);
    activate();
    settle();
    EXPECT_FALSE(dashboardUp());
    EXPECT_EQ(_notices, (Notices{"continue", "resumed", "resumed"}));
}

TEST_F(Manager, RunsToWaitAreCountedDownBeforeTheAwayTimeDecides) {
    set(vrxpromodashboardManager::kActiveKey, 1);
    set(vrxpromodashboardManager::kShowAfterRunsKey, 2);
    initialize();
    // The count of 2 falls to 1 at the first activation and to 0 at the second, with no dashboard
    // at either. Each round ends with more than an hour away, so at the second activation the away
    // time alone would have shown it: the count comes first.
    for (int64_t nLeft : {1, 0}) {
        activate();
        settle();
        EXPECT_FALSE(dashboardUp());
        EXPECT_EQ(vrxValues::toInteger(vrxsettings::get(vrxpromodashboardManager::kShowAfterRunsKey)), nLeft);
        resign();
        advance(vrxpromodashboardManager::kAwaySeconds + 1);
    }
    EXPECT_EQ(_notices, (Notices{"continue", "resumed"}));
    // The third activation finds the count at 0 and the away time over the limit, so the dashboard
    // shows at last.
    activate();
    settle();
    EXPECT_TRUE(dashboardUp());
}

TEST_F(Manager, TheMainMenuButtonPostsOnlyTheMainMenuNotice) {
    set(vrxpromodashboardManager::kActiveKey, 1);
    initialize();
    activate();
    settle();
    pressPlay();
    resign();
    advance(vrxpromodashboardManager::kAwaySeconds + 1);
    activate();
    settle();
    ASSERT_TRUE(dashboardUp());
    // Drops the "continue" of the first play, so that the check below sees only what the main-menu
    // button posts.
    _notices.clear();

    advance(1);
    tap(kMainMenu);
    settle();
    EXPECT_FALSE(dashboardUp());
    EXPECT_EQ(_notices, Notices{"mainmenu"});
}

// The dashboard is not switched on here, so the game goes on at once. Even then the list is empty
// right after activate() and fills only once the run loop has turned.
TEST_F(Manager, TheNoticesComeInALaterPassNeverFromTheActivation) {
    initialize();
    activate();
    EXPECT_TRUE(_notices.empty());
    settle();
    EXPECT_EQ(_notices, Notices{"continue"});
}

TEST_F(Manager, TheFirstDecisionRunsWhenTheShellsActivationCameBeforeTheSetUp) {
    // No activate() follows before the check: the set-up alone brings the first decision in a
    // later pass.
    initialize();
    settle();
    EXPECT_EQ(_notices, Notices{"continue"});
    // The shell's own notice, late, is the same activation.
    activate();
    settle();
    EXPECT_EQ(_notices, Notices{"continue"});
}

TEST_F(Manager, WithNowhereToShowTheDashboardTheGameGoesOn) {
    set(vrxpromodashboardManager::kActiveKey, 1);
    // The settings ask for the dashboard, but there is no window to hold it. The game must still
    // get its "continue", or it would wait for a dashboard that never leaves.
    vrxpromodashboardManager::initializeWithWindow(nullptr);
    activate();
    settle();
    EXPECT_FALSE(dashboardUp());
    EXPECT_EQ(_notices, Notices{"continue"});
}

TEST_F(Manager, AScreenshotIsTurnedByTheQuarterTurnsBetweenItsOrientationAndTheCurrentOne) {
    struct Case {
        int32_t nCurrent, nShot;
        float fTurns;
    };
    // The turns are signed and counted from the shot's orientation to the current one. In the last
    // row the current value 9, which no other row uses, gives no turn.
    const Case cases[] = {{4, 4, 0}, {3, 3, 0}, {4, 3, -2}, {3, 4, 2}, {1, 4, -1}, {2, 1, 2}, {9, 1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.nCurrent << " from " << c.nShot);
        // A row of -1 expects a turn of -π/2. Rows of 2 and -2 expect the same half turn up to
        // rounding, so their sign makes no difference here; that rounding is also why the parts
        // are compared with a tolerance.
        const vrxTransform expected = vrxTransform::rotation(c.fTurns * static_cast<float>(M_PI) / 2);
        const vrxTransform t = vrxpromodashboardManager::screenShotTransform(c.nCurrent, c.nShot);
        EXPECT_NEAR(t.a, expected.a, 1e-5);
        EXPECT_NEAR(t.b, expected.b, 1e-5);
        EXPECT_NEAR(t.c, expected.c, 1e-5);
        EXPECT_NEAR(t.d, expected.d, 1e-5);
    }
}

} // namespace
