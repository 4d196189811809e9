/*
 * Sends SIGTERM to a starting program, then polls its state and its log until it ends or a
 * deadline passes. The deadline moves at most once: it first runs from the quit and is set anew
 * when the log shows the end of the library calls. A log that cannot be opened counts as one
 * without the line.
 */
#include "StartUpQuit.h"

#include "KStartLines.h"
#include "TestSupport.h"

#include <signal.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace orvtest {

bool startLibraryCallsOver(const std::string &szLogPath) {
    return readText(szLogPath).find(KStartLines::kLibraryCallsOver) != std::string::npos;
}

std::string StartUpQuit::describe() const {
    std::ostringstream text;
    text.precision(2);
    text << std::fixed << "status " << nStatus << " " << fSeconds << " s after the quit, ";
    if (!sawLibraryCallsEnd())
        text << "no end of the start's library calls in its log (\"" << KStartLines::kLibraryCallsOver << "\")";
    else if (fStartUpSeconds <= 0)
        text << "the start's library calls ended before the quit";
    else
        text << "the start's library calls ended " << fStartUpSeconds << " s after the quit";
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
    // Looked at before the signal is sent, so that 0 means the line was there ahead of the quit.
    if (startLibraryCallsOver(szLogPath))
        result.fStartUpSeconds = 0;
    program.signal(SIGTERM);
    auto end = quit + seconds(result.fStartUpSeconds < 0 ? fStartUpSeconds : fExitSeconds);
    const auto lookForTheLine = [&] {
        if (result.fStartUpSeconds >= 0 || !startLibraryCallsOver(szLogPath))
            return;
        const auto seen = Clock::now();
        result.fStartUpSeconds = std::chrono::duration<double>(seen - quit).count();
        // Counts from the sighting, not the quit: with 5 s to exit and 60 s to start, a line seen
        // at 12 s moves the end from 60 s to 17 s.
        end = seen + seconds(fExitSeconds);
    };
    while (program.isRunning() && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lookForTheLine();
    }
    result.nStatus = program.wait(0);
    // A program that wrote the line and ended within the last look.
    lookForTheLine();
    result.fSeconds = std::chrono::duration<double>(Clock::now() - quit).count();
    return result;
}

} // namespace orvtest
