#pragma once
// The dashboard's model tests: a fresh installation whose bundle folder holds the data set's two
// dashboard zips (or not, when a test leaves one out), the run loop on a fake clock (the manager's
// calendar moving with it unless a test gives it a clock of its own), the view
// kit, string tables, manager and panels' hooks reset around each test, the network reachable
// unless a test says otherwise, and the library's alerts and opened pages caught. The
// dashboard's three notices are recorded in the order they were posted.

#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "VrxCaughtAlerts.h"
#include "VrxNetTestSupport.h"
#include "VrxSettingsSandbox.h"
#include "vrxpromodashboardManager.h"

class vrxView;

#include <gtest/gtest.h>

#include <string>
#include <vector>

class DashboardFixture : public vrxtest::NetFixture, protected vrxtest::CaughtAlerts {
protected:
    void SetUp() override;
    void TearDown() override;

    /** Copies a file of the data set's bundle into the test's bundle folder. */
    void bundle(const char *lpszName);
    /** Both dashboard zips. */
    void bundleZips();
    /** Sets a setting as the publisher's server answer would. */
    static void set(const char *lpszKey, int64_t nValue);
    /** Runs the passes that are due, without moving the clock. */
    static void settle();
    /** Moves the clock, then settles. */
    void advance(double fSeconds);
    /** The application's activation and resign, as the shell posts them. */
    static void activate() { KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE); }
    static void resign() { KNotificationCenter::post(K_NOTIFICATION_WILL_RESIGN_ACTIVE); }
    /** The manager initialised over a root controller of its own, as a test's root. */
    static void initialize();
    /** Back to a new process's dashboard: manager, screen and recorded notices. */
    void restart();
    /** The view kit's topmost modal view; null when none is up. */
    static const vrxView *modalView();
    /** A tap at a point of the screen (1024 by 768 points) through the kit's touch path. */
    static void tap(vrxPoint p);
    /** The dashboard of the first activation, up. */
    void showFirst();
    /** Played on from the dashboard up, then back after more than an hour away: the windowed
     *  dashboard, up. */
    void comeBackLater();

    /** The play button's middle in the full-screen layout (title panel at 60, 70). */
    static constexpr vrxPoint kPlay = {270, 445};

    /** "continue", "resumed" and "mainmenu", in the order the notices were posted. */
    std::vector<std::string> _notices;
    vrxtest::SettingsSandbox _sandbox;
};
