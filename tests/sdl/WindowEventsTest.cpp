// Touches from scripted desktop events through the window to the game's callback, with the
// emulated pointer, the mouse button that made each touch and the mouse's hover, double taps,
// the delayed button-up, the Esc key, frame pacing and the quit path.

#include "HeadlessWindow.h"

#include "KEventClock.h"
#include "KInput.h"
#include "KQRN.h"
#include "KRunLoop.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Scripts mouse, finger, key and quit events into a headless window and checks what reaches the
// game's callback, in which order and on which thread. Events wait in the scripted source until
// processEvents or flipBackBuffer pumps them; recordEvent then copies each one into g_events,
// which the tests compare by type number. Time stands still unless a test calls advance or the
// code sleeps, so gaps, countdowns and pacing come out exact. The recording state is global and
// shared by the tests, so SetUp puts it back before each window is made.
std::vector<KEvent> g_events;
bool g_bAnswer = true;
std::thread::id g_callbackThread;
int64_t g_nNowMicroseconds = 0;
std::vector<int64_t> g_sleeps;

bool recordEvent(KEvent *lpEvent) {
    // Stores a copy, so the tests can inspect the event after the callback has returned.
    g_events.push_back(*lpEvent);
    g_callbackThread = std::this_thread::get_id();
    // The answer matters to the window: after false for a touch, no pointer events follow it.
    return g_bAnswer;
}

std::vector<int32_t> types() {
    std::vector<int32_t> result;
    for (auto &e : g_events)
        result.push_back(e.nType);
    return result;
}

/** A window whose clock and sleep are driven by the test. */
class WindowEvents : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        g_events.clear();
        g_bAnswer = true;
        g_nNowMicroseconds = 5000000;
        g_sleeps.clear();
        // The clock reports whole milliseconds while the test counts microseconds, so 5000000
        // reads as 5000. It is set before the window is made, so the window never sees real time.
        KEventClock::setClock([] { return static_cast<uint32_t>(g_nNowMicroseconds / 1000); });
        // A sleep returns at once but moves the clock by the time asked for, so paced frames
        // measure as if the wait had happened.
        KEventClock::setSleep([](int64_t n) {
            g_sleeps.push_back(n);
            g_nNowMicroseconds += n;
        });
        _lpHeadless = std::make_unique<orvtest::HeadlessWindow>(GetParam());
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with w still
        // null.
        ASSERT_TRUE(_lpHeadless->isReady());
        w = _lpHeadless->window();
        w->setQRNCallBack(recordEvent);
        // KInput's pointer state is static and outlives a window, so a button or position left by
        // the previous test has to be cleared.
        KInput::reset();
    }
    void TearDown() override {
        // The window goes first, while the test's clock and sleep are still in place for its
        // destruction.
        _lpHeadless.reset();
        KEventClock::setClock(nullptr);
        KEventClock::setSleep(nullptr);
    }
    void advance(int64_t nMs) { g_nNowMicroseconds += nMs * 1000; }
    /** A press and lift of the left button at a window point, delivered by one pump. */
    void click(int32_t x, int32_t y) {
        _lpHeadless->events().pushMouseButton(true, x, y);
        _lpHeadless->events().pushMouseButton(false, x, y);
        w->processEvents();
    }

    std::unique_ptr<orvtest::HeadlessWindow> _lpHeadless;
    // Borrowed from _lpHeadless; it dangles once that is reset.
    KWindow *w = nullptr;
};

TEST_P(WindowEvents, DragReachesTheGameInGameCoordinates) {
    auto &events = _lpHeadless->events();
    // The window is 1024 x 768 and the game 800 x 600, so 512 becomes 512 * 800 / 1024 = 400 and
    // 384 becomes 384 * 600 / 768 = 300.
    events.pushMouseButton(true, 512, 384);
    events.pushMouseMotion(768, 576);
    events.pushMouseButton(false, 1024, 768);
    w->processEvents();
    // The drag passes the swipe threshold: gesture events come before their touch.
    ASSERT_EQ(types(), (std::vector<int32_t>{100, 3, 1, 111, 100, 1, 111, 100}));
    EXPECT_EQ(g_events[0].nTouchPosX, 400);
    EXPECT_EQ(g_events[0].nTouchPosY, 300);
    EXPECT_EQ(g_events[0].nTouchPrevPosX, -1) << "a touch that began keeps its marker";
    EXPECT_EQ(g_events[1].nMouseX, 400);
    EXPECT_EQ(g_events[1].nMouseButton, 1);
    // The swipe is measured in game units: 768 maps to 600, and 600 - 400 = 200.
    EXPECT_EQ(g_events[3].nSwipeDeltaX, 200);
    EXPECT_EQ(g_events[4].nTouchPosX, 600);
    EXPECT_EQ(g_events[4].nTouchPosY, 450);
    EXPECT_EQ(g_events[4].nTouchPrevPosX, 400);
    EXPECT_EQ(g_events[7].nTouchPosX, 800);
    EXPECT_EQ(g_events[7].nTouchPosY, 600);
    // The button state is already released here, although no button-up event (type 2) is in the
    // list yet; that one waits for later flips.
    EXPECT_FALSE(KInput::getLeftButtonState());
    EXPECT_EQ(KInput::getMouseX(), 800);
}

