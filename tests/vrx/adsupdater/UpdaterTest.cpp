// The ad package updater in a fresh installation for each test (state and bundle folders in
// temporary folders), against the scripted server on 127.0.0.1. The run loop's clock drives the
// countdown and the time-outs; the updater's own clock (the stored stop time) moves with it.

#include "KMd5.h"
#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "SaveWatch.h"
#include "SoundTestKit.h"
#include "TestSupport.h"
#include "VrxNetTestSupport.h"
#include "VrxSettingsSandbox.h"
#include "VrxTestPackages.h"
#include "VrxTestServer.h"
#include "VrxZipBuilder.h"
#include "vrxAdsAnswer.h"
#include "vrxDevice.h"
#include "vrxGameBridge.h"
#include "vrxHttpClient.h"
#include "vrxInstallId.h"
#include "vrxJson.h"
#include "vrxReachability.h"
#include "vrxadPackage.h"
#include "vrxadPackageManager.h"
#include "vrxSettingKeys.h"
#include "vrxadsUpdater.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vrxtest::Reply;

constexpr const char *kInquiryPath = "/api/ad_link.php";
constexpr const char *kPackagePath = "/packages/new.zip";
/** The updater's clock: seconds since 2001 when the run loop's clock reads 0. */
constexpr double kWallBase = 7.0e8;

Reply reply(int32_t nStatus, std::string szBody) {
    Reply r;
    r.nStatus = nStatus;
    r.szBody = std::move(szBody);
    return r;
}

std::string md5(const std::string &szBytes) { return KMd5::hexDigest(szBytes.data(), szBytes.size()); }

std::string upper(std::string szText) {
    for (char &c : szText)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return szText;
}

/** A package that serves: a stored zip with its rules and its ad's pictures. */
std::string goodPackage() { return vrxtest::adPackage(); }

class AdsUpdater : public vrxtest::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        ASSERT_NE(_server.port(), 0) << "the loopback server could not bind";
        vrxadsUpdater::resetSharedInstance();
        vrxadPackageManager::resetSharedInstance();
        vrxadsUpdater::setClock([this] { return kWallBase + _clock.now(); });
        vrxReachability::setFakeState(vrxNetworkState{true, false});
        vrxsettings::set(vrxSettingKeys::kServicesEndpoint, _server.url("/api"));
        vrxsettings::set(vrxSettingKeys::kSendInstallId, 1);
        installWorkingPackage();
    }
    void TearDown() override {
        vrxGameBridge::reset();
        vrxadsUpdater::resetSharedInstance();
        vrxadPackageManager::resetSharedInstance();
        vrxadsUpdater::setClock(nullptr);
        NetFixture::TearDown();
    }

    static vrxadsUpdater &updater() { return vrxadsUpdater::sharedInstance(); }

    /** Version 3 serves, from its own file; the check interval is an hour. */
    static void installWorkingPackage() {
        ASSERT_TRUE(orvtest::writeFile(vrxDevice::documentsPath("vrxads_download_3.zip"), goodPackage()));
        vrxsettings::set(vrxadPackageManager::kPackageKey, "vrxads_download_3.zip");
        vrxsettings::set(vrxadPackageManager::kVersionKey, 3);
        vrxsettings::set(vrxadsUpdater::kCheckIntervalKey, 3600);
    }

    /** The Documents folder: each file's name and bytes (the settings file aside, once saved). */
    static std::map<std::string, std::string> documents() {
        vrxsettings::waitForBackgroundWrites();
        std::map<std::string, std::string> files;
        for (const auto &entry : fs::directory_iterator(vrxDevice::documentsFolder())) {
            const std::string szName = entry.path().filename().string();
            const std::vector<uint8_t> bytes = orvtest::readFile(entry.path().string());
            if (szName != vrxsettings::kSettingsFileName)
                files[szName] = std::string(bytes.begin(), bytes.end());
        }
        return files;
    }

    /** An answer offering a package at the server's package path. */
    std::string offer(const vrxValue &version, const std::string &szMd5, vrxValue extra = vrxValue::object()) const {
        vrxValue answer = {{"package_version", version}, {"package_url", _server.url(kPackagePath)}, {"package_md5", szMd5}};
        answer.update(extra);
        return vrxJson::toText(answer);
    }

    /** Moves both clocks by whole ticks and runs what came due. */
    void advance(double fSeconds) {
        for (double f = 0; f < fSeconds; f += vrxadsUpdater::kTickSeconds) {
            _clock.advance(std::min<double>(vrxadsUpdater::kTickSeconds, fSeconds - f));
            while (KRunLoop::runPass()) {
            }
        }
    }

    /** Runs passes until the updater rests: counting down, idle, or stopped, with no request and
     *  no check running. */
    static bool settle() {
        return vrxtest::pumpUntil([] {
            const int32_t n = updater().getState();
            return (n == vrxadsUpdater::COUNTING_DOWN || n == vrxadsUpdater::IDLE_AFTER_FAILURE ||
                    n == vrxadsUpdater::STOPPED) &&
                   vrxHttpClient::getActiveCount() == 0 && !updater().isCheckRunning();
        });
    }

    /** The ticks after which a countdown has run down to the asking point. */
    static double ticksToAsk(int64_t nCountdown) {
        const int64_t nTick = vrxadsUpdater::kTickSeconds;
        return double((nCountdown - vrxadsUpdater::kAskAtSeconds + nTick - 1) / nTick);
    }

    /** Starts the updater and lets its countdown run out: the inquiry goes out. */
    void startAndAsk() {
        updater().start();
        while (KRunLoop::runPass()) {
        }
        ASSERT_EQ(updater().getState(), vrxadsUpdater::COUNTING_DOWN);
        const size_t nAsked = _server.receivedCount(kInquiryPath);
        advance(ticksToAsk(updater().getCountdown()) * vrxadsUpdater::kTickSeconds);
        // Asking, or already answered and counting down again.
        ASSERT_TRUE(updater().getState() != vrxadsUpdater::COUNTING_DOWN || _server.receivedCount(kInquiryPath) > nAsked)
            << "the countdown ran out";
    }

    /** The start the game makes, the bridge's own (vrxGameBridge::initAds): the ad controller it
     *  makes as the game's window opens starts the updater, and the bridge then asks for an early
     *  check; the countdown is armed in the next pass. */
    static void startAsTheGame() {
        vrxGameBridge::shared().initAds();
        while (KRunLoop::runPass()) {
        }
    }

    /** Counts the package-updated notices. */
    int32_t observeUpdates() {
        return KNotificationCenter::addObserver(vrxadsUpdater::kPackageUpdatedNotification, [this] { _nUpdates++; });
    }

    vrxtest::SettingsSandbox _sandbox;
    vrxtest::TestServer _server;
    int32_t _nUpdates = 0;
};

