// The rating prompt through the real settings store, run loop, notification centre and its
// string table, in a process of its own for each test (state and bundle folders in temporary
// folders). The test owns the clock (seconds since 1970), the network's reachability, the alert
// (shown alerts are kept until the test presses a button), the browser (a sink; both
// vrxtest::CaughtAlerts) and the usage events (a list), except where they go to the real
// analytics log through the reporting wrapper.

#include "KMiscTools.h"
#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "SaveWatch.h"
#include "TestSupport.h"
#include "VrxCaughtAlerts.h"
#include "VrxSettingsSandbox.h"
#include "vrxAlert.h"
#include "vrxAnalyticsLog.h"
#include "vrxDevice.h"
#include "vrxJson.h"
#include "vrxRating.h"
#include "vrxReachability.h"
#include "vrxReporting.h"
#include "vrxSaveThread.h"
#include "vrxScreen.h"
#include "vrxSettingKeys.h"
#include "vrxStrings.h"
#include "vrxUrlOpener.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr double kPromptDay = 86400.0;

/** The table of the tests: 3 days, more than 5 uses and 2 events, 2 days after "later". */
const char *const kTable = R"({
  "days_until_prompt": {"en": 3},
  "uses_until_prompt": {"en": "5"},
  "significant_events_until_prompt": {"en": 2},
  "app_name": {"en": "Orvalune HD"},
  "alert_title": {"en": "Enjoying %@?"},
  "alert_text": {"en": "Would you review %@?"},
  "button_title_rate": {"en": "Review"},
  "button_title_later": {"en": "Not now"},
  "button_title_cancel": {"en": "Never"},
  "apple_store_id": {"en": "orvalune hd&x"},
  "review_url": {"en": "https://store.quillmoorgames.example/phone/APP_ID"},
  "review_url_ipad": {"en": "https://store.quillmoorgames.example/APP_ID/review?again=APP_ID"},
  "review_page_failed": {"en": "The review page could not be opened."}
})";

class RatingPrompt : public ::testing::Test, protected vrxtest::CaughtAlerts {
protected:
    void SetUp() override {
        KRunLoop::reset();
        KNotificationCenter::reset();
        KRunLoop::claimMainThread();
        vrxRating::resetSharedInstance();
        useTable(kTable);
        vrxReachability::setFakeState(vrxNetworkState{true, false});
        vrxRating::setClock([this] { return _fNow.load(); });
        vrxRating::setEventLog([this](const std::string &szEvent, const vrxEventParameters &parameters) {
            _events.push_back(szEvent + " " + vrxValue(parameters).dump());
        });
        for (const char *lpszName : {VRXRATING_NOTIFICATION_RATING_ALERT_OPENED, VRXRATING_NOTIFICATION_RATING_ALERT_CLOSED,
                                     VRXRATING_NOTIFICATION_REVIEW_PAGE_FAILED})
            KNotificationCenter::addObserver(lpszName, [this, lpszName] { _notices.push_back(lpszName); });
        vrxRating::initialize();
    }
    void TearDown() override {
        vrxRating::resetSharedInstance();
        vrxRating::setClock(nullptr);
        vrxRating::setEventLog(nullptr);
        vrxReachability::setFakeState(std::nullopt);
        vrxStrings::releaseStringFiles();
        vrxScreen::reset();
        KRunLoop::reset();
        KNotificationCenter::reset();
    }

