// Buttons: the press hook, the click flag, the keys that press them, state pictures from a strip,
// toggles and the label.

#include "FakeGraphic.h"
#include "GText.h"
#include "KWidgetButton.h"
#include "KWidgetGameEvents.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"
#include "WidgetFixture.h"

#include <functional>
#include <vector>

namespace {

// Counts runs of the press hook. It lives outside the fixture because countHook takes no argument
// and so has no test object to reach; SetUp puts it back to 0 before each test.
int g_nHooks = 0;
void countHook() { g_nHooks++; }

// B differs from A in its advance, 11 against 10, and in its offset of -1, so the width of "AB"
// comes out right only if both are counted.
const GFont g_labelFont[] = {
    {'A', 0, 0, 9, 19, 10, 20, 0, 0, 0},
    {'B', 10, 0, 19, 19, 11, 20, 0, -1, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

} // namespace

// The button covers 100 to 200 across and 100 to 150 down, so the tests use 110, 110 as a point on
// it and 50, 50 as a point off it.
class ButtonTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        g_nHooks = 0;
        KWidgetButton::_lpOnClick = countHook;
        _lpButton = new KWidgetButton(_lpRoot.get(), 100, 100, 100, 50, 1.0f);
        // With all four numbers 0 the whole strip is shared out among the states, one frame under
        // the other.
        _lpButton->setGraphic(&_strip, 0, 0, 0, 0);
    }
    void TearDown() override {
        // The hook is static and would outlast this test, so it is taken away again here.
        KWidgetButton::_lpOnClick = nullptr;
        WidgetTest::TearDown();
    }
    /** The source rectangle the graphic child shows. */
    std::vector<float> shown() const {
        // Reads the child's fields directly, so a change of look shows without drawing a frame. An
        // empty list means no picture, which a rectangle of zeros could not tell apart.
        KWidgetGraphic *lpGraphic = _lpButton->_lpGraphic;
        if (!lpGraphic->_lpPicture)
            return {};
        return {lpGraphic->_fSrcX, lpGraphic->_fSrcY, lpGraphic->_fSrcW, lpGraphic->_fSrcH};
    }
    // Sends the full pointer sequence: the button is hovered before the press, and the release
    // comes at the same place, so it counts as a click unless the button refuses it.
    void click(int32_t x, int32_t y) {
        moveTo(x, y);
        press(x, y);
        moveTo(x, y);
        release(x, y);
    }

    // The height is deliberately no multiple of five: 252 = 5 x 50 + 2.
    FakeGraphic _strip{100, 252};
    KWidgetButton *_lpButton = nullptr;
};

TEST_F(ButtonTest, PressHookAndClickFlag) {
    moveTo(110, 110);
    press(110, 110);
    // The hook belongs to the press, not to the finished click: it has run once before the release
    // and does not run again after it.
    EXPECT_EQ(g_nHooks, 1);
    moveTo(111, 111);
    release(111, 111);
    EXPECT_EQ(g_nHooks, 1);
    // Reading the flag clears it, so one click is reported once. A test that clicks again must
    // read it in between, or an old click would pass for a new one.
    EXPECT_TRUE(_lpButton->isClicked());
    EXPECT_FALSE(_lpButton->isClicked());
    EXPECT_EQ(_lpButton->_nState, K_WIDGET_OVER);
}

TEST_F(ButtonTest, SlidingOffIsNoClickAndSlidingBackIsNoSecondHook) {
    moveTo(110, 110);
    press(110, 110);
    moveTo(50, 50);
    // Leaving with the pointer held drops the pressed look but not the press itself, so coming
    // back shows the button pressed again without a new press.
    EXPECT_EQ(_lpButton->_nState, K_WIDGET_NORMAL);
    moveTo(110, 110);
    EXPECT_EQ(_lpButton->_nState, K_WIDGET_PRESSED);
    EXPECT_EQ(g_nHooks, 1);
    moveTo(50, 50);
    release(50, 50);
    EXPECT_FALSE(_lpButton->isClicked());
}

TEST_F(ButtonTest, PressWhileAnimatingDoesNothing) {
    // No frame runs before the click, so the animation is still under way when the press arrives.
    _lpButton->animateBlendingFactor(1, 1, 0, 1000);
    click(110, 110);
    EXPECT_EQ(g_nHooks, 0);
    EXPECT_FALSE(_lpButton->isClicked());

    // The slider's button is pressed with the hook switched off.
    _lpButton->_bClickHook = false;
    // The animation is ended by hand, in two places: the count is static and shared by the
    // widgets, the flag is the button's own.
    KWidget::_nAnimCount = 0;
    _lpButton->_bBlendAnim = false;
    click(110, 110);
    EXPECT_EQ(g_nHooks, 0);
    EXPECT_TRUE(_lpButton->isClicked());
}