TEST_F(AdsUpdater, StoresANewerPackageWithAnUpperCaseDigestAndAnnouncesIt) {
    const std::string szPackage = goodPackage();
    _server.script(kInquiryPath, reply(200, offer(4, upper(md5(szPackage)),
                                                  {{"allowed_ad_types", {"vrx", "apple"}},
                                                   {"next_check_time", 7200},
                                                   {"immediate_check_wifi", false},
                                                   {"dashboard_active", true},
                                                   {"dashboard_display_type", "paid"}})));
    _server.script(kPackagePath, reply(200, szPackage));
    observeUpdates();

    startAndAsk();
    ASSERT_TRUE(settle());

    // The exact inquiry, then the download.
    const std::vector<vrxtest::Received> requests = _server.received();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].szPath, kInquiryPath);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"udid", vrxInstallId::get()},
        {"gameid", "com.quillmoorgames.orvalunehd"},
        {"resolution", "768x1024"},
        {"vrxlib", "01000b01"},
    };
    EXPECT_EQ(requests[0].params, expected);
    EXPECT_EQ(requests[1].szPath, kPackagePath);

    // Stored beside the working package, recorded as waiting, announced once, saved.
    EXPECT_EQ(_nUpdates, 1);
    const std::map<std::string, std::string> files = documents();
    ASSERT_EQ(files.count("vrxads_download_4.zip"), 1u);
    EXPECT_EQ(files.at("vrxads_download_4.zip"), szPackage);
    EXPECT_EQ(files.count("vrxads_download_3.zip"), 1u) << "the package manager drops the old one, not the updater";
    _sandbox.restart();
    EXPECT_EQ(vrxsettings::get(vrxadPackageManager::kTempFileKey), "vrxads_download_4.zip");
    EXPECT_EQ(vrxsettings::get(vrxadPackageManager::kTempVersionKey), 4);
    EXPECT_EQ(vrxsettings::get(vrxadPackageManager::kVersionKey), 3) << "the package manager moves the version on";
    EXPECT_EQ(vrxsettings::get("allowed_ad_types"), vrxValue({"vrx", "apple"}));
    EXPECT_EQ(vrxsettings::get(vrxadsUpdater::kCheckIntervalKey), 7200);
    EXPECT_EQ(vrxsettings::get(vrxadsUpdater::kImmediateCheckWifiKey), 0);
    EXPECT_EQ(vrxsettings::get("dashboard_active"), 1);
    EXPECT_EQ(vrxsettings::get("dashboard_display_type"), "paid");

    // Counting down again from the answer's interval.
    EXPECT_EQ(updater().getState(), vrxadsUpdater::COUNTING_DOWN);
    EXPECT_EQ(updater().getCountdown(), 7200);
}

