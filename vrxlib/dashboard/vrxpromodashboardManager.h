#pragma once
// The promotion dashboard's manager: at each activation of the application it decides whether
// the dashboard is shown over the game, and it tells the game when it may go on. Class
// operations only; its state lives for the process.
//
// - The first activation shows the full-screen dashboard or, when the settings say it is off,
//   goes on at once: "VRXPROMODASHBOARD_NOTIFICATION_CONTINUE", on which the game launches.
//   Later activations may show the windowed dashboard over a picture of the game, after which
//   "VRXPROMODASHBOARD_NOTIFICATION_APPLICATION_RESUMED" follows; the main-menu button posts
//   "VRXPROMODASHBOARD_NOTIFICATION_MAINMENU" alone.
// - The notices always go out in a later pass of the main run loop, never from inside the
//   handler (an activation, a view's loading, a button) that asked for them.
// - The game never waits on the dashboard: without a place to show it (no root controller and no
//   window to make one on), or when the dashboard cannot load its zips or its layout, the
//   manager goes on as if the dashboard were off.
// - The shell's first activation may come before the manager is set up: setup() then runs the
//   decision itself in the next pass, and the shell's own notice counts as the same activation.
// - Away time is measured in seconds of the calendar (the wall clock, which goes on while the
//   machine sleeps, where the run loop's steady clock stands still), on a clock tests replace.
//
// Settings read: "dashboard_active", "dashboard_display_type", "dashboard_show_after_this_many_runs"
// and "dashboard_skinned". Main thread only.

#include "vrxGeometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class KGLView;
class vrxImage;
class vrxView;
class vrxpromodashboardViewController;
class vrxrotatingViewController;

#define VRXPROMODASHBOARD_NOTIFICATION_CONTINUE "VRXPROMODASHBOARD_NOTIFICATION_CONTINUE"
#define VRXPROMODASHBOARD_NOTIFICATION_APPLICATION_RESUMED "VRXPROMODASHBOARD_NOTIFICATION_APPLICATION_RESUMED"
#define VRXPROMODASHBOARD_NOTIFICATION_MAINMENU "VRXPROMODASHBOARD_NOTIFICATION_MAINMENU"

class vrxpromodashboardManager {
public:
    static constexpr const char *kActiveKey = "dashboard_active";
    static constexpr const char *kDisplayTypeKey = "dashboard_display_type";
    static constexpr const char *kShowAfterRunsKey = "dashboard_show_after_this_many_runs";
    static constexpr const char *kSkinnedKey = "dashboard_skinned";
    /** Away longer than this (not equal) shows the dashboard again. */
    static constexpr double kAwaySeconds = 3600;

    /** What is shown now: the full-screen dashboard, the windowed one over the game, or the
     *  more-games screen. */
    enum UIType : int32_t { UI_FULL_SCREEN = 0, UI_WINDOWED = 1, UI_MORE_GAMES = 2 };

    /** The controller the dashboard is presented over; then setup. */
    static void initializeWithViewController(std::shared_ptr<vrxrotatingViewController> lpController);
    /** The desktop's GL view the dashboard is drawn on (a root controller is made for it when
     *  the dashboard is first shown); then setup. */
    static void initializeWithWindow(KGLView *lpWindow);
    /** Once: observes the activations and resigns, merges the bundle's defaults file into the
     *  settings, sends the one-time device report, reads "dashboard_skinned", joins the library's
     *  screen to the window and runs the first activation's decision in the next pass. */
    static void setup();

    /** The clock the away time is read on: seconds since 1970 of the wall clock. Null restores
     *  the system's (tests replace it). */
    static void setClock(std::function<double()> lpClock);
    static double now();

    static bool isInitialized();
    static bool isFirstTime();
    static bool isWindowed();
    static void setWindowed(bool bWindowed);
    static const std::shared_ptr<vrxImage> &getGameScreenShot();

    /** The decision of an activation; a second one before a resign does nothing. */
    static void notification_application_resumed();
    /** Keeps the time of a resign that follows a handled activation. */
    static void notification_application_resigned();

    static void showDashboard();
    static void removeDashboard();
    /** Presents the more-games screen (windowed; currentUIType is "mg" while it is up); false
     *  when nothing could be shown. Part of the more-games library (vrx_moregames), which makes
     *  the screen: only a program linking it calls this. */
    static bool showMoreGames();
    /** Takes the presented screen away, as removeDashboard. */
    static void removeMoreGames();
    /** Presents a controller over the root controller, after a picture of the game is taken.
     *  False, nothing presented, when there is no root controller, the controller has no view
     *  or there is nothing to draw it on. */
    static bool showView(std::shared_ptr<vrxpromodashboardViewController> lpController);
    /** Dismisses and forgets the presented controller, the picture of the game and a root
     *  controller the manager made. */
    static void removeCurrentView();
    /** Whether a root controller exists, made on the window when there is one. */
    static bool createRootViewController();

    /** Removes the dashboard; posts CONTINUE the first time, APPLICATION_RESUMED after. */
    static void sendContinueMessage();
    /** Removes the dashboard; posts MAINMENU. */
    static void sendMainMenuMessage();

    /** Keeps a picture of the view (the game's frame while the GL view is up). */
    static void captureGameScreenShot(vrxView &view);
    /** The interface orientation now (the desktop's is always landscape, 4). */
    static int32_t currentOrientation();
    static int32_t currentUIType();
    /** "fs", "pm" or "mg". */
    static const char *currentUITypeAsString();
    /** The skinned windowed dashboard: "dashboard_skinned" 1 at set-up, a tablet, windowed. */
    static bool isSkinned();
    /** Quarter turns from portrait of an interface orientation: 1 gives 0, 4 gives 1, 2 gives 2,
     *  3 gives 3, any other 0. */
    static int32_t orientVal(int32_t nOrientation);
    /** The turn that shows a picture taken in one orientation upright in another. */
    static vrxTransform screenShotTransform(int32_t nCurrentOrientation, int32_t nShotOrientation);
    static vrxTransform getGameScreenShotTransform();

    /** Opens an affiliate link with the dashboard's tracking parameter. Offline: an alert, false.
     *  No link: true, nothing opened. */
    static bool navigateToLinkShareURL(const std::string &szLink, const std::string &szPlace, const std::string &szItem);
    /** "&u1=01<ui>110<place>0<app>0<item>0<install id>&", each value URL-escaped; the install id
     *  only when the player allowed it to be sent (else empty). */
    static std::string trackingParameter(const std::string &szUIType, const std::string &szPlace,
                                         const std::string &szItem);
    /** The link with "&amp;" made "&" and everything from its first "&u1=" to its last "&"
     *  replaced by the parameter; a link without such a span only loses its "&amp;". */
    static std::string linkWithTrackingParameter(const std::string &szLink, const std::string &szParameter);

    /** The presented controller; null when none. */
    static const std::shared_ptr<vrxpromodashboardViewController> &presentedController();
    /** Back to a new process (tests): observers removed, everything presented dropped. */
    static void reset();
};
