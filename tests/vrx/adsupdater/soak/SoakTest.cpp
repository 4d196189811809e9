// Ten minutes of menu time of the program with the publisher library installed (and on until every
// kind of round below has come, twenty at most), headless (see MenuRunFixture.h), the ad rotation
// started through the bridge as a test would, while the loopback server offers a new package at
// every check, the interval a minute: good packages and bad ones in turn (a wrong digest, a body
// cut short, bytes that are no zip, a zip whose directory lies past its end, an answer that comes
// late, an answer with a NUL byte and more after it, an answer whose next check is decades away;
// and small packages that match their digest but cannot serve: entries named "..", an entry named
// twice, rules with nulls, rules with numbers as strings, a picture compressed rather than stored).
// The small rounds, these and that of the bytes that are no zip, are each followed by an early
// check as the dashboard asks, so that they fold into the minutes of the others. Through it all the
// working package serves, only good packages are installed (each refused one said in the log with
// its reason), memory stays flat and no frame waits on the network or the disk: while the server
// holds the late answer the main thread goes on making passes of its run loop and frames, which a
// main thread that waited for the answer could not, whether it slept, polled or spun (a spinning
// thread is never blocked, so the blocked time of its passes alone would not tell). A wait the
// server sets is never longer than a week (the test then lets the program be restarted once it is
// over). At the end the player comes back after more than an hour away, the dashboard the server
// switched on comes up over the game, and the program is quit while it shows: it ends well, lets go
// of the library and has saved the updater's countdown.

#include "MenuRunFixture.h"
#include "PassWatch.h"

#include "GVrxLib.h"
#include "KMd5.h"
#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "SaveWatch.h"
#include "SoundTestKit.h"
#include "TestSupport.h"
#include "VrxSettingsSandbox.h"
#include "VrxTestPackages.h"
#include "VrxTestServer.h"
#include "vrxAnalyticsLog.h"
#include "vrxDevice.h"
#include "vrxGameBridge.h"
#include "vrxJson.h"
#include "vrxPlist.h"
#include "vrxSaveThread.h"
#include "vrxSettingKeys.h"
#include "vrxScreen.h"
#include "vrxadPackage.h"
#include "vrxadPackageManager.h"
#include "vrxadsUpdater.h"
#include "vrxpromodashboardMainTitleView.h"
#include "vrxpromodashboardManager.h"
#include "vrxpromodashboardViewController.h"
#include "vrxsettings.h"

#include <SDL.h>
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
/** Past its minutes the soak goes on until every kind of round has come, at most this long: a
 *  machine whose every core is shared lets fewer rounds fit in the minutes (a download and its
 *  check take their time on threads of their own while the menu's clock steps with its frames). */
constexpr uint32_t kMostMinutes = 20;
constexpr const char *kInquiryPath = "/api/ad_link.php";
/** How late the late answer comes, in seconds of the wall clock. */
constexpr double kLateAnswerSeconds = 3.0;
/** A pass of the main thread's run loop blocked longer than this waited on the network or the
 *  disk. Far above what a busy machine gives a pass that waits on nothing: a lock held by a
 *  thread that lost its core, a log line's write, a page read back (milliseconds, tens of
 *  milliseconds when every core is taken); a sixth of the late answer's wait, which a request
 *  made on the main thread would block it for whole. */
constexpr double kBlockedPassSeconds = 0.5;
/** A pass blocked longer than this is counted and printed, not failed. */
constexpr double kNotedPassSeconds = 0.001;
/** An inquiry the server held at least this long is the late answer's. */
constexpr double kHeldSeconds = kLateAnswerSeconds / 2;
/** The passes and the game's frames that the main thread makes at the least while the late answer
 *  is held: a few a second where a quiet machine makes hundreds (and a busy one some tens), and
 *  where a main thread that waits for the answer makes none. */
constexpr int32_t kMinPassesWhileHeld = 10;
constexpr uint32_t kMinFramesWhileHeld = 10;

/** The next check an answer asks for, a few decades away. */
constexpr int64_t kHugeInterval = 1000000000000;
/** A countdown longer than this is a wait the test lets pass (the program restarted after it). */
constexpr int64_t kLongWaitSeconds = 600;

