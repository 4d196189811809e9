// Ten minutes of menu time of the program with the publisher library installed, headless (see
// MenuRunFixture.h), the ad rotation started through the bridge as a test would, while the
// loopback server offers a new package at every check, the interval a minute: good packages and
// bad ones in turn (a wrong digest, a body cut short, bytes that are no zip, a zip whose
// directory lies past its end, an answer that comes late). Through it all the working package
// serves, memory stays flat and no frame waits on the network.

#include "MenuRunFixture.h"

#include "GVrxLib.h"
#include "KMd5.h"
#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "TestSupport.h"
#include "VrxTestServer.h"
#include "vrxDevice.h"
#include "vrxGameBridge.h"
#include "vrxJson.h"
#include "vrxSettingKeys.h"
#include "vrxScreen.h"
#include "vrxadPackage.h"
#include "vrxadPackageManager.h"
#include "vrxadsUpdater.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

using vrxtest::Reply;

constexpr uint32_t kMinuteMillis = 60000;
constexpr uint32_t kMinutes = 10;
constexpr const char *kInquiryPath = "/api/ad_link.php";
/** How late the late answer comes, in seconds of the wall clock. */
constexpr double kLateAnswerSeconds = 3.0;

enum class Kind { GOOD, WRONG_DIGEST, TRUNCATED, NOT_A_ZIP, HOSTILE_ZIP, LATE };
const Kind kRounds[] = {Kind::GOOD, Kind::WRONG_DIGEST, Kind::GOOD, Kind::NOT_A_ZIP,
                        Kind::LATE, Kind::HOSTILE_ZIP,  Kind::GOOD, Kind::TRUNCATED};

std::string md5(const std::string &szBytes) { return KMd5::hexDigest(szBytes.data(), szBytes.size()); }

