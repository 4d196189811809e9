// The shared instance, the counts on the counting thread, the alert and its answer.

#include "vrxRating.h"

#include "KNotificationCenter.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "vrxAlert.h"
#include "vrxDevice.h"
#include "vrxNotice.h"
#include "vrxQuery.h"
#include "vrxRatingRules.h"
#include "vrxSerialWorker.h"
#include "vrxReachability.h"
#include "vrxReporting.h"
#include "vrxStrings.h"
#include "vrxUrlOpener.h"
#include "vrxsettings.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>

namespace {

// Guards g_lpShared while it is created, handed out and deleted. It is not recursive, so nothing
// that runs under it may call sharedInstance().
std::mutex g_instanceMutex;
vrxRating *g_lpShared = nullptr;

/** The one lock of every change to the counters: counts, the alert's answer, reset. */
std::mutex g_recordMutex;

/** An alert is asked for or up: no second one until it is answered. */
std::atomic<bool> g_bAlertUp{false};
/** The buttons of the alert that is up (main thread). */
vrxRatingButtons g_shownButtons;

// Guards the two hooks below. It is also taken while g_recordMutex is held, as when count() calls
// now(), so code holding this one must never wait for g_recordMutex.
std::mutex g_hookMutex;
std::function<double()> g_lpClock;
std::function<void(const std::string &, const vrxEventParameters &)> g_lpEventLog;

/** Never destroyed: the counting thread may still run while the process ends. */
vrxSerialWorker &worker() {
    static auto *lpWorker = new vrxSerialWorker();
    return *lpWorker;
}

/** The table's text for the key, or nothing when it has none. */
std::optional<std::string> textFor(const std::string &szKey) {
    std::string szText = vrxStrings::stringFromKey(szKey);
    if (szText == vrxStrings::missingText(szKey))
        return std::nullopt;
    return szText;
}

/** The same, empty when the table has none (a figure then reads 0). */
std::string textOf(const char *lpszKey) { return textFor(lpszKey).value_or(std::string()); }

// Reads the stored counters into one record; values that are missing or unreadable come out as 0
// or false, and the version stays unset unless it is a string. Callers hold g_recordMutex from
// here until writeRecord, or a change made in between would be lost.
vrxRatingRecord readRecord() {
    vrxRatingRecord record;
    const vrxValue version = vrxsettings::get(vrxRating::kCurrentVersionKey);
    if (version.is_string())
        record.szVersion = version.get<std::string>();
    record.fFirstUse = vrxValues::toReal(vrxsettings::get(vrxRating::kFirstUseDateKey));
    record.nUses = vrxValues::toInteger(vrxsettings::get(vrxRating::kUseCountKey));
    record.nSignificantEvents = vrxValues::toInteger(vrxsettings::get(vrxRating::kSignificantEventCountKey));
    record.bRated = vrxValues::toFlag(vrxsettings::get(vrxRating::kRatedCurrentVersionKey));
    record.bDeclined = vrxValues::toFlag(vrxsettings::get(vrxRating::kDeclinedToRateKey));
    record.fReminderRequest = vrxValues::toReal(vrxsettings::get(vrxRating::kReminderRequestDateKey));
    return record;
}

/** Sets the keys whose values differ from lpBefore's (every key without one), then saves them on
 *  the library's save thread: the alert's answer comes on the main thread, between two frames. */
void writeRecord(const vrxRatingRecord *lpBefore, const vrxRatingRecord &after) {
    // An unset version is not written, so whatever is stored stays. Comparing with the record
    // before means that a decline, for instance, sets just the declined flag, and sets nothing if
    // it was already true.
    if (after.szVersion && (!lpBefore || after.szVersion != lpBefore->szVersion))
        vrxsettings::set(vrxRating::kCurrentVersionKey, *after.szVersion);
    if (!lpBefore || after.fFirstUse != lpBefore->fFirstUse)
        vrxsettings::set(vrxRating::kFirstUseDateKey, after.fFirstUse);
    if (!lpBefore || after.nUses != lpBefore->nUses)
        vrxsettings::set(vrxRating::kUseCountKey, after.nUses);
    if (!lpBefore || after.nSignificantEvents != lpBefore->nSignificantEvents)
        vrxsettings::set(vrxRating::kSignificantEventCountKey, after.nSignificantEvents);
    if (!lpBefore || after.bRated != lpBefore->bRated)
        vrxsettings::set(vrxRating::kRatedCurrentVersionKey, after.bRated);
    if (!lpBefore || after.bDeclined != lpBefore->bDeclined)
        vrxsettings::set(vrxRating::kDeclinedToRateKey, after.bDeclined);
    if (!lpBefore || after.fReminderRequest != lpBefore->fReminderRequest)
        vrxsettings::set(vrxRating::kReminderRequestDateKey, after.fReminderRequest);
    vrxsettings::writeInBackground();
}

void logEvent(const char *lpszButton) {
    std::function<void(const std::string &, const vrxEventParameters &)> lpLog;
    {
        // The hook is copied out and called without g_hookMutex, so it may itself call
        // setEventLog. The alert's answer is still holding g_recordMutex at that point, however,
        // so the hook must not call reset() or ratingConditionsHaveBeenMet().
        std::lock_guard<std::mutex> guard(g_hookMutex);
        lpLog = g_lpEventLog;
    }
    const vrxEventParameters parameters = {{"button", lpszButton}};
    if (lpLog)
        lpLog("vrxRating", parameters);
    else
        vrxReporting::logEvent("vrxRating", parameters);
}

/** The review page of the game: the table's address for a tablet (or a phone) with every
 *  "APP_ID" replaced by the store identifier. */
std::string reviewUrl() {
    std::string szUrl = textOf(vrxDevice::kIsTablet ? "vrxrating/review_url_ipad" : "vrxrating/review_url");
    const std::string szStoreId = vrxUrlEscape(textOf("vrxrating/apple_store_id"));
    static const std::string kPlaceholder = "APP_ID";
    // The search goes on behind the inserted identifier, not at its start, so an identifier that
    // itself contained "APP_ID" could not keep the loop going forever. In "a/APP_ID" with the
    // identifier 123, the match at 2 gives "a/123" and the search resumes at 5.
    for (size_t nAt = szUrl.find(kPlaceholder); nAt != std::string::npos; nAt = szUrl.find(kPlaceholder, nAt + szStoreId.size()))
        szUrl.replace(nAt, kPlaceholder.size(), szStoreId);
    return szUrl;
}

/** Shows the alert (one is marked up already). Main thread. */
void presentAlert() {
    vrxNotice::post(VRXRATING_NOTIFICATION_RATING_ALERT_OPENED);
    const std::string szAppName = textOf("vrxrating/app_name");
    // The layout is kept because the alert reports only a button's index;
    // alertClickedButtonAtIndex compares that index with this layout to learn which button it was.
    g_shownButtons = vrxRatingButtonLayout(textFor("vrxrating/button_title_cancel"),
                                           textOf("vrxrating/button_title_rate"),
                                           textFor("vrxrating/button_title_later"));
    vrxAlertSpec spec;
    spec.szTitle = vrxRatingFormat(textOf("vrxrating/alert_title"), szAppName);
    spec.szMessage = vrxRatingFormat(textOf("vrxrating/alert_text"), szAppName);
    spec.buttons = g_shownButtons.titles;
    // Return writes the review; Escape puts it off, or declines when there is no "later".
    spec.nDefaultButton = g_shownButtons.nRate;
    spec.nCancelButton = g_shownButtons.nLater >= 0 ? g_shownButtons.nLater : g_shownButtons.nCancel;
    // The instance is looked up when the button is clicked rather than captured now, as
    // resetSharedInstance may have deleted this one by then.
    vrxAlert::show(spec, [](int32_t nButton) { vrxRating::sharedInstance().alertClickedButtonAtIndex(nButton); });
}

} // namespace