    /** The prompt's table, loaded before the prompt loads the bundle's (the first load stays). */
    static void useTable(const std::string &szTable) {
        vrxStrings::releaseStringFiles();
        ASSERT_TRUE(vrxStrings::loadStringFileFromString(vrxRating::kStringFile, szTable));
    }
    /** Lets every count asked for run, then the main thread's part (an alert to show). */
    static void settle() {
        vrxRating::waitForCounts();
        while (KRunLoop::runPass()) {
        }
    }
    /** An activation of the application, as the shell posts it. */
    void activate(int nTimes = 1) {
        for (int i = 0; i < nTimes; i++)
            KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
        settle();
    }
    void events(int nTimes, bool bCanPrompt = true) {
        for (int i = 0; i < nTimes; i++)
            vrxRating::userDidSignificantEvent(bCanPrompt);
        settle();
    }
    /** Three days, six uses and three significant events: the prompt shows, and is answered. */
    void reachConditions() {
        activate(5);
        events(3);
        _fNow = _fNow + 3 * kPromptDay;
        ASSERT_TRUE(_alerts.empty());
        activate(1);
        ASSERT_EQ(_alerts.size(), 1u);
    }
    static vrxValue setting(const char *lpszKey) { return vrxsettings::get(lpszKey); }

    vrxtest::SettingsSandbox _sandbox;
    std::atomic<double> _fNow{1.7e9};
    std::vector<std::string> _events, _notices;
};

TEST_F(RatingPrompt, ShowsAfterThreeDaysSixUsesAndThreeEventsThenWaitsTwoDaysAfterLater) {
    const double fStart = _fNow;
    activate(6);
    events(3);
    EXPECT_TRUE(_alerts.empty()) << "not before three days";
    _fNow = fStart + 3 * kPromptDay - 1;
    events(1);
    EXPECT_TRUE(_alerts.empty());
    _fNow = fStart + 3 * kPromptDay;
    events(1);
    ASSERT_EQ(_alerts.size(), 1u);
    const vrxAlertSpec &alert = _alerts.front();
    EXPECT_EQ(alert.szTitle, "Enjoying Orvalune HD?");
    EXPECT_EQ(alert.szMessage, "Would you review Orvalune HD?");
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Never", "Review", "Not now"}));
    EXPECT_EQ(alert.nDefaultButton, 1) << "Return writes the review";
    EXPECT_EQ(alert.nCancelButton, 2) << "Escape puts it off, it does not decline";
    EXPECT_EQ(_notices, std::vector<std::string>{VRXRATING_NOTIFICATION_RATING_ALERT_OPENED});

    press("Not now");
    EXPECT_EQ(setting(vrxRating::kReminderRequestDateKey), fStart + 3 * kPromptDay);
    EXPECT_EQ(_events, std::vector<std::string>{R"(vrxRating {"button":"later"})"});
    EXPECT_EQ(_notices.back(), VRXRATING_NOTIFICATION_RATING_ALERT_CLOSED);
    _fNow = fStart + 4 * kPromptDay;
    events(1);
    activate(1);
    EXPECT_EQ(_alerts.size(), 1u) << "none for two days after later";
    _fNow = fStart + 5 * kPromptDay;
    activate(1);
    EXPECT_EQ(_alerts.size(), 2u);
}

TEST_F(RatingPrompt, ButtonsActByTheirRoles) {
    reachConditions();
    // Answered on the main thread, between two frames: the save is the save thread's.
    orvtest::SaveWatch saves;
    press("Review");
    EXPECT_EQ(saves.byThisThread(), std::vector<std::string>{}) << "the answer waited on the disk";
    vrxsettings::waitForBackgroundWrites();
    EXPECT_EQ(saves.savedElsewhere(), std::vector<std::string>{vrxDevice::documentsPath(vrxsettings::kSettingsFileName)})
        << "the save thread saved it";
    // The tablet's review page, the store identifier escaped wherever "APP_ID" stood.
    EXPECT_EQ(_opened, std::vector<std::string>{"https://store.quillmoorgames.example/orvalune%20hd%26x/review?again=orvalune%20hd%26x"});
    EXPECT_EQ(_events, std::vector<std::string>{R"(vrxRating {"button":"yes"})"});
    // Rated once the page has opened, which the browser tells in a later pass.
    EXPECT_FALSE(vrxValues::toFlag(setting(vrxRating::kRatedCurrentVersionKey)));
    settle();
    // Saved: the game's check (rated or declined) reads it in the next process too.
    _sandbox.restart();
    EXPECT_EQ(setting(vrxRating::kRatedCurrentVersionKey), true);
    _fNow = _fNow + 30 * kPromptDay;
    events(5);
    EXPECT_EQ(_alerts.size(), 1u) << "no more alerts for this version";

    vrxRating::reset();
    EXPECT_EQ(setting(vrxRating::kRatedCurrentVersionKey), false);
    EXPECT_EQ(setting(vrxRating::kUseCountKey), 1);
    EXPECT_EQ(setting(vrxRating::kFirstUseDateKey), _fNow.load());
    vrxRating::immediateTrigger();
    ASSERT_EQ(_alerts.size(), 2u) << "at once, whatever the conditions";
    press("Never");
    EXPECT_EQ(setting(vrxRating::kDeclinedToRateKey), true);
    EXPECT_EQ(_events.back(), R"(vrxRating {"button":"no"})");
    EXPECT_EQ(_opened.size(), 1u);
}

