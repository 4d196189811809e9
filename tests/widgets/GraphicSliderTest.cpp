// Graphic widgets in their drawing modes, and sliders: value, track presses and dragging.

#include "FakeGraphic.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"
#include "KWidgetSlider.h"
#include "WidgetFixture.h"

#include <cmath>
#include <vector>

namespace {

/** The destination x range of each stretched piece. */
std::vector<std::pair<float, float>> pieces(const FakeGraphic &picture) {
    // Takes the left and right destination edges in the order drawn. Other kinds of draw are
    // passed over, so an end drawn unstretched would be missing from the list.
    std::vector<std::pair<float, float>> result;
    for (const FakeCall &call : picture.named("stretchAlphaRect"))
        result.push_back({call.fArgs[4], call.fArgs[6]});
    return result;
}

} // namespace

class GraphicTest : public WidgetTest {
protected:
    FakeGraphic _picture{256, 256};
};

TEST_F(GraphicTest, ThreePieceStretchScalesTheEnds) {
    auto *lpGraphic = new KWidgetGraphic(_lpRoot.get(), 10, 20, 98, 40, 1);
    lpGraphic->setGraphic(&_picture, 0, 0, 133, 40);
    // The two numbers are source columns, where the middle begins and ends. The right end is
    // therefore 133 - 103 = 30 wide, the same as the left.
    lpGraphic->setHorizontalStretch(true, 30, 103);
    // The zoom scales the two ends but not the widget, which still runs from 10 to 108; the middle
    // takes up the difference.
    lpGraphic->_fZoom = 0.75f;
    frame(16);
    using Range = std::pair<float, float>;
    // Ends of 30 x 0.75 = 22.5 pixels, the middle 98 - 45 = 53.
    EXPECT_EQ(pieces(_picture), (std::vector<Range>{{10, 32.5f}, {32.5f, 85.5f}, {85.5f, 108}}));
}

TEST_F(GraphicTest, FitFillsTheWidgetAndPlainBlitsAreNotCut) {
    auto *lpFit = new KWidgetGraphic(_lpRoot.get(), 0, 0, 200, 50, 1);
    lpFit->setGraphic(&_picture, 0, 0, 10, 10);
    lpFit->setFit();
    auto *lpBig = new KWidgetGraphic(_lpRoot.get(), 300, 300, 50, 50, 1);
    // The source is larger than the 50 x 50 widget, to show that a plain blit is neither cut nor
    // shrunk to it.
    lpBig->setGraphic(&_picture, 0, 0, 120, 80);
    lpBig->_bZoomAnchor = true;
    auto *lpEmpty = new KWidgetGraphic(_lpRoot.get(), 0, 0, 50, 50, 1);
    // A widget without a picture must get through the frame as well.
    lpEmpty->setGraphic(nullptr, 0, 0, 0, 0);
    frame(16);

    auto stretched = _picture.named("stretchAlphaRect");
    // The widgets share one recording picture, so a count of one stretch and one blit shows that
    // each was drawn in its own way only.
    ASSERT_EQ(stretched.size(), 1u);
    EXPECT_EQ(std::vector<float>(stretched[0].fArgs.begin(), stretched[0].fArgs.begin() + 8),
              (std::vector<float>{0, 0, 10, 10, 0, 0, 200, 50}));
    auto blits = _picture.named("blitAlphaRectFxF");
    ASSERT_EQ(blits.size(), 1u);
    // The whole source, zoomed about its top-left corner.
    EXPECT_EQ(blits[0].fArgs, (std::vector<float>{0, 0, 120, 80, 300, 300, 0, 1, 1, 0, 0, -60, -40}));
}