TEST_F(ButtonTest, ReturnAndEscPressTheTopmostButtonThatAnswersThemWhileAPressCouldReachIt) {
    // Stands in for the game and counts the Esc keys that get through to it; its other handlers do
    // nothing.
    struct EscapeCounter : KWidgetGameEvents {
        void handleFocus(bool) override {}
        void musicPlayerChanged() override {}
        void gameServiceResult(int32_t, int32_t) override {}
        void handleDeviceEvent(KEvent *) override {}
        void handleEscape() override { nEscapes++; }
        int32_t nEscapes = 0;
    } game;
    KWidget::_lpGameEvents = &game;
    // Sends a key-down alone, with no key-up, so the clicks below are made by the key going down.
    // The result tells whether the event was taken.
    const auto key = [](int32_t nKeyCode) {
        KEvent event = makeKEvent(K_EVENT_KEYDOWN);
        event.nKeyCode = nKeyCode;
        return KWidget::dispatchEvent(&event);
    };
    // A requester of two buttons, the first Return's and the second Esc's, over a button that
    // answers both.
    KWidgetButton *lpBelow = new KWidgetButton(_lpRoot.get(), 0, 0, 50, 50, 1.0f);
    // This button does not overlap the box at all. It counts as below because it was made earlier,
    // not because of its place.
    lpBelow->answerKey(K_KEY_RETURN);
    lpBelow->answerKey(K_KEY_ESCAPE);
    KWidget *lpBox = new KWidget(_lpRoot.get(), 300, 300, 200, 100, 1.0f);
    lpBox->setState(K_WIDGET_NORMAL);
    KWidgetButton *lpOk = new KWidgetButton(lpBox, 10, 50, 80, 40, 1.0f);
    KWidgetButton *lpCancel = new KWidgetButton(lpBox, 110, 50, 80, 40, 1.0f);
    lpOk->answerKey(K_KEY_RETURN);
    lpCancel->answerKey(K_KEY_ESCAPE);

    EXPECT_TRUE(key(K_KEY_RETURN));
    EXPECT_TRUE(lpOk->isClicked());
    EXPECT_EQ(g_nHooks, 1) << "the click's sound";
    EXPECT_TRUE(key(K_KEY_ESCAPE));
    EXPECT_TRUE(lpCancel->isClicked());
    EXPECT_EQ(game.nEscapes, 0) << "the requester's Esc, not the game's";
    EXPECT_FALSE(lpBelow->isClicked());
    EXPECT_FALSE(_lpButton->isClicked()) << "a button that answers no key";

    // While the requester cannot take a press, the key goes to the button below, or the game.
    const std::function<void()> ways[] = {
        [&] { lpBox->animateBlendingFactor(0, 1, 0, 250); },
        [&] { lpBox->_bActive = false; },
        [&] { lpBox->setVisibility(false); },
        [&] { lpBox->setBlendingFactor(0); },
        [&] { lpOk->setState(K_WIDGET_DISABLED); },
        // Waiting beside the screen, where no pointer reaches (a card before it slides in).
        [&] { lpBox->setPosition(_lpRoot->_fWidth + 10, 300, 200, 100); },
    };
    // Each round blocks the requester in one way, sends Return, then undoes every setting whatever
    // was changed, so the rounds do not affect each other. Reading lpBelow's click also clears it
    // for the next round.
    for (const auto &lpWay : ways) {
        lpWay();
        key(K_KEY_RETURN);
        EXPECT_FALSE(lpOk->isClicked());
        EXPECT_TRUE(lpBelow->isClicked());
        // As long as the 250 of the fade in the first way, so that animation is over before the
        // blending is set back to 1.
        frame(250);
        lpBox->_bActive = true;
        lpBox->setVisibility(true);
        lpBox->setBlendingFactor(1);
        lpOk->setState(K_WIDGET_NORMAL);
        lpBox->setPosition(300, 300, 200, 100);
    }
    // With lpBelow out of the way, the first Esc goes to lpCancel. Once the box is inactive too,
    // the second finds no button and goes to the game.
    lpBelow->_bActive = false;
    key(K_KEY_ESCAPE);
    lpBox->_bActive = false;
    key(K_KEY_ESCAPE);
    EXPECT_TRUE(lpCancel->isClicked());
    EXPECT_EQ(game.nEscapes, 1) << "an Esc that no button answers is the game's";
}