TEST_F(RatingPrompt, ASignificantEventThatMayNotPromptOnlyCounts) {
    activate(6);
    events(3);
    _fNow = _fNow + 3 * kPromptDay;
    events(4, false);
    EXPECT_TRUE(_alerts.empty());
    EXPECT_EQ(setting(vrxRating::kSignificantEventCountKey), 7);

    // Conditions met, but no network: counted, not shown.
    vrxReachability::setFakeState(vrxNetworkState{false, false});
    events(1);
    EXPECT_TRUE(_alerts.empty());
    EXPECT_TRUE(vrxRating::sharedInstance().ratingConditionsHaveBeenMet());
}

TEST_F(RatingPrompt, ANewVersionStartsTheCountersAgain) {
    vrxsettings::set(vrxRating::kCurrentVersionKey, "0.9");
    vrxsettings::set(vrxRating::kUseCountKey, 40);
    vrxsettings::set(vrxRating::kSignificantEventCountKey, 9);
    vrxsettings::set(vrxRating::kRatedCurrentVersionKey, true);
    vrxsettings::set(vrxRating::kReminderRequestDateKey, 1.0e9);
    events(1);
    EXPECT_EQ(setting(vrxRating::kCurrentVersionKey), vrxDevice::bundleVersion());
    EXPECT_EQ(setting(vrxRating::kUseCountKey), 1);
    EXPECT_EQ(setting(vrxRating::kSignificantEventCountKey), 0);
    EXPECT_EQ(setting(vrxRating::kRatedCurrentVersionKey), false);
    EXPECT_EQ(setting(vrxRating::kReminderRequestDateKey), 0.0);
    EXPECT_EQ(setting(vrxRating::kFirstUseDateKey), _fNow.load());
}

TEST_F(RatingPrompt, CountsFromManyThreadsAreExactAndPromptOnce) {
    constexpr int kThreads = 6, kEach = 30;
    // Past the days already: the first count that meets the rest asks for the alert.
    vrxsettings::set(vrxRating::kCurrentVersionKey, vrxDevice::bundleVersion());
    vrxsettings::set(vrxRating::kFirstUseDateKey, _fNow - 4 * kPromptDay);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; i++) {
                if (t % 2)
                    vrxRating::appEnteredForeground();
                else
                    vrxRating::userDidSignificantEvent(true);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    settle();
    EXPECT_EQ(setting(vrxRating::kUseCountKey), kThreads / 2 * kEach);
    EXPECT_EQ(setting(vrxRating::kSignificantEventCountKey), kThreads / 2 * kEach);
    EXPECT_EQ(_alerts.size(), 1u) << "one alert, however many counts met the conditions";
    // Saved as counted.
    _sandbox.restart();
    EXPECT_EQ(setting(vrxRating::kUseCountKey), kThreads / 2 * kEach);
}

