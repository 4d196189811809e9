#include "StartUpQuit.h"

#include "TestSupport.h"

#include <signal.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace orvtest {

namespace {

bool rendererStarted(const std::string &szLogPath) {
    return readText(szLogPath).find("vertical sync") != std::string::npos;
}

} // namespace

std::string StartUpQuit::describe() const {
    std::ostringstream text;
    text.precision(2);
    text << std::fixed << "status " << nStatus << " " << fSeconds << " s after the quit, ";
    if (fStartUpSeconds < 0)
        text << "its renderer never started";
    else if (fStartUpSeconds <= 0)
        text << "its renderer started before the quit";
    else
        text << "its renderer started " << fStartUpSeconds << " s after the quit";
    return text.str();
}

StartUpQuit quitDuringStartUp(ChildProcess &program, const std::string &szLogPath, double fExitSeconds,
                              double fStartUpSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](double f) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(f));
    };
    StartUpQuit result;
    const auto quit = Clock::now();
    if (rendererStarted(szLogPath))
        result.fStartUpSeconds = 0;
    program.signal(SIGTERM);
    auto end = quit + seconds(result.fStartUpSeconds < 0 ? fStartUpSeconds : fExitSeconds);
    while (program.isRunning() && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (result.fStartUpSeconds < 0 && rendererStarted(szLogPath)) {
            const auto started = Clock::now();
            result.fStartUpSeconds = std::chrono::duration<double>(started - quit).count();
            end = started + seconds(fExitSeconds);
        }
    }
    result.nStatus = program.wait(0);
    result.fSeconds = std::chrono::duration<double>(Clock::now() - quit).count();
    return result;
}

} // namespace orvtest
