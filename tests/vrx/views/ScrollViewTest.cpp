// The paging scroll view driven by scripted fingers on the run loop's fake clock: a drag taken
// over from an icon, the page it settles on by distance and speed, the glide of a free view,
// a finger that stops moving content, and animated scrolling.

#include "ViewsFixture.h"

#include "vrxButton.h"
#include "vrxScreen.h"
#include "vrxScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ScrollView : public vrxtest::ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        // Three pages of 800 x 200 at (112, 300), an icon on the first page.
        _lpScroll->setContentSize({2400, 200});
        _lpScroll->setPagingEnabled(true);
        _lpScroll->addSubview(_lpIcon);
        vrxScreen::root().addSubview(_lpScroll);
        _lpIcon->addTarget(VRX_CONTROL_TOUCH_UP_INSIDE, [this](vrxControl &) { _events.push_back("tap"); });
        _lpIcon->addTarget(VRX_CONTROL_TOUCH_CANCEL, [this](vrxControl &) { _events.push_back("icon cancelled"); });
        vrxScrollViewDelegate &d = _lpScroll->delegate();
        d.willBeginDragging = [this](vrxScrollView &) { _events.push_back("drag"); };
        d.didEndDragging = [this](vrxScrollView &, bool b) { _events.push_back(b ? "lift, moving" : "lift"); };
        d.didEndDecelerating = [this](vrxScrollView &) { _events.push_back("rest"); };
        d.didEndScrollingAnimation = [this](vrxScrollView &) { _events.push_back("scrolled"); };
    }
    void touch(vrxTouchPhase phase, float x) { vrxScreen::handleTouch(0, phase, {x, 400}); }
    /** A finger from x0 to x1 in steps of 50 ms over fSeconds, held still for fHold, then lifted. */
    void drag(float x0, float x1, double fSeconds, double fHold = 0) {
        touch(vrxTouchPhase::BEGAN, x0);
        const int32_t nSteps = std::max(1, static_cast<int32_t>(fSeconds / 0.05 + 0.5));
        for (int32_t i = 1; i <= nSteps; i++) {
            advance(fSeconds / nSteps);
            touch(vrxTouchPhase::MOVED, x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(nSteps));
        }
        advance(fHold);
        touch(vrxTouchPhase::ENDED, x1);
    }
    /** Lets any motion run out. */
    void settle() {
        for (int32_t i = 0; i < 200 && _lpScroll->isMoving(); i++)
            advance(1.0 / 60);
    }

    std::shared_ptr<vrxScrollView> _lpScroll = std::make_shared<vrxScrollView>(vrxRect::make(112, 300, 800, 200));
    std::shared_ptr<vrxButton> _lpIcon = std::make_shared<vrxButton>(vrxRect::make(50, 50, 100, 100));
    std::vector<std::string> _events;
};

TEST_F(ScrollView, ADragThatStartsOnAnIconCancelsItsTouchAndMovesTheStrip) {
    touch(vrxTouchPhase::BEGAN, 212);
    advance(0.05);
    touch(vrxTouchPhase::MOVED, 205); // within the threshold: still the icon's
    EXPECT_TRUE(_lpIcon->isHighlighted());
    EXPECT_EQ(_lpScroll->contentOffset().x, 0);
    advance(0.05);
    touch(vrxTouchPhase::MOVED, 182);
    EXPECT_FALSE(_lpIcon->isHighlighted());
    EXPECT_EQ(_lpScroll->contentOffset().x, 30) << "the content follows the finger from where it went down";
    advance(0.5); // held still: no speed left
    touch(vrxTouchPhase::ENDED, 182);
    settle();
    EXPECT_EQ(_lpScroll->contentOffset().x, 0);
    EXPECT_EQ(_events, (std::vector<std::string>{"icon cancelled", "drag", "lift, moving", "rest"}));
}

TEST_F(ScrollView, APageIsChosenByDistanceAndByAFlick) {
    const struct {
        const char *lpszWhat;
        float fStartOffset;
        float fDistance; // the finger's move (negative: to the left, content forwards)
        double fSeconds, fHold;
        float fPage;
    } cases[] = {
        {"slow, past half a page", 0, -420, 2.0, 0, 800},
        {"slow, short of half a page", 0, -380, 2.0, 0, 0},
        {"short and fast", 0, -100, 0.1, 0, 800},
        {"fast, then held before the lift", 0, -380, 0.2, 0.5, 0},
        {"fast backwards", 1600, 100, 0.1, 0, 800},
        {"fast past the last page", 1600, -100, 0.1, 0, 1600},
        {"slow, more than a page", 0, -900, 3.0, 0, 800},
        {"back past the first page", 0, 300, 1.0, 0, 0},
    };
    for (const auto &c : cases) {
        _lpScroll->setContentOffset({c.fStartOffset, 0}, false);
        drag(600, 600 + c.fDistance, c.fSeconds, c.fHold);
        settle();
        EXPECT_EQ(_lpScroll->contentOffset().x, c.fPage) << c.lpszWhat;
        EXPECT_FALSE(_lpScroll->isMoving()) << c.lpszWhat;
    }
}

