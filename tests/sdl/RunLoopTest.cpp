// The main run loop and the notification centre: posts from other threads, timers, nested
// passes, the stop of the terminate path, the desktop's quit, notifications with and without a
// payload; and the engine entry object's factory, with a terminate notice before any window.

#include "FutexWait.h"
#include "KNotificationCenter.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "KWindow.h"
#include "KWindowGLES.h"
#include "KWindowGLES2.h"
#include "ThreadClocks.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

/** How long a waiting pass may wait at most: it ends as soon as what it waits for comes, so this
 *  only bounds a failing run. */
constexpr double kPassBound = 60;

class RunLoop : public ::testing::Test {
protected:
    void SetUp() override {
        KRunLoop::reset();
        KNotificationCenter::reset();
        KRunLoop::claimMainThread();
    }
    void TearDown() override {
        KRunLoop::reset();
        KNotificationCenter::reset();
    }
};

TEST_F(RunLoop, TasksFromOtherThreadsRunOnTheMainThreadInOrder) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        EXPECT_FALSE(KRunLoop::isMainThread());
        EXPECT_FALSE(KRunLoop::runPass()) << "a pass off the main thread does nothing";
        for (int i = 0; i < 3; i++)
            KRunLoop::post([&order, &threads, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(KRunLoop::runPass());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (auto &id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_FALSE(KRunLoop::runPass());
}

TEST_F(RunLoop, TaskPostedInsideAPassRunsInTheNextOne) {
    int nRuns = 0;
    KRunLoop::post([&] { KRunLoop::post([&] { nRuns++; }); });
    KRunLoop::runPass();
    EXPECT_EQ(nRuns, 0);
    KRunLoop::runPass();
    EXPECT_EQ(nRuns, 1);
}

TEST_F(RunLoop, WaitingPassWakesUpForAPost) {
    // The post comes once the pass is seen waiting: its loop has gone round twice with nothing to
    // do (its hooks run at each round).
    std::atomic<int> nRounds{0};
    KRunLoop::addPassHook([&] { nRounds++; });
    std::atomic<bool> bRan{false}, bPassEnded{false};
    std::atomic<int> nRoundsBefore{0};
    std::thread worker([&] {
        while (nRounds < 2 && !bPassEnded)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        nRoundsBefore = nRounds.load();
        KRunLoop::post([&] { bRan = true; });
    });
    EXPECT_TRUE(KRunLoop::runPass(kPassBound, true));
    bPassEnded = true;
    worker.join();
    std::cout << "[          ] posted after " << nRoundsBefore << " rounds of the waiting pass" << std::endl;
    EXPECT_GE(nRoundsBefore, 2) << "the pass was never seen waiting";
    EXPECT_TRUE(bRan);
}

TEST_F(RunLoop, TimersFollowTheClock) {
    double fNow = 100.0;
    KRunLoop::setClock([&fNow] { return fNow; });
    int nOnce = 0, nRepeat = 0;
    KRunLoop::addTimer(0.5, false, [&] { nOnce++; });
    int32_t nRepeating = KRunLoop::addTimer(0.2, true, [&] { nRepeat++; });
    KRunLoop::runPass();
    EXPECT_EQ(nOnce + nRepeat, 0);
    fNow += 0.2;
    KRunLoop::runPass();
    EXPECT_EQ(nRepeat, 1);
    fNow += 0.3;
    KRunLoop::runPass();
    EXPECT_EQ(nOnce, 1);
    EXPECT_EQ(nRepeat, 2);
    KRunLoop::removeTimer(nRepeating);
    fNow += 1.0;
    KRunLoop::runPass();
    EXPECT_EQ(nOnce, 1);
    EXPECT_EQ(nRepeat, 2);
}

TEST_F(RunLoop, TimerMayRemoveItself) {
    int32_t nId = 0;
    int nRuns = 0;
    double fNow = 0;
    KRunLoop::setClock([&fNow] { return fNow; });
    nId = KRunLoop::addTimer(0.1, true, [&] {
        nRuns++;
        KRunLoop::removeTimer(nId);
    });
    for (int i = 0; i < 3; i++) {
        fNow += 0.1;
        KRunLoop::runPass();
    }
    EXPECT_EQ(nRuns, 1);
}

TEST_F(RunLoop, NestedPassesAndStop) {
    std::vector<int> order;
    KRunLoop::post([&] {
        order.push_back(1);
        EXPECT_EQ(KRunLoop::getPassDepth(), 1);
        KRunLoop::post([&] {
            order.push_back(2);
            KRunLoop::stopPass();
        });
        KRunLoop::post([&] { order.push_back(3); });
        // A nested pass (an alert, a frame's pump) handles what was posted meanwhile.
        KRunLoop::runPass();
        EXPECT_EQ(KRunLoop::getPassDepth(), 1);
    });
    KRunLoop::runPass();
    EXPECT_EQ(order, (std::vector<int>{1, 2})) << "the stop leaves the next task for a later pass";
    KRunLoop::runPass();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RunLoop, AStopInANestedPassEndsThePassesAroundItToo) {
    // The terminate path stops a nested pass (a window's pump inside a task): the pass that runs
    // the task returns once the task is over, rather than going on to what came meanwhile (a
    // frame timer that never rests would keep it going past the quit).
    std::vector<std::string> order;
    KRunLoop::post([&] {
        KRunLoop::post([&] {
            order.push_back("stop");
            KRunLoop::stopPass();
        });
        KRunLoop::runPass();
        KRunLoop::post([&] { order.push_back("afresh"); });
        KRunLoop::runPass();
        KRunLoop::post([&] { order.push_back("later"); });
    });
    KRunLoop::runPass(0, false);
    EXPECT_EQ(order, (std::vector<std::string>{"stop", "afresh"}))
        << "a pass started after the stop runs; the stopped pass around it starts nothing more";
    KRunLoop::runPass();
    EXPECT_EQ(order, (std::vector<std::string>{"stop", "afresh", "later"}));
}

TEST_F(RunLoop, TheDesktopsQuitGoesFirstOnceAndWakesAWaitingPass) {
    std::vector<std::string> order;
    KRunLoop::post([&] { order.push_back("task"); });
    KRunLoop::requestQuit();
    KRunLoop::runPass();
    EXPECT_EQ(order, std::vector<std::string>{"task"}) << "with nobody to hear it the quit waits";
    KRunLoop::setEventHandler([&](const SDL_Event &event) { order.push_back(event.type == SDL_QUIT ? "quit" : "?"); });
    KRunLoop::post([&] { order.push_back("task"); });
    KRunLoop::runPass();
    KRunLoop::runPass();
    EXPECT_EQ(order, (std::vector<std::string>{"task", "quit", "task"})) << "before the pass's tasks, and once";
    EXPECT_TRUE(KRunLoop::isQuitRequested());

    // A quit from another thread (as from a signal handler) ends a long wait within its slice: it
    // comes once the pass is seen waiting (its loop has gone round twice), and the pass goes round
    // once more at most. The time it takes after the quit leaves out the time this thread waited
    // for a processor meanwhile, which a busy machine stretches.
    KRunLoop::reset();
    KRunLoop::claimMainThread();
    bool bQuit = false;
    KRunLoop::setEventHandler([&](const SDL_Event &event) {
        bQuit = event.type == SDL_QUIT;
        KRunLoop::stopPass();
    });
    std::atomic<int> nRounds{0};
    KRunLoop::addPassHook([&] { nRounds++; });
    std::atomic<bool> bPassEnded{false};
    std::atomic<int> nRoundsBefore{0};
    std::chrono::steady_clock::time_point quit;
    double fQueuedAtQuit = 0;
    const pid_t nMain = orvtest::threadId();
    std::thread signaller([&] {
        while (nRounds < 2 && !bPassEnded)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        KRunLoop::requestQuit();
        // Read after the request: a round they miss is not counted as one after it, nor its time.
        nRoundsBefore = nRounds.load();
        fQueuedAtQuit = orvtest::queuedMicrosOf(nMain);
        quit = std::chrono::steady_clock::now();
    });
    EXPECT_TRUE(KRunLoop::runPass(kPassBound, false));
    const auto end = std::chrono::steady_clock::now();
    const double fQueuedAtEnd = orvtest::queuedMicrosOf(nMain);
    bPassEnded = true;
    signaller.join();
    // The pass may end before the signaller has read its clocks: then it took no time after it.
    const int nRoundsAfter = nRounds - nRoundsBefore;
    const double fQueued = std::max(0.0, fQueuedAtEnd - fQueuedAtQuit) / 1e6;
    const double fWaited = std::max(0.0, std::chrono::duration<double>(end - quit).count() - fQueued);
    std::cout << "[          ] the quit came after " << nRoundsBefore << " rounds of the waiting pass, which went "
              << "round " << nRoundsAfter << " more and ended " << fWaited << " s after it (and " << fQueued
              << " s waiting for a processor)" << std::endl;
    EXPECT_TRUE(bQuit);
    EXPECT_GE(nRoundsBefore, 2) << "the pass was never seen waiting";
    EXPECT_LE(nRoundsAfter, 1) << "the pass went round after the quit";
    EXPECT_LT(fWaited, 1.0) << "the pass waited on after the quit";
}

TEST_F(RunLoop, PassHooksRunEveryPass) {
    int nCalls = 0;
    int32_t nHook = KRunLoop::addPassHook([&] { nCalls++; });
    KRunLoop::runPass();
    KRunLoop::runPass();
    KRunLoop::removePassHook(nHook);
    KRunLoop::runPass();
    EXPECT_EQ(nCalls, 2);
}

TEST_F(RunLoop, NotificationsReachTheirObserversOnTheMainThread) {
    std::vector<std::string> seen;
    int32_t nA = KNotificationCenter::addObserver("A", [&] { seen.push_back("A1"); });
    KNotificationCenter::addObserver("A", [&] { seen.push_back("A2"); });
    KNotificationCenter::addObserver("B", [&] { seen.push_back("B"); });
    EXPECT_EQ(KNotificationCenter::getObserverCount("A"), 2);

    KNotificationCenter::post("A");
    EXPECT_EQ(seen, (std::vector<std::string>{"A1", "A2"}));
    seen.clear();

    std::thread worker([] { KNotificationCenter::post("B"); });
    worker.join();
    EXPECT_TRUE(seen.empty()) << "a post from another thread waits for the main thread";
    KRunLoop::runPass();
    EXPECT_EQ(seen, (std::vector<std::string>{"B"}));
    seen.clear();

    KNotificationCenter::removeObserver(nA);
    KNotificationCenter::post("A");
    EXPECT_EQ(seen, (std::vector<std::string>{"A2"}));
}

TEST_F(RunLoop, APayloadReachesTheObserversThatReadIt) {
    // Payload observers and plain ones share a name; a post from another thread carries its own
    // copy of the payload, which the poster may drop before the main thread delivers it.
    std::vector<std::string> seen;
    KNotificationCenter::addPayloadObserver("P", [&](const std::any &payload) {
        const std::string *lpText = std::any_cast<std::string>(&payload);
        seen.push_back(lpText ? *lpText : "(none)");
    });
    KNotificationCenter::addObserver("P", [&] { seen.push_back("plain"); });

    KNotificationCenter::post("P", std::string("first"));
    KNotificationCenter::post("P");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "plain", "(none)", "plain"}));
    seen.clear();

    std::thread worker([] {
        std::string szText = "from a worker";
        KNotificationCenter::post("P", szText);
        szText = "changed after the post";
    });
    worker.join();
    EXPECT_TRUE(seen.empty());
    KRunLoop::runPass();
    EXPECT_EQ(seen, (std::vector<std::string>{"from a worker", "plain"}));
}

