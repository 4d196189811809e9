// The reporting wrapper through the real analytics client: what it is told reaches the log file
// in the state folder as one JSON line each, between the session's start and its end; the key is
// looked for until it is there; the install id is recorded only when the player allowed it;
// single-fire events go out once per installation.

#include "ReportingFixture.h"

#include "SoundTestKit.h"
#include "vrxDevice.h"
#include "vrxInstallId.h"
#include "vrxSettingKeys.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Nothing here starts the session by hand before the first event: the first logEvent does it, so
// "session start" must come first, and the later initialize must not add a second one. The log is
// then read twice, as a summary for the order and as parsed lines for the members.
TEST_F(ReportingTest, EventsAndErrorsReachTheLogBetweenTheSessionsStartAndEnd) {
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR); // the built defaults: the dummy key
    vrxReporting::logEvent("Rate Now Button");
    vrxReporting::logEvent("Level completed", {{"Level", "12"}});
    vrxReporting::logError("vrxrating", "no store page", "the link was refused");
    vrxReporting::logError("vrxsplash", "no mail", std::runtime_error("mail program missing"));
    vrxReporting::initialize(); // the bridge's session start: one key, one start
    // This notification is what adds the sixth line, "session end".
    KNotificationCenter::post(K_NOTIFICATION_WILL_TERMINATE);

    EXPECT_EQ(vrxAnalyticsLog::path(), vrxDevice::stateFolder() + "/analytics.log");
    // Reading the log drains the save thread first, so no wait is needed here. Error lines have no
    // "name", hence the bare "error".
    EXPECT_EQ(logSummary(), (std::vector<std::string>{"session start", "event Rate Now Button",
                                                      "event Level completed", "error", "error", "session end"}));
    const std::vector<vrxValue> lines = logLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(field(lines[0], "application"), vrxDevice::bundleIdentifier());
    EXPECT_EQ(field(lines[0], "version"), vrxDevice::bundleVersion());
    // Looked up with member, not field: field gives null both for a missing member and for a null
    // one, and the id must be missing altogether.
    EXPECT_EQ(vrxValues::member(lines[0], "install_id"), nullptr) << "not allowed by default";
    EXPECT_EQ(vrxValues::member(lines[1], "parameters"), nullptr);
    EXPECT_EQ(field(lines[2], "parameters"), vrxValue({{"Level", "12"}}));
    // The whole object is compared, so an extra member would fail too. The time differs on each
    // run and is therefore taken from the line itself; its form is checked below.
    EXPECT_EQ(lines[3], vrxValue({{"time", field(lines[3], "time")},
                                  {"type", "error"},
                                  {"id", "vrxrating"},
                                  {"message", "no store page"},
                                  {"detail", "the link was refused"}}));
    EXPECT_EQ(field(lines[4], "detail"), "mail program missing");
    for (const vrxValue &line : lines) {
        const std::string szTime = vrxValues::toText(field(line, "time"));
        EXPECT_EQ(szTime.size(), 20u) << szTime;
        EXPECT_EQ(szTime.back(), 'Z') << szTime;
    }
    const std::string szKey = vrxValues::toText(vrxsettings::get(vrxSettingKeys::kAnalyticsKey));
    // An empty key would be found at position 0 of any text, and the next check would fail for the
    // wrong reason.
    ASSERT_FALSE(szKey.empty());
    EXPECT_EQ(logText().find(szKey), std::string::npos) << "the key is not written";

    // A later process appends to the same log.
    restart();
    vrxReporting::logEvent("Finished Orvalune HD");
    // Six lines from the first process, then a new session start and the event.
    EXPECT_EQ(logSummary().size(), 8u);
    EXPECT_EQ(logSummary().back(), "event Finished Orvalune HD");
}

TEST_F(ReportingTest, AKeyAddedLaterStartsTheSession) {
    // A defaults file without a key; its one member serves to show that the file was read all the
    // same.
    ASSERT_TRUE(orvtest::writeFile(_sandbox._bundle.file(vrxsettings::kDefaultsFileName), R"({"updater_active": 1})"));
    // Must exist before the first event, or the message counted below would be missed.
    soundtest::LogCapture log;
    vrxReporting::logEvent("Rate Now Button");
    vrxReporting::logSingleFireEvent("First launch");
    EXPECT_FALSE(vrxReporting::isInitialized());
    EXPECT_EQ(vrxsettings::get("updater_active"), 1) << "the defaults were merged";
    EXPECT_EQ(logText(), "") << "no session: nothing recorded";
    EXPECT_EQ(log.count("no analytics session"), 1) << "said once";

    ASSERT_TRUE(vrxsettings::set(vrxSettingKeys::kAnalyticsKey, 17)); // no text: still no key
    vrxReporting::logEvent("Support Button");
    EXPECT_FALSE(vrxReporting::isInitialized());

    ASSERT_TRUE(vrxsettings::set(vrxSettingKeys::kAnalyticsKey, "ABCDEFGHIJ0123456789"));
    vrxReporting::logEvent("Newsletter Button");
    EXPECT_TRUE(vrxReporting::isInitialized());
    // The three events logged while there was no key are not made up for once the session starts.
    EXPECT_EQ(logSummary(), (std::vector<std::string>{"session start", "event Newsletter Button"}));
}

TEST_F(ReportingTest, TheInstallIdIsRecordedOnlyWhenAllowed) {
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    for (int nAllowed : {0, 1}) {
        SCOPED_TRACE(nAllowed);
        // The log outlives a restart, so it is emptied for each round; otherwise the second round
        // would find two start lines instead of one.
        ASSERT_TRUE(orvtest::writeFile(vrxAnalyticsLog::path(), ""));
        restart();
        // Set after the restart, because set alone does not save and the fresh store reads its
        // file again; and before initialize, because the start line is what carries the id.
        ASSERT_TRUE(vrxsettings::set(vrxSettingKeys::kSendInstallId, nAllowed));
        vrxReporting::initialize();
        const std::vector<vrxValue> lines = logLines();
        ASSERT_EQ(lines.size(), 1u);
        const vrxValue *lpId = vrxValues::member(lines[0], "install_id");
        if (nAllowed) {
            ASSERT_NE(lpId, nullptr);
            EXPECT_EQ(*lpId, vrxInstallId::get());
        } else {
            EXPECT_EQ(lpId, nullptr);
        }
    }
}

TEST_F(ReportingTest, ASingleFireEventGoesOutOncePerInstallation) {
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    ASSERT_TRUE(vrxsettings::set(vrxReporting::kSingleFireEventsKey, "no list")); // a foreign value
    // Six calls over two processes leave two events. The list of fired names has to outlast the
    // restart although write is never called here.
    for (int nProcess = 0; nProcess < 2; nProcess++) {
        vrxReporting::logSingleFireEvent("First launch");
        vrxReporting::logSingleFireEvent("First launch");
        vrxReporting::logSingleFireEvent("First level");
        restart();
    }
    EXPECT_EQ(vrxsettings::get(vrxReporting::kSingleFireEventsKey), vrxValue({"First launch", "First level"}));
    // One session start for two processes: in the second both events have already fired, and a
    // call that sends nothing starts no session.
    EXPECT_EQ(logSummary(), (std::vector<std::string>{"session start", "event First launch", "event First level"}));
}

} // namespace
