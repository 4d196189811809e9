#pragma once
// A bundle folder for language files, with the error boxes and the program's end caught: boxes
// are recorded, and the end of the program throws ProgramEnded instead of exiting.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvtest {

struct ProgramEnded {
    int32_t nStatus;
};

struct ShownBox {
    std::string szTitle;
    std::string szText;
};

class TextFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /** Writes data/<language>.lng into the bundle folder. */
    void writeLanguage(const std::string &szLanguage, const std::string &szContent);
    /** GApp::setLanguage; the status the program ended with, or -1 when it went on. */
    int32_t load(const char *lpszLanguage);
    /** The boxes shown since the test started. */
    static std::vector<ShownBox> &boxes();
    /** How many lines the engine log holds since the test started that contain the text. */
    int logLinesWith(const std::string &szText) const;

    TempDir _dir;
};

} // namespace orvtest