enum class Kind {
    GOOD,
    WRONG_DIGEST,
    TRUNCATED,
    NOT_A_ZIP,
    HOSTILE_ZIP,
    LATE,
    NUL_SUFFIXED,
    HUGE_INTERVAL,
    // Packages that match their digest but cannot serve (VrxTestPackages.h).
    DOT_DOT_ENTRIES,
    NAMED_TWICE,
    NULL_MEMBERS,
    NUMBERS_AS_STRINGS,
    COMPRESSED_PICTURE,
};
const Kind kRounds[] = {Kind::GOOD,          Kind::WRONG_DIGEST,       Kind::DOT_DOT_ENTRIES, Kind::GOOD,
                        Kind::NOT_A_ZIP,     Kind::NULL_MEMBERS,       Kind::LATE,            Kind::NUL_SUFFIXED,
                        Kind::NAMED_TWICE,   Kind::HOSTILE_ZIP,        Kind::GOOD,            Kind::NUMBERS_AS_STRINGS,
                        Kind::HUGE_INTERVAL, Kind::COMPRESSED_PICTURE, Kind::TRUNCATED};

/** Whether a package offered in a round of that kind may be installed (a late answer offers a
 *  good one). */
bool isGood(Kind kind) { return kind == Kind::GOOD || kind == Kind::LATE || kind == Kind::HUGE_INTERVAL; }

/** The fault of a package that matches its digest but cannot serve; NONE for other kinds. */
vrxtest::PackageFault faultOf(Kind kind) {
    switch (kind) {
    case Kind::DOT_DOT_ENTRIES:
        return vrxtest::PackageFault::DOT_DOT_ENTRIES;
    case Kind::NAMED_TWICE:
        return vrxtest::PackageFault::NAMED_TWICE;
    case Kind::NULL_MEMBERS:
        return vrxtest::PackageFault::NULL_MEMBERS;
    case Kind::NUMBERS_AS_STRINGS:
        return vrxtest::PackageFault::NUMBERS_AS_STRINGS;
    case Kind::COMPRESSED_PICTURE:
        return vrxtest::PackageFault::COMPRESSED_PICTURE;
    default:
        return vrxtest::PackageFault::NONE;
    }
}

