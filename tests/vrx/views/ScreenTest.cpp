// The screen's touch routing and modal views, model only: a finger that lands on nothing goes to
// the game and stays the game's, a modal view keeps every finger from the game, present and
// dismiss complete on the run loop after their motion.

#include "ViewsFixture.h"

#include "vrxAnimation.h"
#include "vrxButton.h"
#include "vrxScreen.h"
#include "vrxScreenMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vrxtest::samePoint;

class Screen : public vrxtest::ViewsFixture {
protected:
    // Every touch is finger 0, so a test must lift it before it begins another. The result is true
    // when the screen keeps the touch and false when it is left to the game.
    bool touch(vrxTouchPhase phase, float x, float y) { return vrxScreen::handleTouch(0, phase, {x, y}); }
};

TEST_F(Screen, AFingerThatLandsOnNothingStaysTheGamesOverAView) {
    auto lpButton = std::make_shared<vrxButton>(vrxRect::make(0, 0, 200, 200));
    int32_t nTaps = 0;
    // Listens for the press as well as the tap, so the count stays 0 only if no part of the
    // gesture reaches the button.
    lpButton->addTarget(VRX_CONTROL_TOUCH_DOWN | VRX_CONTROL_TOUCH_UP_INSIDE, [&](vrxControl &) { nTaps++; });
    vrxScreen::root().addSubview(lpButton);
    EXPECT_TRUE(vrxScreen::isShowingAnything());
    // The button covers 0 to 200 both ways, so this lands on nothing. Where the finger begins
    // decides whose it is until it lifts.
    EXPECT_FALSE(touch(vrxTouchPhase::BEGAN, 500, 500));
    EXPECT_FALSE(touch(vrxTouchPhase::MOVED, 100, 100)) << "moved over the button: still the game's";
    EXPECT_FALSE(touch(vrxTouchPhase::ENDED, 100, 100));
    EXPECT_EQ(nTaps, 0);
    // A lift the screen never saw begin is the game's.
    EXPECT_FALSE(touch(vrxTouchPhase::ENDED, 100, 100));
    // A hidden view shows nothing and takes nothing.
    lpButton->setHidden(true);
    EXPECT_FALSE(vrxScreen::isShowingAnything());
    EXPECT_FALSE(touch(vrxTouchPhase::BEGAN, 100, 100));
    touch(vrxTouchPhase::ENDED, 100, 100);
}

TEST_F(Screen, AModalViewRisesKeepsTheGameFromEveryFingerAndSinksAway) {
    auto lpModal = std::make_shared<vrxView>(vrxRect::make(112, 84, 800, 600));
    std::vector<std::string> done;
    vrxScreen::presentModal(lpModal, true, [&] { done.push_back("presented"); });
    EXPECT_EQ(vrxScreen::modalView(), lpModal.get());
    // The model centre is the final place from the start, 112 + 400 = 512 and 84 + 300 = 384; only
    // the presentation moves.
    EXPECT_EQ(lpModal->center(), (vrxPoint{512, 384}));
    // The offset 684 is the 384 points from the centre to the bottom of the 768-point screen plus
    // half the view's height, 300. The centre starts at 1068, which puts the top edge at 1068 -
    // 300 = 768, just out of sight.
    EXPECT_TRUE(samePoint(lpModal->presentation().center, {512, 384 + 684})) << "it starts below the screen";
    advance(vrxScreen::kModalSeconds / 2);
    EXPECT_TRUE(done.empty());
    // The extra 0.01 s carries the clock past the end of the motion, so the completion is not left
    // to rounding.
    advance(vrxScreen::kModalSeconds / 2 + 0.01);
    EXPECT_EQ(done, (std::vector<std::string>{"presented"}));
    EXPECT_EQ(lpModal->presentation().center, (vrxPoint{512, 384}));

    EXPECT_TRUE(touch(vrxTouchPhase::BEGAN, 20, 20)) << "outside the modal view, still not the game's";
    EXPECT_TRUE(touch(vrxTouchPhase::ENDED, 20, 20));
    EXPECT_TRUE(touch(vrxTouchPhase::BEGAN, 512, 384));
    EXPECT_TRUE(touch(vrxTouchPhase::ENDED, 512, 384));
    vrxScreen::presentModal(lpModal, false);
    EXPECT_EQ(vrxScreen::root().subviews().size(), 1u) << "a view up already is not presented twice";

    // The view stops being the modal one at once, but its completion waits for the motion to end.
    vrxScreen::dismissModal(true, [&] { done.push_back("dismissed"); });
    EXPECT_EQ(vrxScreen::modalView(), nullptr);
    EXPECT_FALSE(touch(vrxTouchPhase::BEGAN, 20, 20)) << "the game has its fingers back at once";
    touch(vrxTouchPhase::ENDED, 20, 20);
    EXPECT_FALSE(touch(vrxTouchPhase::BEGAN, 512, 384)) << "a sinking view takes nothing";
    touch(vrxTouchPhase::ENDED, 512, 384);
    advance(vrxScreen::kModalSeconds + 0.01);
    EXPECT_EQ(done, (std::vector<std::string>{"presented", "dismissed"}));
    EXPECT_TRUE(vrxScreen::root().subviews().empty());
    // Sinking must not leave the view's own centre below the screen, or the next present would
    // start from the wrong place.
    EXPECT_EQ(lpModal->center(), (vrxPoint{512, 384})) << "ready to be shown again";
    // The view ignores touches while it sinks; if that outlasted the motion, it would come back
    // deaf to fingers.
    EXPECT_TRUE(lpModal->isUserInteractionEnabled());
}

