#pragma once
// The rating prompt: asks the player, at most once per version of the game, to review it. It
// counts uses (every activation of the application) and the significant events the game
// reports, in the library's settings; when a count finds every condition met (vrxRatingRules:
// days since the first use, uses, significant events, neither rated nor declined, the reminder
// wait over) and the network can be reached, it shows an alert with a rate, a later and a cancel
// button. The rate button opens the review page in the desktop's browser, and the game counts as
// rated only once the page has opened. Its figures and texts are the bundle's string table "vrxrating.vrxstrings" (vrxStrings;
// an entry the table lacks is no text, and a figure it lacks reads 0).
//
// Counts run on a counting thread of their own (vrxSerialWorker), one after another, and each
// reads, changes and writes the counters under one lock that the alert's answer and reset()
// take too: no count is lost, and only one alert is up at a time. The alert is shown and
// answered on the main thread. The counters are saved on the library's save thread, so the
// answer never makes a frame wait on the disk. Times are seconds since 1970 on a clock that tests
// replace.

#include "vrxAnalytics.h"

#include <cstdint>
#include <functional>
#include <string>

/** Posted on the main thread when the alert is about to show and after its answer was handled. */
#define VRXRATING_NOTIFICATION_RATING_ALERT_OPENED "VRXRATING_NOTIFICATION_RATING_ALERT_OPENED"
#define VRXRATING_NOTIFICATION_RATING_ALERT_CLOSED "VRXRATING_NOTIFICATION_RATING_ALERT_CLOSED"
/** Posted on the main thread when the review page that the rate button opens could not be
 *  opened (no browser): the game is then not rated. */
#define VRXRATING_NOTIFICATION_REVIEW_PAGE_FAILED "VRXRATING_NOTIFICATION_REVIEW_PAGE_FAILED"

struct vrxRatingRecord;
struct vrxRatingThresholds;

class vrxRating {
public:
    static constexpr const char *kCurrentVersionKey = "kvrxRatingCurrentVersion";
    static constexpr const char *kFirstUseDateKey = "kvrxRatingFirstUseDate";
    static constexpr const char *kUseCountKey = "kvrxRatingUseCount";
    static constexpr const char *kSignificantEventCountKey = "kvrxRatingSignificantEventCount";
    static constexpr const char *kRatedCurrentVersionKey = "kvrxRatingRatedCurrentVersion";
    static constexpr const char *kDeclinedToRateKey = "kvrxRatingDeclinedToRate";
    static constexpr const char *kReminderRequestDateKey = "kvrxRatingReminderRequestDate";
    static constexpr const char *kStringFile = "vrxrating.vrxstrings";

    /** Makes the shared instance (the game's bridge calls it at start, before the first
     *  activation). */
    static void initialize();
    /** The one instance, made once: it counts a use at every activation of the application
     *  and loads the string table. */
    static vrxRating &sharedInstance();

    /** Shows the alert now, whatever the conditions. Main thread. */
    static void immediateTrigger();
    /** Counts a significant event on the counting thread; with bCanPrompt the alert follows
     *  when the conditions are met and the network can be reached. Any thread. */
    static void userDidSignificantEvent(bool bCanPrompt);
    /** Counts a use the same way, always allowed to prompt (each activation). Any thread. */
    static void appEnteredForeground();
    /** Does nothing: the desktop runs many programs at once, so activations count the uses. */
    static void appLaunched(bool bCanPrompt = true);
    /** Starts the counters again for the game's version (first use now, one use) and saves. */
    static void reset();

    /** Waits until every count asked for so far has run (tests, and the application's end). */
    static void waitForCounts();
    /** Replaces the clock (seconds since 1970); null restores the system's. */
    static void setClock(std::function<double()> lpClock);
    static double now();
    /** Where the prompt's usage events go ("vrxRating" with {"button": "yes" | "later" | "no"});
     *  null restores the default, the reporting wrapper (vrxReporting::logEvent). */
    static void setEventLog(std::function<void(const std::string &szEvent, const vrxEventParameters &parameters)> lpLog);
    /** Drops the shared instance, its observers and a pending alert (tests). */
    static void resetSharedInstance();

    /** The counting steps (on the counting thread). */
    void incrementUseCount();
    void incrementSignificantEventCount();
    /** A count, then the alert when bCanPrompt, the conditions are met and the network can be
     *  reached. */
    void incrementAndRate(bool bCanPrompt);
    void incrementSignificantEventAndRate(bool bCanPrompt);
    bool ratingConditionsHaveBeenMet();
    /** Shows the alert, unless one is up already. Main thread. */
    void showRatingAlert();
    /** The alert's answer: the index of the button pressed; -1 (closed without a button)
     *  counts as "later". Rate opens the review page, and the game counts as rated once the
     *  page has opened. Main thread. */
    void alertClickedButtonAtIndex(int32_t nButton);
    /** How the review page's opening ended: rated, or the player told that it did not open
     *  (an alert with the table's "vrxrating/review_page_failed"). Main thread. */
    static void reviewPageOpened(bool bOpened);

private:
    vrxRating();
    ~vrxRating();
    vrxRating(const vrxRating &) = delete;
    vrxRating &operator=(const vrxRating &) = delete;

    void count(bool bSignificantEvent, bool bCanPrompt);
    static vrxRatingThresholds thresholds();

    int32_t _nActiveObserver = 0;
    int32_t _nTerminateObserver = 0;
};