/** Seconds since 1970 of the system's wall clock. */
double wallNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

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
        // The updater's and the dashboard's calendar: the wall clock, plus the waits the test
        // lets pass and the time the player is away at the end.
        vrxadsUpdater::setClock([this] { return wallNow() - vrxPlist::kReferenceDateSeconds + _fSkippedSeconds; });
        vrxpromodashboardManager::setClock([this] { return wallNow() + _fSkippedSeconds; });
        vrxGameBridge::install();
        scriptRound(0);
        _passLog.reserve(1 << 16);
        _saves.clear(); // the resets above are no frame's
    }
    void TearDown() override {
        vrxadsUpdater::setClock(nullptr);
        vrxpromodashboardManager::setClock(nullptr);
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
        _kinds[nVersion] = kind;
        const std::string szPath = "/packages/" + std::to_string(nVersion) + ".zip";
        Reply package;
        package.szBody = kind == Kind::NOT_A_ZIP ? std::string(4096, 'x') : kind == Kind::HOSTILE_ZIP ? _szHostile : _szPackage;
        if (faultOf(kind) != vrxtest::PackageFault::NONE)
            package.szBody = vrxtest::adPackage(faultOf(kind));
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
        // The server also switches the dashboard on, as it would.
        inquiry.szBody = vrxJson::toText({{"package_version", nVersion},
                                          {"package_url", _server.url(szPath)},
                                          {"package_md5", szDigest},
                                          {"allowed_ad_types", {"vrx"}},
                                          {"dashboard_active", 1},
                                          {"next_check_time", kind == Kind::HUGE_INTERVAL ? kHugeInterval : 60}});
        if (kind == Kind::NUL_SUFFIXED)
            inquiry.szBody += std::string("\0}}]] garbage", 13);
        if (kind == Kind::LATE)
            inquiry.fDelaySeconds = kLateAnswerSeconds;
        _server.script(kInquiryPath, inquiry);
        _nScripted = nRound + 1;
    }

    /** A wait the server set, longer than the test's rounds: kept, then let pass as a restart of
     *  the program after it would (stopped now, started again that much later on the calendar). */
    void letLongWaitPass() {
        vrxadsUpdater &updater = vrxadsUpdater::sharedInstance();
        if (updater.getState() != vrxadsUpdater::COUNTING_DOWN || updater.getCountdown() <= kLongWaitSeconds)
            return;
        _nLongestCountdown = std::max(_nLongestCountdown, updater.getCountdown());
        const int64_t nStored = vrxValues::toInteger(vrxsettings::get(vrxadsUpdater::kCheckIntervalKey));
        _nLongestStored = std::max(_nLongestStored, nStored);
        updater.stop();
        _fSkippedSeconds += double(updater.getCountdown() - 60);
        updater.start();
    }

    /** Whether a save is the library's: a file in its Documents folder, its analytics log, or a
     *  wait for its save thread. */
    bool isLibrarySave(const std::string &szPath) const {
        return szPath.rfind(_szDocuments + "/", 0) == 0 || szPath == vrxAnalyticsLog::path() ||
               szPath == orvtest::SaveWatch::waitOn(vrxSaveThread::kName);
    }

    /** The library's files the main thread wrote or flushed, and its waits for the library's save
     *  thread, since the last pass (the crash-safe writer's watcher hears both on the thread that
     *  takes the step). The game's own saves (the local game service's
     *  record, the options when the window loses the focus) are made on the main thread by the
     *  game's design: printed, not counted. Once the quit is asked for, the program's end saves
     *  on the main thread as it should: no frame follows it. */
    void watchSaves() {
        if (!_bDashboardUp) {
            for (const std::string &szPath : _saves.byThisThread()) {
                const bool bLibrary = isLibrarySave(szPath);
                if (bLibrary)
                    _mainThreadSaves.push_back(szPath);
                printf("soak: the main thread saved %s at menu time %u ms%s\n", szPath.c_str(), menuMillis(),
                       bLibrary ? "" : " (the game's own file)");
            }
        }
        _saves.clear();
    }

    /** A pass of the main thread measured: how long it was blocked; when it ran, kept. */
    void notePass(const soaktest::Pass &pass) {
        const orvtest::ThreadSpan &span = pass.span;
        const double fBlocked = span.blockedMicros() / 1e6;
        _passLog.push_back(PassTimes{pass.began, pass.ended, menuMillis(), fBlocked});
        _nPasses++;
        _nPassesSwitched += span.nSwitches > 0;
        _nPassesNoted += fBlocked > kNotedPassSeconds;
        if (fBlocked > kBlockedPassSeconds) {
            _nPassesBlocked++;
            printf("soak: a pass blocked %.3f s at menu time %u ms (wall %.3f s, on a core %.3f s, waiting for one %.3f s)\n",
                   fBlocked, menuMillis(), span.fWallMicros / 1e6, span.fRunningMicros / 1e6, span.fQueuedMicros / 1e6);
        }
        if (fBlocked > _longestBlocked.blockedMicros() / 1e6) {
            _longestBlocked = span;
            _nLongestBlockedAt = menuMillis();
        }
        _fLongestPassWall = std::max(_fLongestPassWall, span.fWallMicros / 1e6);
    }

    /** What the main thread did while the server held an inquiry at least kHeldSeconds (the late
     *  answer): the passes that began and ended within the hold, and how far the game's clock
     *  went on between the first and the last of them (each step of it a frame, whose start reads
     *  it once); of the passes that ran during the hold, in whole or in part, the longest blocked
     *  time and the longest wall time. */
    struct WhileHeld {
        double fHeldSeconds = 0;
        int32_t nPasses = 0;
        uint32_t nMenuMillis = 0;
        double fLongestBlocked = 0, fLongestWall = 0;
    };
    std::vector<WhileHeld> whileHeld() const {
        std::vector<WhileHeld> holds;
        for (const vrxtest::Received &request : _server.received()) {
            WhileHeld hold;
            hold.fHeldSeconds = std::chrono::duration<double>(request.answeredAt - request.arrivedAt).count();
            if (request.szPath != kInquiryPath || hold.fHeldSeconds < kHeldSeconds)
                continue;
            uint32_t nFirstMillis = 0;
            for (const PassTimes &pass : _passLog) {
                if (pass.ended < request.arrivedAt || pass.began > request.answeredAt)
                    continue;
                hold.fLongestBlocked = std::max(hold.fLongestBlocked, pass.fBlocked);
                hold.fLongestWall = std::max(hold.fLongestWall, std::chrono::duration<double>(pass.ended - pass.began).count());
                if (pass.began < request.arrivedAt || pass.ended > request.answeredAt)
                    continue;
                if (hold.nPasses++ == 0)
                    nFirstMillis = pass.nMenuMillis;
                hold.nMenuMillis = pass.nMenuMillis - nFirstMillis;
            }
            holds.push_back(hold);
        }
        return holds;
    }

    /** Each second of menu time: the resident set and the package in use; a long wait let pass. */
    void sampleSecond(uint32_t nMillis) {
        letLongWaitPass();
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

    /** Once a round of a small package (one that cannot serve, or bytes that are no zip) is over
     *  and the updater counts down again, an early check, as the dashboard asks for one: with a
     *  minute's interval it asks at the next tick. */
    void askEarlyAfterSmallRound() {
        const size_t nAsked = _server.receivedCount(kInquiryPath);
        vrxadsUpdater &updater = vrxadsUpdater::sharedInstance();
        if (nAsked == 0 || nAsked == _nAskedEarlyAfter || updater.getState() != vrxadsUpdater::COUNTING_DOWN)
            return;
        const Kind kind = kRounds[(nAsked - 1) % std::size(kRounds)];
        if (faultOf(kind) == vrxtest::PackageFault::NONE && kind != Kind::NOT_A_ZIP)
            return;
        _nAskedEarlyAfter = nAsked;
        updater.attemptImmediateUpdate();
    }

    /** Each pass: the next round scripted once the last was asked for, and the early check after
     *  a small round; the main thread's saves; each second, its sample; then, in menu time before
     *  the quit, the rest of the pass measured (the test's own work above is not the pass's). */
    void watch() {
        if (_server.receivedCount(kInquiryPath) >= _nScripted)
            scriptRound(_nScripted);
        askEarlyAfterSmallRound();
        watchSaves();
        const uint32_t nMillis = menuMillis();
        if (nMillis == 0)
            return;
        if (nMillis / 1000 != _nLastSecond) {
            _nLastSecond = nMillis / 1000;
            sampleSecond(nMillis);
        }
        if (!_bDashboardUp)
            _passes.passBegins();
    }

    vrxtest::TestServer _server{vrxtest::ServerLimits{200, 1200}};
    std::string _szPackage, _szHostile;
    size_t _nScripted = 0;
    /** The count of inquiries when the last early check was asked. */
    size_t _nAskedEarlyAfter = 0;
    /** The kind of round each offered version came in. */
    std::map<int64_t, Kind> _kinds;
    /** Versions announced that no good round offered. */
    std::vector<int64_t> _badInstalled;
    double _fSkippedSeconds = 0;
    int64_t _nLongestCountdown = 0, _nLongestStored = 0;
    orvtest::SaveWatch _saves;
    std::string _szDocuments;
    std::vector<std::string> _mainThreadSaves;
    soaktest::PassWatch _passes{_script, [this](const soaktest::Pass &pass) { notePass(pass); }};
    /** A pass measured: when it ran, the menu time at its end, and how long it was blocked. */
    struct PassTimes {
        std::chrono::steady_clock::time_point began, ended;
        uint32_t nMenuMillis;
        double fBlocked;
    };
    std::vector<PassTimes> _passLog;
    int32_t _nPasses = 0, _nPassesSwitched = 0, _nPassesNoted = 0, _nPassesBlocked = 0;
    orvtest::ThreadSpan _longestBlocked;
    uint32_t _nLongestBlockedAt = 0;
    double _fLongestPassWall = 0;
    bool _bDashboardUp = false;
    /** The version of the last package announced. */
    int64_t _nLastGood = 0;
    int32_t _nAnnounced = 0;
    uint32_t _nLastSecond = 0;
    /** The menu time at which every kind of round had come and the player went away. */
    uint32_t _nEndMillis = 0;
    std::map<uint32_t, long> _peakKiB;
    /** The least of the heap's bytes in use (the allocator's own figure) each minute: what stays
     *  allocated, a package in flight or not. */
    std::map<uint32_t, long> _floorInUseKiB;
    int32_t _nSamples = 0, _nWithoutPackage = 0;
};