TEST_F(Screen, UnanimatedPresentAndDismissCompleteInALaterPass) {
    auto lpModal = std::make_shared<vrxView>(vrxRect::make(0, 0, 1024, 768));
    int32_t nDone = 0;
    vrxScreen::presentModal(lpModal, false, [&] { nDone++; });
    EXPECT_EQ(lpModal->presentation().center, (vrxPoint{512, 384}));
    EXPECT_EQ(nDone, 0) << "never inside the call";
    // One pass of the run loop is enough to deliver the completion, with no time needed for a
    // motion.
    pass();
    EXPECT_EQ(nDone, 1);
    vrxScreen::dismissModal(false, [&] { nDone++; });
    // The view is out of the tree before dismissModal returns; only the completion is put off to
    // the next pass.
    EXPECT_TRUE(vrxScreen::root().subviews().empty());
    EXPECT_EQ(nDone, 1);
    pass();
    EXPECT_EQ(nDone, 2);
    // Nothing up: the completion still comes.
    vrxScreen::dismissModal(true, [&] { nDone++; });
    // With no view to move, even an animated dismiss has no motion to wait for, so a single pass
    // brings the completion.
    pass();
    EXPECT_EQ(nDone, 3);
}

TEST_F(Screen, AFingerHeldWhenAModalViewComesIsCancelled) {
    auto lpButton = std::make_shared<vrxButton>(vrxRect::make(0, 0, 200, 200));
    // Each entry is the button's highlight at that event, but only the number of entries is
    // checked: a tap would add a third.
    std::vector<uint32_t> events;
    lpButton->addTarget(VRX_CONTROL_TOUCH_DOWN | VRX_CONTROL_TOUCH_CANCEL | VRX_CONTROL_TOUCH_UP_INSIDE,
                        [&](vrxControl &c) { events.push_back(c.isHighlighted()); });
    vrxScreen::root().addSubview(lpButton);
    touch(vrxTouchPhase::BEGAN, 100, 100);
    // The modal view covers 300 to 400 both ways, well away from the finger at (100, 100), so the
    // cancel comes from presenting and not from being covered.
    vrxScreen::presentModal(std::make_shared<vrxView>(vrxRect::make(300, 300, 100, 100)), false);
    EXPECT_FALSE(lpButton->isHighlighted());
    EXPECT_TRUE(touch(vrxTouchPhase::ENDED, 100, 100)) << "a finger the screen no longer follows is swallowed";
    EXPECT_EQ(events.size(), 2u) << "down and cancel, no tap";
}

} // namespace
