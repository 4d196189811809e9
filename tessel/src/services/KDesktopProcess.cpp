// Desktop helpers are started with posix_spawnp and an argument vector. The child gets a
// clean start: /dev/null as its input, no file of the game beyond the standard three, every
// signal at its default and none blocked, whatever the game set for itself.

#include "KDesktopProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char **environ;

namespace KDesktopProcess {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);

int statusOf(int nStatus) {
    if (WIFEXITED(nStatus))
        return WEXITSTATUS(nStatus);
    return WIFSIGNALED(nStatus) ? 128 + WTERMSIG(nStatus) : 128;
}

} // namespace

pid_t start(const char *lpszProgram, const std::vector<std::string> &args, int &nError) {
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(lpszProgram));
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t nPid = -1;
    nError = posix_spawnp(&nPid, lpszProgram, &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return nError == 0 ? nPid : -1;
}

bool poll(pid_t nPid, int &nStatus) {
    int nWaitStatus = 0;
    pid_t nDone;
    do {
        nDone = waitpid(nPid, &nWaitStatus, WNOHANG);
    } while (nDone < 0 && errno == EINTR);
    if (nDone == 0)
        return false;
    nStatus = nDone == nPid ? statusOf(nWaitStatus) : kStillRunning;
    return true;
}

int wait(pid_t nPid, double fSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(fSeconds);
    for (;;) {
        int nStatus = 0;
        pid_t nDone = waitpid(nPid, &nStatus, fSeconds < 0 ? 0 : WNOHANG);
        if (nDone == nPid)
            return statusOf(nStatus);
        if (nDone < 0 && errno != EINTR)
            return kStillRunning; // someone else collects our children: the start is all we know
        if (fSeconds >= 0 && std::chrono::steady_clock::now() >= deadline)
            break;
        if (nDone == 0)
            std::this_thread::sleep_for(kPollInterval);
    }
    std::thread([nPid] {
        int nStatus = 0;
        while (waitpid(nPid, &nStatus, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return kStillRunning;
}

} // namespace KDesktopProcess
