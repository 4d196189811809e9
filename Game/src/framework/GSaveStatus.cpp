// What the game's saves came to (see GSaveStatus.h).

#include "GSaveStatus.h"

#include <atomic>
#include <mutex>
#include <set>

namespace GSaveStatus {

namespace {

std::mutex g_lock;
/** The stored files whose latest write failed. */
std::set<std::string> g_failed;
std::atomic<int> g_nWriting{0};

} // namespace

void began() { g_nWriting++; }

void ended() { g_nWriting--; }

void written(const std::string &szPath, bool bWritten) {
    std::lock_guard<std::mutex> lock(g_lock);
    if (bWritten)
        g_failed.erase(szPath);
    else
        g_failed.insert(szPath);
}

GState current() {
    if (g_nWriting > 0)
        return GState::kWriting;
    std::lock_guard<std::mutex> lock(g_lock);
    return g_failed.empty() ? GState::kSaved : GState::kFailed;
}

void reset() {
    std::lock_guard<std::mutex> lock(g_lock);
    g_failed.clear();
}

} // namespace GSaveStatus
