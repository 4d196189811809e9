// Reachability from getifaddrs, the fake state of the tests and the shared poll of the
// notifiers.

#include "vrxReachability.h"

#include "KNotificationCenter.h"
#include "KRunLoop.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>

namespace {

// Reduces the system's interface list to a vrxNetworkState and reports changes of it. currentState
// returns the fake state if one is set, else passes systemInterfaces through vrxNetworkStateOf.
// The first notifier to start records a baseline and adds the shared timer; poll compares against
// that baseline and posts on a difference; the last to stop removes the timer. The mutex guards
// the fake state alone.
std::mutex g_fakeMutex;
std::optional<vrxNetworkState> g_fakeState;

// The shared poll (main thread only). A notifier started before the last resetPoll belongs to
// an older generation and no longer counts.
int32_t g_nGeneration = 1;
// Counts started notifiers of the current generation only.
int32_t g_nStartedNotifiers = 0;
int32_t g_nPollTimer = 0;
vrxNetworkState g_lastState;

bool isWirelessInterface(const std::string &szName) {
    // The name becomes part of a path, so one that could lead out of its own folder is turned
    // down.
    if (szName.empty() || szName.find('/') != std::string::npos || szName == "." || szName == "..")
        return false;
    return access(("/sys/class/net/" + szName + "/wireless").c_str(), F_OK) == 0;
}

std::vector<vrxInterfaceEntry> systemInterfaces() {
    std::vector<vrxInterfaceEntry> entries;
    ifaddrs *lpList = nullptr;
    // A failed read gives an empty list, which counts as unreachable.
    if (getifaddrs(&lpList) != 0)
        return entries;
    for (const ifaddrs *lpEntry = lpList; lpEntry; lpEntry = lpEntry->ifa_next) {
        vrxInterfaceEntry entry;
        entry.szName = lpEntry->ifa_name ? lpEntry->ifa_name : "";
        entry.nFlags = lpEntry->ifa_flags;
        // An entry may have no address; family 0 then keeps it from counting, and keeps the IPv6
        // cast below from touching a null pointer.
        entry.nFamily = lpEntry->ifa_addr ? lpEntry->ifa_addr->sa_family : 0;
        if (entry.nFamily == AF_INET6) {
            const auto *lpAddress = reinterpret_cast<const sockaddr_in6 *>(lpEntry->ifa_addr);
            entry.bLinkLocal = IN6_IS_ADDR_LINKLOCAL(&lpAddress->sin6_addr);
        }
        entries.push_back(std::move(entry));
    }
    freeifaddrs(lpList);
    return entries;
}

void poll() {
    const vrxNetworkState state = vrxReachability::currentState();
    if (state == g_lastState)
        return;
    // Stored before posting, so the same change is not posted again by the next poll.
    g_lastState = state;
    KNotificationCenter::post(VRX_REACHABILITY_CHANGED);
}

} // namespace

vrxNetworkState vrxNetworkStateOf(const std::vector<vrxInterfaceEntry> &entries,
                                  const std::function<bool(const std::string &szName)> &isWireless) {
    vrxNetworkState state;
    for (const auto &entry : entries) {
        const bool bUp = (entry.nFlags & IFF_UP) && (entry.nFlags & IFF_RUNNING) && !(entry.nFlags & IFF_LOOPBACK);
        const bool bAddress = entry.nFamily == AF_INET || (entry.nFamily == AF_INET6 && !entry.bLinkLocal);
        if (!bUp || !bAddress)
            continue;
        state.bReachable = true;
        if (isWireless && isWireless(entry.szName))
            state.bWifi = true;
    }
    return state;
}

vrxNetworkState vrxReachability::currentState() {
    {
        // The lock ends with this block, so it is not held while the interfaces are read.
        std::lock_guard<std::mutex> lock(g_fakeMutex);
        if (g_fakeState)
            return *g_fakeState;
    }
    return vrxNetworkStateOf(systemInterfaces(), isWirelessInterface);
}

void vrxReachability::setFakeState(std::optional<vrxNetworkState> state) {
    std::lock_guard<std::mutex> lock(g_fakeMutex);
    g_fakeState = state;
}

vrxReachabilityNotifier::~vrxReachabilityNotifier() { stop(); }

void vrxReachabilityNotifier::start() {
    if (_bStarted)
        return;
    _bStarted = true;
    _nGeneration = g_nGeneration;
    if (g_nStartedNotifiers++ == 0) {
        // The baseline is taken before the timer starts, so the state found at start is not posted
        // as a change.
        g_lastState = vrxReachability::currentState();
        g_nPollTimer = KRunLoop::addTimer(vrxReachability::kPollSeconds, true, poll);
    }
}

void vrxReachabilityNotifier::stop() {
    if (!_bStarted)
        return;
    _bStarted = false;
    // resetPoll has already zeroed the count this notifier was part of; decrementing now would
    // take away a newer notifier's share or go below zero.
    if (_nGeneration != g_nGeneration)
        return;
    if (--g_nStartedNotifiers == 0 && g_nPollTimer) {
        KRunLoop::removeTimer(g_nPollTimer);
        g_nPollTimer = 0;
    }
}

void vrxReachabilityNotifier::resetPoll() {
    if (g_nPollTimer)
        KRunLoop::removeTimer(g_nPollTimer);
    g_nPollTimer = 0;
    g_nStartedNotifiers = 0;
    // Notifiers still started keep isStarted true but no longer hold the poll; each needs stop and
    // start to count again.
    g_nGeneration++;
}
