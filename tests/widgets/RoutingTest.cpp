// Routing pointer events through the tree: the topmost widget under the pointer, pruned
// subtrees, hover hand-over, the pressed widget, the game's own events, and input kept from the
// widgets in motion alone.

#include "KWidgetGameEvents.h"
#include "WidgetFixture.h"

#include <string>
#include <vector>

namespace {

// Turns each call into one text entry in a single list, so that a test can compare which handlers
// ran, in which order and with what arguments, in one check.
class RecordingGameEvents : public KWidgetGameEvents {
public:
    void handleFocus(bool bActive) override { _log.push_back(bActive ? "active" : "resign"); }
    void musicPlayerChanged() override { _log.push_back("music"); }
    void gameServiceResult(int32_t nKind, int32_t nCount) override {
        _log.push_back("service " + std::to_string(nKind) + " " + std::to_string(nCount));
    }
    void handleDeviceEvent(KEvent *lpEvent) override { _log.push_back("device " + std::to_string(lpEvent->nType)); }
    std::vector<std::string> _log;
};

} // namespace

class RoutingTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Positions are relative to the parent. On screen A covers 100 to 299 both ways, A1 110 to
        // 159, A2 130 to 179 and _lpOutside 280 to 329, so A1 and A2 overlap and _lpOutside sticks
        // out past A.
        _lpA = addWidget(_lpRoot.get(), 100, 100, 200, 200);
        _lpA1 = addWidget(_lpA, 10, 10, 50, 50);
        _lpA2 = addWidget(_lpA, 30, 30, 50, 50);
        _lpOutside = addWidget(_lpA, 180, 180, 50, 50);
        // Built without addWidget and left as the constructor makes it: such a widget takes no
        // press.
        _lpDisabled = new KWidget(_lpA, 10, 150, 40, 40, 1.0f);
        _lpHidden = addWidget(_lpRoot.get(), 400, 100, 50, 50);
        addWidget(_lpHidden, 0, 0, 50, 50);
        _lpHidden->setVisibility(false);
        _lpInactive = addWidget(_lpRoot.get(), 500, 100, 50, 50);
        _lpInactive->_bActive = false;
        addWidget(_lpRoot.get(), 600, 100, 0, 50);
        KWidget *lpClear = addWidget(_lpRoot.get(), 700, 100, 50, 50);
        lpClear->setBlendingFactor(0);
    }
    // _lpWidClicked has to be read between the two events, since the release clears it. The
    // release also leaves no widget held for the next call. The result is the root for empty space
    // and null when a widget in motion swallowed the press.
    KWidget *pressedAt(int32_t x, int32_t y) {
        press(x, y);
        KWidget *lpPressed = KWidget::_lpWidClicked;
        release(x, y);
        return lpPressed;
    }

public:
    // Public, because a test body belongs to a class derived from this one, and C++ would not let
    // it form &RoutingTest::_lpA if the member were protected.
    KWidget *_lpA, *_lpA1, *_lpA2, *_lpOutside, *_lpDisabled, *_lpHidden, *_lpInactive;
};

TEST_F(RoutingTest, PressGoesToTheTopmostWidgetThatCanTakeIt) {
    struct Case {
        const char *lpszName;
        int32_t x, y;
        // Null stands for the root, which cannot be named this way: _lpRoot is an owning pointer,
        // not a plain KWidget *.
        KWidget *RoutingTest::*lpExpected;
    };
    // (145, 145) lies in both A1 and A2. (290, 290) is in the part of _lpOutside within A; (310,
    // 310) is inside its rectangle too, but beyond A's edge at 300, so the press falls through to
    // the root.
    const Case cases[] = {
        {"overlap: the later child is on top", 145, 145, &RoutingTest::_lpA2},
        {"lower child alone", 115, 115, &RoutingTest::_lpA1},
        {"parent between children", 250, 250, &RoutingTest::_lpA},
        {"child part inside the parent", 290, 290, &RoutingTest::_lpOutside},
        {"disabled child passes to its parent", 120, 260, &RoutingTest::_lpA},
        {"right and bottom edges are outside", 300, 150, nullptr},
        {"child part outside the parent", 310, 310, nullptr},
        {"hidden widget and its child", 410, 110, nullptr},
        {"inactive widget", 510, 110, nullptr},
        {"zero width", 600, 110, nullptr},
        {"blending factor 0", 710, 110, nullptr},
    };
    for (const Case &c : cases) {
        KWidget *lpExpected = c.lpExpected ? this->*c.lpExpected : _lpRoot.get();
        EXPECT_EQ(pressedAt(c.x, c.y), lpExpected) << c.lpszName;
    }
}