TEST_F(RunLoop, ObserverMayRemoveAnotherWhileNotified) {
    int nSecond = 0;
    int32_t nSecondId = 0;
    KNotificationCenter::addObserver("N", [&] { KNotificationCenter::removeObserver(nSecondId); });
    nSecondId = KNotificationCenter::addObserver("N", [&] { nSecond++; });
    KNotificationCenter::post("N");
    EXPECT_EQ(nSecond, 0);
    EXPECT_EQ(KNotificationCenter::getObserverCount("N"), 1);
}

TEST(EngineEntry, WindowFactoryByKindAndVersion) {
    // Before any window: no picture, no batch, dispatching does nothing; a terminate notice waits
    // for the next window made.
    KEvent event = makeKEvent(K_EVENT_ACTIVATED);
    KQRN::dispatchEventToWindow(&event);
    KQRN::dispatchBackgroundStateToWindow(true);
    KQRN::handleOSTerminate();
    EXPECT_EQ(KQRN::createKGraphic(), nullptr);
    EXPECT_EQ(KQRN::createKBatch(), nullptr);

    int32_t nRendererBefore = KQRN::_renderer;
    EXPECT_EQ(KQRN::createKWindow(2, false, false), nullptr);
    EXPECT_EQ(KQRN::createKWindow(0, false, false), nullptr);
    EXPECT_EQ(KQRN::_renderer, nRendererBefore) << "an unknown kind records nothing";

    const struct {
        int32_t nVersion;
        int32_t nExpectedVersionOfWindow;
    } cases[] = {{1, 1}, {2, 2}};
    for (const auto &c : cases) {
        KQRN::setGLESVersion(c.nVersion);
        KWindow *lpWindow = KQRN::createKWindow(K_OPENGL, true, false);
        ASSERT_NE(lpWindow, nullptr);
        EXPECT_EQ(KQRN::_renderer, K_OPENGL);
        EXPECT_EQ(KQRN::g_lpKWindow, lpWindow);
        EXPECT_EQ(dynamic_cast<KWindowGLES2 *>(lpWindow) != nullptr, c.nExpectedVersionOfWindow == 2);
        EXPECT_EQ(dynamic_cast<KWindowGLES *>(lpWindow) != nullptr, c.nExpectedVersionOfWindow == 1);
        EXPECT_EQ(lpWindow->isQuit(), c.nVersion == 1) << "the terminate notice went to the first window made";
        delete lpWindow;
        EXPECT_EQ(KQRN::g_lpKWindow, nullptr);
    }
    KQRN::setGLESVersion(1);
}

} // namespace