// Construction is what connects the prompt to the app: each activation queues a use, and
// termination waits for the queued counts so that they are not lost with the process. The string
// table loaded here supplies the thresholds, titles and addresses read later. It runs under
// g_instanceMutex.
vrxRating::vrxRating() {
    _nActiveObserver = KNotificationCenter::addObserver(K_NOTIFICATION_BECAME_ACTIVE, [] { vrxRating::appEnteredForeground(); });
    _nTerminateObserver = KNotificationCenter::addObserver(K_NOTIFICATION_WILL_TERMINATE, [] { vrxRating::waitForCounts(); });
    vrxStrings::loadStringFile(kStringFile);
}

vrxRating::~vrxRating() {
    KNotificationCenter::removeObserver(_nActiveObserver);
    KNotificationCenter::removeObserver(_nTerminateObserver);
}

void vrxRating::initialize() { sharedInstance(); }

vrxRating &vrxRating::sharedInstance() {
    std::lock_guard<std::mutex> guard(g_instanceMutex);
    if (!g_lpShared)
        g_lpShared = new vrxRating();
    return *g_lpShared;
}

// Skips the counts, the thresholds and the network check; only an alert already up holds it back.
void vrxRating::immediateTrigger() { sharedInstance().showRatingAlert(); }

void vrxRating::userDidSignificantEvent(bool bCanPrompt) {
    // Creates the instance on the caller's thread, so that the observers and the string table are
    // in place before the job runs on the worker.
    sharedInstance();
    worker().post([bCanPrompt] { vrxRating::sharedInstance().incrementSignificantEventAndRate(bCanPrompt); });
}

