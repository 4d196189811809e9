// Failed assertions: the logged stack trace, its depth limit and first frame, symbol names, and
// the debug handler that is never installed.

#include "CoreTestLog.h"
#include "KSysDebug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Exported names, so that the trace can name them.
extern "C" {
// Makes assertions fail and takes stack traces at known places, then compares the log or the
// returned descriptions with the functions that must appear there. Two exported functions that are
// never inlined supply the recognisable frames: one recurses before it asserts, the other takes a
// trace directly. The logging tests open their log before the assertion, since the trace is read
// back from that file.
int orvAssertAtDepth(int nDepth);
int orvTraceHere(void **lpAddr, char (*lpDesc)[KSysDebug::kDescriptionLength], char **lpModule, int32_t *lpDepth);
}

namespace {
// Called through a volatile pointer so that the recursion stays real calls in optimised builds.
int (*volatile g_lpRecurse)(int) = orvAssertAtDepth;
} // namespace

extern "C" __attribute__((noinline)) int orvAssertAtDepth(int nDepth) {
    if (nDepth <= 1) {
        // At depth 1 the condition 1 < 0 is false, so the assertion fails on purpose at the
        // innermost call.
        KAssert(nDepth < 0);
        return 1;
    }
    // Each level adds one, so a call with 100 returns 100 only if execution continued after the
    // failure and every level returned.
    return g_lpRecurse(nDepth - 1) + 1;
}

extern "C" __attribute__((noinline)) int orvTraceHere(void **lpAddr, char (*lpDesc)[KSysDebug::kDescriptionLength],
                                                     char **lpModule, int32_t *lpDepth) {
    *lpDepth = KSysDebug::traceStack(0, lpAddr, lpDesc, lpModule);
    // The store and this sum come after the trace call, so it cannot become a tail call and this
    // function's frame is still on the stack.
    return *lpDepth + 1;
}

namespace {

std::vector<std::string> frameLines(const std::vector<std::string> &messages) {
    std::vector<std::string> frames;
    for (const auto &m : messages) {
        // rfind with position 0 tests only the start of the text, which picks out the frame lines.
        if (m.rfind("System:   #", 0) == 0)
            frames.push_back(m);
    }
    return frames;
}

bool endsWith(const std::string &szText, const std::string &szEnd) {
    // The size is compared first, as the unsigned subtraction would wrap for a text shorter than
    // the ending.
    return szText.size() >= szEnd.size() && szText.compare(szText.size() - szEnd.size(), szEnd.size(), szEnd) == 0;
}

TEST(DebugTest, DeepAssertionLogsFortyFramesFromTheCaller) {
    coretest::ScopedLog log;
    // With 100 nested calls, all 40 logged frames fall inside the recursion, so a single function
    // name is expected throughout.
    EXPECT_EQ(orvAssertAtDepth(100), 100);  // execution went on

    auto messages = log.messages();
    auto failure = std::find_if(messages.begin(), messages.end(), [](const std::string &m) {
        return m.rfind("System: assertion failed in DebugTest.cpp, line ", 0) == 0;
    });
    ASSERT_NE(failure, messages.end());
    auto frames = frameLines(messages);
    ASSERT_EQ(frames.size(), 40u);
    // Frame 00 must already be the asserting function, with none of the assertion's own functions
    // ahead of it.
    EXPECT_EQ(frames[0].rfind("System:   #00 0x", 0), 0u) << frames[0];
    for (const auto &frame : frames)
        EXPECT_TRUE(endsWith(frame, ":orvAssertAtDepth")) << frame;
    EXPECT_NE(frames[0].find(" test_core:orvAssertAtDepth"), std::string::npos) << frames[0];
}

TEST(DebugTest, ShallowTraceStopsAtTheBottomOfTheStack) {
    void *lpAddr[KSysDebug::kMaxStackDepth] = {};
    char szDesc[KSysDebug::kMaxStackDepth][KSysDebug::kDescriptionLength] = {};
    char *lpModule[KSysDebug::kMaxStackDepth] = {};
    int32_t nDepth = 0;
    orvTraceHere(lpAddr, szDesc, lpModule, &nDepth);

    ASSERT_GT(nDepth, 1);
    // Staying below the maximum shows that the trace ended because the stack did, not because the
    // arrays were full.
    ASSERT_LT(nDepth, KSysDebug::kMaxStackDepth);
    EXPECT_STREQ(lpModule[0], "test_core:orvTraceHere");
    for (int32_t i = 0; i < nDepth; i++) {
        // This compares pointers, not texts: each module entry points into the matching
        // description buffer, which must therefore outlive it.
        EXPECT_EQ(lpModule[i], szDesc[i]);
        EXPECT_NE(strchr(szDesc[i], ':'), nullptr) << szDesc[i];
    }
}

TEST(DebugTest, AddressesAreDescribedAsModuleAndSymbol) {
    char szDesc[KSysDebug::kDescriptionLength];
    KSysDebug::describeAddress(reinterpret_cast<void *>(&orvAssertAtDepth), szDesc);
    EXPECT_STREQ(szDesc, "test_core:orvAssertAtDepth");

    KSysSymbolInfo info;
    // Address 16 lies in the lowest page, where no module is loaded, so the lookup has to fail.
    void *lpNowhere = reinterpret_cast<void *>(uintptr_t{16});
    EXPECT_FALSE(KSysDebug::getSymbolInfo(lpNowhere, &info));
    // The structure was not initialised here, so the null path shows that a failed lookup still
    // sets this field.
    EXPECT_EQ(info.lpszModulePath, nullptr);
    KSysDebug::describeAddress(lpNowhere, szDesc);
    EXPECT_STREQ(szDesc, "????:");
}

bool g_bHandlerCalled = false;
void recordingHandler(bool, uint32_t, const char *, bool, void *, const char *, int32_t, int32_t, void **, char **) {
    g_bHandlerCalled = true;
}

TEST(DebugTest, HandlerGivenToCatchExceptionsIsNeverCalled) {
    coretest::ScopedLog log;
    KSysDebug::catchExceptions(recordingHandler);
    // The condition is false on purpose: the failure gives the registered handler an occasion to
    // run, and the flag must stay unset.
    KAssert(1 + 1 == 3);
    EXPECT_FALSE(g_bHandlerCalled);
}

} // namespace
