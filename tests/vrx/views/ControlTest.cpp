// Buttons and page controls driven by fingers through the screen's touch router: the look of
// each state, the tap and its edges, disabled controls, and the page control's taps.

#include "ViewsFixture.h"

#include "vrxButton.h"
#include "vrxLabel.h"
#include "vrxPageControl.h"
#include "vrxScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A button with a known frame hangs in the screen's root view, and touch phases at fixed points go
// through vrxScreen::handleTouch, so that hit testing, highlighting and target calls run together.
// The targets added in SetUp log their event's name in _actions, which lets a test check both
// which events fired and in what order. The first test sets the state flags directly instead of
// touching, and the last adds a page control that keeps its own list of reports. The root view is
// shared by the whole screen, so the fixture's button is there in each test.
class Controls : public vrxtest::ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        vrxScreen::root().addSubview(_lpButton);
        const uint32_t events[] = {VRX_CONTROL_TOUCH_DOWN, VRX_CONTROL_TOUCH_UP_INSIDE, VRX_CONTROL_TOUCH_UP_OUTSIDE,
                                   VRX_CONTROL_TOUCH_CANCEL};
        // Paired with events by index, so both arrays and the loop's bound of 4 must change
        // together.
        const char *names[] = {"down", "up inside", "up outside", "cancel"};
        for (size_t i = 0; i < 4; i++)
            _lpButton->addTarget(events[i], [this, szName = std::string(names[i])](vrxControl &) {
                _actions.push_back(szName);
            });
    }
    bool touch(vrxTouchPhase phase, float x, float y) { return vrxScreen::handleTouch(0, phase, {x, y}); }

    // Covers x from 100 to 300 and y from 100 to 160: (150, 120) falls inside, (500, 500) outside.
    std::shared_ptr<vrxButton> _lpButton = std::make_shared<vrxButton>(vrxRect::make(100, 100, 200, 60));
    std::vector<std::string> _actions;
};

TEST_F(Controls, EachStateShowsItsOwnLookOrTheNormalOne) {
    auto up = vrxtest::solidImage(2, 2, 0xff0000ffu), down = vrxtest::solidImage(2, 2, 0xff00ff00u),
         off = vrxtest::solidImage(2, 2, 0xff808080u);
    vrxButton &b = *_lpButton;
    // SELECTED gets no picture, and HIGHLIGHTED and DISABLED get no title, so the rows below also
    // exercise the fallback to NORMAL.
    b.setBackgroundImage(vrxControlState::NORMAL, up);
    b.setBackgroundImage(vrxControlState::HIGHLIGHTED, down);
    b.setBackgroundImage(vrxControlState::DISABLED, off);
    b.setTitle(vrxControlState::NORMAL, "Play now");
    b.setTitle(vrxControlState::SELECTED, "Resume");
    // The last two rows fix the precedence: highlighted wins over selected, and disabled wins over
    // selected. The fallback goes straight to NORMAL, so a button both highlighted and selected
    // shows "Play now", not "Resume".
    const struct {
        bool bEnabled, bHighlighted, bSelected;
        vrxControlState state;
        std::shared_ptr<vrxImage> lpImage;
        const char *lpszTitle;
    } cases[] = {
        {true, false, false, vrxControlState::NORMAL, up, "Play now"},
        {true, true, false, vrxControlState::HIGHLIGHTED, down, "Play now"},
        {true, false, true, vrxControlState::SELECTED, up, "Resume"},
        {true, true, true, vrxControlState::HIGHLIGHTED, down, "Play now"},
        {false, false, true, vrxControlState::DISABLED, off, "Play now"},
    };
    for (const auto &c : cases) {
        b.setEnabled(c.bEnabled);
        b.setHighlighted(c.bHighlighted);
        b.setSelected(c.bSelected);
        EXPECT_EQ(b.state(), c.state);
        EXPECT_EQ(b.currentBackgroundImage(), c.lpImage);
        EXPECT_EQ(b.currentTitle(), c.lpszTitle);
        EXPECT_EQ(b.titleLabel().text(), c.lpszTitle) << "the label shows the state's title";
    }
    // The last row left the button disabled and selected; back in NORMAL, sizeToFit measures the 2
    // by 2 picture.
    b.setEnabled(true);
    b.setHighlighted(false);
    b.setSelected(false);
    b.sizeToFit();
    // The old centre is (100 + 200 / 2, 100 + 60 / 2) = (200, 130), and half of the new size back
    // from it gives (199, 129).
    EXPECT_EQ(b.frame(), vrxRect::make(199, 129, 2, 2)) << "the picture's size about the same centre";
    EXPECT_EQ(b.titleLabel().bounds().size, (vrxSize{2, 2}));
}

