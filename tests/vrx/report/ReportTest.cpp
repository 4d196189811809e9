// The one-time device report in a process of its own for each test (state and bundle folders
// in temporary folders, the settings read anew), against the scripted server on 127.0.0.1.
// "A new process" is the settings store and the report dropped and made again.

#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "SoundTestKit.h"
#include "VrxNetTestSupport.h"
#include "VrxSettingsSandbox.h"
#include "VrxTestServer.h"
#include "udidTrackerClient.h"
#include "vrxHttpClient.h"
#include "vrxInstallId.h"
#include "vrxReachability.h"
#include "vrxReportAnswer.h"
#include "vrxSettingKeys.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using vrxtest::Reply;

constexpr const char *kPath = "/api/udid_check.php";

Reply answer(int32_t nStatus, std::string szBody) {
    Reply r;
    r.nStatus = nStatus;
    r.szBody = std::move(szBody);
    return r;
}

class DeviceReport : public vrxtest::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        ASSERT_NE(_server.port(), 0) << "the loopback server could not bind";
        restart();
        vrxReachability::setFakeState(vrxNetworkState{true, false});
        vrxsettings::set(vrxSettingKeys::kServicesEndpoint, _server.url("/api"));
        vrxsettings::set(vrxSettingKeys::kSendInstallId, 1);
    }
    void TearDown() override {
        udidTrackerClient::reset();
        NetFixture::TearDown();
    }

    /** What a new process finds: the settings as saved, no report made yet. */
    void restart() {
        udidTrackerClient::reset();
        _sandbox.restart();
    }
    /** Runs the run loop until the report is over. */
    static bool finish() {
        return vrxtest::pumpUntil([] { return !udidTrackerClient::isRunning(); });
    }
    /** Moves the clock past a reachability poll and lets its notice arrive. */
    void poll() {
        _clock.advance(vrxReachability::kPollSeconds);
        while (KRunLoop::runPass()) {
        }
    }

    vrxtest::SettingsSandbox _sandbox;
    vrxtest::TestServer _server;
};

TEST_F(DeviceReport, GoesOutOncePerInstallation) {
    // The answer comes in slow pieces: it is read whole, at the end.
    Reply reply = answer(200, R"({"result": 1})");
    reply.nChunkBytes = 4;
    reply.fChunkDelaySeconds = 0.02;
    _server.script(kPath, reply);

    udidTrackerClient::submitUDID();
    udidTrackerClient::submitUDID();
    ASSERT_TRUE(finish());
    ASSERT_EQ(_server.receivedCount(kPath), 1u) << "two calls, one request";
    const vrxtest::Received request = _server.received().front();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"udid", vrxInstallId::get()},
        {"title", "87B8E91EBF1CDA5912EF028EFE97A4C8"}, // MD5 of "Orvalune HD"
        {"id", "com.quillmoorgames.orvalunehd"},
        {"vrxlib", "01000b01"},
    };
    EXPECT_EQ(request.params, expected);
    EXPECT_EQ(vrxInstallId::get().size(), vrxInstallId::kLength);

    // Saved: the next start finds it delivered and asks nothing.
    restart();
    EXPECT_EQ(vrxsettings::get(udidTrackerClient::kHaveSentKey), true);
    EXPECT_EQ(vrxsettings::get(udidTrackerClient::kNewsletterSentKey), 1);
    udidTrackerClient::submitUDID();
    EXPECT_EQ(vrxHttpClient::getActiveCount(), 0);
    vrxtest::pumpUntil([] { return false; }, 0.1);
    EXPECT_EQ(_server.receivedCount(kPath), 1u);
}

TEST_F(DeviceReport, SendsNothingWithoutConsentOrEndpoint) {
    _server.script(kPath, answer(200, R"({"result": 1})"));
    struct Case {
        const char *lpszWhat;
        int nAllowed;
        bool bEndpoint;
        const char *lpszLog;
    };
    const Case cases[] = {
        {"the player did not allow the id to be sent", 0, true, "vrxlib: the install id may not be sent; no device report"},
        {"no endpoint", 1, false, "no publisher endpoint set"},
    };
    for (const Case &c : cases) {
        restart();
        vrxsettings::set(vrxSettingKeys::kSendInstallId, c.nAllowed);
        vrxsettings::set(vrxSettingKeys::kServicesEndpoint, c.bEndpoint ? _server.url("/api") : std::string());
        soundtest::LogCapture log;
        udidTrackerClient::submitUDID();
        EXPECT_EQ(vrxHttpClient::getActiveCount(), 0) << c.lpszWhat;
        EXPECT_EQ(log.count(c.lpszLog), 1) << c.lpszWhat;
        EXPECT_TRUE(vrxsettings::get(udidTrackerClient::kHaveSentKey).is_null()) << c.lpszWhat;
    }
    EXPECT_TRUE(vrxsettings::get(vrxSettingKeys::kInstallId).is_null()) << "no id made for a report never sent";
    EXPECT_EQ(_server.receivedCount(kPath), 0u);
}