TEST_F(ButtonTest, FiveStatePicturesFromOneStrip) {
    // 252 / 5 = 50 rows a frame; the last 2 rows belong to no state.
    for (int32_t nState = 0; nState < 5; nState++) {
        EXPECT_FLOAT_EQ(_lpButton->_fStateY[nState], 50.0f * nState);
        EXPECT_FLOAT_EQ(_lpButton->_fStateH[nState], 50);
    }
    // The frames lie in the order disabled, normal, over, pressed, selected, so the normal look
    // starts at row 50.
    EXPECT_EQ(shown(), (std::vector<float>{0, 50, 100, 50}));
    moveTo(110, 110);
    EXPECT_EQ(shown(), (std::vector<float>{0, 100, 100, 50}));
    press(110, 110);
    EXPECT_EQ(shown(), (std::vector<float>{0, 150, 100, 50}));
    release(110, 110);
    // Also clears the flag, so that the check after the disabled click below sees only that click.
    EXPECT_TRUE(_lpButton->isClicked());
    _lpButton->setState(K_WIDGET_DISABLED);
    EXPECT_EQ(shown(), (std::vector<float>{0, 0, 100, 50}));
    // Disabling the button dims its label as well as changing its picture.
    EXPECT_FLOAT_EQ(_lpButton->_lpText->_fBlendingFactor, 0.6f);
    click(110, 110);
    EXPECT_FALSE(_lpButton->isClicked()) << "a disabled button takes no events";

    // The graphic child draws the current look at the button's place.
    _strip.clear();
    frame(16);
    auto blits = _strip.named("blitAlphaRectFxF");
    ASSERT_EQ(blits.size(), 1u);
    // Only the source rectangle and the destination corner are compared; the source is the
    // disabled frame at row 0.
    EXPECT_EQ(std::vector<float>(blits[0].fArgs.begin(), blits[0].fArgs.begin() + 6),
              (std::vector<float>{0, 0, 100, 50, 100, 100}));

    // A state beyond the five is refused; a state without a picture shows none.
    _lpButton->setGraphic(5, &_strip, 1, 2, 3, 4);
    // The button is still disabled here, so replacing that state's picture changes the shown look
    // at once, with no change of state.
    _lpButton->setGraphic(K_WIDGET_DISABLED, nullptr, 0, 0, 0, 0);
    EXPECT_TRUE(shown().empty());
}

TEST_F(ButtonTest, ToggleKeepsTheSelectedLookWhileHovered) {
    _lpButton->setMode(1);
    click(110, 110);
    EXPECT_TRUE(_lpButton->_bSelected);
    // Selection is kept apart from the pointer state: the state is over, while the picture is the
    // selected frame, 4 x 50 = row 200.
    EXPECT_EQ(_lpButton->_nState, K_WIDGET_OVER);
    EXPECT_EQ(shown(), (std::vector<float>{0, 200, 100, 50}));
    EXPECT_FLOAT_EQ(_lpButton->_fPressOffsetX, 1);
    // Another click keeps it selected; only the screen deselects.
    click(110, 110);
    EXPECT_TRUE(_lpButton->_bSelected);
    _lpButton->setSelection(false);
    // The pointer has not moved, so the look falls back to over and not to normal.
    EXPECT_EQ(_lpButton->_nState, K_WIDGET_OVER);
    EXPECT_EQ(shown(), (std::vector<float>{0, 100, 100, 50}));
    EXPECT_FLOAT_EQ(_lpButton->_fPressOffsetX, 0);
}

TEST_F(ButtonTest, LabelIsCentredAndShiftedWhenDown) {
    GText font;
    font.setFontTable(g_labelFont);
    // The -3 is added after each letter, the last one included, so A and B both take up 7.
    font.setGlobalKerning(0, -3);
    _lpButton->setFont(&font, 28);
    _lpButton->setText("AB");
    KWidgetText *lpText = _lpButton->_lpText;
    // Width (10 - 3) + (-1 + 11 - 3) = 14.
    EXPECT_FLOAT_EQ(lpText->_fWidth, 14);
    EXPECT_FLOAT_EQ(lpText->_fX, (100 - 14) / 2.0f);
    EXPECT_FLOAT_EQ(lpText->_fY, (50 - 28) / 2.0f);
    _lpButton->setMode(1);
    _lpButton->setTextOffset(2, 3);
    _lpButton->setSelection(true);
    // Across, 43 + 1 + 10 + 2 = 56: the centred place, the shift of a selected button, a further
    // 10 that only this direction gets, and the text offset. Down, it is 11 + 1 + 3 = 15.
    EXPECT_FLOAT_EQ(lpText->_fX, (100 - 14) / 2.0f + 1 + 10 + 2);
    EXPECT_FLOAT_EQ(lpText->_fY, (50 - 28) / 2.0f + 1 + 3);
    _lpButton->setText("");
    EXPECT_FLOAT_EQ(lpText->_fWidth, 0);
}
