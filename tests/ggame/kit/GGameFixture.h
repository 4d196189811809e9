#pragma once
// The game registry's test set-up: a clean registry, options, a data folder of the test's own
// as the bundle folder, and the error box's exit turned into an exception that carries the
// box's text.

#include "GGame.h"
#include "GOptions.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace ggametest {

/** Thrown by the exit hook in place of ending the process. */
struct GameAborted {
    int32_t nStatus;
};

/** Calls fn and returns the text of the error box it ended with; "" when it did not end. */
template <class Fn> std::string abortTextOf(Fn fn);

/** The text the last error box showed (taken from the log). */
std::string lastAbortText();

/** How many lines of the test program's log so far contain the text. */
int logLinesWith(const std::string &szText);

/** Clears the registry's slots and state; the options record is fresh. */
void resetRegistry(GOptions &options);

class GGameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /** Writes a file under the data folder (a path such as "data/config/worlds.ini"). */
    void writeData(const std::string &szName, const std::string &szContent);

    orvtest::TempDir _dir;
    GOptions _options;
};

template <class Fn> std::string abortTextOf(Fn fn) {
    try {
        fn();
    } catch (const GameAborted &) {
        return lastAbortText();
    }
    return "";
}

} // namespace ggametest