TEST_P(WindowEvents, QuickSecondTapIsADoubleTapAndTheButtonUpFollowsTwoFlips) {
    w->setMaxFrameRate(0);
    click(512, 384);
    advance(100);
    g_events.clear();
    _lpHeadless->events().pushMouseButton(true, 512, 384);
    w->processEvents();
    // The second press comes 100 ms after the first tap, so the double tap (106) follows its touch
    // and comes before the pointer events.
    EXPECT_EQ(types(), (std::vector<int32_t>{100, 106, 3, 1, 8}));
    g_events.clear();
    _lpHeadless->events().pushMouseButton(false, 512, 384);
    w->processEvents();
    EXPECT_EQ(types(), (std::vector<int32_t>{100}));

    // The first flip after a reset measures nothing; with frames of 17 ms the 30 ms
    // countdown runs out on the second timed flip.
    w->setMaxFrameRate(-1);
    w->resetFrameTime();
    w->flipBackBuffer();
    // Of the 30 ms, 17 are used up here and 13 remain; the next 17 ms take the countdown past its
    // end.
    advance(17);
    w->flipBackBuffer();
    EXPECT_EQ(types(), (std::vector<int32_t>{100}));
    advance(17);
    w->flipBackBuffer();
    ASSERT_EQ(types(), (std::vector<int32_t>{100, 2, 1}));
    // The button-up still carries the place of the tap; only the move after it parks the pointer
    // off screen at -1000.
    EXPECT_EQ(g_events[1].nMouseX, 400);
    EXPECT_EQ(g_events[2].nMouseX, -1000);
    EXPECT_EQ(g_events[2].nMouseY, -1000);
}

TEST_P(WindowEvents, DoubleTapNeedsLessThanHalfASecond) {
    const struct {
        // Milliseconds between the two taps. A click's press and lift share one clock reading, so
        // the gap is the same from either of them.
        int64_t nGap;
        bool bDouble;
    } cases[] = {{499, true}, {500, false}};
    for (const auto &c : cases) {
        // A full second keeps this round's first click from pairing with the last click of the
        // round before.
        advance(1000);
        click(100, 100);
        advance(c.nGap);
        g_events.clear();
        click(100, 100);
        bool bSeen = false;
        for (auto &e : g_events)
            bSeen = bSeen || e.nType == K_EVENT_DOUBLE_TAP;
        EXPECT_EQ(bSeen, c.bDouble) << c.nGap << " ms";
    }
    // A third quick tap after a double tap starts afresh.
    advance(1000);
    click(100, 100);
    advance(100);
    click(100, 100);
    advance(100);
    g_events.clear();
    click(100, 100);
    for (auto &e : g_events)
        EXPECT_NE(e.nType, K_EVENT_DOUBLE_TAP);
}

// With multi-touch on, the right button pressed while the left is held acts as a second finger.
// The emulated pointer stays with the first touch, so the second gives touches and a double tap
// but none of the pointer types 3, 1 or 8.
TEST_P(WindowEvents, SecondFingerIsADoubleTapButNeverAClick) {
    w->enableMultiTouch(true);
    auto &events = _lpHeadless->events();
    events.pushMouseButton(true, 100, 100);
    w->processEvents();
    advance(50);
    g_events.clear();
    // The double tap comes 50 ms after the first press although the points lie 200 window units
    // apart.
    events.pushMouseButton(true, 300, 100, SDL_BUTTON_RIGHT);
    events.pushMouseButton(false, 300, 100, SDL_BUTTON_RIGHT);
    w->processEvents();
    EXPECT_EQ(types(), (std::vector<int32_t>{100, 106, 100}));
    EXPECT_EQ(g_events[0].nTouchCount, 2);
}

