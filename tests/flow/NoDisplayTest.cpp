// The program itself, started in a child process where there is no display (DISPLAY and
// WAYLAND_DISPLAY unset, no SDL_VIDEODRIVER): SDL falls back to a driver that shows nothing, and
// the program says so in one line, on stderr and in its log, and ends with a failure status.
// Asked for the offscreen driver, as the tests and benchmarks ask, it runs as before until the
// desktop tells it to quit.

#include "FlowFixture.h"
#include "ProgramChild.h"

#include <signal.h>

#include <filesystem>
#include <string>

namespace {

constexpr const char *kNoDisplayLine =
    "no display: Orvalune HD needs a desktop session; SDL_VIDEODRIVER=offscreen runs it without one";

class NoDisplay : public flowtest::FlowFixture {
protected:
    /** Starts the program with the user state under the fixture's folder and lpszDriver as
     *  SDL_VIDEODRIVER when given; its stderr goes to a file. */
    bool start(const char *lpszDriver) {
        return _program.start(ORV_PROGRAM, _dataHome.path(), stderrPath(), lpszDriver);
    }
    std::string stderrPath() const { return _dataHome.path() + "/stderr.txt"; }
    std::string logPath() const { return statePath() + "/log.txt"; }
    std::string log() const { return flowtest::readText(logPath()); }

    flowtest::ProgramChild _program;
};

using flowtest::occurrences;

TEST_F(NoDisplay, TheProgramSaysSoOnceAndFails) {
    ASSERT_TRUE(start(nullptr));
    EXPECT_EQ(_program.waitForExit(), 1);
    EXPECT_EQ(occurrences(flowtest::readText(stderrPath()), kNoDisplayLine), 1);
    EXPECT_EQ(occurrences(log(), kNoDisplayLine), 1);
    // It ended before the game began: no window, no options written.
    EXPECT_EQ(occurrences(log(), "game window created"), 0);
    EXPECT_FALSE(std::filesystem::exists(statePath() + "/options.ini"));
}

TEST_F(NoDisplay, AskedForTheOffscreenDriverItRunsAsBefore) {
    ASSERT_TRUE(start("offscreen"));
    // Once its window is made the game runs; the desktop's quit (SIGTERM) ends it well.
    flowtest::waitForLine(_program, logPath(), "game window created", 1, 120);
    ASSERT_EQ(occurrences(log(), "game window created"), 1) << log();
    _program.signal(SIGTERM);
    EXPECT_EQ(_program.waitForExit(), 0);
    EXPECT_EQ(occurrences(log(), kNoDisplayLine), 0);
    EXPECT_EQ(occurrences(flowtest::readText(stderrPath()), kNoDisplayLine), 0);
}

} // namespace
