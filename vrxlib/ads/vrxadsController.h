#pragma once
// The ad rotation: banners of the current ad package (vrxadPackageManager) shown one after
// another in a parent view that the game gives. A repeating 0.2 s timer on the run loop drives
// the states:
//   1 started or skipped: on to 5, the wait already over;
//   5 between ads: after the package's time between ads, on to 7;
//   7 choose: an ad drawn, its banner added to the parent and brought in by its "on"
//     transition (4), or shown at once (2); with no banner, back to 5, the wait over;
//   2 on screen: after the display length, its "off" transition (4), or removed at once (5);
//   4 transition running: its end moves on; one that never reports its end is taken as over
//     at the first tick after the time it lasts.
// Pauses nest (the application resigning active, a system banner's action): n pauses need n
// resumes, and the last restarts the rotation with a new ad, the parent's geometry as it was. A
// new package while started restarts the rotation with it; while stopped or paused it is only
// released, taken at the next start. The controller keeps the package it shows until it stops.
// Main thread only; pause and resume lock the controller.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "vrxGeometry.h"
#include "vrxValue.h"

class iadLoader;
class vrxView;
class vrxadPackage;
class vrxadsAnimation;
class vrxadsView;

class vrxadsController : public std::enable_shared_from_this<vrxadsController> {
public:
    static constexpr double kTickSeconds = 0.2;
    static constexpr const char *kDeactivatedKey = "ads_deactivated";
    static constexpr const char *kAppleAdStartedNotification = "VRXADS_NOTIFICATION_APPLEAD_STARTED";
    static constexpr const char *kAppleAdFinishedNotification = "VRXADS_NOTIFICATION_APPLEAD_FINISHED";
    static constexpr const char *kApplicationResumedNotification = "VRXPROMODASHBOARD_NOTIFICATION_APPLICATION_RESUMED";
    static constexpr const char *kMainMenuNotification = "VRXPROMODASHBOARD_NOTIFICATION_MAINMENU";

    enum State : int32_t { MADE = 0, STARTED = 1, ON_SCREEN = 2, TRANSITION = 4, BETWEEN = 5, CHOOSE = 7 };

    /** A controller showing banners in lpParent for an interface orientation, at an origin (1
     *  the top, 2 the bottom, 0 where each ad says); it starts the package updater. Nothing when
     *  the setting "ads_deactivated" is above 0. */
    static std::shared_ptr<vrxadsController> initWithView(std::shared_ptr<vrxView> lpParent, int32_t nOrientation,
                                                          int32_t nOrigin);
    /** Whether the promotion dashboard is up, whose "resumed" notice then stands for the
     *  application's return, and so does its main-menu notice (the player left the dashboard for
     *  the main menu: no "resumed" follows); without it the application's own activation does. */
    static void setDashboardCheck(std::function<bool()> lpIsInitialized);
    /** The system's ad loader the first controller made (never one on this system). */
    static const std::shared_ptr<iadLoader> &sharedIAdLoader();

    ~vrxadsController();
    vrxadsController(const vrxadsController &) = delete;
    vrxadsController &operator=(const vrxadsController &) = delete;

    /** Takes the current package and starts the rotation; nothing while it runs. */
    void start();
    /** Ends the rotation: the banner removed, the package released. */
    void stop();
    /** Drops the banner shown now; the next tick begins a new ad. Nothing while stopped. */
    void skip();
    void pause();
    void resume();

    /** The name of the current ad's transition for a mode ("on", "off"); empty when none. */
    std::string getAnimationName(const char *lpszMode) const;

    int32_t state() const { return _nState; }
    bool isRunning() const { return _nFireTimer != 0; }
    int32_t origin() const { return _nOrigin; }
    int32_t orientation() const { return _nOrientation; }
    const std::shared_ptr<vrxView> &adParent() const { return _lpAdParent; }
    const vrxValue &allowedTypes() const { return _allowedTypes; }
    const std::shared_ptr<vrxadsView> &currentAdView() const { return _lpCurrentAdView; }
    const std::shared_ptr<vrxadsAnimation> &currentAdAnimation() const { return _lpCurrentAdAnimation; }
    const std::shared_ptr<vrxadPackage> &adPackage() const { return _lpAdPackage; }
    int32_t pauseResumeCounter() const { return _nPauseResumeCounter; }

    /** The 0.2 s tick (the timer's work). */
    void timerCheckNextState();
    /** A new package arrived: the rotation restarts with it while it runs; stopped or paused,
     *  the package manager only lets go of its package. */
    void notificationAdpackageUpdated();

private:
    vrxadsController(std::shared_ptr<vrxView> lpParent, int32_t nOrientation, int32_t nOrigin);

    void startTimer();
    void stopTimer();
    void addObservers();
    void removeObservers();
    /** The state and when it began. */
    void enter(int32_t nState, double fStartTime);
    /** Chooses the next ad and shows its banner (state 7). */
    void showNextAd(double fNow);
    /** Starts the current ad's transition of a mode; false when its ad names none. */
    bool startTransition(bool bOn, double fNow);
    void startAnimationCallback(bool bFinished);
    void stopAnimationCallback(bool bFinished);
    void removeCurrentAdView();

    std::shared_ptr<vrxadPackage> _lpAdPackage;
    std::shared_ptr<vrxView> _lpAdParent;
    int32_t _nState = MADE;
    double _fStateStartTime = 0;
    std::shared_ptr<vrxadsView> _lpCurrentAdView;
    std::shared_ptr<vrxadsAnimation> _lpCurrentAdAnimation;
    /** Whether the running transition brings the banner in. */
    bool _bTransitionOn = false;
    int32_t _nOrigin;
    int32_t _nOrientation;
    vrxValue _allowedTypes = vrxValue::array();
    int32_t _nFireTimer = 0;
    /** Between start and stop, paused or not. */
    bool _bStarted = false;
    std::vector<int32_t> _observers;
    vrxPoint _saveCenter;
    vrxRect _saveFrame, _saveBounds;
    vrxTransform _saveTransform;
    int32_t _nPauseResumeCounter = -1;
    std::recursive_mutex _monitor;
};