TEST_F(GraphicTest, ASplicedPictureDrawsItsOpaqueAreaWithoutBlendingOnlyWholeAndAtFullStrength) {
    auto *lpGraphic = new KWidgetGraphic(_lpRoot.get(), 100, 50, 200, 100, 1);
    lpGraphic->setGraphic(&_picture, 0, 0, 200, 100);
    lpGraphic->_bSpliced = true;
    // Left, top, right and bottom within the source: an area of 160 x 80 inside 200 x 100.
    lpGraphic->setOpaqueArea({20, 10, 180, 90});
    struct Case {
        const char *lpszWhat;
        float fBlend, fZoom;
        size_t nBlended, nOpaque;
    };
    // Only the first row splits the picture, into four strips and the area. In the others the area
    // may not skip blending or cannot keep its plain place, so the whole is one blended draw.
    const Case cases[] = {
        {"whole, full strength: the frame round the area blended, the area not", 1, 1, 4, 1},
        {"fading", 0.5f, 1, 1, 0},
        {"zoomed", 1, 1.2f, 1, 0},
    };
    for (const Case &c : cases) {
        _picture.clear();
        lpGraphic->setBlendingFactor(c.fBlend);
        lpGraphic->_fZoom = c.fZoom;
        frame(16);
        EXPECT_EQ(_picture.named("blitSplicedAlphaRectFxF").size(), c.nBlended) << c.lpszWhat;
        EXPECT_EQ(_picture.named("blitSplicedRectFxF").size(), c.nOpaque) << c.lpszWhat;
    }
    // The parts keep their places: the area's source corner lands as far into the widget.
    _picture.clear();
    lpGraphic->setBlendingFactor(1);
    // The last case left the zoom at 1.2, which would keep the picture from being split.
    lpGraphic->_fZoom = 1;
    frame(16);
    EXPECT_EQ(_picture.named("blitSplicedRectFxF")[0].fArgs, (std::vector<float>{20, 10, 180, 90, 120, 60, 0, 1}));
    // The strips must add up to 20000 - 12800 = 7200, so a strip left out or drawn twice changes
    // the sum.
    float fArea = 0;
    for (const FakeCall &call : _picture.named("blitSplicedAlphaRectFxF")) {
        const std::vector<float> &a = call.fArgs;
        EXPECT_EQ(a[4] - 100, a[0]) << "drawn where its source lies";
        EXPECT_EQ(a[5] - 50, a[1]);
        fArea += (a[2] - a[0]) * (a[3] - a[1]);
    }
    EXPECT_EQ(fArea, 200 * 100 - 160 * 80) << "the frame round the area, once";
}

// The slider is 149 wide and starts without pictures; giveKnob adds them, so that a test can also
// look at a slider whose knob has no size.
class SliderTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        _lpSlider = new KWidgetSlider(_lpRoot.get(), 100, 100, 149, 27, 1);
    }
    void giveKnob() {
        _lpSlider->setBackgroundGraphic(&_picture, 3, 4, 149, 14);
        // The knob is 27 wide, which leaves it 149 - 27 = 122 pixels of travel.
        _lpSlider->setButtonGraphic(K_WIDGET_NORMAL, &_picture, 6, 29, 27, 27);
    }
    // Measured from the slider's left edge, not the screen's: 0 at the lowest value, 122 at the
    // highest.
    float knobX() const { return _lpSlider->_lpButton->_fX; }

    FakeGraphic _picture{256, 256};
    KWidgetSlider *_lpSlider = nullptr;
};

TEST_F(SliderTest, ValueIsClampedAndPlacesTheKnob) {
    giveKnob();
    struct Case {
        float fIn, fValue, fKnobX;
    };
    // A value of 0.25 gives 0.25 x 122 = 30.5. NAN has a row of its own because each ordered
    // comparison with it is false, so a plain clamp could let it through.
    const Case cases[] = {{0.25f, 0.25f, 30.5f}, {1.5f, 1, 122}, {-1, 0, 0}, {NAN, 0, 0}};
    for (const Case &c : cases) {
        _lpSlider->setValue(c.fIn);
        EXPECT_FLOAT_EQ(_lpSlider->_fValue, c.fValue) << c.fIn;
        EXPECT_FLOAT_EQ(knobX(), c.fKnobX) << c.fIn;
        // The flag is set on each setValue, even if the value stays the same: the last two rows
        // both end at 0. Reading it clears it.
        EXPECT_TRUE(_lpSlider->isValueChanged());
        EXPECT_FALSE(_lpSlider->isValueChanged());
    }
}

