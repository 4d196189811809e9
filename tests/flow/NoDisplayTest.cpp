// The program itself, started in a child process where there is no display (DISPLAY and
// WAYLAND_DISPLAY unset, no SDL_VIDEODRIVER): SDL falls back to a driver that shows nothing, and
// the program says so in one line, on stderr and in its log, and ends with a failure status.
// Asked for the offscreen driver, as the tests and benchmarks ask, it runs as before until the
// desktop tells it to quit.

#include "FlowFixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

constexpr const char *kNoDisplayLine =
    "no display: Orvalune HD needs a desktop session; SDL_VIDEODRIVER=offscreen runs it without one";

class NoDisplay : public flowtest::FlowFixture {
protected:
    /** Starts the program with the environment of the test less the display variables, the user
     *  state under the fixture's folder, OpenAL Soft's null device, no leak check of its own
     *  (the program has none of the tests' exceptions for the graphics driver) and lpszDriver
     *  as SDL_VIDEODRIVER when given; its stderr goes to a file. The process id, or -1. */
    pid_t start(const char *lpszDriver) {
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
        environment.push_back("XDG_DATA_HOME=" + _dataHome.path());
        environment.push_back("ALSOFT_DRIVERS=null");
        if (lpszDriver)
            environment.push_back(std::string("SDL_VIDEODRIVER=") + lpszDriver);
        std::vector<char *> envp;
        for (std::string &szEntry : environment)
            envp.push_back(szEntry.data());
        envp.push_back(nullptr);

        std::string szProgram = ORV_PROGRAM;
        char *argv[] = {szProgram.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t nPid = -1;
        const int nError = posix_spawn(&nPid, szProgram.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return nError == 0 ? nPid : -1;
    }
    /** The exit status, 128 + the signal when a signal ended it. A program still running after a
     *  minute would run for ever: it is killed, and the status says so. */
    static int waitFor(pid_t nPid) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int nStatus = 0;
        pid_t nDone = 0;
        while ((nDone = waitpid(nPid, &nStatus, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (nDone == 0) {
            kill(nPid, SIGKILL);
            waitpid(nPid, &nStatus, 0);
        }
        if (nDone < 0)
            return -1;
        return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
    }
    std::string stderrPath() const { return _dataHome.path() + "/stderr.txt"; }
    std::string log() const { return flowtest::readText(statePath() + "/log.txt"); }

    static int count(const std::string &szText, const std::string &szLine) {
        int n = 0;
        for (size_t nAt = szText.find(szLine); nAt != std::string::npos; nAt = szText.find(szLine, nAt + 1))
            n++;
        return n;
    }
};

TEST_F(NoDisplay, TheProgramSaysSoOnceAndFails) {
    const pid_t nPid = start(nullptr);
    ASSERT_GT(nPid, 0);
    EXPECT_EQ(waitFor(nPid), 1);
    EXPECT_EQ(count(flowtest::readText(stderrPath()), kNoDisplayLine), 1);
    EXPECT_EQ(count(log(), kNoDisplayLine), 1);
    // It ended before the game began: no window, no options written.
    EXPECT_EQ(count(log(), "game window created"), 0);
    EXPECT_FALSE(std::filesystem::exists(statePath() + "/options.ini"));
}

TEST_F(NoDisplay, AskedForTheOffscreenDriverItRunsAsBefore) {
    const pid_t nPid = start("offscreen");
    ASSERT_GT(nPid, 0);
    // Once its window is made the game runs; the desktop's quit (SIGTERM) ends it well.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (count(log(), "game window created") == 0 && std::chrono::steady_clock::now() < end &&
           waitpid(nPid, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(count(log(), "game window created"), 1) << log();
    kill(nPid, SIGTERM);
    EXPECT_EQ(waitFor(nPid), 0);
    EXPECT_EQ(count(log(), kNoDisplayLine), 0);
    EXPECT_EQ(count(flowtest::readText(stderrPath()), kNoDisplayLine), 0);
}

} // namespace
