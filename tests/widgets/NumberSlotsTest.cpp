// The rolling number widget and the pointer slots.

#include "FakeGraphic.h"
#include "GWidgetNumber.h"
#include "KInput.h"
#include "KMultiInput.h"
#include "WidgetFixture.h"

#include <cmath>
#include <string>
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

TEST_F(NumberTest, WheelRollsUpwardsAndStopsOnItsDigit) {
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
    // 7, 8, 9, 0, 1, 2 and a stop on 3: frame 30, as when set at once.
    EXPECT_EQ(_lpNumber->_fCurrent[0], 3.0f);
    EXPECT_EQ(drawnFrames(), (std::vector<float>{(30 % 13) * 19.0f, (30 / 13) * 28.0f}));
}

TEST_F(NumberTest, EveryDigitReachedByRollingShowsItsOwnFrame) {
    // Frames of a steady 60 a second, and uneven ones from 3 ms to the longest a wheel still
    // takes (500 ms), among them gaps the wheels ignore (600 and 0 ms).
    struct Pace {
        const char *lpszName;
        std::vector<double> frames;
    };
    const Pace paces[] = {{"60 frames a second", {1000.0 / 60}},
                          {"uneven frames", {7, 48.5, 600, 16.7, 233, 0, 3.3, 500, 91}}};
    _lpNumber->setDigits(1);
    for (const Pace &pace : paces)
        for (int32_t nDigit = 0; nDigit < 10; nDigit++) {
            SCOPED_TRACE(std::string(pace.lpszName) + ", to " + std::to_string(nDigit));
            // From the digit above: nine digits up, through 9 to 0 on the way to every digit but 9.
            _lpNumber->initializeNumber(uint32_t(nDigit + 1) % 10);
            _lpNumber->setNumber(uint32_t(nDigit));
            // Frame after frame until one leaves the wheel where it was.
            double fRolled = 0, fTurned = 0, fLast = 0;
            for (size_t n = 0; n < 1000; n++) {
                const double fMillis = pace.frames[n % pace.frames.size()];
                const float fBefore = _lpNumber->_fCurrent[0];
                frame(fMillis);
                const double fStep = std::fmod(_lpNumber->_fCurrent[0] - fBefore + 10.0, 10.0);
                if (fMillis <= 0 || fMillis > 500) {
                    EXPECT_EQ(fStep, 0) << "a gap of " << fMillis << " ms moved the wheel";
                    continue;
                }
                if (fStep == 0)
                    break;
                // Never faster than a digit every 300 ms, but for the last tenth of a digit.
                EXPECT_LE(fStep, fMillis / 300 + 0.1 + 1e-4) << "the wheel jumped or rolled backwards";
                fRolled += fLast = fMillis;
                fTurned += fStep;
            }
            EXPECT_EQ(_lpNumber->_fCurrent[0], float(nDigit)) << "the wheel came to rest off its digit";
            EXPECT_NEAR(fTurned, 9, 1e-3) << "the wheel turned by other than the nine digits up to its own";
            // It lands within a tenth of a digit, one digit every 300 ms: after 2670 ms.
            EXPECT_GE(fRolled, 2670 - 1e-3);
            EXPECT_LT(fRolled - fLast, 2670 + 1e-3);
            EXPECT_EQ(drawnFrames(), (std::vector<float>{float(nDigit * 10 % 13) * 19, float(nDigit * 10 / 13) * 28}));
        }
}

TEST_F(NumberTest, WheelNearItsDigitOrALongFrameFromItLandsOnIt) {
    struct Case {
        float fFrom;
        uint32_t nDigit;
        double fFrameMillis;
        float fTo;
    };
    const Case cases[] = {
        {9.95f, 0, 16.7, 0},                     // just below 0: onto 0, not a frame short of it
        {3.05f, 3, 16.7, 3},                     // just above its digit: set on it, not sent round once more
        {2.85f, 3, 500, 3},                      // a long frame from outside the stop: onto 3, not on to 4.5
        {8.9f, 0, 480, 0},                       // the same through 9 to 0
        {5.5f, 7, 450, 5.5f + float(450.0 / 300)}, // a long frame that ends short of the stop rolls its whole step
    };
    _lpNumber->setDigits(1);
    for (const Case &c : cases) {
        _lpNumber->initializeNumber(c.nDigit);
        _lpNumber->_fCurrent[0] = c.fFrom;
        frame(c.fFrameMillis);
        EXPECT_FLOAT_EQ(_lpNumber->_fCurrent[0], c.fTo) << "from " << c.fFrom << " to " << c.nDigit;
    }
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
