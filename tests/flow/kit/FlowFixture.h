#pragma once
// The start-up tests' set-up: a user state folder of the test's own, alerts recorded instead of
// shown, the game's exit turned into an exception that carries the status, and a log that holds
// only the test's own lines.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace flowtest {

/** Thrown by the exit hook in place of ending the process. */
struct GameEnded {
    int32_t nStatus;
};

/** The alerts shown since the fixture started, as "title: text". */
const std::vector<std::string> &alerts();

class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /** The state folder the game object makes under the test's XDG_DATA_HOME. */
    std::string statePath() const { return _dataHome.path() + "/Quillmoor Games/Orvalune HD"; }
    /** Points GGame's state path at statePath() (without making the game object). */
    void useStatePath();

    orvtest::SavedEnv _savedDataHome{"XDG_DATA_HOME"};
    orvtest::TempDir _dataHome;
};

/** The text of a whole file; "" when it cannot be read. */
using orvtest::readText;
/** How many times a text holds another (a log line, say). */
int32_t occurrences(const std::string &szText, const std::string &szWhat);

} // namespace flowtest
