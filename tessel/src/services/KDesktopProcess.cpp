// Desktop helpers are started with posix_spawnp and an argument vector. The child gets a
// clean start: /dev/null as its input, its output and errors into a pipe that a thread of ours
// reads into the log, no file of the game beyond those three, every signal at its default and
// none blocked, whatever the game set for itself.

#include "KDesktopProcess.h"

#include "KQRN.h"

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
/** Lines of one helper's output that reach the log, and the bytes of each line kept. */
constexpr int kMaxLoggedLines = 100;
constexpr size_t kMaxLineBytes = 300;

int statusOf(int nStatus) {
    if (WIFEXITED(nStatus))
        return WEXITSTATUS(nStatus);
    return WIFSIGNALED(nStatus) ? 128 + WTERMSIG(nStatus) : 128;
}

/** Reads a helper's output until every writer has closed it (the helper and whatever it left
 *  running), each line into the log; a chatty program's lines past the limit are read and
 *  dropped. */
void logOutput(int nFd, std::string szProgram) {
    std::string szLine;
    int nLines = 0;
    auto flush = [&] {
        if (szLine.empty())
            return;
        if (nLines < kMaxLoggedLines)
            KQRN::logMessage("iPhone: %s: %s", szProgram.c_str(), szLine.c_str());
        else if (nLines == kMaxLoggedLines)
            KQRN::logMessage("iPhone: %s: further output is not logged", szProgram.c_str());
        nLines++;
        szLine.clear();
    };
    char buffer[512];
    for (;;) {
        ssize_t nRead = read(nFd, buffer, sizeof(buffer));
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead <= 0)
            break;
        for (ssize_t i = 0; i < nRead; i++) {
            const char c = buffer[i];
            if (c == '\n')
                flush();
            else if (szLine.size() < kMaxLineBytes && c != '\r')
                szLine += c;
        }
    }
    flush();
    close(nFd);
}

} // namespace

pid_t start(const char *lpszProgram, const std::vector<std::string> &args, int &nError) {
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(lpszProgram));
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    // Both ends close on exec: the child gets the writing end only as its output and errors.
    int output[2] = {-1, -1};
    if (pipe2(output, O_CLOEXEC) != 0) {
        nError = errno;
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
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
    close(output[1]);
    if (nError != 0) {
        close(output[0]);
        return -1;
    }
    std::thread(logOutput, output[0], std::string(lpszProgram)).detach();
    return nPid;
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