TEST_F(DeviceReport, StartedOfflineItGoesOutWhenTheNetworkComes) {
    _server.script(kPath, answer(200, R"({"result": 0})"));
    vrxReachability::setFakeState(vrxNetworkState{false, false});
    udidTrackerClient::submitUDID();
    poll();
    EXPECT_EQ(vrxHttpClient::getActiveCount(), 0) << "offline, it waits";
    EXPECT_TRUE(udidTrackerClient::isRunning());

    vrxReachability::setFakeState(vrxNetworkState{true, true});
    poll();
    ASSERT_TRUE(finish());
    EXPECT_EQ(_server.receivedCount(kPath), 1u);
    EXPECT_EQ(vrxsettings::get(udidTrackerClient::kHaveSentKey), true);
    EXPECT_EQ(vrxsettings::get(udidTrackerClient::kNewsletterSentKey), 0);
}

TEST_F(DeviceReport, GivesUpAfterTwoRetriesUntilTheNextStart) {
    _server.script(kPath, answer(200, R"({"result": 1})"));
    vrxReachability::setFakeState(vrxNetworkState{false, false});
    udidTrackerClient::submitUDID();
    // Three changes that still find no network: the first wait and two retries.
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(udidTrackerClient::isRunning()) << i;
        EXPECT_EQ(KNotificationCenter::getObserverCount(VRX_REACHABILITY_CHANGED), 1) << "a later wait adds no observer";
        KNotificationCenter::post(VRX_REACHABILITY_CHANGED);
    }
    EXPECT_FALSE(udidTrackerClient::isRunning());
    EXPECT_EQ(KNotificationCenter::getObserverCount(VRX_REACHABILITY_CHANGED), 0);

    vrxReachability::setFakeState(vrxNetworkState{true, false});
    poll();
    EXPECT_EQ(vrxHttpClient::getActiveCount(), 0) << "given up in this process";

    restart();
    udidTrackerClient::submitUDID();
    ASSERT_TRUE(finish());
    EXPECT_EQ(_server.receivedCount(kPath), 1u) << "the next start sends";
}

TEST_F(DeviceReport, OnlyADeliveredAnswerCounts) {
    // An error page, even one with a "result", is no answer: nothing is remembered.
    _server.script(kPath, answer(500, R"({"result": 1})"));
    udidTrackerClient::submitUDID();
    ASSERT_TRUE(finish());
    EXPECT_TRUE(vrxsettings::get(udidTrackerClient::kHaveSentKey).is_null());
    EXPECT_TRUE(vrxsettings::get(udidTrackerClient::kNewsletterSentKey).is_null());

    // A connection that fails (here dropped before the body) gives up until the next start: the
    // report stays, so later calls in the same process send nothing, nor does the network's return.
    restart();
    Reply dropped = answer(200, R"({"result": 1})");
    dropped.cut = vrxtest::Cut::DROP;
    _server.script(kPath, dropped);
    soundtest::LogCapture log;
    udidTrackerClient::submitUDID();
    ASSERT_TRUE(finish());
    EXPECT_EQ(_server.receivedCount(kPath), 2u);
    EXPECT_EQ(log.count("vrxlib: the device report failed"), 1);
    udidTrackerClient::submitUDID();
    vrxReachability::setFakeState(vrxNetworkState{true, true});
    poll();
    EXPECT_EQ(vrxHttpClient::getActiveCount(), 0) << "a later call in the same process";
    vrxtest::pumpUntil([] { return false; }, 0.1);
    EXPECT_EQ(_server.receivedCount(kPath), 2u);
    EXPECT_TRUE(vrxsettings::get(udidTrackerClient::kHaveSentKey).is_null());
}