TEST_F(AdsUpdater, ANewerDownloadTakesThePlaceOfOneNeverTaken) {
    // The game never shows ads, so nothing takes a waiting package: one file waits at most.
    observeUpdates();
    for (int64_t nVersion : {4, 5}) {
        const std::string szPackage = vrxtest::adPackage(vrxtest::PackageFault::NONE, int(nVersion));
        _server.script(kInquiryPath, reply(200, offer(nVersion, md5(szPackage))));
        _server.script(kPackagePath, reply(200, szPackage));
        startAndAsk();
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(_nUpdates, 2);
    const std::map<std::string, std::string> files = documents();
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(files.count("vrxads_download_3.zip"), 1u) << "the package in use";
    EXPECT_EQ(files.count("vrxads_download_5.zip"), 1u);
    EXPECT_EQ(vrxsettings::get(vrxadPackageManager::kTempFileKey), "vrxads_download_5.zip");
}

TEST_F(AdsUpdater, ThePackageManagerTakesTheStoredPackage) {
    const std::string szPackage = goodPackage();
    _server.script(kInquiryPath, reply(200, offer(4, md5(szPackage))));
    _server.script(kPackagePath, reply(200, szPackage));
    // The ad controller's part: a new package releases the one held.
    KNotificationCenter::addObserver(vrxadsUpdater::kPackageUpdatedNotification, [] { vrxadPackageManager::releasePackage(); });
    ASSERT_TRUE(vrxadPackageManager::findPackage());
    startAndAsk();
    ASSERT_TRUE(settle());
    vrxsettings::waitForBackgroundWrites();

    // Taken while a frame is drawn: the main thread writes nothing, the save thread records it.
    orvtest::SaveWatch saves;
    const std::shared_ptr<vrxadPackage> lpPackage = vrxadPackageManager::findPackage();
    EXPECT_EQ(saves.byThisThread(), std::vector<std::string>{}) << "the main thread waited on the disk";
    ASSERT_TRUE(lpPackage);
    EXPECT_TRUE(lpPackage->hasRules());
    vrxsettings::waitForBackgroundWrites();
    EXPECT_EQ(saves.savedElsewhere(), std::vector<std::string>{vrxDevice::documentsPath(vrxsettings::kSettingsFileName)})
        << "the save thread saved it";
    _sandbox.restart(); // what follows is read back from the file

    EXPECT_EQ(vrxsettings::get(vrxadPackageManager::kVersionKey), 4);
    EXPECT_EQ(vrxsettings::get(vrxadPackageManager::kPackageKey), "vrxads_download_4.zip");
    EXPECT_TRUE(vrxsettings::get(vrxadPackageManager::kTempFileKey).is_null());
    const std::map<std::string, std::string> files = documents();
    EXPECT_EQ(files.size(), 1u);
    EXPECT_EQ(files.count("vrxads_download_4.zip"), 1u);

    // The server still offers 4: the package in use, not fetched again.
    advance(ticksToAsk(updater().getCountdown()) * vrxadsUpdater::kTickSeconds);
    ASSERT_TRUE(settle());
    EXPECT_EQ(_server.receivedCount(kInquiryPath), 2u);
    EXPECT_EQ(_server.receivedCount(kPackagePath), 1u);
}

TEST_F(AdsUpdater, SendsTheInstallIdOnlyWithConsent) {
    _server.script(kInquiryPath, reply(200, "{}"));
    vrxsettings::set(vrxSettingKeys::kSendInstallId, 0);
    startAndAsk();
    ASSERT_TRUE(settle());
    ASSERT_EQ(_server.receivedCount(kInquiryPath), 1u);
    const vrxtest::Received request = _server.received().front();
    ASSERT_FALSE(request.params.empty());
    EXPECT_EQ(request.params.front(), std::make_pair(std::string("udid"), std::string()));
    EXPECT_EQ(request.param("gameid"), "com.quillmoorgames.orvalunehd");
    EXPECT_TRUE(vrxsettings::get(vrxSettingKeys::kInstallId).is_null()) << "no id made for an inquiry that may not carry it";
}

TEST_F(AdsUpdater, ARefusedPackageOrAnswerLeavesTheWorkingPackage) {
    const std::string szPackage = goodPackage();
    const std::string szMd5 = md5(szPackage);
    std::string szDamaged = szPackage;
    vrxtest::ZipLayout layout;
    std::string szHostile = vrxtest::ZipBuilder().add("rules.json", R"({"rules": {"0": {}}})").build(&layout);
    vrxtest::put32(szHostile, layout.nEnd + 16, 0x7ffffff0u); // the directory "lies" past the end
    szDamaged.resize(szDamaged.size() / 2);
    const std::string szNoRules = vrxtest::ZipBuilder().add("rules.json", R"({"rules": []})").add("banner_en.png", "p").build();
    Reply truncated = reply(200, szPackage);
    truncated.cut = vrxtest::Cut::TRUNCATE;
    truncated.nSentBytes = szPackage.size() / 2;
    Reply dropped = reply(200, szPackage);
    dropped.cut = vrxtest::Cut::DROP;
    dropped.nSentBytes = szPackage.size() / 2;
    Reply inquiryError = reply(500, "{}");
    inquiryError.headers = {{"X-Error-Message", "maintenance\tuntil noon"}};

    struct Case {
        const char *lpszWhat;
        Reply inquiry;
        std::optional<Reply> package;
        int32_t nState;
        /** The interval stored afterwards. */
        int64_t nInterval;
        const char *lpszLog;
    };
    const int32_t kIdle = vrxadsUpdater::IDLE_AFTER_FAILURE, kCounting = vrxadsUpdater::COUNTING_DOWN;
    const char *kUnreadable = "the package inquiry's answer cannot be read; the next check in 10800 s";
    std::vector<Case> cases = {
        {"digest mismatch", reply(200, offer(4, std::string(32, 'a'))), reply(200, szPackage), kCounting, 3600,
         "its digest does not match"},
        {"download answered 500", reply(200, offer(4, szMd5)), reply(500, szPackage), kIdle, 0,
         "answered with status 500"},
        {"download dropped mid-body", reply(200, offer(4, szMd5)), dropped, kIdle, 0, "the package download failed"},
        {"download truncated", reply(200, offer(4, szMd5)), truncated, kIdle, 0, "the package download failed"},
        {"damaged zip", reply(200, offer(4, md5(szDamaged))), reply(200, szDamaged), kCounting, 3600,
         "does not open as a package with its rules"},
        {"zip with hostile offsets", reply(200, offer(4, md5(szHostile))), reply(200, szHostile), kCounting, 3600,
         "does not open as a package with its rules"},
        {"zip without rules", reply(200, offer(4, md5(szNoRules))), reply(200, szNoRules), kCounting, 3600,
         "does not open as a package with its rules"},
        {"no digest in the answer", reply(200, offer(4, "")), reply(200, szPackage), kCounting, 3600, "without a digest"},
        {"version that is a path", reply(200, offer("../../4", szMd5)), reply(200, szPackage), kCounting, 10800,
         "no decimal integer"},
        {"version that is a real", reply(200, offer(4.5, szMd5)), reply(200, szPackage), kCounting, 10800,
         "no decimal integer"},
        {"invalid JSON", reply(200, "{\"package_version\": 4,"), std::nullopt, kCounting, 10800, kUnreadable},
        {"a NUL byte after a valid answer", reply(200, offer(4, szMd5) + std::string("\0}}]] garbage", 13)),
         reply(200, szPackage), kCounting, 10800, kUnreadable},
        {"inquiry answered 500", inquiryError, std::nullopt, kIdle, 0,
         "VRXADS_UPDATER_STATE_FAILED_INQUIRY - ERROR MESSAGE = maintenance?until noon"},
    };
    // Packages that match their digest but cannot serve; each refusal names the package. (Put
    // before the last case, which leaves the updater idle for what follows.)
    std::vector<std::string> reasons;
    reasons.reserve(std::size(vrxtest::kPackageFaults)); // the cases point into it
    for (const vrxtest::PackageFault fault : vrxtest::kPackageFaults) {
        const std::string szSpoiled = vrxtest::adPackage(fault);
        reasons.push_back(std::string("the downloaded package 'vrxads_download_4.zip' is not installed, the package in "
                                      "use stays: ") +
                          vrxtest::faultReason(fault));
        cases.insert(cases.end() - 1, {vrxtest::faultName(fault), reply(200, offer(4, md5(szSpoiled))),
                                       reply(200, szSpoiled), kCounting, 3600, reasons.back().c_str()});
    }
    const std::map<std::string, std::string> before = documents();
    observeUpdates();
    for (const Case &c : cases) {
        // Each case on the same working installation.
        vrxadsUpdater::resetSharedInstance();
        for (const auto &[szName, szBytes] : documents()) {
            if (!before.count(szName))
                fs::remove(vrxDevice::documentsPath(szName));
        }
        vrxsettings::remove(vrxadPackageManager::kTempFileKey);
        vrxsettings::remove(vrxadPackageManager::kTempVersionKey);
        _nUpdates = 0;
        _server.script(kInquiryPath, c.inquiry);
        _server.script(kPackagePath, c.package.value_or(reply(404, "")));
        const size_t nDownloads = _server.receivedCount(kPackagePath);
        vrxsettings::set(vrxadsUpdater::kCheckIntervalKey, 3600);
        soundtest::LogCapture log;
        startAndAsk();
        ASSERT_TRUE(settle()) << c.lpszWhat;

        EXPECT_EQ(updater().getState(), c.nState) << c.lpszWhat;
        if (c.nState == kCounting) {
            EXPECT_EQ(vrxsettings::get(vrxadsUpdater::kCheckIntervalKey), c.nInterval) << c.lpszWhat;
            EXPECT_EQ(updater().getCountdown(), std::max<int64_t>(c.nInterval, 60)) << c.lpszWhat;
        }
        if (*c.lpszLog) {
            EXPECT_EQ(log.count(c.lpszLog), 1) << c.lpszWhat;
        }
        if (std::string(c.lpszWhat) == "no digest in the answer" || c.lpszLog == kUnreadable) {
            EXPECT_EQ(_server.receivedCount(kPackagePath), nDownloads) << "nothing unverifiable is downloaded";
        }
        EXPECT_EQ(documents(), before) << c.lpszWhat << ": the working package alone, no partial file";
        EXPECT_TRUE(vrxsettings::get(vrxadPackageManager::kTempFileKey).is_null()) << c.lpszWhat;
        EXPECT_TRUE(vrxsettings::get(vrxadPackageManager::kTempVersionKey).is_null()) << c.lpszWhat;
        EXPECT_EQ(vrxsettings::get(vrxadPackageManager::kVersionKey), 3) << c.lpszWhat;
        EXPECT_EQ(vrxsettings::get(vrxadPackageManager::kPackageKey), "vrxads_download_3.zip") << c.lpszWhat;
        EXPECT_EQ(_nUpdates, 0) << c.lpszWhat;
    }

    // Idle after a failure until the next start, which arms the countdown again.
    ASSERT_EQ(updater().getState(), kIdle);
    updater().start();
    while (KRunLoop::runPass()) {
    }
    EXPECT_EQ(updater().getState(), kCounting);
}

TEST_F(AdsUpdater, AnAnswerWithoutANewerPackageOnlyUpdatesTheSettings) {
    struct Case {
        const char *lpszWhat;
        int64_t nOfferedVersion;
        int nActive;
        /** "dashboard_display_type" afterwards. */
        const char *lpszDisplayType;
    };
    const Case cases[] = {
        {"same version", 3, 1, "free"},
        {"older version", 2, 1, "free"},
        {"newer version while the updater is off", 9, 0, "paid"},
    };
    const std::string szPackage = goodPackage();
    _server.script(kPackagePath, reply(200, szPackage));
    for (const Case &c : cases) {
        vrxadsUpdater::resetSharedInstance();
        vrxsettings::set("dashboard_display_type", "free");
        vrxsettings::set("dashboard_active", 0);
        vrxsettings::set(vrxadsUpdater::kUpdaterActiveKey, c.nActive);
        // A null member is left out, quietly: the store keeps what it had.
        vrxsettings::set("allowed_ad_types", {"vrx"});
        _server.script(kInquiryPath, reply(200, offer(c.nOfferedVersion, md5(szPackage),
                                                      {{"next_check_time", 900},
                                                       {"allowed_ad_types", nullptr},
                                                       {"dashboard_active", 1},
                                                       {"dashboard_display_type", "paid"}})));
        soundtest::LogCapture log;
        startAndAsk();
        ASSERT_TRUE(settle()) << c.lpszWhat;
        EXPECT_EQ(updater().getState(), vrxadsUpdater::COUNTING_DOWN) << c.lpszWhat;
        EXPECT_EQ(updater().getCountdown(), 900) << c.lpszWhat;
        EXPECT_EQ(vrxsettings::get("dashboard_active"), 1) << c.lpszWhat;
        EXPECT_EQ(vrxsettings::get("dashboard_display_type"), c.lpszDisplayType) << c.lpszWhat;
        EXPECT_EQ(vrxsettings::get("allowed_ad_types"), vrxValue({"vrx"})) << c.lpszWhat;
        EXPECT_EQ(log.count("refused, it keeps its value"), 0) << c.lpszWhat << ": no null offered to the store";
        EXPECT_TRUE(vrxsettings::get(vrxadPackageManager::kTempFileKey).is_null()) << c.lpszWhat;
    }
    EXPECT_EQ(_server.receivedCount(kPackagePath), 0u);

    // While the updater is off, an early check is not even asked for.
    updater().attemptImmediateUpdate();
    EXPECT_FALSE(updater().isImmediateCheck());
}

TEST_F(AdsUpdater, TheServersIntervalIsBroughtWithinAMinuteAndAWeek) {
    constexpr int64_t kWeek = vrxadsUpdater::kMaxCheckIntervalSeconds;
    struct Case {
        const char *lpszNextCheck;
        int64_t nStored;
        const char *lpszLog; // null: taken as it is
    };
    const Case cases[] = {
        {"900", 900, nullptr},
        {"604800", kWeek, nullptr},
        {"1000000000000", kWeek, "\"next_check_time\" of 1000000000000 s is out of bounds; 604800 s is used"},
        {"18446744073709551616", kWeek,
         "\"next_check_time\" of 18446744073709551616 s is out of bounds; 604800 s is used"},
        {"18446744073709551615", kWeek, "out of bounds; 604800 s is used"},
        {"-5", 60, "\"next_check_time\" of -5 s is out of bounds; 60 s is used"},
        {"0", 60, "out of bounds; 60 s is used"},
        {"-1", 60, "\"next_check_time\" of -1 s is out of bounds; 60 s is used"},
        {"59.9", 60, "\"next_check_time\" of 59.9 s is out of bounds; 60 s is used"},
        {"60.9", 60, nullptr},
        // Printed as the answer wrote them, not as a double or a 64-bit integer holds them.
        {"-9223372036854775809", 60, "\"next_check_time\" of -9223372036854775809 s is out of bounds; 60 s is used"},
        {"1e300", kWeek, "\"next_check_time\" of 1e300 s is out of bounds; 604800 s is used"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszNextCheck);
        vrxadsUpdater::resetSharedInstance();
        const std::string szAnswer = std::string(R"({"package_version": 3, "immediate_check_wifi": 0, )") +
                                     "\"next_check_time\": " + c.lpszNextCheck + "}";
        _server.script(kInquiryPath, reply(200, szAnswer));
        soundtest::LogCapture log;
        startAndAsk();
        ASSERT_TRUE(settle());
        EXPECT_EQ(vrxsettings::get(vrxadsUpdater::kCheckIntervalKey), c.nStored);
        EXPECT_EQ(updater().getCountdown(), c.nStored);
        EXPECT_EQ(log.count(c.lpszLog ? c.lpszLog : "out of bounds"), c.lpszLog ? 1 : 0);
    }

    // What an installation stored before (a huge or a negative interval, a real, no number): its
    // next start counts down within the bounds (at least a minute), stores a countdown within
    // its own (none to a week) at once and says so, printing what was stored.
    const struct {
        vrxValue stored;
        int64_t nStored;
        int64_t nCountdown;
        const char *lpszLog;
    } stored[] = {
        {int64_t(2147483607), kWeek, kWeek,
         "the stored check interval of 2147483607 s is out of bounds; 604800 s is used"},
        {int64_t(kWeek) + 1, kWeek, kWeek, "the stored check interval of 604801 s is out of bounds; 604800 s is used"},
        {1e300, kWeek, kWeek, "the stored check interval of 1e+300 s is out of bounds; 604800 s is used"},
        {-5, 0, 60, "the stored check interval of -5 s is out of bounds; 0 s is used"},
        {-9.3e18, 0, 60, "the stored check interval of -9.3e+18 s is out of bounds; 0 s is used"},
        {"soon", 0, 60, "the stored check interval of \"soon\" s is out of bounds; 0 s is used"},
        {"900", 0, 60, "the stored check interval of \"900\" s is out of bounds; 0 s is used"},
        {900, 900, 900, nullptr},
        {0, 0, 60, nullptr},
        {30.5, 30, 60, nullptr},
    };
    for (const auto &c : stored) {
        SCOPED_TRACE(c.stored.dump());
        vrxadsUpdater::resetSharedInstance();
        vrxsettings::set(vrxadsUpdater::kCheckIntervalKey, c.stored);
        soundtest::LogCapture log;
        updater().start();
        KRunLoop::runPass();
        EXPECT_EQ(updater().getCountdown(), c.nCountdown);
        EXPECT_EQ(vrxsettings::get(vrxadsUpdater::kCheckIntervalKey), c.nStored) << "stored within bounds at once";
        EXPECT_EQ(log.count("out of bounds"), c.lpszLog ? 1 : 0);
        if (c.lpszLog) {
            EXPECT_EQ(log.count(c.lpszLog), 1);
        }
        updater().stop();
        EXPECT_EQ(vrxsettings::get(vrxadsUpdater::kCheckIntervalKey), c.nCountdown) << "the stop keeps the countdown";
        EXPECT_EQ(log.count("out of bounds"), c.lpszLog ? 1 : 0) << "and says nothing of it";
    }
}

TEST_F(AdsUpdater, AQuitStoresTheCountdownAsItIsAndTheNextStartGoesOnFromIt) {
    // Two sessions of the game against the server. Each starts the updater as the game does, with
    // its early check; the first asks at once, and the server's answer sets its interval; the
    // program quits some time after that check and is started again, maybe after a time away.
    // The quit stores the countdown as it is, without a word. The next start arms the countdown
    // from it, less the time away, at least a minute; the early check then asks at the first
    // tick when that countdown is within two minutes there (at most 124 s at the start), else
    // nothing: the check comes when the countdown has run down. A countdown carried within that
    // reach is checked 5 s after the start, however short of the server's interval that falls
    // since the last check. On Wi-Fi the early check's ten seconds go to the arming that follows
    // the start, which takes the carried countdown.
    struct Case {
        const char *lpszWhat;
        int64_t nServerInterval;
        double fRunAfterCheck, fAway;
        bool bWifi;
        int64_t nStored;
        double fFirstCheck;
    };
    const Case cases[] = {
        {"the server's minute, quit 20 s after its check", 60, 20, 0, false, 40, 5},
        {"two minutes, quit at once", 120, 0, 0, false, 120, 5},
        {"124 s, quit at once", 124, 0, 0, false, 124, 5},
        {"125 s, quit at once: out of the early check's reach", 125, 0, 0, false, 125, 120},
        {"an hour, ten minutes in", 3600, 600, 0, false, 3000, 2995},
        {"an hour, ten minutes in, on Wi-Fi", 3600, 600, 0, true, 3000, 2995},
        {"an hour, ten minutes in, then 49 minutes away", 3600, 600, 2940, false, 3000, 5},
    };
    // Seconds from now until the updater asks the server, tick by tick (at most 5000 s), once
    // the server has the inquiry and the updater its answer; -1 when it did not ask once. A tick
    // that asks leaves the updater asking, or answered already and counting down again.
    auto secondsToInquiry = [&] {
        const double fFrom = _clock.now();
        const size_t nAsked = _server.receivedCount(kInquiryPath);
        for (int32_t i = 0; i < 1000 && updater().getState() == vrxadsUpdater::COUNTING_DOWN &&
                            _server.receivedCount(kInquiryPath) == nAsked;
             i++)
            advance(vrxadsUpdater::kTickSeconds);
        const double fAsked = _clock.now() - fFrom;
        if (!settle() || _server.receivedCount(kInquiryPath) != nAsked + 1)
            return -1.0;
        return fAsked;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        vrxadsUpdater::resetSharedInstance();
        vrxsettings::set(vrxadsUpdater::kCheckIntervalKey, 60);
        const vrxValue answer = {{"package_version", 3}, {"next_check_time", c.nServerInterval}};
        _server.script(kInquiryPath, reply(200, vrxJson::toText(answer)));
        vrxReachability::setFakeState(vrxNetworkState{true, c.bWifi});
        startAsTheGame();
        ASSERT_EQ(secondsToInquiry(), 5) << "a minute armed, within the early check's reach";
        ASSERT_EQ(updater().getCountdown(), c.nServerInterval) << "the server's interval";
        advance(c.fRunAfterCheck);

        soundtest::LogCapture log;
        KNotificationCenter::post(K_NOTIFICATION_WILL_TERMINATE);
        vrxGameBridge::shutdown();
        vrxGameBridge::reset();
        EXPECT_EQ(vrxsettings::get(vrxadsUpdater::kCheckIntervalKey), c.nStored) << "stored as it was";
        _clock.advance(c.fAway);
        vrxReachability::setFakeState(vrxNetworkState{true, c.bWifi});
        startAsTheGame();
        const double fFirstCheck = secondsToInquiry();
        const double fSinceLast = c.fRunAfterCheck + c.fAway + fFirstCheck;
        EXPECT_EQ(fFirstCheck, c.fFirstCheck) << "the next start's first check, " << fSinceLast
                                              << " s after the last against the server's " << c.nServerInterval << " s";
        EXPECT_EQ(log.count("out of bounds"), 0) << "nothing to say";
        std::printf("  %s: the next start checks %.0f s after it, %.0f s after the last check (the server's %lld s)\n",
                    c.lpszWhat, fFirstCheck, fSinceLast, static_cast<long long>(c.nServerInterval));
        // The program's end: the next case is a new installation's first session.
        vrxGameBridge::shutdown();
        vrxGameBridge::reset();
    }
}

TEST_F(AdsUpdater, ALateCheckReportNeverRevivesTheUpdater) {
    const std::string szPackage = goodPackage();
    _server.script(kInquiryPath, reply(200, offer(4, md5(szPackage))));
    _server.script(kPackagePath, reply(200, szPackage));
    observeUpdates();
    struct Case {
        const char *lpszWhat;
        bool bTimeOut;
    };
    for (const Case c : {Case{"stopped", false}, Case{"timed out", true}}) {
        vrxadsUpdater::resetSharedInstance();
        startAndAsk();
        // Caught while the worker checks the download: its report is queued for a later pass.
        ASSERT_TRUE(vrxtest::pumpUntil([] { return updater().getState() == vrxadsUpdater::DIGEST_RUNNING; }))
            << c.lpszWhat;
        int32_t nExpected;
        if (c.bTimeOut) {
            _clock.advance(vrxadsUpdater::kTimeoutSeconds);
            nExpected = vrxadsUpdater::IDLE_AFTER_FAILURE;
        } else {
            updater().stop();
            nExpected = vrxadsUpdater::STOPPED;
        }
        ASSERT_TRUE(vrxtest::pumpUntil([] { return !updater().isCheckRunning(); })) << c.lpszWhat;
        while (KRunLoop::runPass()) {
        }
        EXPECT_EQ(updater().getState(), nExpected) << c.lpszWhat;
        EXPECT_TRUE(vrxsettings::get(vrxadPackageManager::kTempFileKey).is_null()) << c.lpszWhat;
        EXPECT_EQ(documents().count("vrxads_download_4.zip"), 0u) << c.lpszWhat;
        EXPECT_EQ(_nUpdates, 0) << c.lpszWhat;
    }
}

TEST_F(AdsUpdater, TheCountdownGoesOnLessTheTimeAway) {
    // Armed from an interval of an hour, resigned at T, active again later.
    struct Case {
        double fAway;
        int64_t nCountdown;
    };
    for (const Case c : {Case{600, 3000}, Case{3590, 60}, Case{99999, 60}}) {
        vrxadsUpdater::resetSharedInstance();
        vrxsettings::set(vrxadsUpdater::kCheckIntervalKey, 3600);
        updater(); // made by the ad controller or the dashboard; then the application's notices drive it
        KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
        KRunLoop::runPass();
        ASSERT_EQ(updater().getCountdown(), 3600);
        KNotificationCenter::post(K_NOTIFICATION_WILL_RESIGN_ACTIVE);
        EXPECT_EQ(updater().getState(), vrxadsUpdater::STOPPED);
        EXPECT_EQ(vrxsettings::get(vrxadsUpdater::kCheckIntervalKey), 3600);
        EXPECT_EQ(vrxsettings::get(vrxadsUpdater::kCheckShutdownKey), kWallBase + _clock.now());

        _clock.advance(c.fAway);
        KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
        KRunLoop::runPass();
        EXPECT_EQ(updater().getState(), vrxadsUpdater::COUNTING_DOWN) << c.fAway;
        EXPECT_EQ(updater().getCountdown(), c.nCountdown) << c.fAway;
        EXPECT_EQ(vrxsettings::get(vrxadsUpdater::kCheckShutdownKey), 0) << "used once";
    }
    EXPECT_EQ(_server.receivedCount(kInquiryPath), 0u);
}

TEST_F(AdsUpdater, AnEarlyCheckOnWifiAsksAtTheNextTick) {
    _server.script(kInquiryPath, reply(200, "{}"));
    vrxsettings::set(vrxadsUpdater::kCheckIntervalKey, 405);
    updater().start();
    KRunLoop::runPass();

    // Without Wi-Fi the early check waits for 119 s or less; the flag lasts one tick.
    vrxReachability::setFakeState(vrxNetworkState{true, false});
    updater().attemptImmediateUpdate();
    EXPECT_TRUE(updater().isImmediateCheck());
    EXPECT_EQ(updater().getCountdown(), 405);
    advance(5);
    EXPECT_EQ(updater().getCountdown(), 400);
    EXPECT_FALSE(updater().isImmediateCheck());
    EXPECT_EQ(updater().getState(), vrxadsUpdater::COUNTING_DOWN);

    // On Wi-Fi, 10 s: the next tick asks.
    vrxReachability::setFakeState(vrxNetworkState{true, true});
    updater().attemptImmediateUpdate();
    EXPECT_EQ(updater().getCountdown(), vrxadsUpdater::kWifiCountdownSeconds);
    advance(5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(_server.receivedCount(kInquiryPath), 1u);
    EXPECT_EQ(updater().getCountdown(), 10800) << "an answer offering nothing";
}

TEST_F(AdsUpdater, OfflineTheCheckWaitsAMinute) {
    _server.script(kInquiryPath, reply(200, "{}"));
    vrxReachability::setFakeState(vrxNetworkState{false, false});
    vrxsettings::set(vrxadsUpdater::kCheckIntervalKey, 0);
    updater().start();
    KRunLoop::runPass();
    advance(ticksToAsk(60) * vrxadsUpdater::kTickSeconds);
    EXPECT_EQ(updater().getCountdown(), 60) << "out of reach when it ran out";
    EXPECT_EQ(updater().getState(), vrxadsUpdater::COUNTING_DOWN);

    vrxReachability::setFakeState(vrxNetworkState{true, false});
    advance(ticksToAsk(60) * vrxadsUpdater::kTickSeconds);
    ASSERT_TRUE(settle());
    EXPECT_EQ(_server.receivedCount(kInquiryPath), 1u);
}

TEST_F(AdsUpdater, NoEndpointNoInquiry) {
    vrxsettings::set(vrxSettingKeys::kServicesEndpoint, "");
    soundtest::LogCapture log;
    startAndAsk();
    ASSERT_TRUE(settle());
    EXPECT_EQ(updater().getState(), vrxadsUpdater::IDLE_AFTER_FAILURE);
    EXPECT_EQ(log.count("no publisher endpoint set"), 1);
    EXPECT_TRUE(_server.received().empty());
}

TEST_F(AdsUpdater, NoAnswerWithinThirtySecondsIsAFailure) {
    Reply slow = reply(200, "{}");
    slow.fDelaySeconds = 60;
    struct Case {
        const char *lpszWhat;
        const char *lpszPath;
    };
    for (const Case c : {Case{"inquiry", kInquiryPath}, Case{"download", kPackagePath}}) {
        vrxadsUpdater::resetSharedInstance();
        const std::string szPackage = goodPackage();
        _server.script(kInquiryPath, reply(200, offer(4, md5(szPackage))));
        _server.script(kPackagePath, reply(200, szPackage));
        _server.script(c.lpszPath, slow);
        startAndAsk();
        ASSERT_TRUE(vrxtest::pumpUntil([&] { return _server.receivedCount(c.lpszPath) > 0; })) << c.lpszWhat;
        _clock.advance(vrxadsUpdater::kTimeoutSeconds);
        ASSERT_TRUE(settle()) << c.lpszWhat;
        EXPECT_EQ(updater().getState(), vrxadsUpdater::IDLE_AFTER_FAILURE) << c.lpszWhat;
        EXPECT_TRUE(vrxsettings::get(vrxadPackageManager::kTempFileKey).is_null()) << c.lpszWhat;
    }
}

} // namespace

namespace {

TEST(AdsAnswer, AVersionIsADecimalIntegerAndADigestIsHexadecimal) {
    struct Case {
        const char *lpszAnswer;
        std::optional<int64_t> nVersion;
        bool bRefused;
        const char *lpszMd5;
    };
    const Case cases[] = {
        {R"({"package_version": 12, "package_md5": "0CC175B9C0F1B6A831C399E269772661"})", 12, false,
         "0cc175b9c0f1b6a831c399e269772661"},
        {R"({"package_version": "0012"})", 12, false, ""},
        {R"({"package_version": null, "package_md5": null})", std::nullopt, false, ""},
        {R"({"package_md5": "0cc175b9c0f1b6a831c399e26977266"})", std::nullopt, false, ""},
        {R"({"package_md5": "0cc175b9c0f1b6a831c399e26977266g"})", std::nullopt, false, ""},
        {R"({"package_version": -1})", std::nullopt, true, ""},
        {R"({"package_version": 4.0})", std::nullopt, true, ""},
        {R"({"package_version": "4/../../x"})", std::nullopt, true, ""},
        {R"({"package_version": " 4"})", std::nullopt, true, ""},
        {R"({"package_version": "1234567890123456789"})", std::nullopt, true, ""},
        {R"({"package_version": 18446744073709551615})", std::nullopt, true, ""},
        {R"({"package_version": true})", std::nullopt, true, ""},
        {R"([{"package_version": 4}])", std::nullopt, false, ""},
    };
    for (const Case &c : cases) {
        const vrxAdsAnswer answer = vrxReadAdsAnswer(c.lpszAnswer);
        EXPECT_EQ(answer.nPackageVersion, c.nVersion) << c.lpszAnswer;
        EXPECT_EQ(answer.bVersionRefused, c.bRefused) << c.lpszAnswer;
        EXPECT_EQ(answer.szPackageMd5, c.lpszMd5) << c.lpszAnswer;
    }
}

TEST(AdsAnswer, TakesEachSettingOnlyWithItsKind) {
    const vrxAdsAnswer answer = vrxReadAdsAnswer(
        R"({"dashboard_display_type": "cheap", "dashboard_active": true, "allowed_ad_types": ["vrx", 3],
            "immediate_check_wifi": "yes", "next_check_time": 600.9, "unknown": 1})");
    EXPECT_TRUE(answer.bParsed);
    EXPECT_EQ(answer.settings, vrxValue({{"next_package_check_interval", 600}, {"dashboard_active", 1}}));
}

} // namespace
