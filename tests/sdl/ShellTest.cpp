// The application shell: bundle switches, orientation and autorotation rules, the text-field
// rule, the start-up wait and a quit during it or before it, and whole headless starts of the
// shell on both back ends.

#include "HeadlessWindow.h"

#include "KBundleInfo.h"
#include "KGLView.h"
#include "KMiscTools.h"
#include "KNotificationCenter.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "KStartLines.h"
#include "TestSupport.h"
#include "TesselAppDelegate.h"
#include "TesselPreLaunch.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Puts the entries into the dictionary unchanged, without escaping, so the caller must pass
// well-formed key and value pairs.
std::string plistWith(const std::string &szEntries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           szEntries + "</dict></plist>\n";
}

// A value counts as on only if it is a string reading "yes" in some mix of cases: the string
// "true", the string "1", a real boolean and an integer are all off, as is a key that is absent.
TEST(BundleSwitches, OnlyYesInAnyCaseIsOn) {
    orvtest::TempDir dir;
    std::string szPath = dir.file("Info.plist");
    ASSERT_TRUE(orvtest::writeFile(
        szPath, plistWith("<key>a</key><string>yes</string><key>b</key><string>YES</string>"
                          "<key>c</key><string>yEs</string><key>d</key><string>true</string>"
                          "<key>e</key><string>1</string><key>f</key><string></string>"
                          "<key>g</key><true/><key>h</key><integer>1</integer>")));
    ASSERT_TRUE(KBundleInfo::loadFile(szPath.c_str()));
    const struct {
        const char *lpszKey;
        bool bOn;
    } cases[] = {{"a", true},  {"b", true},  {"c", true},  {"d", false}, {"e", false},
                 {"f", false}, {"g", false}, {"h", false}, {"missing", false}};
    for (const auto &c : cases)
        EXPECT_EQ(KBundleInfo::isSwitchOn(c.lpszKey), c.bOn) << c.lpszKey;
    // The dictionary is shared static state; left loaded, its switches would carry over into later
    // tests.
    KBundleInfo::clear();
}

TEST(BundleSwitches, BrokenOrMissingDictionaryLeavesEverythingOff) {
    orvtest::TempDir dir;
    // An empty file, a dictionary cut off after a key, plain text, and a well-formed list whose
    // root is not a dictionary.
    const std::string cases[] = {"", "<plist><dict><key>a</key>", "not a plist at all", "<plist><array/></plist>"};
    for (const auto &szText : cases) {
        ASSERT_TRUE(orvtest::writeFile(dir.file("Info.plist"), szText));
        EXPECT_FALSE(KBundleInfo::loadFile(dir.file("Info.plist").c_str())) << szText;
        EXPECT_FALSE(KBundleInfo::isSwitchOn("a"));
    }
    EXPECT_FALSE(KBundleInfo::loadFile(dir.file("none.plist").c_str()));
}

TEST(ShellRules, Autorotation) {
    struct Case {
        bool bPortrait, bLandscape;
        // Indexed by the orientation constant, so the order here must match the constants from
        // portrait to landscape left.
        bool bAnswers[4]; // portrait, landscape right, upside down, landscape left
    };
    // With neither switch on, upright portrait is still allowed, but not upside down; the portrait
    // switch adds the latter.
    const Case cases[] = {
        {false, false, {true, false, false, false}},
        {true, false, {true, false, true, false}},
        {false, true, {false, true, false, true}},
        {true, true, {true, true, true, true}},
    };
    for (const auto &c : cases) {
        TesselViewController controller(c.bPortrait, c.bLandscape);
        for (int32_t o = K_ORIENTATION_PORTRAIT; o <= K_ORIENTATION_LANDSCAPE_LEFT; o++)
            EXPECT_EQ(controller.shouldAutorotateToInterfaceOrientation(o), c.bAnswers[o])
                << c.bPortrait << c.bLandscape << " orientation " << o;
    }
}

// Returns true for a character that may stay: 'a' passes, '1' does not.
bool refuseDigits(uint16_t nChar) {
    return nChar < '0' || nChar > '9';
}

