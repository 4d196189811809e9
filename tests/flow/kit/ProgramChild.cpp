// The program in a child process: its environment, its start and its end.

#include "ProgramChild.h"

#include "FlowFixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

extern char **environ;

namespace flowtest {

bool ProgramChild::start(const std::string &szProgram, const std::string &szDataHome, const std::string &szStderrPath,
                         const char *lpszDriver, const std::string &szDisplay) {
    std::vector<std::string> environment;
    std::string szSanitizer = "ASAN_OPTIONS=detect_leaks=0";
    for (char **lpEntry = environ; *lpEntry; lpEntry++) {
        const std::string szEntry = *lpEntry;
        const std::string szName = szEntry.substr(0, szEntry.find('='));
        if (szName == "ASAN_OPTIONS")
            szSanitizer = szEntry + ":detect_leaks=0";
        else if (szName != "DISPLAY" && szName != "WAYLAND_DISPLAY" && szName != "SDL_VIDEODRIVER" &&
                 szName != "XDG_DATA_HOME" && szName != "ALSOFT_DRIVERS")
            environment.push_back(szEntry);
    }
    environment.push_back(szSanitizer);
    environment.push_back("XDG_DATA_HOME=" + szDataHome);
    environment.push_back("ALSOFT_DRIVERS=null");
    if (lpszDriver)
        environment.push_back(std::string("SDL_VIDEODRIVER=") + lpszDriver);
    if (!szDisplay.empty())
        environment.push_back("DISPLAY=" + szDisplay);
    std::vector<char *> envp;
    for (std::string &szEntry : environment)
        envp.push_back(szEntry.data());
    envp.push_back(nullptr);

    std::string szPath = szProgram;
    char *argv[] = {szPath.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, szStderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t nPid = -1;
    const int nError = posix_spawn(&nPid, szPath.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    _nPid = nError == 0 ? nPid : -1;
    return _nPid > 0;
}

int ProgramChild::waitForExit(double fSeconds) {
    if (_nPid <= 0)
        return -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(fSeconds);
    int nStatus = 0;
    pid_t nDone = 0;
    while ((nDone = waitpid(_nPid, &nStatus, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (nDone == 0) {
        kill(_nPid, SIGKILL);
        waitpid(_nPid, &nStatus, 0);
    }
    _nPid = -1;
    if (nDone < 0)
        return -1;
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
}

bool ProgramChild::isRunning() const {
    if (_nPid <= 0)
        return false;
    // Asked without reaping it: waitForExit still reads its status.
    siginfo_t info = {};
    return waitid(P_PID, id_t(_nPid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

void ProgramChild::signal(int nSignal) const {
    if (_nPid > 0)
        kill(_nPid, nSignal);
}

ProgramChild::~ProgramChild() {
    if (_nPid > 0) {
        kill(_nPid, SIGKILL);
        waitpid(_nPid, nullptr, 0);
    }
}

bool waitForLine(const ProgramChild &child, const std::string &szPath, const std::string &szLine, int nCount,
                 double fSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(fSeconds);
    while (occurrences(readText(szPath), szLine) < nCount) {
        if (std::chrono::steady_clock::now() >= end || !child.isRunning())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace flowtest
