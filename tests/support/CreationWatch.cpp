/*
 * Watches one folder for new entries and waits for one whose name contains a given text. Events
 * queue in the kernel from construction on, so a creation before waitFor is still found unless
 * forget has drained it.
 */
#include "CreationWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace orvtest {

CreationWatch::CreationWatch(const std::string &szFolder) {
    _nFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (_nFd >= 0 && inotify_add_watch(_nFd, szFolder.c_str(), IN_CREATE) < 0) {
        close(_nFd);
        _nFd = -1;
    }
}

CreationWatch::~CreationWatch() {
    if (_nFd >= 0)
        close(_nFd);
}

void CreationWatch::forget() {
    alignas(inotify_event) char buffer[4096];
    // The descriptor does not block, so read fails once the queue is empty and ends the loop.
    while (_nFd >= 0 && read(_nFd, buffer, sizeof(buffer)) > 0) {
    }
}

bool CreationWatch::waitFor(const std::string &szPart, double fSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(fSeconds);
    alignas(inotify_event) char buffer[4096];
    while (_nFd >= 0) {
        // Recomputed each round, so unrelated creations do not extend the limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd entry = {_nFd, POLLIN, 0};
        if (left <= 0 || poll(&entry, 1, static_cast<int>(left)) <= 0)
            return false;
        const ssize_t nRead = read(_nFd, buffer, sizeof(buffer));
        for (ssize_t nAt = 0; nAt < nRead;) {
            const auto *lpEvent = reinterpret_cast<const inotify_event *>(buffer + nAt);
            // A match also drops the later events already read into this buffer.
            if (lpEvent->len > 0 && std::strstr(lpEvent->name, szPart.c_str()))
                return true;
            // Records vary in length: len counts the name with its padding.
            nAt += static_cast<ssize_t>(sizeof(inotify_event) + lpEvent->len);
        }
    }
    return false;
}

} // namespace orvtest