TEST_F(RatingPrompt, TheDataSetsTableGivesTheAlertAndAReviewPage) {
    // The bundle the build made, its "vrxrating.vrxstrings" read by the prompt itself.
    orvtest::SavedEnv savedLanguage("LANGUAGE");
    orvtest::setEnv("LANGUAGE", "en");
    vrxRating::resetSharedInstance();
    vrxStrings::releaseStringFiles();
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    vrxRating::initialize();
    activate(6);
    events(3);
    _fNow = _fNow + 3 * kPromptDay;
    EXPECT_TRUE(_alerts.empty()) << "3 days, more than 5 uses and 2 events";
    events(1);
    ASSERT_EQ(_alerts.size(), 1u);
    EXPECT_EQ(_alerts.front().szTitle, "Enjoying Orvalune HD?");
    EXPECT_NE(_alerts.front().szMessage.find("Orvalune HD"), std::string::npos);
    EXPECT_EQ(_alerts.front().buttons.size(), 3u);
    press(_alerts.front().buttons[1]);
    ASSERT_EQ(_opened.size(), 1u);
    EXPECT_TRUE(vrxUrlOpener::isWebAddress(_opened.front())) << _opened.front();
    EXPECT_EQ(_opened.front().find("APP_ID"), std::string::npos) << _opened.front();
}

TEST_F(RatingPrompt, TheDataSetsTableSpeaksEveryLanguageTheGameShips) {
    // Each text of the alert in the device's language, the game's name put in; the figures and
    // the review page come from the English entries.
    orvtest::SavedEnv savedLanguage("LANGUAGE");
    vrxStrings::releaseStringFiles();
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    ASSERT_TRUE(vrxStrings::loadStringFile("vrxrating.vrxstrings"));
    std::set<std::string> titles;
    for (const char *lpszCode : {"en", "fr", "de", "it", "es", "sv", "nl", "ja"}) {
        SCOPED_TRACE(lpszCode);
        for (const char *lpszEntry : {"alert_title", "alert_text", "alert_text_short", "button_title_rate",
                                      "button_title_later", "button_title_cancel", "review_page_failed"}) {
            const std::optional<std::string> text =
                vrxStrings::stringFromKeyForLanguage(std::string("vrxrating/") + lpszEntry, lpszCode);
            ASSERT_TRUE(text.has_value()) << lpszEntry;
            if (std::string(lpszEntry).rfind("alert_", 0) == 0) {
                EXPECT_NE(text->find("%@"), std::string::npos) << lpszEntry << ": " << *text;
            }
        }
        titles.insert(*vrxStrings::stringFromKeyForLanguage("vrxrating/alert_title", lpszCode));
        EXPECT_EQ(vrxStrings::stringFromKeyForLanguage("vrxrating/review_url", lpszCode).has_value(),
                  std::string(lpszCode) == "en");
    }
    EXPECT_EQ(titles.size(), 8u) << "a title of its own in each language";

    // The prompt itself, on a French desktop.
    orvtest::setEnv("LANGUAGE", "fr");
    vrxRating::resetSharedInstance();
    vrxRating::initialize();
    activate(6);
    events(3);
    _fNow = _fNow + 3 * kPromptDay;
    events(1);
    ASSERT_EQ(_alerts.size(), 1u);
    EXPECT_EQ(_alerts.front().szTitle, "Vous aimez Orvalune HD\u00a0?");
    EXPECT_NE(_alerts.front().szMessage.find("Orvalune HD"), std::string::npos);
    vrxStrings::releaseStringFiles();
}

