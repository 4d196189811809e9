// ThreadSanitizer's suppressions (tests/tsan.supp) hide what their comment says and nothing else:
// each planted misuse (planted/PlantedMisuse.cpp) runs in a child process with the suppressions CI
// uses, beside a stand-in (standin/) with the file name of Mesa's driver or of OpenAL Soft. What
// each library does by itself passes unreported, as does a race with its copy of our memory; for
// Mesa's driver, whose lines hide every report with a driver frame, so do our misuses under its
// frames or on its threads. Every other misuse of ours is reported, named by its function: beside
// the library, on memory that it allocated, and (for OpenAL) through a callback on its thread.

#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

struct Planted {
    /** The stand-in's path. */
    const char *lpszLibrary;
    const char *lpszMisuse;
    /** The report expected ("data race", "destroy of a locked mutex"), "" for none. */
    const char *lpszReport;
    /** A function of ours that the report names. */
    const char *lpszFunction;
};

constexpr const char *kMesa = ORV_STANDIN_MESA;
constexpr const char *kOpenAL = ORV_STANDIN_OPENAL;

const char *libraryName(const Planted &planted) { return planted.lpszLibrary == kMesa ? "Mesa" : "OpenAL"; }

void PrintTo(const Planted &planted, std::ostream *lpStream) {
    *lpStream << planted.lpszMisuse << " beside " << libraryName(planted);
}

class SuppressionsTest : public testing::TestWithParam<Planted> {};

// With halt_on_error, the sanitizer ends a process at its first report with this status.
constexpr int kReportStatus = 66;
constexpr double kChildSeconds = 60;

TEST_P(SuppressionsTest, HideWhatTheySay) {
    const Planted &planted = GetParam();
    orvtest::TempDir dir;
    orvtest::ChildProcess child;
    orvtest::ChildProcess::Options options;
    options.set = {"TSAN_OPTIONS=suppressions=" ORV_TSAN_SUPPRESSIONS " halt_on_error=1 exitcode=66"};
    options.szOutput = dir.file("out.txt");
    options.szErrors = dir.file("err.txt");
    ASSERT_TRUE(child.start({ORV_PLANTED, planted.lpszLibrary, planted.lpszMisuse}, options));
    const int nStatus = child.wait(kChildSeconds);
    const std::string szOutput = orvtest::readText(options.szOutput), szErrors = orvtest::readText(options.szErrors);
    const bool bReported = szErrors.find("WARNING: ThreadSanitizer: ") != std::string::npos;
    std::printf("%s beside %s: %s (status %d)\n", planted.lpszMisuse, libraryName(planted),
                bReported ? "reported" : "not reported", nStatus);
    if (*planted.lpszReport == '\0') {
        EXPECT_EQ(nStatus, 0) << szErrors;
        EXPECT_FALSE(bReported) << szErrors;
        EXPECT_EQ(szOutput, "done\n");
    } else {
        EXPECT_EQ(nStatus, kReportStatus) << szErrors;
        EXPECT_NE(szErrors.find(std::string("WARNING: ThreadSanitizer: ") + planted.lpszReport), std::string::npos)
            << szErrors;
        EXPECT_NE(szErrors.find(planted.lpszFunction), std::string::npos) << szErrors;
    }
}

constexpr const char *kRace = "data race";
constexpr const char *kDestroyLocked = "destroy of a locked mutex";

const Planted kPlanted[] = {
    {kMesa, "library-race-inside", "", ""},
    {kMesa, "library-destroys-locked-inside", "", ""},
    {kMesa, "library-copies-our-memory", "", ""},
    {kMesa, "our-mutex-locked-on-library-thread", "", ""},
    {kMesa, "our-race-with-library-thread", "", ""},
    {kMesa, "our-mutex-destroyed-locked", kDestroyLocked, "ourMutexDestroyedLocked"},
    {kMesa, "our-race-on-our-memory", kRace, "ourRaceOnOurMemory"},
    {kMesa, "our-race-on-library-memory", kRace, "ourRaceOnLibraryMemory"},
    {kOpenAL, "library-race-inside", "", ""},
    {kOpenAL, "library-destroys-locked-inside", "", ""},
    {kOpenAL, "library-copies-our-memory", "", ""},
    {kOpenAL, "our-mutex-locked-on-library-thread", kDestroyLocked, "ourMutexLockedOnLibraryThread"},
    {kOpenAL, "our-race-with-library-thread", kRace, "plantedWrite"},
    {kOpenAL, "our-mutex-destroyed-locked", kDestroyLocked, "ourMutexDestroyedLocked"},
    {kOpenAL, "our-race-on-our-memory", kRace, "ourRaceOnOurMemory"},
    {kOpenAL, "our-race-on-library-memory", kRace, "ourRaceOnLibraryMemory"},
};

std::string caseName(const testing::TestParamInfo<Planted> &info) {
    std::string szName = std::string(libraryName(info.param)) + "_" + info.param.lpszMisuse;
    for (char &c : szName)
        if (c == '-')
            c = '_';
    return szName;
}

INSTANTIATE_TEST_SUITE_P(Planted, SuppressionsTest, testing::ValuesIn(kPlanted), caseName);

} // namespace
