// What the game's saves came to (see GSaveStatus.h).

#include "GSaveStatus.h"

#include <atomic>

namespace GSaveStatus {

namespace {

/** The marks taken so far: what happens now belongs to the latest of them. */
std::atomic<uint32_t> g_nMarks{0};
/** The latest mark when a write last failed, and when the latest save began (0: none). */
std::atomic<uint32_t> g_nFailedAt{0};
std::atomic<uint32_t> g_nBegunAt{0};
/** Saves begun (main thread) and ended (the thread that writes them). */
std::atomic<uint32_t> g_nBegun{0};
std::atomic<uint32_t> g_nEnded{0};

} // namespace

uint32_t mark() { return ++g_nMarks; }

void began() {
    g_nBegunAt = g_nMarks.load();
    g_nBegun++;
}

void ended() { g_nEnded++; }

void written(bool bWritten) {
    if (!bWritten)
        g_nFailedAt = g_nMarks.load();
}

GState since(uint32_t nMark) {
    if (nMark == 0)
        return GState::kPending;
    // Read before the failures: a save that has ended has told its failed writes already.
    const uint32_t nEnded = g_nEnded;
    if (g_nFailedAt >= nMark)
        return GState::kFailed;
    return g_nBegunAt >= nMark && nEnded == g_nBegun ? GState::kSaved : GState::kPending;
}

void reset() { g_nFailedAt = 0; }

} // namespace GSaveStatus
