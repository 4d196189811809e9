#pragma once
// The publisher library as the back end of the game's bridge (GVrxLib): the game's calls reach
// the library's components here. install() puts it behind GVrxLib and registers the library's
// pre-launch hook with the shell (vrxPreLaunch), so that the game starts through the library's
// promotion dashboard; the program does it before it runs the shell.
//
// - The analytics session and the game's usage events go through the reporting wrapper
//   (vrxReporting), which keeps them in the local analytics log.
// - The rating prompt (vrxRating) counts the launch and the significant events and comes up on
//   the game's request; a review page it could not open is kept for the game to ask about
//   once (reviewPageFailed). The one-time device report (udidTrackerClient) is submitted at
//   start.
// - The ads: one view of the screen's 1024 by 768 points and one rotation controller
//   (vrxadsController, orientation 4, origin 2) made at start, with a package check
//   (vrxadsUpdater::attemptImmediateUpdate); startAds puts the view over the game and starts the
//   rotation, stopAds ends it. The game itself never starts it: its player sees no banner.
// - The ad types, the newsletter's and the rating's state are settings (vrxsettings):
//   "allowed_ad_types", "vrxsplash_newsletter_sent", "kvrxRatingRatedCurrentVersion" and
//   "kvrxRatingDeclinedToRate".
// - The newsletter is the splash's mail (vrxSplash) over the library's screen; without a mail
//   program it is an alert made of the library's texts "vrxsplash/text_unabletosend" and
//   "vrxsplash/text_notconfigured".
// - The program's end (the shell's end step, however the program ends): every component that
//   observes notices is let go while the engine still stands, the ads first, then what the
//   library shows (the dashboard or the more-games screen with its stage, the screen of views,
//   the newsletter), the rating prompt, the device report and the package updater (a running one
//   saves its countdown); then no save asked for is left undone.
// Main thread.

#include "GVrxLibBackend.h"

#include <cstdint>
#include <memory>

class vrxView;
class vrxadsController;

class vrxGameBridge : public GVrxLibBackend {
public:
    static constexpr const char *kAllowedAdTypesKey = "allowed_ad_types";
    static constexpr const char *kOwnAdType = "vrx";
    static constexpr const char *kSplashStrings = "vrxsplash.vrxstrings";
    /** Where the banners go: the bottom edge of the screen. */
    static constexpr int32_t kAdsOrigin = 2;

    /** Installs the library behind GVrxLib and its pre-launch and end hooks into the shell. */
    static void install();
    /** Takes both away again (tests). */
    static void uninstall();
    /** Back to a new process: the hook's flags and observers, and every component the bridge
     *  reaches forgotten (its state in memory; the settings are read from their file anew). The
     *  bridge stays installed or not (tests). */
    static void reset();
    static vrxGameBridge &shared();
    /** The program's end, in order (see above). */
    static void shutdown();

    /** Starts the usage-analytics session with the key of the library's settings. */
    static void startAnalyticsSession();
    /** The rating prompt counts the launch; the one-time device report is submitted. */
    static void init();

    void initAds() override;
    void startAds() override;
    void stopAds() override;
    void showAds() override;
    void hideAds() override;
    void updateAds() override;
    void logAnalyticsEvent(const char *lpszEvent) override;
    void logAnalyticsEvent1Param(const char *lpszEvent, const char *lpszKey, const char *lpszValue) override;
    void signalSignificantRatingEvent() override;
    bool mustGoToMainMenu() override;
    void rateImmediately() override;
    bool isRatingDone() override;
    bool reviewPageFailed() override;
    void showNewsletter() override;
    bool isNewsletterSent() override;

    /** The ad view and controller; null before initAds (or without a controller while ads are
     *  deactivated). */
    const std::shared_ptr<vrxView> &adsView() const { return _lpAdsView; }
    const std::shared_ptr<vrxadsController> &adsController() const { return _lpAdsController; }
    bool areAdsShown() const { return _bAdsShown; }

private:
    /** Stops the rotation and lets go of the ad view and controller. */
    void dropAds();

    std::shared_ptr<vrxView> _lpAdsView;
    std::shared_ptr<vrxadsController> _lpAdsController;
    bool _bAdsShown = false;
    int32_t _nTerminateObserver = 0;
    int32_t _nReviewPageObserver = 0;
    bool _bReviewPageFailed = false;
};
