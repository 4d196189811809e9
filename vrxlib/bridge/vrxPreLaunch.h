#pragma once
// The game's start-up hook into the publisher library, registered with the shell's
// TesselPreLaunch when the library is installed (vrxGameBridge::install). When launching has
// finished it starts the analytics session, lets the rating prompt count and the device report
// go (vrxGameBridge::init), observes the dashboard's notices and starts the dashboard's manager
// on the desktop's GL view, which decides when the game itself may start (at once while
// "dashboard_active" reads 0, as the bundle's defaults have it):
// - the first "VRXPROMODASHBOARD_NOTIFICATION_CONTINUE" launches the game (the application
//   delegate's launchGame), once per process; later ones do nothing;
// - "VRXPROMODASHBOARD_NOTIFICATION_APPLICATION_RESUMED" does nothing;
// - "VRXPROMODASHBOARD_NOTIFICATION_MAINMENU" leaves a request that the game's screens take
//   through GVrxLib::mustGoToMainMenu;
// - a followed referral link ("VRXLIB_NOTIFICATION_OPENLINKSHAREURL_ENDED") or a tapped ad
//   ("VRXADS_NOTIFICATION_TAPACTION") is the usage event "Ad tapped" and a log line.
// Main thread: the notices are posted there by the library, inside the run loop's passes.

#include <functional>

class vrxPreLaunch {
public:
    static constexpr const char *kContinueNotification = "VRXPROMODASHBOARD_NOTIFICATION_CONTINUE";
    static constexpr const char *kResumedNotification = "VRXPROMODASHBOARD_NOTIFICATION_APPLICATION_RESUMED";
    static constexpr const char *kMainMenuNotification = "VRXPROMODASHBOARD_NOTIFICATION_MAINMENU";
    static constexpr const char *kAdTappedNotification = "VRXADS_NOTIFICATION_TAPACTION";

    /** The shell's pre-launch step: the analytics session, the library's start, the dashboard. */
    static void preLaunch();
    /** Unless the dashboard runs already: the five observers, then the dashboard's start. */
    static void showDashboard();

    static void promoDashboardNotificationContinue();
    static void promoDashboardNotificationApplicationResumed();
    static void promoDashboardNotificationMainMenu();
    static void adTappedNotificationCallback();

    /** True once after the dashboard asked for the main menu; reading clears it. */
    static bool mustGoToMainMenu();
    /** The game has been launched in this process. */
    static bool isGameLaunched();

    /** What launches the game (tests); null restores the application delegate's launchGame. */
    static void setLauncher(std::function<void()> lpLaunch);
    /** Back to a new process: flags cleared, observers removed, the launcher restored (tests). */
    static void reset();
};