TEST_F(AdsUpdaterSoak, TenMinutesOfNewPackagesGoodAndBad) {
    _szDocuments = vrxDevice::documentsFolder();
    ASSERT_FALSE(_szDocuments.empty());
    // Added before the program starts: the first hook of every pass.
    KRunLoop::addPassHook([this] { watch(); });
    KRunLoop::setEventSource(&_passes);
    const int32_t nAnnounced = KNotificationCenter::addObserver(vrxadsUpdater::kPackageUpdatedNotification, [this] {
        _nAnnounced++;
        _nLastGood = vrxValues::toInteger(vrxsettings::get(vrxadPackageManager::kTempVersionKey));
        if (!isGood(_kinds[_nLastGood]))
            _badInstalled.push_back(_nLastGood);
    });
    at(1000, [] {
        GVrxLib::updateAds();
        GVrxLib::startAds();
    });
    // A failed download leaves the updater idle until its next start: the dashboard's and the
    // activation's start, here once a minute.
    for (uint32_t nMinute = 1; nMinute < kMostMinutes; nMinute++)
        at(nMinute * kMinuteMillis, [] { vrxadsUpdater::sharedInstance().start(); });
    // Once every kind of round has come: away for more than an hour, then back; the dashboard
    // comes up over the game, and the program is quit while it shows.
    when(kMinutes * kMinuteMillis, kMostMinutes * kMinuteMillis,
         [this] { return _server.receivedCount(kInquiryPath) >= std::size(kRounds); },
         [this](uint32_t nEnd) {
             _nEndMillis = nEnd;
             _script.pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
             at(nEnd + 200, [this] {
                 _fSkippedSeconds += vrxpromodashboardManager::kAwaySeconds + 1;
                 _script.pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
             });
             when(nEnd + 300, nEnd + 20000,
                  [] {
                      const auto &lpDashboard = vrxpromodashboardManager::presentedController();
                      return lpDashboard && lpDashboard->maintitleView &&
                             lpDashboard->maintitleView->isUserInteractionEnabled();
                  },
                  [this](uint32_t) {
                      _bDashboardUp = true;
                      _script.pushQuit();
                  });
         });

    // The refusals of the packages that cannot serve are read from the log.
    soundtest::LogCapture log;
    EXPECT_EQ(runProgram(), 0);
    KNotificationCenter::removeObserver(nAnnounced);

    const size_t nChecks = _server.receivedCount(kInquiryPath);
    printf("soak: %zu checks in %.1f minutes of menu time, %d packages installed, peak resident set minute 2 %ld KiB, "
           "minute %u %ld KiB\n",
           nChecks, _nEndMillis / double(kMinuteMillis), int(_nAnnounced), _peakKiB[1], kMinutes, _peakKiB[kMinutes - 1]);
    printf("soak: %d passes of the main thread measured (%d not ended), %d gave up their core (voluntary switches), %d "
           "blocked over %.0f ms, %d over %.1f s; the longest blocked %.3f ms at menu time %u ms (wall %.3f ms, on a core "
           "%.3f ms, waiting for one %.3f ms); the longest wall time of a pass %.3f s\n",
           _nPasses, _passes.droppedCount(), _nPassesSwitched, _nPassesNoted, kNotedPassSeconds * 1000, _nPassesBlocked,
           kBlockedPassSeconds, _longestBlocked.blockedMicros() / 1e3, _nLongestBlockedAt,
           _longestBlocked.fWallMicros / 1e3, _longestBlocked.fRunningMicros / 1e3, _longestBlocked.fQueuedMicros / 1e3,
           _fLongestPassWall);
    for (const auto &[nMinute, nKiB] : _peakKiB)
        printf("soak: minute %u, peak resident set %ld KiB, least heap in use %ld KiB\n", nMinute + 1, nKiB,
               _floorInUseKiB[nMinute]);
    RecordProperty("longest_blocked_pass_us", int(_longestBlocked.blockedMicros()));
    EXPECT_GE(nChecks, std::size(kRounds)) << "every kind of round came at least once";
    EXPECT_GE(_nAnnounced, 3) << "the good packages were installed";
    EXPECT_TRUE(_badInstalled.empty()) << "a package of a bad round was installed: " << _badInstalled.front();
    std::set<Kind> refused;
    for (const auto &[nVersion, kind] : _kinds) {
        const size_t nFetched = _server.receivedCount("/packages/" + std::to_string(nVersion) + ".zip");
        if (kind == Kind::NUL_SUFFIXED) {
            EXPECT_EQ(nFetched, 0u) << "the package of an answer with a NUL byte was fetched: " << nVersion;
        }
        const vrxtest::PackageFault fault = faultOf(kind);
        if (fault != vrxtest::PackageFault::NONE && nFetched > 0) {
            const std::string szLine = "the downloaded package 'vrxads_download_" + std::to_string(nVersion) +
                                       ".zip' is not installed, the package in use stays: " + vrxtest::faultReason(fault);
            EXPECT_EQ(log.count(szLine), 1) << vrxtest::faultName(fault) << ", version " << nVersion;
            refused.insert(kind);
        }
    }
    EXPECT_EQ(refused.size(), std::size(vrxtest::kPackageFaults)) << "every package that cannot serve was offered";
    EXPECT_GT(_nLongestCountdown, 0) << "a long wait came";
    EXPECT_LE(_nLongestCountdown, vrxadsUpdater::kMaxCheckIntervalSeconds) << "no wait beyond a week";
    EXPECT_LE(_nLongestStored, vrxadsUpdater::kMaxCheckIntervalSeconds) << "nor stored";
    EXPECT_EQ(_mainThreadSaves, std::vector<std::string>{}) << "a frame waited on a save of the library's";
    EXPECT_GT(_nPasses, int32_t(kMinutes * 50)) << "the passes were measured";
    EXPECT_EQ(_nPassesBlocked, 0) << "a frame waited on the late answer";
    // Blocked time misses a main thread that spins while it waits: the frames that went on while
    // the answer was held do not.
    const std::vector<WhileHeld> holds = whileHeld();
    for (const WhileHeld &hold : holds) {
        const uint32_t nFrames = hold.nMenuMillis / _nClockStep;
        printf("soak: the late answer held %.3f s; meanwhile the main thread made %d passes and %u frames (the game's "
               "clock on by %u ms); its passes then blocked %.3f ms at the longest, and the longest took %.3f ms\n",
               hold.fHeldSeconds, int(hold.nPasses), nFrames, hold.nMenuMillis, hold.fLongestBlocked * 1e3,
               hold.fLongestWall * 1e3);
        EXPECT_GE(hold.nPasses, kMinPassesWhileHeld) << "the run loop stopped while the late answer was held";
        EXPECT_GE(nFrames, kMinFramesWhileHeld) << "no frames were drawn while the late answer was held";
    }
    EXPECT_GE(holds.size(), 1u) << "the late answer came";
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

    // Quit while the dashboard showed: the program let go of the library and saved its state.
    EXPECT_TRUE(_bDashboardUp) << "the dashboard came up for the quit";
    EXPECT_EQ(KNotificationCenter::getObserverCount(K_NOTIFICATION_BECAME_ACTIVE), 0);
    const vrxValue onDisk = vrxtest::SettingsSandbox::onDisk();
    const vrxValue *lpStopped = vrxValues::member(onDisk, vrxadsUpdater::kCheckShutdownKey);
    ASSERT_TRUE(lpStopped) << onDisk.dump();
    EXPECT_GT(vrxValues::toReal(*lpStopped), 0) << "the updater's stop at the quit was saved";
}

} // namespace
