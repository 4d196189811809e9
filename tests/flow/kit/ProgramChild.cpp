// The program in a child process: its environment, its start and its end.

#include "ProgramChild.h"

#include "FlowFixture.h"

#include <chrono>
#include <thread>

namespace flowtest {

// Launches the program under test as a child process and lets a test follow it from outside. start
// builds the environment and the launch options; the other methods pass their work to that same
// child object. waitForLine ties two sources together, the text gathering in a file and whether
// the child still runs.
bool ProgramChild::start(const std::string &szProgram, const std::string &szDataHome, const std::string &szStderrPath,
                         const char *lpszDriver, const std::string &szDisplay) {
    orvtest::ChildProcess::Options options;
    options.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    options.set = {orvtest::sanitizerOptionsWithoutLeakCheck(), "XDG_DATA_HOME=" + szDataHome, "ALSOFT_DRIVERS=null"};
    // The inherited value is unset above, so a null driver leaves SDL to choose for itself.
    if (lpszDriver)
        options.set.push_back(std::string("SDL_VIDEODRIVER=") + lpszDriver);
    if (!szDisplay.empty())
        options.set.push_back("DISPLAY=" + szDisplay);
    options.szErrors = szStderrPath;
    return _child.start({szProgram}, options);
}

int ProgramChild::waitForExit(double fSeconds) { return _child.wait(fSeconds); }

bool ProgramChild::isRunning() const { return _child.isRunning(); }

void ProgramChild::signal(int nSignal) const { _child.signal(nSignal); }

orvtest::StartUpQuit ProgramChild::quitDuringStartUp(const std::string &szLogPath, double fExitSeconds,
                                                     double fStartUpSeconds) {
    return orvtest::quitDuringStartUp(_child, szLogPath, fExitSeconds, fStartUpSeconds);
}

bool waitForLine(const ProgramChild &child, const std::string &szPath, const std::string &szLine, int nCount,
                 double fSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(fSeconds);
    // The whole file is read again on each pass, before the deadline is looked at, so lines
    // already there count even with fSeconds 0 or the child gone.
    while (occurrences(readText(szPath), szLine) < nCount) {
        if (std::chrono::steady_clock::now() >= end || !child.isRunning())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace flowtest
