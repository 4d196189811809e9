// The audio session: interruptions suspend once and resume once, the route check switches
// sound output on and off with one log line per change, and the audio lock is held while the
// session works on the sound system.

#include "FutexWait.h"
#include "KMiscTools.h"
#include "KRunLoop.h"
#include "KSound.h"
#include "SoundTestKit.h"
#include "TesselAudioSession.h"
#include "TesselPreLaunch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

namespace {

// Shared by the whole file and not reset by SetUp, so a test that depends on the route at its
// start has to assign it first.
const char *g_lpszRoute = "";
const char *scriptedRoute() {
    return g_lpszRoute;
}

class AudioSession : public testing::Test {
protected:
    // The scripted source goes in before the session starts, so no test depends on the route of
    // the machine it runs on.
    void SetUp() override {
        TesselAudioSession::setRouteSource(scriptedRoute);
        TesselAudioSession::initialize();
    }
    // Undoes static state that would otherwise reach the next test in the same process: an
    // interruption left by a test that stopped early, the scripted source, the run loop entry, and
    // output left disabled by a case that ended without a route.
    void TearDown() override {
        TesselAudioSession::resume();
        TesselAudioSession::setRouteSource(nullptr);
        KRunLoop::reset(); // the route check leaves the run loop
        KSound::disableSounds(false);
    }
};

TEST_F(AudioSession, InterruptionSuspendsOnceAndResumesOnce) {
    soundtest::LogCapture log;
    // The second argument is the interruption state: 1 begins one and 0 ends it.
    TesselAudioSession::interruptionListenerCallback(nullptr, 0); // an end without a begin
    EXPECT_EQ(log.count("Sound: audio session resumed"), 0);
    TesselAudioSession::interruptionListenerCallback(nullptr, 1);
    TesselAudioSession::interruptionListenerCallback(nullptr, 1);
    // Neither begin nor end: it has to leave the session interrupted and add no log line, so the
    // count below stays at 1.
    TesselAudioSession::interruptionListenerCallback(nullptr, 7);
    EXPECT_TRUE(TesselAudioSession::isInterrupted());
    EXPECT_EQ(log.count("Sound: audio session interrupted"), 1);
    TesselAudioSession::interruptionListenerCallback(nullptr, 0);
    TesselAudioSession::interruptionListenerCallback(nullptr, 0);
    EXPECT_FALSE(TesselAudioSession::isInterrupted());
    EXPECT_EQ(log.count("Sound: audio session resumed"), 1);
}

// One row of the route table. The two counts are the totals expected over all passes of the row,
// not per pass.
struct RouteCase {
    const char *lpszName;
    // An entry may be null, which has to be handled as quietly as an absent route.
    std::vector<const char *> routes; // the route seen by each pump pass
    int nEnabled;
    int nDisabled;
};

// Deriving from the fixture gives each row a newly initialized session, so the changes counted for
// one row do not depend on the row before.
class AudioRoute : public AudioSession, public testing::WithParamInterface<RouteCase> {};

TEST_P(AudioRoute, LogsEachChangeOnce) {
    soundtest::LogCapture log;
    for (const char *lpszRoute : GetParam().routes) {
        g_lpszRoute = lpszRoute;
        TesselAudioSession::updateAudioRoute();
    }
    EXPECT_EQ(log.count("Sound: route change, audio enabled"), GetParam().nEnabled);
    EXPECT_EQ(log.count("Sound: route change, audio disabled"), GetParam().nDisabled);
}

// GoogleTest puts this name into the test's full name, so lpszName must be unique within the table
// and hold only letters, digits and underscores.
std::string routeCaseName(const testing::TestParamInfo<RouteCase> &caseInfo) {
    return caseInfo.param.lpszName;
}

// In lostAndFound the first pass enables, the second disables, the third sees no change and the
// fourth enables again: 2 and 1. A route absent from the start is no change, so absentAtStart
// expects no disabled line either.
INSTANTIATE_TEST_SUITE_P(Passes, AudioRoute,
                         testing::Values(RouteCase{"presentAtStart", {"Speaker", "Speaker", "Speaker"}, 1, 0},
                                         RouteCase{"absentAtStart", {"", nullptr, ""}, 0, 0},
                                         RouteCase{"lostAndFound", {"Speaker", "", "", "Speaker"}, 2, 1}),
                         routeCaseName);

TEST_F(AudioSession, NoRouteSilencesNewSounds) {
    KSound sound;
    // 22050 samples at 22050 Hz last one second, long enough that a started sound is still playing
    // when it is checked right after playSample.
    std::vector<uint8_t> wav = soundtest::toneWav(440.0, 22050, 22050);
    ASSERT_TRUE(sound.loadSampleFromPtr(wav.data(), static_cast<uint32_t>(wav.size()), 0, 100, false, 1));
    g_lpszRoute = "Speaker";
    // The route has to be seen once before it is lost, because only a change from present to
    // absent counts as a loss.
    TesselAudioSession::updateAudioRoute();
    g_lpszRoute = "";
    TesselAudioSession::updateAudioRoute();
    sound.playSample();
    EXPECT_FALSE(sound.isPlaying());
    g_lpszRoute = "Speaker";
    TesselAudioSession::updateAudioRoute();
    sound.playSample();
    EXPECT_TRUE(sound.isPlaying());
}

TEST_F(AudioSession, TheShellStartsTheSessionAndEveryRunLoopPassChecksTheRoute) {
    TesselAudioSession::attachToShell();
    KSound sound;
    std::vector<uint8_t> wav = soundtest::toneWav(440.0, 22050, 22050);
    ASSERT_TRUE(sound.loadSampleFromPtr(wav.data(), static_cast<uint32_t>(wav.size()), 0, 100, false, 1));
    soundtest::LogCapture log;
    g_lpszRoute = "";
    // SetUp has already initialized the session, so this is a second start, now by way of the
    // shell. The single enabled line expected below also shows that the change is not reported
    // twice.
    TesselPreLaunch::initializeAudioSession();
    KRunLoop::runPass();
    sound.playSample();
    EXPECT_FALSE(sound.isPlaying()) << "no route at start: output stays off";
    g_lpszRoute = "Speaker";
    KRunLoop::runPass();
    EXPECT_EQ(log.count("Sound: route change, audio enabled"), 1);
    sound.playSample();
    EXPECT_TRUE(sound.isPlaying());
    // The session's end unloads sounds whose KSound objects still exist; this one is destroyed
    // only afterwards, at the end of the test.
    TesselPreLaunch::destroyAudioSession();
    EXPECT_FALSE(sound.isLoaded());
    // The route changes after the end of the session, so a check still attached to the run loop
    // would show itself by a disabled line.
    g_lpszRoute = "";
    KRunLoop::runPass();
    EXPECT_EQ(log.count("Sound: route change, audio disabled"), 0) << "the session left the run loop";
    // TearDown does not clear the shell's hooks, so the test removes them itself.
    TesselPreLaunch::setAudioSessionHooks(nullptr, nullptr);
}

TEST_F(AudioSession, TheDeviceRouteIsPresentOnTheNullDevice) {
    // Takes back the script installed by SetUp, so that the session uses its own route lookup.
    TesselAudioSession::setRouteSource(nullptr);
    KSound sound; // opens the device
    soundtest::LogCapture log;
    TesselAudioSession::updateAudioRoute();
    EXPECT_EQ(log.count("Sound: route change, audio enabled"), 1);
}

/** Runs lpOperation on another thread while a holder thread holds the audio lock, and judges it
 *  once it waits on that lock: a probe thread that does nothing but take the audio lock shows
 *  which futex the lock is, and the operation must be seen waiting on that one, not ending before
 *  the holder lets go. */
void expectWaitsForTheAudioLock(const char *lpszName, const std::function<void()> &lpOperation) {
    constexpr double kPatience = 20; // bounds a failing run only
    std::atomic<bool> bHolding{false};
    std::atomic<bool> bRelease{false};
    std::thread holder([&] {
        KMiscTools::lockAudio();
        bHolding = true;
        while (!bRelease)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        KMiscTools::unlockAudio();
    });
    // The lock must be held before the probe and the worker start; otherwise either could take it
    // at once and never be seen waiting.
    while (!bHolding)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    std::atomic<pid_t> nProbe{0}, nWorker{0};
    std::thread probe([&] {
        // Published before the lock is requested, since the thread cannot report anything while it
        // is blocked.
        nProbe = orvtest::threadId();
        KMiscTools::lockAudio();
        KMiscTools::unlockAudio();
    });
    std::atomic<bool> bDone{false};
    std::thread worker([&] {
        nWorker = orvtest::threadId();
        lpOperation();
        bDone = true;
    });
    while (nProbe == 0 || nWorker == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const uintptr_t nLock = orvtest::waitUntilWaitingOnFutex(nProbe, kPatience);
    // Only a wait on the probe's futex counts, so blocking on some other lock does not pass. The
    // callback ends the watch early if the operation finishes.
    const uintptr_t nWaited =
        nLock == 0 ? 0 : orvtest::waitUntilWaitingOnFutex(nWorker, kPatience, nLock, [&] { return bDone.load(); });
    // Read before the release: afterwards the operation may rightly finish at any moment.
    const bool bDoneWhileHeld = bDone;
    bRelease = true;
    // All threads are joined before the first assertion, because ASSERT_NE returns from the
    // function and destroying a joinable std::thread terminates the program.
    holder.join();
    probe.join();
    worker.join();
    std::cout << "[          ] " << lpszName << ": "
              << (nWaited != 0 ? "seen waiting on the held audio lock" : "never seen waiting on the held audio lock")
              << (bDoneWhileHeld ? ", and it ended while the lock was held" : "") << std::endl;
    ASSERT_NE(nLock, 0u) << "the probe was never seen waiting on the held audio lock";
    EXPECT_FALSE(bDoneWhileHeld) << lpszName << " did not wait for the lock";
    EXPECT_NE(nWaited, 0u) << lpszName << " was never seen waiting on the audio lock";
    EXPECT_TRUE(bDone) << lpszName;
}

TEST_F(AudioSession, SuspendResumeAndDestroyWaitForTheAudioLock) {
    // Suspend comes first so that resume has an interruption to end, and destroy comes last
    // because it ends the session.
    expectWaitsForTheAudioLock("suspend", TesselAudioSession::suspend);
    EXPECT_TRUE(TesselAudioSession::isInterrupted());
    expectWaitsForTheAudioLock("resume", TesselAudioSession::resume);
    EXPECT_FALSE(TesselAudioSession::isInterrupted());
    expectWaitsForTheAudioLock("destroy", TesselAudioSession::destroy);
}

} // namespace
