#pragma once
// The game's one way to the publisher's services library and the analytics client. Every call
// goes to the installed GVrxLibBackend (the program installs the library before it starts the
// shell); without one a call does nothing, the first one logs that the library is not
// available, and queries answer false. Main thread.

class GVrxLibBackend;

class GVrxLib {
public:
    /** Sets up the ad view and controller once. */
    static void initAds();
    /** Puts the ad view over the game and starts the rotation; again while shown: nothing. */
    static void startAds();
    /** Ends the rotation and takes the ad view away; nothing while not shown. */
    static void stopAds();
    /** Shows or hides the ad view without stopping the rotation. */
    static void showAds();
    static void hideAds();
    /** Makes sure the ad controller may show the publisher's own ads. */
    static void updateAds();
    static void logAnalyticsEvent(const char *lpszEvent);
    static void logAnalyticsEvent1Param(const char *lpszEvent, const char *lpszKey, const char *lpszValue);
    /** Tells the rating prompt of something the player achieved (a level played to its end). */
    static void signalSignificantRatingEvent();
    /** True once after the dashboard asked for the main menu; screens poll it every frame. */
    static bool mustGoToMainMenu();
    /** Opens the rating prompt at once. */
    static void rateImmediately();
    static bool isRatingDone();
    /** True once after the review page that the rating prompt opened could not be opened (the
     *  rating is then not done); screens poll it every frame. */
    static bool reviewPageFailed();
    /** Opens the newsletter's sign-up mail. */
    static void showNewsletter();
    static bool isNewsletterSent();
    /** Whether a library is installed: without one its buttons have nothing to offer. */
    static bool isAvailable();
    /** Whether this machine has a network interface other than the loopback that is up and has
     *  an IP address (vrxReachability, which the library's own parts ask too). */
    static bool isNetworkReachable();

    /** Installs the library behind the bridge (not owned); null: none. */
    static void setBackend(GVrxLibBackend *lpBackend);
};
