#pragma once
// Whether the network can be reached, read from the system's interfaces (getifaddrs): reachable
// while an interface other than the loopback is up, running and has an IP address of its own
// (an IPv6 link-local address does not count); on local Wi-Fi when such an interface is a
// wireless one (/sys/class/net/NAME/wireless exists). A notifier polls the interfaces from the
// run loop and posts VRX_REACHABILITY_CHANGED when the state changes; tests set a fake state.
// The game's bridge answers GVrxLib::isNetworkReachable from here as well.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/** Posted on the main thread when the reachability of the network changes. */
#define VRX_REACHABILITY_CHANGED "kVRXReachabilityChangedNotification"

struct vrxNetworkState {
    bool bReachable = false;
    /** Reachable through a wireless interface. */
    bool bWifi = false;
    bool operator==(const vrxNetworkState &) const = default;
};

/** One entry of the system's interface list: an interface and one of its addresses. */
struct vrxInterfaceEntry {
    std::string szName;
    /** IFF_* flags of the interface. */
    uint32_t nFlags = 0;
    /** AF_INET, AF_INET6, AF_PACKET (the link layer), or 0 without an address. */
    int32_t nFamily = 0;
    /** An IPv6 link-local address (fe80::/10), which reaches no further than the link. */
    bool bLinkLocal = false;
};

/** The state a list of interface entries gives; isWireless tells whether a named interface is
 *  a wireless one. */
vrxNetworkState vrxNetworkStateOf(const std::vector<vrxInterfaceEntry> &entries,
                                  const std::function<bool(const std::string &szName)> &isWireless);

class vrxReachability {
public:
    /** The state now: the fake one while a test has set one, else the system's interfaces read
     *  at this moment. Any thread. */
    static vrxNetworkState currentState();
    static bool isNetworkReachable() { return currentState().bReachable; }
    /** Reachable through a local Wi-Fi network. */
    static bool isLocalWifi() { return currentState().bWifi; }
    /** Replaces the system's state (tests); nullopt restores it. Any thread; the next poll of a
     *  running notifier sees the change. */
    static void setFakeState(std::optional<vrxNetworkState> state);
    /** Seconds between two polls while a notifier runs. */
    static constexpr double kPollSeconds = 2.0;
};

/** Watches the network while started: one shared run-loop timer polls the state every
 *  vrxReachability::kPollSeconds while any notifier is started and posts
 *  VRX_REACHABILITY_CHANGED once per change. Main thread. */
class vrxReachabilityNotifier {
public:
    vrxReachabilityNotifier() = default;
    ~vrxReachabilityNotifier();
    vrxReachabilityNotifier(const vrxReachabilityNotifier &) = delete;
    vrxReachabilityNotifier &operator=(const vrxReachabilityNotifier &) = delete;

    /** Starts watching (again after stop); a second start does nothing. */
    void start();
    void stop();
    bool isStarted() const { return _bStarted; }
    /** Stops the poll whatever notifiers are started (tests, after KRunLoop::reset). */
    static void resetPoll();

private:
    bool _bStarted = false;
    int32_t _nGeneration = 0;
};
