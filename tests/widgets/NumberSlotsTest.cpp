// The rolling number widget and the pointer slots.

#include "FakeGraphic.h"
#include "GWidgetNumber.h"
#include "KInput.h"
#include "KMultiInput.h"
#include "WidgetFixture.h"

#include <vector>

class NumberTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        _lpNumber = new GWidgetNumber(_lpRoot.get(), 10, 20, 190, 28, 1);
        _lpNumber->setGraphic(&_digits);
    }
    /** The source rectangle's left and top of every drawn digit. */
    std::vector<float> drawnFrames() {
        _digits.clear();
        KWidget::_fElapsedMillis = 0;
        KWidget::blitAllWidgets(0);
        std::vector<float> result;
        for (const FakeCall &call : _digits.named("blitAlphaRectFxF")) {
            result.push_back(call.fArgs[0]);
            result.push_back(call.fArgs[1]);
        }
        return result;
    }

    FakeGraphic _digits{247, 224};
    GWidgetNumber *_lpNumber = nullptr;
};

TEST_F(NumberTest, ShownDigitsAreTheLowDigits) {
    struct Case {
        int32_t nDigits;
        uint32_t nNumber;
        std::vector<float> digits;
    };
    const Case cases[] = {
        {4, 12345, {2, 3, 4, 5}},
        {3, 7, {0, 0, 7}},
        {10, 4294967295u, {4, 2, 9, 4, 9, 6, 7, 2, 9, 5}},
        {11, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case &c : cases) {
        _lpNumber->setDigits(c.nDigits);
        _lpNumber->initializeNumber(c.nNumber);
        std::vector<float> current(_lpNumber->_fCurrent, _lpNumber->_fCurrent + _lpNumber->_nDigits);
        EXPECT_EQ(current, c.digits) << c.nNumber;
    }
}

TEST_F(NumberTest, WheelRollsUpwardsAndStopsShortOfItsDigit) {
    _lpNumber->setDigits(1);
    _lpNumber->initializeNumber(3);
    EXPECT_EQ(drawnFrames(), (std::vector<float>{(30 % 13) * 19.0f, (30 / 13) * 28.0f}));

    _lpNumber->initializeNumber(7);
    _lpNumber->setNumber(3);
    _lpNumber->move(600);
    _lpNumber->move(0);
    EXPECT_FLOAT_EQ(_lpNumber->_fCurrent[0], 7) << "frame gaps above 500 ms and of 0 are ignored";
    _lpNumber->move(150);
    EXPECT_FLOAT_EQ(_lpNumber->_fCurrent[0], 7.5f);
    for (int32_t i = 0; i < 300; i++)
        _lpNumber->move(16.7);
    // 7, 8, 9, 0, 1, 2 and a stop just past 2.9: frame 29.
    EXPECT_GT(_lpNumber->_fCurrent[0], 2.9f);
    EXPECT_LT(_lpNumber->_fCurrent[0], 3.0f);
    EXPECT_EQ(drawnFrames(), (std::vector<float>{(29 % 13) * 19.0f, (29 / 13) * 28.0f}));
}

TEST_F(NumberTest, FramesAreCutFromRowsOfThirteen) {
    _lpNumber->setDigits(4);
    const int32_t nFrames[4] = {0, 12, 13, 99};
    for (int32_t i = 0; i < 4; i++)
        _lpNumber->_fCurrent[i] = (nFrames[i] + 0.5f) / 10;
    EXPECT_EQ(drawnFrames(), (std::vector<float>{0, 0, 228, 0, 0, 28, 152, 196}));
    auto blits = _digits.named("blitAlphaRectFxF");
    EXPECT_FLOAT_EQ(blits[3].fArgs[4], 10 + 3 * 19);
    EXPECT_FLOAT_EQ(blits[3].fArgs[2] - blits[3].fArgs[0], 19);
}

TEST(PointerSlots, ClipTable) {
    struct Case {
        int32_t x, y, nClipX, nClipY;
    };
    const Case cases[] = {
        {-1000, -1000, 0, -20}, {850, 700, 779, 599}, {810, -5, 810, -5}, {820, 600, 779, 599}, {819, 599, 819, 599},
    };
    for (const Case &c : cases) {
        KMultiInput::_mouse[3] = {c.x, c.y, {1, 1, 1, 1, 1, 1}};
        KMultiInput::clipMouse(3);
        EXPECT_EQ(KMultiInput::_mouse[3].x, c.nClipX) << c.x << "," << c.y;
        EXPECT_EQ(KMultiInput::_mouse[3].y, c.nClipY) << c.x << "," << c.y;
    }
    KMultiInput::clipMouse(10);

    // Before any touch the pointer is at (-1000, -1000): every slot ends at (0, -20), flags clear.
    KInput::reset();
    KMultiInput::initialize();
    for (const KMultiInputSlot &slot : KMultiInput::_mouse) {
        EXPECT_EQ(slot.x, 0);
        EXPECT_EQ(slot.y, -20);
        EXPECT_EQ(slot.bFlags[3], 0);
    }
}
