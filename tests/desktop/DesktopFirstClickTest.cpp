// The first click on Play on a busy machine: the real program pinned to two cores that threads of
// the test keep busy, started afresh several times; each time Play is clicked as soon as a frame
// read back shows its face, and that one click must lead on to the story page. A click the menu
// did not take is made again, counted and told, and fails the test.

#include "DesktopRun.h"
#include "DesktopScreens.h"

#include "ShippedLanguages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace desktoptest {
namespace {

constexpr int kStarts = 4;
/** The frames are read this often while the menu is awaited: the click follows its first frame. */
constexpr double kMenuPollSeconds = 0.02;
/** A start on the busy cores reaches its menu within this time. */
constexpr double kMenuSeconds = 180;
/** A menu that still shows its buttons this long after a click did not take it. */
constexpr double kUntakenSeconds = 6;
/** The story page follows a taken click within this time; clicks made again at most. */
constexpr double kStorySeconds = 60;
constexpr int kMostClicks = 4;

using SteadyClock = std::chrono::steady_clock;

/** Threads that spin on the given cores, two a core, while the object lives. */
class BusyCores {
public:
    explicit BusyCores(const std::vector<int> &cores) {
        for (int nCore : cores)
            for (int i = 0; i < 2; i++)
                _threads.emplace_back([this, nCore] {
                    cpu_set_t set;
                    CPU_ZERO(&set);
                    CPU_SET(nCore, &set);
                    pthread_setaffinity_np(pthread_self(), sizeof(set), &set);
                    while (!_bStop.load(std::memory_order_relaxed)) {
                    }
                });
    }
    ~BusyCores() {
        _bStop = true;
        for (std::thread &thread : _threads)
            thread.join();
    }
    BusyCores(const BusyCores &) = delete;
    BusyCores &operator=(const BusyCores &) = delete;

private:
    std::atomic<bool> _bStop{false};
    std::vector<std::thread> _threads;
};

/** The last two cores this process may run on (one where it has only one). */
std::vector<int> twoCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        for (int n = CPU_SETSIZE - 1; n >= 0 && cores.size() < 2; n--)
            if (CPU_ISSET(n, &set))
                cores.insert(cores.begin(), n);
    return cores;
}

/** Play's face drawn at its place on the menu's disc, however the rest of the screen looks. */
bool showsPlay(const Frame &frame) {
    return !buttonsIn(frame, {kMenuPlay.x - 90, kMenuPlay.y - 28, kMenuPlay.x + 90, kMenuPlay.y + 28}).empty();
}

class DesktopFirstClick : public DesktopRun {};

TEST_P(DesktopFirstClick, PlayTakesTheFirstClickOnABusyMachine) {
    const std::vector<int> cores = twoCores();
    ASSERT_FALSE(cores.empty());
    std::string szCores;
    for (int nCore : cores)
        szCores += (szCores.empty() ? "" : ",") + std::to_string(nCore);
    BusyCores busy(cores);

    int nLost = 0, nJudged = 0;
    for (int nStart = 1; nStart <= kStarts; nStart++) {
        SCOPED_TRACE("start " + std::to_string(nStart));
        orvtest::TempDir dataHome;
        DesktopGame game(GetParam(), dataHome.path(),
                         std::string(ORV_ARTEFACT_DIR) + "/first-click/start-" + std::to_string(nStart));
        game.startThrough({"taskset", "-c", szCores});
        const auto launched = SteadyClock::now();
        ASSERT_TRUE(game.start()) << game.failure();
        ASSERT_TRUE(game.waitFor("main-menu", showsPlay, kMenuSeconds, nullptr, kMenuPollSeconds))
            << game.failure();
        const double fMenuShown = secondsSince(launched);

        int nClicks = 0;
        auto clicked = SteadyClock::now();
        const auto clickPlay = [&] {
            game.click(kMenuPlay);
            clicked = SteadyClock::now();
            nClicks++;
        };
        clickPlay();
        // The story page, or the menu still at rest a while after the click: clicked again.
        const bool bStory = game.waitFor("story-page", [&](const Frame &frame) {
            if (isStoryPage(frame))
                return true;
            if (isMainMenu(frame) && secondsSince(clicked) > kUntakenSeconds && nClicks < kMostClicks) {
                std::cout << "[  retry   ] start " << nStart << ": click " << nClicks << " on Play, "
                          << secondsSince(launched) - secondsSince(clicked) << " s after the launch, not taken ("
                          << game.framePath("main-menu") << "): clicked again" << std::endl;
                clickPlay();
            }
            return false;
        }, kStorySeconds + kUntakenSeconds * kMostClicks);
        ASSERT_TRUE(bStory) << game.failure();
        std::cout << "[          ] start " << nStart << ": the menu showed " << fMenuShown << " s after the launch; "
                  << nClicks << " click(s) on Play to reach the story page" << std::endl;
        nLost += nClicks - 1;
        nJudged++;
    }
    EXPECT_EQ(nJudged, kStarts) << "starts whose first click was judged";
    EXPECT_EQ(nLost, 0) << "clicks on Play that the menu did not take, of " << kStarts
                        << " starts; each start clicked as soon as a frame showed Play's face";
}

INSTANTIATE_TEST_SUITE_P(English, DesktopFirstClick, ::testing::Values("en"), orvtest::languageTestName);

} // namespace
} // namespace desktoptest
