// Animations on the run loop's clock: the presentation moves along the curve while the model
// holds the end value, completions come in a later run-loop pass and say whether every change
// ran to its end, and the pass hook goes once nothing runs.

#include "ViewsFixture.h"

#include "vrxAnimation.h"
#include "vrxView.h"

#include <gtest/gtest.h>

namespace {

using vrxtest::samePoint;

class Animation : public vrxtest::ViewsFixture {
protected:
    // The frame 0, 0, 100, 100 puts the centre at (50, 50), where the centre animations below
    // start; the alpha starts at 1.
    std::shared_ptr<vrxView> _lpView = std::make_shared<vrxView>(vrxRect::make(0, 0, 100, 100));
    std::vector<bool> _completions;
    // Each completion appends its flag to the shared list, so the list shows at once how many
    // completions ran, in which order and whether each finished. The callback holds the fixture's
    // pointer and must not run after the test is gone.
    std::function<void(bool)> record() {
        return [this](bool bFinished) { _completions.push_back(bFinished); };
    }
};

TEST_F(Animation, AlphaAndCentreFollowTheCurveAndCompleteAfterTheDuration) {
    vrxAnimation::animate(
        1.0,
        [&] {
            _lpView->setAlpha(0);
            _lpView->setCenter({150, 50});
        },
        record(), {.curve = vrxAnimationCurve::LINEAR});
    // The model has the end at once; nothing is drawn moved yet.
    EXPECT_EQ(_lpView->alpha(), 0);
    EXPECT_EQ(_lpView->center(), (vrxPoint{150, 50}));
    EXPECT_EQ(_lpView->presentation().fAlpha, 1);
    // A quarter of the way on the linear curve: alpha 1 - 0.25 = 0.75, and x = 50 + 0.25 * 100 =
    // 75.
    advance(0.25);
    EXPECT_NEAR(_lpView->presentation().fAlpha, 0.75, 1e-4);
    EXPECT_TRUE(samePoint(_lpView->presentation().center, {75, 50}));
    // The clock stands at 0.95 s here, just short of the duration, so an early completion would
    // show.
    advance(0.7);
    EXPECT_TRUE(_completions.empty());
    advance(0.05);
    EXPECT_EQ(_lpView->presentation().fAlpha, 0);
    EXPECT_EQ(_completions, (std::vector<bool>{true}));
    EXPECT_FALSE(vrxAnimation::isBusy());
    advance(1);
    EXPECT_EQ(_completions.size(), 1u) << "a completion runs once";
}

TEST_F(Animation, CurvesEaseAsNamed) {
    const struct {
        vrxAnimationCurve curve;
        float fLow, fHigh; // the value at t = 0.25 lies between them
    } cases[] = {
        {vrxAnimationCurve::LINEAR, 0.249f, 0.251f},
        {vrxAnimationCurve::EASE_IN, 0.05f, 0.15f},
        {vrxAnimationCurve::EASE_OUT, 0.35f, 0.5f},
        {vrxAnimationCurve::EASE_IN_OUT, 0.08f, 0.2f},
    };
    for (const auto &c : cases) {
        const float f = vrxAnimation::curveValue(c.curve, 0.25f);
        EXPECT_GT(f, c.fLow) << static_cast<int>(c.curve);
        EXPECT_LT(f, c.fHigh) << static_cast<int>(c.curve);
        EXPECT_EQ(vrxAnimation::curveValue(c.curve, 0), 0);
        EXPECT_NEAR(vrxAnimation::curveValue(c.curve, 1), 1, 1e-4);
        // Only the ease-in-out curve is symmetric, so only it must pass through one half at half
        // time. The tolerance of 0.5 for the others merely keeps them between 0 and 1.
        EXPECT_NEAR(vrxAnimation::curveValue(c.curve, 0.5f), 0.5f, c.curve == vrxAnimationCurve::EASE_IN_OUT ? 1e-3 : 0.5);
    }
}

TEST_F(Animation, ACompletionNeverRunsInsideAnimateEvenWithNothingToMove) {
    vrxAnimation::animate(0, [&] { _lpView->setAlpha(0.5f); }, record());
    EXPECT_EQ(_lpView->presentation().fAlpha, 0.5f) << "no duration: set at once";
    EXPECT_TRUE(_completions.empty());
    pass();
    EXPECT_EQ(_completions, (std::vector<bool>{true}));
    // With no block there is no change to wait for, so the duration of 2 does not hold the
    // completion back: it comes with the next pass.
    vrxAnimation::animate(2, nullptr, record());
    EXPECT_EQ(_completions.size(), 1u);
    pass();
    EXPECT_EQ(_completions, (std::vector<bool>{true, true}));
}

TEST_F(Animation, AReplacedOrCancelledChangeReportsNotFinished) {
    vrxAnimation::animate(1, [&] { _lpView->setAlpha(0); }, record(), {.curve = vrxAnimationCurve::LINEAR});
    advance(0.5);
    // A plain set replaces the running change: the presentation jumps to it.
    _lpView->setAlpha(0.8f);
    EXPECT_EQ(_lpView->presentation().fAlpha, 0.8f);
    pass();
    EXPECT_EQ(_completions, (std::vector<bool>{false}));

    // A new animation of the same property starts from where the old one is drawn.
    vrxAnimation::animate(1, [&] { _lpView->setCenter({50, 150}); }, record(), {.curve = vrxAnimationCurve::LINEAR});
    advance(0.5);
    // The first move is drawn at (50, 100) by now, though the model already says (50, 150).
    // Starting from the drawn point, half of the way back to (50, 50) is (50, 75); a start from
    // the model would give (50, 100).
    vrxAnimation::animate(1, [&] { _lpView->setCenter({50, 50}); }, record(), {.curve = vrxAnimationCurve::LINEAR});
    advance(0.5);
    EXPECT_TRUE(samePoint(_lpView->presentation().center, {50, 75}));
    // Cancelling drops the running change, so the presentation falls to the model's end value. The
    // list then holds three times false: the plain set, the replaced move and this cancelled one.
    _lpView->cancelAnimations();
    EXPECT_EQ(_lpView->presentation().center, (vrxPoint{50, 50}));
    pass();
    EXPECT_EQ(_completions, (std::vector<bool>{false, false, false}));
}

TEST_F(Animation, ABlockCompletesWhenItsLastChangeEndsAfterItsDelay) {
    auto lpOther = std::make_shared<vrxView>(vrxRect::make(0, 0, 10, 10));
    vrxAnimation::animate(
        0.5,
        [&] {
            _lpView->setAlpha(0);
            lpOther->setTransform(vrxTransform::scale(2, 2));
        },
        record(), {.fDelay = 0.5, .curve = vrxAnimationCurve::LINEAR});
    advance(0.4);
    EXPECT_EQ(_lpView->presentation().fAlpha, 1) << "still waiting for its delay";
    // At 0.75 s the delay has used 0.5 s, leaving 0.25 s of the 0.5 s duration: half way, so alpha
    // is 0.5 and the scale from 1 to 2 is at 1.5.
    advance(0.35);
    EXPECT_NEAR(_lpView->presentation().fAlpha, 0.5, 1e-3);
    EXPECT_NEAR(lpOther->presentation().transform.a, 1.5, 1e-3);
    advance(0.25);
    EXPECT_EQ(_completions, (std::vector<bool>{true}));
    EXPECT_EQ(lpOther->presentation().transform, vrxTransform::scale(2, 2));
}

TEST_F(Animation, ACompletionThatAnimatesAgainRunsInALaterPass) {
    int32_t nRounds = 0;
    // The lambda captures its own variable by reference to pass itself on, so the variable must
    // outlive every pending completion. The third round starts nothing, which ends the chain.
    std::function<void(bool)> lpNext = [&](bool) {
        if (++nRounds < 3)
            vrxAnimation::animate(0.1, [&] { _lpView->setAlpha(_lpView->alpha() > 0.5f ? 0 : 1); }, lpNext);
    };
    vrxAnimation::animate(0.1, [&] { _lpView->setAlpha(0); }, lpNext);
    // The limit of ten steps makes a chain that stalls fail the check below instead of looping
    // forever.
    for (int32_t i = 0; i < 10 && nRounds < 3; i++)
        advance(0.1);
    EXPECT_EQ(nRounds, 3);
    EXPECT_FALSE(vrxAnimation::isBusy());
}

} // namespace