TEST_F(SliderTest, TrackPressCentresTheKnobAndDraggingFollows) {
    int nHooks = 0;
    // A lambda without captures cannot use the local counter but can use a static, so this pointer
    // leads it there. The counter itself stays local and starts at 0.
    static int *s_lpHooks = nullptr;
    s_lpHooks = &nHooks;
    KWidgetButton::_lpOnClick = [] { (*s_lpHooks)++; };
    giveKnob();
    press(160, 110);
    // The press is 60 into the slider; less half the knob, 13.5, the knob's left edge goes to 46.5
    // of 122.
    EXPECT_FLOAT_EQ(_lpSlider->_fValue, (60 - 13.5f) / 122);
    EXPECT_FLOAT_EQ(knobX() + 13.5f, 60);
    EXPECT_EQ(nHooks, 1);
    release(160, 110);

    // Hold the knob itself and drag: the slider follows through the hand-over.
    _lpSlider->enableButtonOnClick(false);
    // The knob's centre is at 160 after the first press, so this one lands on the knob and not on
    // the track.
    press(160, 110);
    EXPECT_EQ(KWidget::_lpWidClicked, _lpSlider->_lpButton);
    moveTo(200, 110);
    EXPECT_FLOAT_EQ(knobX() + 13.5f, 100);
    // The drag goes on outside the slider, and the value stops at 1.
    moveTo(400, 300);
    EXPECT_FLOAT_EQ(_lpSlider->_fValue, 1);
    release(400, 300);
    moveTo(110, 110);
    EXPECT_FLOAT_EQ(_lpSlider->_fValue, 1) << "no drag once released";
    EXPECT_EQ(nHooks, 1);
    // Must go before the test ends, as the hook counts through a pointer to a local.
    KWidgetButton::_lpOnClick = nullptr;
}

TEST_F(SliderTest, PressBeforeTheKnobHasASizeGivesZero) {
    // Without giveKnob there is no knob width to centre by; the value stays 0 although the press
    // is 50 pixels along the track.
    press(150, 110);
    EXPECT_FLOAT_EQ(_lpSlider->_fValue, 0);
}

TEST_F(SliderTest, TrackDrawnWholeOrInThreePieces) {
    giveKnob();
    frame(16);
    auto whole = _picture.named("blitAlphaRectFx");
    ASSERT_EQ(whole.size(), 1u);
    // The slider is as wide as the track picture, so it is drawn in one piece. Centring 14 rows in
    // 27 gives 6.5, which this blit takes as the whole pixel 106.
    EXPECT_EQ(std::vector<float>(whole[0].fArgs.begin(), whole[0].fArgs.begin() + 6),
              (std::vector<float>{3, 4, 152, 18, 100, 106}));

    _picture.clear();
    // Now wider than the picture: 2 source columns at each end keep their size, and the middle 145
    // are stretched over 200 - 4 = 196 pixels.
    _lpSlider->setPosition(100, 100, 200, 27);
    frame(16);
    auto ends = _picture.named("blitAlphaRectFx");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_FLOAT_EQ(ends[0].fArgs[2], 5);
    EXPECT_FLOAT_EQ(ends[1].fArgs[0], 150);
    EXPECT_FLOAT_EQ(ends[1].fArgs[4], 298);
    auto middle = _picture.named("stretchAlphaRect");
    ASSERT_EQ(middle.size(), 1u);
    // The stretched middle keeps the half pixel, 106.5, that the blits drop.
    EXPECT_EQ(std::vector<float>(middle[0].fArgs.begin(), middle[0].fArgs.begin() + 8),
              (std::vector<float>{5, 4, 150, 18, 102, 106.5f, 298, 120.5f}));
}