TEST_F(DeviceReport, AnAnswerThatDoesNotReadAsTheReportsIsSentAgainAtTheNextStart) {
    // Status 200 delivers the report only with the report's answer: a JSON object whose
    // "result" is an integer. Any other body (a network portal's page, a cut or empty body, an
    // object without an integer result) is said in the log, remembers nothing, stays in this run
    // and goes out again at the next start.
    Reply portal = answer(200, "<html><body>Sign in to use this network</body></html>");
    portal.headers = {{"Content-Type", "text/html"}};
    Reply cut = answer(200, R"({"result": 1})");
    cut.cut = vrxtest::Cut::TRUNCATE;
    cut.nSentBytes = 8;
    struct Case {
        const char *lpszWhat;
        Reply reply;
        std::optional<int64_t> nNewsletter; // delivered, with this flag
    };
    const Case cases[] = {
        {"the answer, not signed up", answer(200, R"({"result": 0})"), 0},
        {"the answer, signed up, among other members", answer(200, R"({"other": "x", "result": 1})"), 1},
        {"a network portal's page", portal, std::nullopt},
        {"JSON cut short", answer(200, R"({"result": 1)"), std::nullopt},
        {"a body cut short of its length", cut, std::nullopt},
        {"no body", answer(200, ""), std::nullopt},
        {"a null result", answer(200, R"({"result": null})"), std::nullopt},
        {"no result", answer(200, R"({"other": 1})"), std::nullopt},
        {"a text result", answer(200, R"({"result": "1"})"), std::nullopt},
        {"a flag result", answer(200, R"({"result": true})"), std::nullopt},
        {"a fractional result", answer(200, R"({"result": 0.5})"), std::nullopt},
        {"an array", answer(200, R"([{"result": 1}])"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        udidTrackerClient::reset();
        vrxsettings::remove(udidTrackerClient::kHaveSentKey);
        vrxsettings::remove(udidTrackerClient::kNewsletterSentKey);
        ASSERT_TRUE(vrxsettings::write()) << "a new installation";
        _server.script(kPath, c.reply);
        const size_t nSent = _server.receivedCount(kPath);
        soundtest::LogCapture log;
        udidTrackerClient::submitUDID();
        ASSERT_TRUE(finish());
        ASSERT_EQ(_server.receivedCount(kPath), nSent + 1);
        const bool bDelivered = c.nNewsletter.has_value();
        EXPECT_EQ(log.count("it is sent again at the next start"), bDelivered ? 0 : 1);
        if (bDelivered) {
            EXPECT_EQ(vrxsettings::get(udidTrackerClient::kNewsletterSentKey), *c.nNewsletter);
        } else {
            EXPECT_TRUE(vrxsettings::get(udidTrackerClient::kNewsletterSentKey).is_null());
            // Given up in this run, as after a failed request.
            udidTrackerClient::submitUDID();
            EXPECT_EQ(vrxHttpClient::getActiveCount(), 0) << "a later call in the same run";
        }

        restart();
        EXPECT_EQ(vrxsettings::get(udidTrackerClient::kHaveSentKey).is_null(), !bDelivered);
        udidTrackerClient::submitUDID();
        ASSERT_TRUE(finish());
        EXPECT_EQ(_server.receivedCount(kPath), nSent + (bDelivered ? 1 : 2)) << "the next start";
    }
}

TEST(DeviceReportAnswer, ReadsTheWholeAnswer) {
    struct Case {
        int32_t nStatus;
        const char *lpszBody;
        std::optional<int64_t> nNewsletter; // delivered, with this flag
    };
    const Case cases[] = {
        {200, R"({"result": 1})", 1},
        {200, R"({"result": 0})", 0},
        {200, R"({"other": 2, "result": 7})", 7},
        {200, R"({"result": 18446744073709551615})", INT64_MAX},
        {200, R"({"result": -1})", -1},
        {200, R"({"result": "1"})", std::nullopt},
        {200, R"({"result": true})", std::nullopt},
        {200, R"({"result": 1.0})", std::nullopt},
        {200, R"({"result": null})", std::nullopt},
        {200, R"({"result": {"a": 1}})", std::nullopt},
        {200, R"({"other": 1})", std::nullopt},
        {200, R"([1])", std::nullopt},
        {200, R"({"result": 1)", std::nullopt}, // cut short
        {200, "", std::nullopt},
        {200, "<html><body>Sign in</body></html>", std::nullopt},
        {500, R"({"result": 1})", std::nullopt},
        {302, R"({"result": 1})", std::nullopt},
    };
    for (const Case &c : cases) {
        const vrxReportAnswer got = vrxReadReportAnswer(c.nStatus, c.lpszBody);
        EXPECT_EQ(got.bDelivered, c.nNewsletter.has_value()) << c.nStatus << " " << c.lpszBody;
        EXPECT_EQ(got.nNewsletterSent, c.nNewsletter) << c.nStatus << " " << c.lpszBody;
    }
    // A result followed by a NUL byte and more is no answer.
    const char kNul[] = "{\"result\": 1}\0}}]] garbage";
    const vrxReportAnswer nul = vrxReadReportAnswer(200, std::string_view(kNul, sizeof(kNul) - 1));
    EXPECT_FALSE(nul.bDelivered);
    EXPECT_EQ(nul.nNewsletterSent, std::nullopt);
    EXPECT_EQ(udidTrackerClient::titleDigest("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

} // namespace