void vrxRating::appEnteredForeground() {
    sharedInstance();
    worker().post([] { vrxRating::sharedInstance().incrementAndRate(true); });
}

void vrxRating::appLaunched(bool) {}

// Starts over as if this were the first use of the current version: one use, first used now, and
// the remaining fields at the record's defaults. With no earlier record to compare against,
// writeRecord sets every key, clearing an old rating, refusal or reminder.
void vrxRating::reset() {
    std::lock_guard<std::mutex> guard(g_recordMutex);
    vrxRatingRecord record;
    record.szVersion = vrxDevice::bundleVersion();
    record.fFirstUse = now();
    record.nUses = 1;
    writeRecord(nullptr, record);
}

void vrxRating::waitForCounts() { worker().drain(); }

void vrxRating::setClock(std::function<double()> lpClock) {
    std::lock_guard<std::mutex> guard(g_hookMutex);
    g_lpClock = std::move(lpClock);
}

double vrxRating::now() {
    {
        // Unlike the event hook, the clock is called with g_hookMutex held, so it must not call
        // now(), setClock or setEventLog, which would wait for the same lock.
        std::lock_guard<std::mutex> guard(g_hookMutex);
        if (g_lpClock)
            return g_lpClock();
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void vrxRating::setEventLog(std::function<void(const std::string &, const vrxEventParameters &)> lpLog) {
    std::lock_guard<std::mutex> guard(g_hookMutex);
    g_lpEventLog = std::move(lpLog);
}

void vrxRating::resetSharedInstance() {
    // Drained before g_instanceMutex is taken: queued jobs call sharedInstance(), which needs that
    // mutex, so waiting for them while holding it would never end. It also keeps a queued job from
    // using the instance while it is deleted.
    worker().drain();
    std::lock_guard<std::mutex> guard(g_instanceMutex);
    delete g_lpShared;
    g_lpShared = nullptr;
    g_bAlertUp = false;
    g_shownButtons = vrxRatingButtons();
}

// This and the three methods below count on the calling thread. The static entry points reach them
// through the worker instead, which keeps their callers from waiting.
void vrxRating::incrementUseCount() { count(false, false); }

void vrxRating::incrementSignificantEventCount() { count(true, false); }

void vrxRating::incrementAndRate(bool bCanPrompt) { count(false, bCanPrompt); }

void vrxRating::incrementSignificantEventAndRate(bool bCanPrompt) { count(true, bCanPrompt); }

vrxRatingThresholds vrxRating::thresholds() {
    // The table holds text, so each figure passes through toInteger: "30" gives 30, and a missing
    // entry is empty text and gives 0.
    auto figure = [](const char *lpszKey) { return vrxValues::toInteger(vrxValue(textOf(lpszKey))); };
    vrxRatingThresholds figures;
    figures.nDaysUntilPrompt = figure("vrxrating/days_until_prompt");
    figures.nUsesUntilPrompt = figure("vrxrating/uses_until_prompt");
    figures.nSignificantEventsUntilPrompt = figure("vrxrating/significant_events_until_prompt");
    return figures;
}

// Does one count: reads the record, advances it, stores it and judges the conditions on the
// advanced record, all under g_recordMutex so that the alert's answer cannot fall in between. The
// network check and the prompt come after the lock is released.
void vrxRating::count(bool bSignificantEvent, bool bCanPrompt) {
    bool bConditionsMet = false;
    {
        std::lock_guard<std::mutex> guard(g_recordMutex);
        const vrxRatingRecord before = readRecord();
        vrxRatingRecord after = before;
        vrxRatingCountStep(after, bSignificantEvent ? vrxRatingCount::SIGNIFICANT_EVENT : vrxRatingCount::USE,
                           vrxDevice::bundleVersion(), now());
        writeRecord(&before, after);
        bConditionsMet = bCanPrompt && vrxRatingConditionsMet(after, thresholds(), now());
    }
    // The order matters: exchange marks the alert as up, so it must run only when nothing else can
    // stop the prompt. Were it tested before the network, an offline count would leave the mark
    // set with no alert to clear it, and later prompts would be blocked. The alert itself is
    // posted to the run loop because this may be the counting thread.
    if (bConditionsMet && vrxReachability::isNetworkReachable() && !g_bAlertUp.exchange(true))
        KRunLoop::post(presentAlert);
}

bool vrxRating::ratingConditionsHaveBeenMet() {
    std::lock_guard<std::mutex> guard(g_recordMutex);
    return vrxRatingConditionsMet(readRecord(), thresholds(), now());
}

void vrxRating::showRatingAlert() {
    if (!g_bAlertUp.exchange(true))
        presentAlert();
}

void vrxRating::alertClickedButtonAtIndex(int32_t nButton) {
    // Takes the layout and leaves an empty one behind, so that this answer is matched against the
    // alert it belongs to.
    const vrxRatingButtons buttons = std::exchange(g_shownButtons, vrxRatingButtons());
    std::string szOpen;
    {
        std::lock_guard<std::mutex> guard(g_recordMutex);
        const vrxRatingRecord before = readRecord();
        vrxRatingRecord after = before;
        // The test for 0 or more keeps a negative index, from an alert closed without a button,
        // from matching a button whose own index is negative because it is absent. Such an answer
        // falls through to the reminder.
        if (nButton >= 0 && nButton == buttons.nRate) {
            // Rated once the page has opened (reviewPageOpened).
            logEvent("yes");
            szOpen = reviewUrl();
            KQRN::logMessage("vrxlib: reviewURL:%s", szOpen.c_str());
        } else if (nButton >= 0 && nButton == buttons.nCancel) {
            logEvent("no");
            after.bDeclined = true;
        } else {
            // "Later", and an alert closed without a button: the prompt comes back after the
            // reminder wait, not at the next activation.
            logEvent("later");
            after.fReminderRequest = now();
        }
        writeRecord(&before, after);
    }
    // Opened only after g_recordMutex is released, because reviewPageOpened takes it too and would
    // block if it were called back at once. An empty address, from a table without one, opens
    // nothing.
    if (!szOpen.empty())
        vrxUrlOpener::open(szOpen, reviewPageOpened);
    vrxNotice::post(VRXRATING_NOTIFICATION_RATING_ALERT_CLOSED);
    // Cleared last, so that no new alert can replace g_shownButtons or prompt again while this
    // answer is still being recorded.
    g_bAlertUp = false;
}

void vrxRating::reviewPageOpened(bool bOpened) {
    if (!bOpened) {
        KQRN::logMessage("vrxlib: the review page could not be opened; the game is not rated");
        vrxNotice::post(VRXRATING_NOTIFICATION_REVIEW_PAGE_FAILED);
        vrxAlert::showNotice(textOf("vrxrating/review_page_failed"), "");
        return;
    }
    // The record is read again instead of being kept from the click, since uses and events may
    // have been counted while the page was opening. Only the rated flag differs, so those newer
    // counts stay as they are.
    std::lock_guard<std::mutex> guard(g_recordMutex);
    const vrxRatingRecord before = readRecord();
    vrxRatingRecord after = before;
    after.bRated = true;
    writeRecord(&before, after);
}