/** The resident set of this process in KiB, from /proc. */
long residentKiB() {
    FILE *lpFile = fopen("/proc/self/statm", "r");
    if (!lpFile)
        return 0;
    long nPages = 0, nResident = 0;
    const int nRead = fscanf(lpFile, "%ld %ld", &nPages, &nResident);
    fclose(lpFile);
    return nRead == 2 ? nResident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

/** The package's bytes with its end record's directory offset moved past the end. */
std::string withHostileOffsets(std::string szZip) {
    const size_t nEnd = szZip.rfind(std::string("PK\x05\x06", 4));
    if (nEnd == std::string::npos || nEnd + 20 > szZip.size())
        return std::string();
    const uint32_t nOffset = 0x7ffffff0u;
    for (int i = 0; i < 4; i++)
        szZip[nEnd + 16 + i] = char((nOffset >> (8 * i)) & 0xFF);
    return szZip;
}

class AdsUpdaterSoak : public menutest::MenuRunFixture {
protected:
    void SetUp() override {
        MenuRunFixture::SetUp();
        ASSERT_NE(_server.port(), 0) << "the loopback server could not bind";
        const std::vector<uint8_t> bundle = orvtest::readFile(std::string(ORV_BUNDLE_DIR) + "/" +
                                                              vrxadPackageManager::kBundlePackageName);
        _szPackage.assign(bundle.begin(), bundle.end());
        ASSERT_FALSE(_szPackage.empty());
        _szHostile = withHostileOffsets(_szPackage);
        ASSERT_FALSE(_szHostile.empty());
        vrxGameBridge::reset();
        vrxadsUpdater::resetSharedInstance();
        vrxadPackageManager::resetSharedInstance();
        vrxsettings::resetSharedInstance();
        vrxsettings::set(vrxSettingKeys::kServicesEndpoint, _server.url("/api"));
        vrxsettings::set(vrxadsUpdater::kCheckIntervalKey, 60);
        vrxGameBridge::install();
        scriptRound(0);
    }
    void TearDown() override {
        vrxGameBridge::uninstall();
        vrxGameBridge::reset();
        vrxadsUpdater::resetSharedInstance();
        vrxadPackageManager::resetSharedInstance();
        vrxsettings::resetSharedInstance();
        vrxScreen::reset();
        MenuRunFixture::TearDown();
    }

    /** The answer to the next inquiry: a package one version newer, of the round's kind, at a
     *  path of its own so that a download under way keeps its script. */
    void scriptRound(size_t nRound) {
        const Kind kind = kRounds[nRound % std::size(kRounds)];
        const int64_t nVersion = 10 + int64_t(nRound);
        const std::string szPath = "/packages/" + std::to_string(nVersion) + ".zip";
        Reply package;
        package.szBody = kind == Kind::NOT_A_ZIP ? std::string(4096, 'x') : kind == Kind::HOSTILE_ZIP ? _szHostile : _szPackage;
        std::string szDigest = md5(package.szBody);
        if (kind == Kind::WRONG_DIGEST)
            szDigest = md5("another package");
        if (kind == Kind::TRUNCATED) {
            package.cut = vrxtest::Cut::TRUNCATE;
            package.nSentBytes = package.szBody.size() / 2;
        }
        _server.script(szPath, package);
        // The server keeps every script: a package two rounds old, long fetched, gives way to a
        // small answer, so that the test's own server does not grow by a package a check. (Its
        // text is longer than a string holds in place, so that the package's bytes are freed
        // rather than kept as the capacity of an emptied string.)
        if (nRound >= 2) {
            Reply gone;
            gone.nStatus = 404;
            gone.szBody = "this package was fetched two rounds ago";
            _server.script("/packages/" + std::to_string(nVersion - 2) + ".zip", gone);
        }
        Reply inquiry;
        inquiry.szBody = vrxJson::toText({{"package_version", nVersion},
                                          {"package_url", _server.url(szPath)},
                                          {"package_md5", szDigest},
                                          {"allowed_ad_types", {"vrx"}},
                                          {"next_check_time", 60}});
        if (kind == Kind::LATE)
            inquiry.fDelaySeconds = kLateAnswerSeconds;
        _server.script(kInquiryPath, inquiry);
        _nScripted = nRound + 1;
    }

    /** Each pass: the next round scripted once the last was asked for; the longest wall time
     *  between two passes; each second of menu time, the resident set and the package in use. */
    void watch() {
        const auto now = std::chrono::steady_clock::now();
        if (_bPassed)
            _fLongestPass = std::max(_fLongestPass, std::chrono::duration<double>(now - _lastPass).count());
        _bPassed = true;
        _lastPass = now;
        if (_server.receivedCount(kInquiryPath) >= _nScripted)
            scriptRound(_nScripted);
        const uint32_t nMillis = menuMillis();
        if (nMillis == 0 || nMillis / 1000 == _nLastSecond)
            return;
        _nLastSecond = nMillis / 1000;
        const uint32_t nMinute = nMillis / kMinuteMillis;
        if (nMinute < kMinutes) {
            _peakKiB[nMinute] = std::max(_peakKiB[nMinute], residentKiB());
            const long nInUse = long(mallinfo2().uordblks / 1024);
            _floorInUseKiB[nMinute] = _floorInUseKiB.count(nMinute) ? std::min(_floorInUseKiB[nMinute], nInUse) : nInUse;
        }
        const std::shared_ptr<vrxadPackage> lpPackage = vrxadPackageManager::findPackage();
        _nSamples++;
        if (!lpPackage || !lpPackage->hasRules())
            _nWithoutPackage++;
    }

    vrxtest::TestServer _server{vrxtest::ServerLimits{200, 1200}};
    std::string _szPackage, _szHostile;
    size_t _nScripted = 0;
    /** The version of the last package announced. */
    int64_t _nLastGood = 0;
    int32_t _nAnnounced = 0;
    bool _bPassed = false;
    std::chrono::steady_clock::time_point _lastPass;
    double _fLongestPass = 0;
    uint32_t _nLastSecond = 0;
    std::map<uint32_t, long> _peakKiB;
    /** The least of the heap's bytes in use (the allocator's own figure) each minute: what stays
     *  allocated, a package in flight or not. */
    std::map<uint32_t, long> _floorInUseKiB;
    int32_t _nSamples = 0, _nWithoutPackage = 0;
};

TEST_F(AdsUpdaterSoak, TenMinutesOfNewPackagesGoodAndBad) {
    KRunLoop::addPassHook([this] { watch(); });
    KNotificationCenter::addObserver(vrxadsUpdater::kPackageUpdatedNotification, [this] {
        _nAnnounced++;
        _nLastGood = vrxValues::toInteger(vrxsettings::get(vrxadPackageManager::kTempVersionKey));
    });
    at(1000, [] {
        GVrxLib::updateAds();
        GVrxLib::startAds();
    });
    // A failed download leaves the updater idle until its next start: the dashboard's and the
    // activation's start, here once a minute.
    for (uint32_t nMinute = 1; nMinute < kMinutes; nMinute++)
        at(nMinute * kMinuteMillis, [] { vrxadsUpdater::sharedInstance().start(); });
    at(kMinutes * kMinuteMillis, [this] { _script.pushQuit(); });

    EXPECT_EQ(runProgram(), 0);

    const size_t nChecks = _server.receivedCount(kInquiryPath);
    printf("soak: %zu checks, %d packages installed, longest pass %.3f s, peak resident set minute 2 %ld KiB, "
           "minute %u %ld KiB\n",
           nChecks, int(_nAnnounced), _fLongestPass, _peakKiB[1], kMinutes, _peakKiB[kMinutes - 1]);
    for (const auto &[nMinute, nKiB] : _peakKiB)
        printf("soak: minute %u, peak resident set %ld KiB, least heap in use %ld KiB\n", nMinute + 1, nKiB,
               _floorInUseKiB[nMinute]);
    RecordProperty("longest_pass_ms", int(_fLongestPass * 1000));
    EXPECT_GE(nChecks, std::size(kRounds)) << "every kind of round came at least once";
    EXPECT_GE(_nAnnounced, 3) << "the good packages were installed";
    EXPECT_LT(_fLongestPass, kLateAnswerSeconds * 0.8) << "a frame waited on the late answer";
    EXPECT_GT(_nSamples, int32_t(kMinutes * 50));
    EXPECT_EQ(_nWithoutPackage, 0) << "the working package served all along";
    ASSERT_GT(_peakKiB[1], 0);
    EXPECT_LE(_peakKiB[kMinutes - 1], _peakKiB[1] * 105 / 100) << "memory stayed flat";
    // The resident set also keeps what the allocator holds for the threads (the loopback
    // server's among them) once they have freed it; what stays allocated must not grow either.
    EXPECT_LE(_floorInUseKiB[kMinutes - 1], _floorInUseKiB[1] * 105 / 100) << "nothing piled up";

    // The last package announced is in use or waits to be taken; no other package file is left.
    std::set<std::string> packages, named;
    for (const auto &entry : std::filesystem::directory_iterator(vrxDevice::documentsFolder())) {
        const std::string szName = entry.path().filename().string();
        if (szName.rfind("vrxads_download_", 0) == 0)
            packages.insert(szName);
    }
    for (const char *lpszKey : {vrxadPackageManager::kPackageKey, vrxadPackageManager::kTempFileKey}) {
        const std::string szName = vrxValues::toText(vrxsettings::get(lpszKey));
        if (!szName.empty())
            named.insert(szName);
    }
    EXPECT_EQ(packages, named);
    EXPECT_EQ(named.count("vrxads_download_" + std::to_string(_nLastGood) + ".zip"), 1u);
}

} // namespace