// The length after the edit is the old length less the replaced range plus the new text, counted
// in UTF-16 units, and may reach the maximum but not pass it. Replacing 3 of 10 by "ab" gives 9
// and is allowed; adding a two-unit character to 9 gives 11 and is refused. A maximum of 0 means
// no limit, and one character refused by the validator refuses the whole edit.
TEST(ShellRules, TextFieldEdits) {
    struct Case {
        int32_t nOld, nRange;
        const char *lpszText;
        int32_t nMax;
        bool (*lpValidator)(uint16_t);
        bool bAllowed;
    };
    const Case cases[] = {
        {10, 0, "a", 10, nullptr, false},            // full: typing refused
        {10, 1, "", 10, nullptr, true},              // deleting allowed
        {10, 3, "ab", 10, nullptr, true},            // replacing 3 by 2 allowed
        {9, 0, "a", 10, nullptr, true},
        {9, 0, "\xc3\xa9", 10, nullptr, true},       // one code unit, two UTF-8 bytes
        {9, 0, "\xf0\x9f\x98\x80", 10, nullptr, false}, // two code units
        {100, 0, "abc", 0, nullptr, true},           // no maximum
        {0, 0, "a1", 0, refuseDigits, false},        // the validator refuses
        {0, 0, "ab", 0, refuseDigits, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TesselAppDelegate::shouldChangeCharacters(c.nOld, c.nRange, c.lpszText, c.nMax, c.lpValidator),
                  c.bAllowed)
            << c.nOld << " " << c.nRange << " '" << c.lpszText << "' max " << c.nMax;
}

/** A view that is laid out some passes after start-up, or whose layout fails. */
class FakeView : public KGLView {
public:
    // Set by a posted task to play the arrival of the layout; until then the backing size is 0 by
    // 0, afterwards 768 by 1024.
    bool bInitialized = false;
    // Stands for a layout that will never come, which the start-up wait must notice by itself.
    bool bFailed = false;
    int32_t getGLESVersion() override { return 2; }
    float getScaleFactor() override { return 1; }
    int32_t getBackingWidth() override { return bInitialized ? 768 : 0; }
    int32_t getBackingHeight() override { return bInitialized ? 1024 : 0; }
    int32_t getBackingOffsetX() override { return 0; }
    int32_t getBackingOffsetY() override { return 0; }
    bool isInitialized() override { return bInitialized; }
    bool hasLayoutFailed() override { return bFailed; }
    void beginFrame() override {}
    void endFrameAndPresent() override {}
    void bindBackbuffer() override {}
    void setMultipleTouchEnabled(bool) override {}
    bool isHidden() override { return false; }
    void setFullScreen(bool) override {}
    bool isFullScreen() const override { return false; }
    bool isPortraitAutorotateEnabled() override { return false; }
    bool isLandscapeAutorotateEnabled() override { return true; }
    int32_t getInterfaceOrientation() override { return K_ORIENTATION_LANDSCAPE_RIGHT; }
    bool hasModalView() override { return false; }
    // Goes to the real run loop, so tasks and quits the tests queue are handled while the shell
    // waits on this view.
    bool runLoopPass(double fWait, bool bReturn) override { return KRunLoop::runPass(fWait, bReturn); }
    void stopLoopPass() override { KRunLoop::stopPass(); }
};

// Points to a view on a test's stack, so the test clears it before returning. recordEntry copes
// with null by recording that the view was not laid out.
FakeView *g_lpFakeView = nullptr;
int g_nEntries = 0;
bool g_bInitializedAtEntry = false;
// Steps are appended in the order they happen, each followed by a space, so one comparison checks
// both order and count.
std::string g_szStartSteps;

// Stands in for the game's entry. It has no context argument, so what it sees goes into the
// globals above, which each test resets before its start.
int recordEntry(int, char **) {
    g_nEntries++;
    g_bInitializedAtEntry = g_lpFakeView && g_lpFakeView->bInitialized;
    g_szStartSteps += "entry ";
    return 0;
}

// A task posted inside a pass runs in the next one, so the three nested posts lay the view out in
// the third pass. An entry called any earlier would record bInitialized as false. The audio hooks
// must enclose the entry: on before it, off after it.
TEST(ShellStart, EntryWaitsForTheFirstLayout) {
    KRunLoop::claimMainThread();
    FakeView view;
    g_lpFakeView = &view;
    g_nEntries = 0;
    // The layout comes three passes later.
    KRunLoop::post([&view] { KRunLoop::post([&view] { KRunLoop::post([&view] { view.bInitialized = true; }); }); });
    g_szStartSteps.clear();
    TesselPreLaunch::setAudioSessionHooks([] { g_szStartSteps += "audio-on "; },
                                          [] { g_szStartSteps += "audio-off "; });
    TesselAppDelegate delegate(recordEntry);
    EXPECT_EQ(delegate.runApplication(&view), 0);
    // Hooks, version and run loop are static and outlast the test, so each is put back here.
    TesselPreLaunch::setAudioSessionHooks(nullptr, nullptr);
    EXPECT_EQ(g_nEntries, 1);
    EXPECT_TRUE(g_bInitializedAtEntry);
    EXPECT_EQ(g_szStartSteps, "audio-on entry audio-off ");
    // The version is the one the view reports, not the 1 that the tests restore afterwards.
    EXPECT_EQ(KQRN::g_nGLESVersion, 2);
    KQRN::setGLESVersion(1);
    KRunLoop::reset();
    g_lpFakeView = nullptr;
}

// Runs all four combinations. The view would be laid out two passes later anyway, so without the
// quit each start would go on to the entry.
TEST(ShellStart, AQuitInTheStartUpWaitEndsItBeforeTheEntry) {
    // The desktop's quit as its close button sends it (an event) and as a signal brings it, while
    // the view waits for its layout and once it has its colour buffer.
    for (bool bLaidOut : {false, true})
        for (bool bBySignal : {false, true}) {
            SCOPED_TRACE(std::string(bLaidOut ? "laid out, " : "not laid out, ") + (bBySignal ? "signal" : "event"));
            KRunLoop::claimMainThread();
            KScriptedEventSource script;
            KRunLoop::setEventSource(&script);
            FakeView view;
            view.bInitialized = bLaidOut;
            KRunLoop::post([&view] { KRunLoop::post([&view] { view.bInitialized = true; }); });
            g_nEntries = 0;
            TesselAppDelegate delegate(recordEntry);
            // Both kinds of quit arrive through this handler: the scripted one as an event from
            // the source, the requested one raised by the run loop itself.
            KRunLoop::setEventHandler([&delegate](const SDL_Event &event) { delegate.handleSDLEvent(event); });
            if (bBySignal)
                KRunLoop::requestQuit();
            else
                script.pushQuit();
            // A quit during the wait is a normal end, so the status is 0 although the entry never
            // ran.
            EXPECT_EQ(delegate.runApplication(&view), 0);
            EXPECT_EQ(g_nEntries, 0) << "the game's entry ran after the quit";
            // Drops the source, the handler and tasks not yet run while the objects they refer to
            // still exist; script, view and delegate die at the end of this round.
            KRunLoop::reset();
        }
}

bool g_bPreLaunched = false;

TEST(ShellStart, AQuitBeforeTheLaunchMakesNothing) {
    // A quit heard before the shell starts (a signal during the log's start): no view, no
    // pre-launch step, no entry; the status of a normal end.
    bool bBecameActive = false;
    g_bPreLaunched = false;
    TesselPreLaunch::setHook([] { g_bPreLaunched = true; });
    const int32_t nObserver =
        KNotificationCenter::addObserver(K_NOTIFICATION_BECAME_ACTIVE, [&] { bBecameActive = true; });
    g_nEntries = 0;
    // Empties the log so that the counts below cover this start only.
    orvtest::takeLogLines();
    // Comes before the shell is entered, so the request has to survive the shell's own start to be
    // noticed.
    KRunLoop::requestQuit();
    const int nStatus = tesselApplicationMain(0, nullptr, recordEntry);
    int32_t nContextLines = 0, nCallsOverLines = 0;
    for (const std::string &szLine : orvtest::takeLogLines()) {
        // A found line adds 1 and others add 0. The vertical sync line serves as the sign that a
        // GL context was made.
        nContextLines += szLine.find("vertical sync") != std::string::npos;
        nCallsOverLines += szLine.find(KStartLines::kLibraryCallsOver) != std::string::npos;
    }
    // The observer writes to a local of this test, so it must be gone before the test returns.
    KNotificationCenter::removeObserver(nObserver);
    TesselPreLaunch::setHook(nullptr);
    KRunLoop::reset();
    EXPECT_EQ(nStatus, 0);
    EXPECT_EQ(g_nEntries, 0);
    EXPECT_FALSE(g_bPreLaunched);
    EXPECT_FALSE(bBecameActive) << "no view was made to become active";
    EXPECT_EQ(nContextLines, 0) << "nor its GL context";
    EXPECT_EQ(nCallsOverLines, 1) << "the quit's time runs from the end of SDL's start";
}

// The view stays uninitialized and no task will change that, so only the failure flag can end the
// wait. Unlike a quit, this ends with a non-zero status.
TEST(ShellStart, FailedLayoutEndsWithAnErrorInsteadOfWaitingForever) {
    KRunLoop::claimMainThread();
    FakeView view;
    view.bFailed = true;
    g_nEntries = 0;
    TesselAppDelegate delegate(recordEntry);
    EXPECT_NE(delegate.runApplication(&view), 0);
    EXPECT_EQ(g_nEntries, 0);
    KRunLoop::reset();
}

TEST(ShellStart, NoGLContextExitsNonZero) {
    orvtest::takeLogLines();
    // SDL picks its video driver when video starts, so a running SDL would not notice the changed
    // variable. The dummy driver offers no OpenGL ES context, which makes the start fail.
    SDL_Quit();
    orvtest::setEnv("SDL_VIDEODRIVER", "dummy");
    g_nEntries = 0;
    int nStatus = tesselApplicationMain(0, nullptr, recordEntry);
    // Restored before the checks, since later tests need a driver that can give a context.
    orvtest::setEnv("SDL_VIDEODRIVER", "offscreen");
    EXPECT_NE(nStatus, 0);
    EXPECT_EQ(g_nEntries, 0);
    bool bLogged = false, bAlerted = false;
    for (auto &szLine : orvtest::takeLogLines()) {
        bLogged = bLogged || szLine.find("Renderer: No OpenGL ES context") != std::string::npos;
        // Headless, the alert goes to stderr and the log at once.
        bAlerted = bAlerted || szLine.find("System: alert \"Orvalune HD\": No OpenGL ES context") != std::string::npos;
    }
    EXPECT_TRUE(bLogged);
    EXPECT_TRUE(bAlerted);
    KRunLoop::reset();
}

// A whole start: the test's entry makes the game window as the game does, draws, reads the
// pixels, presses the mouse and sends the desktop's low-memory notice through the scripted
// source and ends.
struct ShellRun {
    int32_t nGLESVersion = 0;
    bool bBecameActive = false;
    int32_t nLowMemoryEvents = 0;
    uint32_t nMarker = 0, nBackground = 0;
    // -1 cannot be mistaken for a touch at the corner (0, 0), so a touch that never came shows up
    // in the checks.
    int32_t nTouchX = -1, nTouchY = -1;
};
ShellRun g_run;
// Set by the test before the shell starts; shellEntry uses it without a null check.
KScriptedEventSource *g_lpScript = nullptr;

// Low-memory events are counted, while a touch overwrites the one before it, so the last position
// is what the test sees.
bool recordShellEvent(KEvent *lpEvent) {
    if (lpEvent->nType == K_EVENT_LOW_MEMORY)
        g_run.nLowMemoryEvents++;
    if (lpEvent->nType == K_EVENT_TOUCH) {
        g_run.nTouchX = lpEvent->nTouchPosX;
        g_run.nTouchY = lpEvent->nTouchPosY;
    }
    return true;
}

uint32_t readPixel(int32_t x, int32_t y) {
    unsigned char rgba[4] = {};
    // GL counts rows from the bottom, so y = 700 from the top of a 768-row picture is row 67. If
    // nothing is read the result stays 0, which matches neither expected colour, as both have full
    // alpha.
    glReadPixels(x, 767 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return (uint32_t(rgba[0]) << 24) | (uint32_t(rgba[1]) << 16) | (uint32_t(rgba[2]) << 8) | rgba[3];
}

// Draws and reads its pixels first, then queues the input and lets the window's own frame loop
// deliver it. The results go to g_run, which the test checks once the shell has returned.
int shellEntry(int, char **) {
    g_run.nGLESVersion = KQRN::g_nGLESVersion;
    KWindow *lpWindow = KQRN::createKWindow(K_OPENGL, true, true);
    if (!lpWindow->createGameWindow(800, 600, 32, true, "Orvalune HD", 1)) {
        delete lpWindow;
        return 1;
    }
    lpWindow->setQRNCallBack(recordShellEvent);
    lpWindow->setClearColor(0, 0, 1, 1);
    lpWindow->setWorldView(0, 0, 0, 1, true);
    // The clip covers the lower right quarter of the game, and glClear respects it. At 1024/800 =
    // 1.28 pixels per unit it starts at pixel (512, 384), so (900, 700) turns yellow and (100,
    // 100) stays blue; a clip turned upside down would leave both blue.
    lpWindow->setClipRect(true, 400, 300, 800, 600);
    glClearColor(1, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    lpWindow->setClipRect(false, 0, 0, 0, 0);
    // Both pixels are read before the first flip, because the back buffer need not keep its
    // contents across one.
    g_run.nBackground = readPixel(100, 100);
    g_run.nMarker = readPixel(900, 700);
    g_lpScript->pushMouseButton(true, 256, 192);
    SDL_Event lowMemory = {};
    lowMemory.type = SDL_APP_LOWMEMORY;
    g_lpScript->push(lowMemory);
    // Queued last, so that the press and the notice come before it. The loop below has no other
    // end than this quit.
    g_lpScript->pushQuit();
    while (!lpWindow->isQuit())
        lpWindow->flipBackBuffer();
    delete lpWindow;
    return 0;
}

class ShellRunTest : public ::testing::TestWithParam<int32_t> {};

// The parameter, 1 or 2, is the ES version. It decides the enable_GLES2 switch in a bundle written
// to a temporary folder, which has to be in place before the shell starts.
TEST_P(ShellRunTest, StartsHeadlessDrawsAndQuits) {
    orvtest::TempDir bundle;
    ASSERT_TRUE(orvtest::writeFile(
        bundle.file("Info.plist"),
        plistWith(std::string("<key>enable_GLES2</key><string>") + (GetParam() == 2 ? "yes" : "no") +
                  "</string><key>enable_AutoRotateLandscape</key><string>yes</string>")));
    KMiscTools::setGameFolder(bundle.path().c_str());
    orvtest::startHeadlessVideo();
    KScriptedEventSource script;
    g_lpScript = &script;
    KRunLoop::setEventSource(&script);
    // The record is global, so values from the other back end's run would otherwise remain.
    g_run = ShellRun();
    orvtest::takeLogLines();
    int32_t nObserver = KNotificationCenter::addObserver(K_NOTIFICATION_BECAME_ACTIVE, [] { g_run.bBecameActive = true; });

    int nStatus = tesselApplicationMain(0, nullptr, shellEntry);

    KNotificationCenter::removeObserver(nObserver);
    KRunLoop::reset();
    KBundleInfo::clear();
    KQRN::setGLESVersion(1);
    EXPECT_EQ(nStatus, 0);
    EXPECT_EQ(g_run.nGLESVersion, GetParam());
    EXPECT_TRUE(g_run.bBecameActive);
    EXPECT_EQ(g_run.nBackground, 0x0000ffffu);
    EXPECT_EQ(g_run.nMarker, 0xffff00ffu);
    // The press at pixel (256, 192) arrives in game units: 256 * 800 / 1024 = 200 and 192 * 600 /
    // 768 = 150.
    EXPECT_EQ(g_run.nTouchX, 200);
    EXPECT_EQ(g_run.nTouchY, 150);
    // The desktop's low-memory notice reaches the game as the memory warning.
    EXPECT_EQ(g_run.nLowMemoryEvents, 1);
    // The desktop has no device turns: one line says so, at the start. The start's library calls
    // are said to be over once, after the renderer's first line (the context stands).
    int32_t nOrientationLines = 0, nCallsOverLines = 0;
    bool bRendererBefore = false;
    const std::string szRendererWord = "GLES" + std::to_string(GetParam()) + ": ";
    for (const std::string &szLine : orvtest::takeLogLines()) {
        nOrientationLines += szLine.find("iPhone: device orientation unavailable") != std::string::npos;
        if (szLine.find(KStartLines::kLibraryCallsOver) != std::string::npos) {
            nCallsOverLines++;
            EXPECT_TRUE(bRendererBefore) << "said before the graphics context was made";
        }
        // Updated after the check above, so the renderer's line must be an earlier one than the
        // line that says the calls are over.
        bRendererBefore = bRendererBefore || szLine.find(szRendererWord) != std::string::npos;
    }
    EXPECT_EQ(nOrientationLines, 1);
    EXPECT_EQ(nCallsOverLines, 1);
}

// The generator names the runs GLES1 and GLES2 in the test output instead of by index.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, ShellRunTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int32_t> &param) { return "GLES" + std::to_string(param.param); });

} // namespace
