/*
 * Runs one child process per object and turns its end into a single status number. start builds
 * the environment and redirections and spawns the program; isRunning polls without blocking and
 * collects the status once. wait, signal, terminate and the destructor rely on isRunning, so they
 * act on the process id only while the child is uncollected. runToEnd wraps the whole sequence and
 * reads the output after the child has ended.
 */
#include "ChildProcess.h"

#include "TestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

extern char **environ;

namespace orvtest {

namespace {

std::string nameOf(const std::string &szEntry) { return szEntry.substr(0, szEntry.find('=')); }

// Inherited entries whose names are also in options.set are dropped first, so the new value does
// not stand beside the old one.
std::vector<std::string> environmentFor(const ChildProcess::Options &options) {
    std::vector<std::string> taken = options.unset;
    for (const std::string &szEntry : options.set)
        taken.push_back(nameOf(szEntry));
    std::vector<std::string> environment;
    for (char **lpEntry = environ; *lpEntry; lpEntry++)
        if (std::find(taken.begin(), taken.end(), nameOf(*lpEntry)) == taken.end())
            environment.emplace_back(*lpEntry);
    environment.insert(environment.end(), options.set.begin(), options.set.end());
    return environment;
}

// The pointers lead into texts, which must stay alive and unchanged until the spawn; the closing
// null ends the array.
std::vector<char *> pointersTo(std::vector<std::string> &texts) {
    std::vector<char *> pointers;
    for (std::string &szText : texts)
        pointers.push_back(szText.data());
    pointers.push_back(nullptr);
    return pointers;
}

const char *orNull(const std::string &szPath) { return szPath.empty() ? "/dev/null" : szPath.c_str(); }

} // namespace

ChildProcess::~ChildProcess() {
    if (_nPid > 0 && isRunning()) {
        kill(_nPid, SIGKILL);
        waitpid(_nPid, nullptr, 0);
    }
}

bool ChildProcess::start(const std::vector<std::string> &argv, const Options &options) {
    // _nPid is kept after the child ends, so an object starts one child successfully and refuses a
    // second.
    if (argv.empty() || _nPid > 0)
        return false;
    std::vector<std::string> arguments = argv, environment = environmentFor(options);
    std::vector<char *> lpArguments = pointersTo(arguments), lpEnvironment = pointersTo(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, orNull(options.szOutput), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Both streams must share one open file and its offset; opened twice, each would write over
    // the other's text.
    if (!options.szErrors.empty() && options.szErrors == options.szOutput)
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, orNull(options.szErrors),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t nPid = -1;
    // The error comes back as the return value, not through errno.
    const int nError = posix_spawnp(&nPid, arguments[0].c_str(), &actions, nullptr, lpArguments.data(),
                                    lpEnvironment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (nError != 0)
        return false;
    _nPid = nPid;
    _nStatus = -1;
    return true;
}

bool ChildProcess::isRunning() {
    // A known status means the child was already collected, and its id may since belong to another
    // process.
    if (_nPid <= 0 || _nStatus >= 0)
        return false;
    int nStatus = 0;
    const pid_t nDone = waitpid(_nPid, &nStatus, WNOHANG);
    if (nDone == 0)
        return true;
    // A child ended by SIGKILL (9) gives 128 + 9 = 137; 255 means that waitpid itself failed.
    _nStatus = nDone < 0 ? 255 : WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
    return false;
}

int ChildProcess::wait(double fSeconds) {
    if (_nPid <= 0)
        return -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(fSeconds);
    while (isRunning() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asked again after the loop, so that a child that ended during the last sleep keeps its own
    // status.
    if (isRunning()) {
        kill(_nPid, SIGKILL);
        int nStatus = 0;
        waitpid(_nPid, &nStatus, 0);
        _nStatus = 128 + SIGKILL;
    }
    return _nStatus;
}

void ChildProcess::signal(int nSignal) {
    if (isRunning())
        kill(_nPid, nSignal);
}

int ChildProcess::terminate(double fSeconds) {
    signal(SIGTERM);
    return wait(fSeconds);
}

std::string sanitizerOptionsWithoutLeakCheck() {
    const char *lpszOptions = std::getenv("ASAN_OPTIONS");
    // The leak setting goes last, so that it overrides an earlier one in the inherited options.
    return lpszOptions && *lpszOptions ? std::string("ASAN_OPTIONS=") + lpszOptions + ":detect_leaks=0"
                                       : std::string("ASAN_OPTIONS=detect_leaks=0");
}

int runToEnd(const std::vector<std::string> &argv, std::string *lpOutput, double fSeconds) {
    TempDir folder;
    ChildProcess::Options options;
    if (lpOutput)
        options.szOutput = folder.file("output");
    ChildProcess child;
    // The same -1 that wait gives when no child was started.
    if (!child.start(argv, options))
        return -1;
    const int nStatus = child.wait(fSeconds);
    if (lpOutput) {
        const std::vector<uint8_t> bytes = readFile(options.szOutput);
        lpOutput->assign(bytes.begin(), bytes.end());
    }
    return nStatus;
}

} // namespace orvtest
