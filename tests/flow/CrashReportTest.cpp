// The crash report handed to the engine: its lines, its cut at 1023 characters, and the end of
// the program with a failure status.

#include "FlowFixture.h"

#include "GStartup.h"
#include "KMiscTools.h"
#include "KQRN.h"

#include <cstring>
#include <string>

namespace {

// Pins the static KQRN::_renderer to 1 for each test and puts the earlier value back afterwards,
// since the report's text depends on it and tests in the same process share it.
class CrashReportTest : public flowtest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        _nRenderer = KQRN::_renderer;
        KQRN::_renderer = 1;
    }
    void TearDown() override {
        KQRN::_renderer = _nRenderer;
        FlowFixture::TearDown();
    }
    int32_t _nRenderer = -1;
};

TEST_F(CrashReportTest, ExceptionReportNamesCauseSystemRendererAndFrames) {
    char szReport[GStartup::kCrashReportSize];
    void *lpAddresses[2] = {reinterpret_cast<void *>(0x1234), reinterpret_cast<void *>(0xabcdef)};
    char szFrame0[] = "game:main", szFrame1[] = "libc:start";
    char *lpDescriptions[2] = {szFrame0, szFrame1};
    // The false picks the exception form, so the file and line stay null and 0. The true lets the
    // address 0x40 through as the "Exception data" line. Addresses are padded to eight hex digits:
    // 0x1234 prints as 0x00001234.
    GStartup::formatCrashReport(szReport, false, 0xC0000005u, "access violation", true, reinterpret_cast<void *>(0x40),
                                nullptr, 0, 2, lpAddresses, lpDescriptions);
    std::string szExpected = std::string("Exception 0xc0000005 (access violation)\nException data: 0x00000040\nOS: ") +
                             KMiscTools::getOSVersion() +
                             "\nRenderer: OpenGL\n\nStack trace:\n0: 0x00001234 (game:main)\n1: 0x00abcdef (libc:start)\n";
    EXPECT_EQ(std::string(szReport), szExpected);

    KQRN::_renderer = 2; // no renderer line for other kinds
    // With no renderer line, the blank line before "Stack trace:" goes too. Zero frames leave that
    // heading alone, and the null tables are not needed.
    GStartup::formatCrashReport(szReport, true, 0, nullptr, false, nullptr, "GLevel.cpp", 42, 0, nullptr, nullptr);
    EXPECT_EQ(std::string(szReport),
              std::string("Assertion failed at GLevel.cpp:42\nOS: ") + KMiscTools::getOSVersion() + "\nStack trace:\n");
}

TEST_F(CrashReportTest, ManyFramesAreCutAt1023CharactersAndTheProgramEnds) {
    void *lpAddresses[KSysDebug::kMaxStackDepth];
    char szDescriptions[KSysDebug::kMaxStackDepth][KSysDebug::kDescriptionLength];
    char *lpDescriptions[KSysDebug::kMaxStackDepth];
    for (int32_t i = 0; i < KSysDebug::kMaxStackDepth; i++) {
        lpAddresses[i] = reinterpret_cast<void *>(0x1000 + i);
        // Each description fills its buffer up to the terminator, so a few frames overflow the
        // report.
        memset(szDescriptions[i], 'x', KSysDebug::kDescriptionLength - 1);
        szDescriptions[i][KSysDebug::kDescriptionLength - 1] = '\0';
        lpDescriptions[i] = szDescriptions[i];
    }
    char szReport[GStartup::kCrashReportSize];
    // A frame count beyond the tables is held to them.
    GStartup::formatCrashReport(szReport, true, 0, nullptr, false, nullptr, "a.cpp", 1, 1000, lpAddresses,
                                lpDescriptions);
    // strlen also shows that the cut text is still terminated. After the heading, at most three
    // whole 255-character lines fit.
    EXPECT_EQ(strlen(szReport), 1023u);
    // Each frame's line is cut at 255 characters.
    EXPECT_NE(std::string(szReport).find("0: 0x00001000 (xxx"), std::string::npos);
    // The distance between the two line starts includes any line break. If neither were found,
    // npos + 255 would wrap to 254 and the comparison would still fail.
    EXPECT_EQ(std::string(szReport).find("1: 0x00001001"), std::string(szReport).find("0: 0x00001000") + 255);

    try {
        sysExceptionHandler(true, 0, nullptr, false, nullptr, "a.cpp", 1, KSysDebug::kMaxStackDepth, lpAddresses,
                            lpDescriptions);
        FAIL() << "the handler returned";
    } catch (const flowtest::GameEnded &ended) {
        // The fixture turns the program's end into this exception, which carries the exit status.
        EXPECT_NE(ended.nStatus, 0);
    }
    ASSERT_EQ(flowtest::alerts().size(), 1u);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(flowtest::alerts()[0].rfind("Crash report: Assertion failed at a.cpp:1\n", 0), 0u);
}

} // namespace
