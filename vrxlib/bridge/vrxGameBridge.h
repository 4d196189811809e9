#pragma once
// The publisher library as the back end of the game's bridge (GVrxLib): the game's calls reach
// the library's components here. install() puts it behind GVrxLib and registers the library's
// pre-launch hook with the shell (vrxPreLaunch), so that the game starts through the library's
// promotion dashboard; the program does it before it runs the shell.
//
// - The analytics session and the game's usage events go through the reporting wrapper
//   (vrxReporting), which keeps them in the local analytics log.
// - The rating prompt (vrxRating) counts the launch and the significant events and comes up on
//   the game's request; the one-time device report (udidTrackerClient) is submitted at start.
// - The ad types, the newsletter's and the rating's state are settings (vrxsettings):
//   "allowed_ad_types", "vrxsplash_newsletter_sent", "kvrxRatingRatedCurrentVersion" and
//   "kvrxRatingDeclinedToRate".
// - The newsletter is the splash's mail (vrxSplash) over the library's screen; without a mail
//   program it is an alert made of the library's texts "vrxsplash/text_unabletosend" and
//   "vrxsplash/text_notconfigured".
// Main thread.

#include "GVrxLibBackend.h"

class vrxGameBridge : public GVrxLibBackend {
public:
    static constexpr const char *kAllowedAdTypesKey = "allowed_ad_types";
    static constexpr const char *kOwnAdType = "vrx";
    static constexpr const char *kSplashStrings = "vrxsplash.vrxstrings";

    /** Installs the library behind GVrxLib and its pre-launch hook into the shell. */
    static void install();
    /** Takes both away again (tests). */
    static void uninstall();
    /** Back to a new process: the hook's flags and observers, and every component the bridge
     *  reaches forgotten (its state in memory; the settings are read from their file anew). The
     *  bridge stays installed or not (tests). */
    static void reset();
    static vrxGameBridge &shared();

    /** Starts the usage-analytics session with the key of the library's settings. */
    static void startAnalyticsSession();
    /** The rating prompt counts the launch; the one-time device report is submitted. */
    static void init();

    void initAds() override;
    void updateAds() override;
    void logAnalyticsEvent(const char *lpszEvent) override;
    void logAnalyticsEvent1Param(const char *lpszEvent, const char *lpszKey, const char *lpszValue) override;
    void signalSignificantRatingEvent() override;
    bool mustGoToMainMenu() override;
    void rateImmediately() override;
    bool isRatingDone() override;
    void showNewsletter() override;
    bool isNewsletterSent() override;
};