TEST_F(Controls, ATapIsADownAndALiftOverTheButton) {
    EXPECT_TRUE(touch(vrxTouchPhase::BEGAN, 150, 120));
    EXPECT_TRUE(_lpButton->isHighlighted());
    EXPECT_TRUE(touch(vrxTouchPhase::MOVED, 160, 125));
    EXPECT_TRUE(touch(vrxTouchPhase::ENDED, 160, 125));
    EXPECT_FALSE(_lpButton->isHighlighted());
    EXPECT_EQ(_actions, (std::vector<std::string>{"down", "up inside"}));
}

TEST_F(Controls, AFingerDraggedOffLosesTheHighlightAndLiftsOutside) {
    touch(vrxTouchPhase::BEGAN, 150, 120);
    // The finger stays the button's while it is away: the game never sees it.
    EXPECT_TRUE(touch(vrxTouchPhase::MOVED, 500, 500));
    EXPECT_FALSE(_lpButton->isHighlighted());
    touch(vrxTouchPhase::MOVED, 120, 110);
    EXPECT_TRUE(_lpButton->isHighlighted()) << "back over the button";
    touch(vrxTouchPhase::MOVED, 500, 500);
    EXPECT_TRUE(touch(vrxTouchPhase::ENDED, 500, 500));
    // Coming back over the button fires no second "down"; where the finger lifts decides between
    // inside and outside.
    EXPECT_EQ(_actions, (std::vector<std::string>{"down", "up outside"}));
}

TEST_F(Controls, ADisabledButtonTakesTheTouchButDoesNothing) {
    _lpButton->setEnabled(false);
    EXPECT_TRUE(touch(vrxTouchPhase::BEGAN, 150, 120));
    EXPECT_TRUE(touch(vrxTouchPhase::ENDED, 150, 120));
    EXPECT_FALSE(_lpButton->isHighlighted());
    EXPECT_TRUE(_actions.empty());
    // A button disabled by its own down action ends the tap there.
    _lpButton->setEnabled(true);
    _lpButton->addTarget(VRX_CONTROL_TOUCH_DOWN, [](vrxControl &c) { c.setEnabled(false); });
    touch(vrxTouchPhase::BEGAN, 150, 120);
    touch(vrxTouchPhase::ENDED, 150, 120);
    // The disabled tap above logged nothing, so this one "down" is the second tap's, and its lift
    // adds neither an "up inside" nor a "cancel".
    EXPECT_EQ(_actions, (std::vector<std::string>{"down"}));
}

TEST_F(Controls, AnActionMayRemoveItsButtonMidTap) {
    std::weak_ptr<vrxButton> lpWeak = _lpButton;
    _lpButton->addTarget(VRX_CONTROL_TOUCH_UP_INSIDE, [](vrxControl &c) { c.removeFromSuperview(); });
    // With the fixture's reference gone, the view tree keeps the button alive until its own action
    // removes it in the middle of the dispatch.
    _lpButton.reset();
    touch(vrxTouchPhase::BEGAN, 150, 120);
    touch(vrxTouchPhase::ENDED, 150, 120);
    EXPECT_EQ(_actions, (std::vector<std::string>{"down", "up inside"}));
    EXPECT_TRUE(lpWeak.expired());
    EXPECT_TRUE(vrxScreen::root().subviews().empty());
}

TEST_F(Controls, PageControlTapsStepOnePageAndReportOnlyAChange) {
    auto lpPages = std::make_shared<vrxPageControl>(vrxRect::make(400, 600, 200, 36));
    vrxScreen::root().addSubview(lpPages);
    lpPages->setNumberOfPages(3);
    std::vector<int32_t> reported;
    lpPages->addTarget(VRX_CONTROL_VALUE_CHANGED, [&](vrxControl &c) {
        reported.push_back(static_cast<vrxPageControl &>(c).currentPage());
    });
    // The control spans x from 400 to 600, so a tap right of 500 steps forward and one left of it
    // steps back. The second tap at 590 and the one at 420 meet the last and first page and change
    // nothing, hence four reports for six taps.
    const struct {
        float x;
        int32_t nPage;
    } taps[] = {{550, 1}, {590, 2}, {590, 2}, {410, 1}, {499, 0}, {420, 0}};
    for (const auto &t : taps) {
        vrxScreen::handleTouch(0, vrxTouchPhase::BEGAN, {t.x, 610});
        vrxScreen::handleTouch(0, vrxTouchPhase::ENDED, {t.x, 610});
        EXPECT_EQ(lpPages->currentPage(), t.nPage) << "tap at " << t.x;
    }
    EXPECT_EQ(reported, (std::vector<int32_t>{1, 2, 1, 0}));
    // Fewer pages keep the current one inside; dots stay centred.
    lpPages->setCurrentPage(2);
    lpPages->setNumberOfPages(2);
    EXPECT_EQ(lpPages->currentPage(), 1);
    // Dot centres are in the control's own coordinates: two dots placed evenly about the middle,
    // 100, add up to 200.
    EXPECT_FLOAT_EQ(lpPages->dotCenter(0).x + lpPages->dotCenter(1).x, 200);
}

} // namespace