TEST_F(ScrollView, AFreeViewGlidesToAStopWithinItsEdges) {
    _lpScroll->setPagingEnabled(false);
    drag(800, 700, 0.1); // 1000 points a second
    const float fAtLift = _lpScroll->contentOffset().x;
    ASSERT_TRUE(_lpScroll->isMoving());
    advance(0.1);
    const float fEarly = _lpScroll->contentOffset().x - fAtLift;
    advance(0.1);
    const float fLater = _lpScroll->contentOffset().x - fAtLift - fEarly;
    EXPECT_GT(fEarly, fLater) << "it slows down";
    EXPECT_GT(fLater, 0);
    settle();
    // The glide covers the speed over the decay rate: 1000 / (1000 ln(1 / 0.998)) points.
    EXPECT_NEAR(_lpScroll->contentOffset().x - fAtLift, 499.5, 6);
    EXPECT_EQ(_events.back(), "rest");

    // A glide into the edge stops there.
    _lpScroll->setContentOffset({1500, 0}, false);
    drag(800, 700, 0.1);
    settle();
    EXPECT_EQ(_lpScroll->contentOffset().x, 1600);
    EXPECT_FALSE(_lpScroll->isMoving());
}

TEST_F(ScrollView, AFingerOnMovingContentStopsItAndOpensNothing) {
    _lpScroll->setContentOffset({800, 0}, false);
    drag(600, 700, 0.1); // a flick back to the first page
    advance(0.2);
    ASSERT_TRUE(_lpScroll->isMoving());
    // On the icon's part that has come into view: the touch is the strip's.
    const float fIconX = 130;
    ASSERT_TRUE(_lpIcon->frame().contains(_lpIcon->superview()->convertPointFromView({fIconX, 400}, nullptr)));
    touch(vrxTouchPhase::BEGAN, fIconX);
    EXPECT_FALSE(_lpScroll->isMoving());
    EXPECT_FALSE(_lpIcon->isHighlighted());
    touch(vrxTouchPhase::ENDED, fIconX);
    settle();
    EXPECT_EQ(std::count(_events.begin(), _events.end(), "tap"), 0);
    EXPECT_EQ(_lpScroll->contentOffset().x, 0) << "the page settles after the finger";
    // Resting content lets the icon take a tap again.
    _lpScroll->setContentOffset({0, 0}, false);
    touch(vrxTouchPhase::BEGAN, 212);
    touch(vrxTouchPhase::ENDED, 212);
    EXPECT_EQ(std::count(_events.begin(), _events.end(), "tap"), 1);
}

TEST_F(ScrollView, AnimatedScrollingReachesThePageAndSaysSo) {
    std::vector<float> offsets;
    _lpScroll->delegate().didScroll = [&](vrxScrollView &s) { offsets.push_back(s.contentOffset().x); };
    _lpScroll->scrollRectToVisible(vrxRect::make(1600, 0, 800, 200), true);
    EXPECT_EQ(_lpScroll->contentOffset().x, 0) << "it moves in the run loop's passes";
    settle();
    EXPECT_EQ(_lpScroll->contentOffset().x, 1600);
    EXPECT_EQ(_events, (std::vector<std::string>{"scrolled"}));
    ASSERT_GE(offsets.size(), 3u);
    EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end()));
    // A rectangle in view already moves nothing; one partly past the right edge comes into view.
    _lpScroll->scrollRectToVisible(vrxRect::make(1700, 0, 100, 100), false);
    EXPECT_EQ(_lpScroll->contentOffset().x, 1600);
    _lpScroll->setContentOffset({0, 0}, false);
    _lpScroll->scrollRectToVisible(vrxRect::make(850, 0, 100, 100), false);
    EXPECT_EQ(_lpScroll->contentOffset().x, 150);
    // Nothing to scroll: the drag never starts and the icon keeps its tap.
    _lpScroll->setContentOffset({0, 0}, false);
    _lpScroll->setContentSize({800, 200});
    touch(vrxTouchPhase::BEGAN, 212);
    advance(0.05);
    touch(vrxTouchPhase::MOVED, 140);
    touch(vrxTouchPhase::ENDED, 212);
    EXPECT_EQ(std::count(_events.begin(), _events.end(), "tap"), 1);
}

} // namespace