TEST_F(RatingPrompt, TheAnswersReachTheAnalyticsLogThroughTheReportingWrapper) {
    vrxRating::setEventLog(nullptr);
    vrxReporting::reset();
    vrxAnalyticsLog::reset();
    ASSERT_TRUE(vrxsettings::set(vrxSettingKeys::kAnalyticsKey, "ABCDEFGHIJ0123456789"));
    reachConditions();
    press("Not now");
    vrxRating::immediateTrigger();
    press("Review");
    vrxRating::immediateTrigger();
    press("Never");

    // The log file's lines, each a JSON object: the session, then one event for each answer.
    vrxSaveThread::drain();
    const std::vector<uint8_t> bytes = orvtest::readFile(vrxAnalyticsLog::path());
    std::istringstream log(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> entries;
    for (std::string szLine; std::getline(log, szLine);) {
        vrxValue line;
        ASSERT_TRUE(vrxJson::parse(szLine, line) && line.is_object()) << szLine;
        std::string szEntry = vrxValues::toText(line.value("type", vrxValue()));
        if (const vrxValue *lpName = vrxValues::member(line, "name"))
            szEntry += " " + vrxValues::toText(*lpName);
        if (const vrxValue *lpParameters = vrxValues::member(line, "parameters"))
            szEntry += " " + lpParameters->dump();
        entries.push_back(szEntry);
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"session start", R"(event vrxRating {"button":"later"})",
                                                 R"(event vrxRating {"button":"yes"})", R"(event vrxRating {"button":"no"})"}));
    vrxReporting::reset();
    vrxAnalyticsLog::reset();
}

TEST_F(RatingPrompt, AReviewPageThatDidNotOpenIsToldAndDoesNotCountAsRated) {
    // The browser could not take the page (the desktop has none).
    vrxUrlOpener::setSink([this](const std::string &szUrl) {
        _opened.push_back(szUrl);
        return false;
    });
    reachConditions();
    press("Review");
    settle();
    EXPECT_EQ(_opened.size(), 1u);
    EXPECT_FALSE(vrxValues::toFlag(setting(vrxRating::kRatedCurrentVersionKey)));
    EXPECT_FALSE(vrxValues::toFlag(setting(vrxRating::kDeclinedToRateKey)));
    ASSERT_EQ(_alerts.size(), 2u) << "the player is told";
    EXPECT_EQ(_alerts[1].szTitle, "The review page could not be opened.");
    EXPECT_EQ(_alerts[1].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(std::count(_notices.begin(), _notices.end(), VRXRATING_NOTIFICATION_REVIEW_PAGE_FAILED), 1);
    // Not rated: the prompt may come again.
    vrxRating::immediateTrigger();
    EXPECT_EQ(_alerts.size(), 3u);
}

TEST_F(RatingPrompt, AnAlertClosedWithoutAButtonCountsAsLater) {
    struct Case {
        const char *lpszWhat;
        bool bViewKit;
    };
    // The library's own alert, up when the application ends; and any alert answered so.
    for (const Case &c : {Case{"an answer without a button", false}, Case{"the application ending", true}}) {
        SCOPED_TRACE(c.lpszWhat);
        _fNow = _fNow + 10 * kPromptDay;
        if (c.bViewKit)
            vrxAlert::setPresenter(nullptr);
        _events.clear();
        vrxRating::immediateTrigger();
        if (c.bViewKit) {
            KNotificationCenter::post(K_NOTIFICATION_WILL_TERMINATE);
        } else {
            ASSERT_TRUE(_lpAnswer);
            std::exchange(_lpAnswer, nullptr)(-1);
        }
        EXPECT_EQ(_notices.back(), VRXRATING_NOTIFICATION_RATING_ALERT_CLOSED);
        EXPECT_EQ(setting(vrxRating::kReminderRequestDateKey), _fNow.load()) << "it comes back after the wait";
        EXPECT_FALSE(vrxValues::toFlag(setting(vrxRating::kDeclinedToRateKey)));
        EXPECT_FALSE(vrxValues::toFlag(setting(vrxRating::kRatedCurrentVersionKey)));
        EXPECT_EQ(_events, std::vector<std::string>{R"(vrxRating {"button":"later"})"});
        EXPECT_TRUE(_opened.empty());
    }
}

} // namespace