TEST_F(RoutingTest, HoverHandsOverAndLeavesWithThePointer) {
    moveTo(115, 115);
    EXPECT_EQ(KWidget::_lpWidOver, _lpA1);
    EXPECT_EQ(_lpA1->_nState, K_WIDGET_OVER);
    moveTo(145, 145);
    EXPECT_EQ(KWidget::_lpWidOver, _lpA2);
    EXPECT_EQ(_lpA1->_nState, K_WIDGET_NORMAL);
    EXPECT_EQ(_lpA2->_nState, K_WIDGET_OVER);
    EXPECT_EQ(KWidget::_nXMouse, 145);
    moveTo(-5, -5);
    EXPECT_EQ(KWidget::_lpWidOver, nullptr);
    EXPECT_EQ(_lpA2->_nState, K_WIDGET_NORMAL);
}

TEST_F(RoutingTest, PressOnEmptySpaceHoldsThePointerUntilRelease) {
    moveTo(350, 350);
    press(350, 350);
    EXPECT_EQ(KWidget::_lpWidClicked, _lpRoot.get());
    // The root holds the press, so A1 does not light up under the pointer before the release.
    moveTo(115, 115);
    EXPECT_EQ(_lpA1->_nState, K_WIDGET_NORMAL);
    release(115, 115);
    EXPECT_EQ(KWidget::_lpWidClicked, nullptr);
    moveTo(116, 116);
    EXPECT_EQ(_lpA1->_nState, K_WIDGET_OVER);
}

TEST_F(RoutingTest, DraggingOffAPressedWidgetReleasesIt) {
    moveTo(115, 115);
    press(115, 115);
    EXPECT_EQ(_lpA1->_nState, K_WIDGET_PRESSED);
    moveTo(250, 250);
    EXPECT_EQ(_lpA1->_nState, K_WIDGET_NORMAL);
    EXPECT_EQ(_lpA->_nState, K_WIDGET_NORMAL) << "moves reach nobody else while a widget is held";
    // Back onto the held widget: pressed again.
    moveTo(116, 116);
    EXPECT_EQ(_lpA1->_nState, K_WIDGET_PRESSED);
}

TEST_F(RoutingTest, AnimationsBlockInputExceptTheRelease) {
    moveTo(115, 115);
    press(115, 115);
    // From 1 to 1 nothing changes to the eye, but the widget counts as animated for 100 ms.
    _lpA2->animateBlendingFactor(1, 1, 0, 100);
    EXPECT_TRUE(send(K_EVENT_MOUSEMOVE, 145, 145));
    EXPECT_EQ(_lpA2->_nState, K_WIDGET_NORMAL);
    release(115, 115);
    EXPECT_EQ(_lpA1->_nState, K_WIDGET_OVER) << "the release still reaches the held widget";
    EXPECT_EQ(KWidget::_lpWidClicked, nullptr);
    press(145, 145);
    // Null and not the root: the press is swallowed, not passed to what lies beneath.
    EXPECT_EQ(KWidget::_lpWidClicked, nullptr);

    // The end of the animation refreshes the hover state at the last pointer position.
    frame(100);
    EXPECT_EQ(KWidget::_nAnimCount, 0);
    EXPECT_EQ(KWidget::_lpWidOver, _lpA2);
}

