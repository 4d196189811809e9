// The replaceable clock and sleep of the event and frame code.

#include "KEventClock.h"

#include "KMiscTools.h"

#include <cerrno>
#include <ctime>
#include <utility>

namespace {

// Runs whichever function has been set and falls back to the system when the std::function is
// empty.
std::function<uint32_t()> g_lpClock;
std::function<void(int64_t)> g_lpSleep;

} // namespace

uint32_t KEventClock::getMilliseconds() {
    return g_lpClock ? g_lpClock() : KMiscTools::getMilliseconds();
}

void KEventClock::sleepMicroseconds(int64_t nMicroseconds) {
    // A replacement sleep also receives zero and negative values, since the range check below
    // covers only nanosleep.
    if (g_lpSleep) {
        g_lpSleep(nMicroseconds);
        return;
    }
    if (nMicroseconds <= 0)
        return;
    timespec delay{};
    delay.tv_sec = static_cast<time_t>(nMicroseconds / 1000000);
    delay.tv_nsec = static_cast<long>((nMicroseconds % 1000000) * 1000);
    // A signal leaves the unslept rest in delay, so the retry does not lengthen the total.
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
    }
}

void KEventClock::setClock(std::function<uint32_t()> lpClock) {
    g_lpClock = std::move(lpClock);
}

void KEventClock::setSleep(std::function<void(int64_t)> lpSleep) {
    g_lpSleep = std::move(lpSleep);
}