TEST_P(WindowEvents, TouchesTellTheirMouseButtonAndTheMouseWithNoButtonOnlyMovesThePointer) {
    auto &events = _lpHeadless->events();
    // A lone right click is a touch of the right button; the left one's touches are the left's.
    events.pushMouseButton(true, 256, 192, SDL_BUTTON_RIGHT);
    events.pushMouseButton(false, 256, 192, SDL_BUTTON_RIGHT);
    events.pushMouseButton(true, 512, 384);
    events.pushMouseMotion(520, 384);
    events.pushMouseButton(false, 520, 384);
    w->processEvents();
    // Only touches are kept, because the pointer events between them would hide the pairing of
    // phase and button.
    std::vector<std::pair<int32_t, int32_t>> touches; // phase, button
    for (const KEvent &e : g_events)
        if (e.nType == K_EVENT_TOUCH)
            touches.emplace_back(e.nTouchPhase, e.nMouseButton);
    EXPECT_EQ(touches, (std::vector<std::pair<int32_t, int32_t>>{{K_TOUCH_BEGAN, K_MOUSE_RIGHT},
                                                                  {K_TOUCH_ENDED, K_MOUSE_RIGHT},
                                                                  {K_TOUCH_BEGAN, K_MOUSE_LEFT},
                                                                  {K_TOUCH_MOVED, K_MOUSE_LEFT},
                                                                  {K_TOUCH_ENDED, K_MOUSE_LEFT}}));
    // A touch-screen finger is no mouse button.
    g_events.clear();
    // Finger positions are fractions of the window, not window points, so 0.5 is its middle.
    events.pushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    events.pushFinger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    w->processEvents();
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ(g_events[0].nType, K_EVENT_TOUCH);
    EXPECT_EQ(g_events[0].nMouseButton, 0);

    // The mouse moving with no button held: the pointer's last place follows it in game
    // coordinates, and the game sees no touch and no pointer event.
    advance(1000);
    // Pumps once more and then clears the list, so that anything still due from the earlier
    // touches cannot be mistaken for an effect of the hover.
    w->processEvents();
    g_events.clear();
    events.pushMouseMotion(640, 480, 0);
    w->processEvents();
    EXPECT_TRUE(g_events.empty());
    // 640 * 800 / 1024 = 500, and below 480 * 600 / 768 = 375.
    EXPECT_EQ(KInput::getMouseX(), 500);
    EXPECT_EQ(KInput::getMouseY(), 375);
    EXPECT_FALSE(KInput::getLeftButtonState());
}

TEST_P(WindowEvents, CallbackRefusingATouchGetsNoPointerEvents) {
    g_bAnswer = false;
    click(100, 100);
    advance(100);
    _lpHeadless->events().pushMouseButton(true, 100, 100);
    w->processEvents();
    // The press and lift of the click, then the second press and its double tap. Refusing a touch
    // holds back the pointer events but not the gesture.
    EXPECT_EQ(types(), (std::vector<int32_t>{100, 100, 100, 106}));
}

TEST_P(WindowEvents, OrientationRepeatsAreDroppedAndResigningReleasesThePointer) {
    KEvent turn = makeKEvent(K_EVENT_ORIENTATION);
    turn.nOrientation = 1;
    // Dispatched on the main thread, the event reaches the callback at once: the list is checked
    // before any pump. The second, with the same orientation, is dropped.
    KQRN::dispatchEventToWindow(&turn);
    KQRN::dispatchEventToWindow(&turn);
    EXPECT_EQ(types(), (std::vector<int32_t>{103}));

    _lpHeadless->events().pushMouseButton(true, 100, 100);
    w->processEvents();
    EXPECT_TRUE(KInput::getLeftButtonState());
    KEvent resign = makeKEvent(K_EVENT_DEACTIVATED);
    KQRN::dispatchEventToWindow(&resign);
    EXPECT_FALSE(KInput::getLeftButtonState());
    // Losing activation moves the pointer to the same off-screen place as a finished tap, without
    // waiting for a lift.
    EXPECT_EQ(KInput::getMouseX(), -1000);
    EXPECT_FALSE(w->hasFocus());
}

