// Reachability: the state the interface list gives, the notifier's poll on the run loop with a
// fake state and clock, and the game's bridge answering from the same place.

#include "GVrxLib.h"
#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "VrxNetTestSupport.h"
#include "vrxReachability.h"

#include <gtest/gtest.h>

#include <net/if.h>
#include <sys/socket.h>

namespace {

// An interface counts only with both flags. The cases below take away one at a time, and eth0 with
// just IFF_UP or just IFF_RUNNING gives no network.
constexpr uint32_t kUp = IFF_UP | IFF_RUNNING;

// The expected pair is reachable, then Wi-Fi. In the wireless case eth0 lacks IFF_RUNNING, so
// wlan0 alone gives {true, true}. The last member of an entry marks a link-local address, which
// does not make the network reachable even on a running interface.
TEST(Reachability, StateOfTheInterfaceList) {
    // Tells wireless by the name alone, wlan0 but not eth0 or lo, so the result does not hang on
    // the interfaces of the machine that runs the test.
    const auto isWireless = [](const std::string &szName) { return szName.starts_with("wl"); };
    struct Case {
        const char *lpszWhat;
        std::vector<vrxInterfaceEntry> entries;
        vrxNetworkState expected;
    } cases[] = {
        {"nothing", {}, {false, false}},
        {"the loopback only", {{"lo", kUp | IFF_LOOPBACK, AF_INET, false}, {"lo", kUp | IFF_LOOPBACK, AF_INET6, false}}, {false, false}},
        {"a wired IPv4 address", {{"lo", kUp | IFF_LOOPBACK, AF_INET, false}, {"eth0", kUp, AF_INET, false}}, {true, false}},
        {"a global IPv6 address", {{"eth0", kUp, AF_INET6, false}}, {true, false}},
        {"a wireless interface", {{"eth0", IFF_UP, AF_INET, false}, {"wlan0", kUp, AF_INET, false}}, {true, true}},
        {"up but not running (no cable)", {{"eth0", IFF_UP, AF_INET, false}}, {false, false}},
        {"running but down", {{"eth0", IFF_RUNNING, AF_INET, false}}, {false, false}},
        {"a link-layer entry and no IP address", {{"eth0", kUp, AF_PACKET, false}}, {false, false}},
        {"an IPv6 link-local address only", {{"wlan0", kUp, AF_PACKET, false}, {"wlan0", kUp, AF_INET6, true}}, {false, false}},
        {"no address at all", {{"eth0", kUp, 0, false}}, {false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        EXPECT_EQ(vrxNetworkStateOf(c.entries, isWireless), c.expected);
    }
}

class ReachabilityPoll : public vrxtest::NetFixture {};

TEST_F(ReachabilityPoll, NotifierPostsOncePerChangeWhileStarted) {
    // Set before the notifiers start, so that the first poll finds the state it already knows and
    // posts nothing.
    vrxReachability::setFakeState(vrxNetworkState{false, false});
    int nPosts = 0;
    bool bReachableAtPost = false;
    // Reads the state from inside the notice: an observer that asks at once must already get the
    // new state, not the one before the change.
    KNotificationCenter::addObserver(VRX_REACHABILITY_CHANGED, [&] {
        nPosts++;
        bReachableAtPost = vrxReachability::isNetworkReachable();
    });
    // Both steps are needed: the clock makes the poll due, and the pass of the run loop carries it
    // out.
    const auto poll = [this] {
        _clock.advance(vrxReachability::kPollSeconds);
        KRunLoop::runPass();
    };
    vrxReachabilityNotifier first, second;
    first.start();
    second.start();
    poll();
    EXPECT_EQ(nPosts, 0) << "no change, no notice";

    vrxReachability::setFakeState(vrxNetworkState{true, true});
    // Half an interval is too early, so the change stays unseen though a pass runs; the second
    // half makes the poll due.
    _clock.advance(vrxReachability::kPollSeconds / 2);
    KRunLoop::runPass();
    EXPECT_EQ(nPosts, 0) << "seen at the next poll";
    _clock.advance(vrxReachability::kPollSeconds / 2);
    KRunLoop::runPass();
    EXPECT_EQ(nPosts, 1) << "two notifiers share one poll";
    EXPECT_TRUE(bReachableAtPost);
    EXPECT_TRUE(vrxReachability::isLocalWifi());
    poll();
    EXPECT_EQ(nPosts, 1);

    vrxReachability::setFakeState(vrxNetworkState{true, false}); // off Wi-Fi, still reachable
    poll();
    // Only the Wi-Fi half of the state changed, from {true, true} to {true, false}, and that is a
    // change worth a notice too.
    EXPECT_EQ(nPosts, 2);

    first.stop();
    vrxReachability::setFakeState(vrxNetworkState{false, false});
    poll();
    EXPECT_EQ(nPosts, 3) << "one notifier still started";
    second.stop();
    // The state differs from the last one posted, so a poll still running would raise the count to
    // 4.
    vrxReachability::setFakeState(vrxNetworkState{true, false});
    poll();
    EXPECT_EQ(nPosts, 3) << "no notifier started: no poll";
}

TEST_F(ReachabilityPoll, TheGamesBridgeAnswersFromTheSameState) {
    // Goes back and forth so that an answer kept from an earlier turn would show.
    for (bool bReachable : {true, false, true}) {
        vrxReachability::setFakeState(vrxNetworkState{bReachable, false});
        EXPECT_EQ(GVrxLib::isNetworkReachable(), bReachable);
    }
    // Without a fake state the system is asked. What it says is unknown here, so the two ways of
    // asking are compared with each other.
    vrxReachability::setFakeState(std::nullopt);
    EXPECT_EQ(GVrxLib::isNetworkReachable(), vrxReachability::currentState().bReachable) << "the system's state, read the same way";
}

} // namespace