TEST_F(RoutingTest, AWidgetInMotionTakesNothingWhileTheOthersTakeTheirPresses) {
    // A2 fades (a description that follows the pointer); A1 beside it takes a press and a move.
    _lpA2->animateBlendingFactor(1, 0.5f, 0, 250);
    moveTo(115, 115);
    EXPECT_EQ(KWidget::_lpWidOver, _lpA1);
    EXPECT_EQ(KWidget::pointerTargetAt(115, 115), _lpA1);
    EXPECT_EQ(pressedAt(115, 115), _lpA1);
    // On A2 a press ends there: neither A2 nor its parent A beneath takes it.
    EXPECT_EQ(KWidget::pointerTargetAt(145, 145), nullptr);
    EXPECT_EQ(KWidget::widgetAt(145, 145), _lpA2) << "where the pointer is, were nothing in motion";
    EXPECT_EQ(pressedAt(145, 145), nullptr);

    // A panel on its way: nothing of it takes a press, the widgets beside it do.
    _lpA->animatePosition(100, 100, 100, 120, 0, 500);
    // A's motion covers its children: A1 has no animation of its own and still counts as moving.
    // _lpInactive hangs from the root and is not affected.
    EXPECT_TRUE(_lpA1->isInMotion());
    EXPECT_FALSE(_lpInactive->isInMotion());
    EXPECT_EQ(pressedAt(250, 250), nullptr);
    _lpInactive->_bActive = true;
    EXPECT_EQ(pressedAt(510, 110), _lpInactive);
    frame(500);
    EXPECT_EQ(KWidget::_nAnimCount, 0);
    // A's top is now at 120, so A1 starts at y 130 and A2 at 150: 135 hits A1 alone.
    EXPECT_EQ(pressedAt(115, 135), _lpA1) << "at rest where it moved to";
}

TEST_F(RoutingTest, GameEventsGoToTheGameBeforeTheTree) {
    RecordingGameEvents game;
    KEvent event = makeKEvent(K_EVENT_TOUCH);
    EXPECT_TRUE(KWidget::dispatchEvent(&event)) << "touches are answered true without a game";
    KWidget::_lpGameEvents = &game;
    for (int32_t nType : {K_EVENT_ACTIVATED, K_EVENT_DEACTIVATED, K_EVENT_MUSIC_PLAYER})
        send(nType, 0, 0);
    event = makeKEvent(K_EVENT_GAME_CENTER);
    // Kind and count differ, so swapped arguments would show in the log.
    event.nGameCenterKind = 3;
    event.nGameCenterCount = 8;
    KWidget::dispatchEvent(&event);
    event = makeKEvent(K_EVENT_TOUCH);
    EXPECT_TRUE(KWidget::dispatchEvent(&event));
    // Both device events reach the game, but only the touch is answered true.
    event = makeKEvent(K_EVENT_ACCELEROMETER);
    EXPECT_FALSE(KWidget::dispatchEvent(&event));
    EXPECT_EQ(game._log, (std::vector<std::string>{"active", "resign", "music", "service 3 8", "device 100",
                                                   "device 101"}));
    EXPECT_EQ(_lpRoot->_nState, K_WIDGET_NORMAL) << "touches never reach the tree";
}

TEST_F(RoutingTest, DeletingAWidgetClearsTheTreesPointers) {
    moveTo(115, 115);
    press(115, 115);
    KWidget::_lpWidKbdFocus = _lpA1;
    _lpA->animatePosition(0, 0, 10, 10, 0, 100);
    _lpA1->animatePosition(0, 0, 10, 10, 0, 100);
    // Replaces the move just started, so the count is one move for A plus a move and a fade for
    // A1.
    _lpA1->animatePosition(0, 0, 20, 20, 0, 100);
    _lpA1->animateBlendingFactor(0, 1, 0, 100);
    EXPECT_EQ(KWidget::_nAnimCount, 3) << "a restart is not counted twice";
    // A1 goes with its parent: the hover, pressed and focus pointers all named A1, and its two
    // animations must leave the count as well. The focus falls back to the root, not to null.
    delete _lpA;
    EXPECT_EQ(KWidget::_nAnimCount, 0);
    EXPECT_EQ(KWidget::_lpWidClicked, nullptr);
    EXPECT_EQ(KWidget::_lpWidOver, nullptr);
    EXPECT_EQ(KWidget::_lpWidKbdFocus, _lpRoot.get());
    // The set-up gave the root five children, A among them.
    EXPECT_EQ(_lpRoot->_children._nCount, 4);
    _lpRoot.reset();
    EXPECT_EQ(KWidget::_lpWidRoot, nullptr);
    EXPECT_EQ(KWidget::_lpWidKbdFocus, nullptr);
    EXPECT_TRUE(send(K_EVENT_MOUSEDOWN, 1, 1)) << "events without a root are dropped";
}