TEST_P(WindowEvents, EscAndReturnReachTheGameAsKeysOnceAPressOtherKeysDoNot) {
    // Builds a key press; a nonzero nRepeat marks it as the desktop's repeat of a held key.
    auto key = [](SDL_Keycode nKey, uint8_t nRepeat) {
        SDL_Event event = {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = nKey;
        event.key.repeat = nRepeat;
        return event;
    };
    auto &events = _lpHeadless->events();
    events.push(key(SDLK_ESCAPE, 0));
    events.push(key(SDLK_ESCAPE, 1)); // held: the desktop repeats it
    events.push(key(SDLK_a, 0));
    events.push(key(SDLK_SPACE, 0));
    events.push(key(SDLK_RETURN, 0));
    events.push(key(SDLK_RETURN, 1));
    events.push(key(SDLK_KP_ENTER, 0));
    w->processEvents();
    // Of seven key events three arrive: the repeats, the letter and the space are left out, and
    // the keypad's Enter arrives as Return.
    ASSERT_EQ(types(), (std::vector<int32_t>{K_EVENT_KEYDOWN, K_EVENT_KEYDOWN, K_EVENT_KEYDOWN}));
    EXPECT_EQ(g_events[0].nKeyCode, K_KEY_ESCAPE);
    EXPECT_EQ(g_events[1].nKeyCode, K_KEY_RETURN);
    EXPECT_EQ(g_events[2].nKeyCode, K_KEY_RETURN);
}

TEST_P(WindowEvents, FramePacing) {
    struct Case {
        int32_t nRate;
        int64_t nWorkMs;
        int64_t nExpectedSleep; // 0: none
    };
    // Rate 0 paces at 60 frames a second and -1 not at all. The expected sleeps end half a
    // millisecond before the full period: 16666 - 500 - 10000 = 6166 and 33333 - 500 - 1000 =
    // 31833. Work of 17 ms already exceeds the period, so nothing is left to sleep.
    const Case cases[] = {{0, 10, 6166}, {0, 17, 0}, {30, 1, 31833}, {-1, 1, 0}};
    for (const auto &c : cases) {
        w->setMaxFrameRate(c.nRate);
        w->resetFrameTime();
        g_sleeps.clear();
        w->flipBackBuffer();
        EXPECT_TRUE(g_sleeps.empty()) << "the first flip after a reset does not pace";
        // With nothing measured yet, the frame time reads as one sixtieth of a second, whatever
        // the rate.
        EXPECT_DOUBLE_EQ(w->getFrameTime(), 1000.0 / 60.0);
        // Several frames in a row show that the sleep of one frame is not taken for work in the
        // next, which would shorten the following sleep.
        for (int i = 0; i < 3; i++) {
            g_sleeps.clear();
            advance(c.nWorkMs);
            w->flipBackBuffer();
            if (c.nExpectedSleep)
                EXPECT_EQ(g_sleeps, (std::vector<int64_t>{c.nExpectedSleep})) << "rate " << c.nRate << " frame " << i;
            else
                EXPECT_TRUE(g_sleeps.empty()) << "rate " << c.nRate;
        }
    }
}

TEST_P(WindowEvents, SixtyFramesASecondAtRateZero) {
    w->setMaxFrameRate(0);
    w->resetFrameTime();
    w->flipBackBuffer();
    int64_t nStart = g_nNowMicroseconds;
    for (int i = 0; i < 60; i++) {
        advance(10);
        w->flipBackBuffer();
    }
    double fSeconds = static_cast<double>(g_nNowMicroseconds - nStart) / 1e6;
    // Each sleep is counted once: about 60, not 77 frames a second.
    EXPECT_NEAR(60 / fSeconds, 61, 1.5);
    EXPECT_NEAR(w->getFrameTime(), 16.5, 0.6);
}

TEST_P(WindowEvents, LongGapCountsAsTwoSeconds) {
    w->setMaxFrameRate(-1);
    w->resetFrameTime();
    w->flipBackBuffer();
    advance(5000);
    w->flipBackBuffer();
    // The gap of 5000 ms is cut to 2000 before it enters the frame time.
    EXPECT_DOUBLE_EQ(w->getFrameTime(), 2000.0);
    advance(20);
    w->flipBackBuffer();
    // The frame time is an average over the measured frames: (2000 + 20) / 2 = 1010.
    EXPECT_DOUBLE_EQ(w->getFrameTime(), 1010.0);
}

TEST_P(WindowEvents, QuitInsideAFlipsPumpReturnsNormally) {
    _lpHeadless->events().pushQuit();
    // Queued behind the quit on purpose, to show where the pump stops.
    _lpHeadless->events().pushMouseButton(true, 100, 100);
    w->flipBackBuffer();
    EXPECT_TRUE(w->isQuit());
    // The pump ended with the quit: the press is still waiting.
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(_lpHeadless->events().isEmpty());
}

TEST_P(WindowEvents, EveryPumpRunsThePassHooksBeforeTheEvents) {
    // The audio session's route check is such a hook.
    int nChecks = 0;
    bool bBeforePress = false;
    int32_t nHook = KRunLoop::addPassHook([&] {
        // Only the hook's first run looks at the list; later runs just count, since by then the
        // press may have been delivered.
        if (nChecks++ == 0)
            bBeforePress = g_events.empty();
    });
    _lpHeadless->events().pushMouseButton(true, 100, 100);
    w->processEvents();
    EXPECT_TRUE(bBeforePress);
    EXPECT_GE(nChecks, 1);
    const int nAfterPump = nChecks;
    w->flipBackBuffer();
    EXPECT_GT(nChecks, nAfterPump);
    // The hook refers to local variables, so it must be removed before the test returns. The
    // checks above are EXPECTs, which carry on after a failure and so always reach this line.
    KRunLoop::removePassHook(nHook);
}

TEST_P(WindowEvents, BackgroundSkipsDrawingAndTheFlipWaits) {
    w->setClearColor(1, 0, 0, 1);
    // The last argument asks for the clear, so this paints the drawable red before the window goes
    // to the background.
    w->setWorldView(0, 0, 0, 1, true);
    w->dispatchBackgroundState(true);
    int nSleeps = 0;
    KEventClock::setSleep([&nSleeps, this](int64_t n) {
        g_nNowMicroseconds += n;
        // The flip blocks this thread, so the background state can only end from inside its sleep.
        // The test on 250000 comes first, so that only the quarter-second waits are counted and
        // any other sleep just moves the clock.
        if (n == 250000 && ++nSleeps == 3)
            w->dispatchBackgroundState(false);
    });
    w->setClearColor(0, 1, 0, 1);
    w->setWorldView(0, 0, 0, 1, true);
    EXPECT_EQ(_lpHeadless->pixelAt(10, 10), 0xff0000ffu) << "no clearing in the background";
    w->flipBackBuffer();
    EXPECT_EQ(nSleeps, 3);
    // The colour set in the background was kept; it shows once a clear is carried out again.
    w->setWorldView(0, 0, 0, 1, true);
    EXPECT_EQ(_lpHeadless->pixelAt(10, 10), 0x00ff00ffu);
}

TEST_P(WindowEvents, EventsFromAnotherThreadAreDeliveredOnTheMainThread) {
    std::thread worker([] {
        KEvent result = makeKEvent(K_EVENT_GAME_CENTER);
        result.nGameCenterKind = 1;
        // The event lives on the worker's stack and is gone after the join, so the delivery below
        // has to come from a copy.
        KQRN::dispatchEventToWindow(&result);
    });
    // Joining first makes the empty list meaningful: the dispatch has surely finished, yet nothing
    // was delivered on the worker.
    worker.join();
    EXPECT_TRUE(g_events.empty());
    w->processEvents();
    ASSERT_EQ(types(), (std::vector<int32_t>{108}));
    EXPECT_EQ(g_events[0].nGameCenterKind, 1);
    EXPECT_EQ(g_callbackThread, std::this_thread::get_id());
}

TEST_P(WindowEvents, DeletedWindowIsForgotten) {
    EXPECT_EQ(KQRN::g_lpKWindow, w);
    // Destroys the window, so w must not be used from here on; TearDown's second reset finds an
    // empty pointer and does nothing.
    _lpHeadless.reset();
    EXPECT_EQ(KQRN::g_lpKWindow, nullptr);
    KEvent touch = makeKEvent(K_EVENT_ACTIVATED);
    KQRN::dispatchEventToWindow(&touch); // nothing to deliver to: no crash
    EXPECT_TRUE(g_events.empty());
}

// Runs each test once per back end; the parameter is the OpenGL ES version, and the names end in
// GLES1 or GLES2.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, WindowEvents, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int32_t> &param) { return "GLES" + std::to_string(param.param); });

} // namespace
