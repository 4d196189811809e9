// Drawing the tree: the visible rectangle handed to blit, blending through the ancestors,
// layer pruning, the move hook, and the animation steps with their delay.

#include "WidgetFixture.h"

#include <array>
#include <vector>

namespace {

// Replaces drawing and moving with a log, so that a test sees the numbers the tree hands over and
// needs no graphic.
class RecordingWidget : public KWidget {
public:
    using KWidget::KWidget;
    // x and y are the visible part's place on screen, lx and ly its offset inside the widget, w
    // and h its size.
    void blit(float x, float y, float lx, float ly, float w, float h, float fBlend) override {
        _blits.push_back({x, y, lx, ly, w, h, fBlend});
    }
    void move(double fMillis) override { _fMoves.push_back(fMillis); }

    std::vector<std::array<float, 7>> _blits;
    std::vector<double> _fMoves;
};

using Blit = std::array<float, 7>;

} // namespace

class TreeDrawTest : public WidgetTest {};

TEST_F(TreeDrawTest, ChildIsClippedToItsParentAndFadedByIt) {
    auto *lpParent = new RecordingWidget(_lpRoot.get(), 100, 100, 200, 200, 0.5f);
    auto *lpChild = new RecordingWidget(lpParent, -20, 150, 100, 100, 0.8f);
    // The child spans 80 to 180 across and 250 to 350 down. Cut to the parent's 100 to 300, it
    // leaves 80 by 50, starting 20 in from its own left edge. Its blend is 0.5 * 0.8 = 0.4.
    frame(16);
    ASSERT_EQ(lpParent->_blits.size(), 1u);
    EXPECT_EQ(lpParent->_blits[0], (Blit{100, 100, 0, 0, 200, 200, 0.5f}));
    ASSERT_EQ(lpChild->_blits.size(), 1u);
    EXPECT_EQ(lpChild->_blits[0], (Blit{100, 250, 20, 0, 80, 50, 0.4f}));

    // Wholly outside the parent: not drawn at all; a blending factor above 1 is clamped.
    lpChild->setPosition(200, 0, 10, 10);
    lpParent->setBlendingFactor(3);
    lpChild->_blits.clear();
    lpParent->_blits.clear();
    frame(16);
    EXPECT_TRUE(lpChild->_blits.empty());
    EXPECT_FLOAT_EQ(lpParent->_blits[0][6], 1);
}

TEST_F(TreeDrawTest, LayersTransparencyAndMoveHooks) {
    auto *lpOther = new RecordingWidget(_lpRoot.get(), 0, 0, 100, 100, 1);
    lpOther->setLayer(2);
    auto *lpInOther = new RecordingWidget(lpOther, 0, 0, 10, 10, 1);
    lpInOther->setLayer(0);
    auto *lpClear = new RecordingWidget(_lpRoot.get(), 0, 0, 100, 100, 0);
    auto *lpUnderClear = new RecordingWidget(lpClear, 0, 0, 10, 10, 1);

    // The two kinds of pruning differ: a wrong layer skips the widget and its subtree, while a
    // blending factor of 0 still blits the widget itself but not its child.
    frame(16, 0);
    EXPECT_TRUE(lpOther->_blits.empty());
    EXPECT_TRUE(lpInOther->_blits.empty()) << "skipped with its parent's layer";
    ASSERT_EQ(lpClear->_blits.size(), 1u);
    EXPECT_FLOAT_EQ(lpClear->_blits[0][6], 0);
    EXPECT_TRUE(lpUnderClear->_blits.empty());

    // Every widget's move hook runs at every call, whatever its layer.
    frame(20, 2);
    EXPECT_EQ(lpOther->_blits.size(), 1u);
    EXPECT_EQ(lpInOther->_fMoves, (std::vector<double>{16, 20}));
}

TEST_F(TreeDrawTest, DelayedAnimationStartsOnTheFourthFrame) {
    KWidget *lpWidget = addWidget(_lpRoot.get(), 0, 0, 10, 10);
    // Differs from the animation's start value of 0, so the list shows in which frame the
    // animation takes over.
    lpWidget->setBlendingFactor(0.5f);
    lpWidget->animateBlendingFactor(0, 1, 40, 160);
    std::vector<float> fSeen;
    for (int32_t i = 0; i < 4; i++) {
        frame(16);
        fSeen.push_back(lpWidget->_fBlendingFactor);
    }
    // The delay of 40 ms runs out in the third frame, at 48. The 8 ms left over are not carried
    // on: the fourth frame counts its own 16 of 160 ms, which is 0.1.
    EXPECT_EQ(fSeen, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.1f}));

    lpWidget->animatePosition(0, 0, 100, 50, 0, 100);
    frame(50);
    EXPECT_FLOAT_EQ(lpWidget->_fX, 50);
    EXPECT_FLOAT_EQ(lpWidget->_fY, 25);
    // Far past the end: the position must stop at its target.
    frame(500);
    EXPECT_FLOAT_EQ(lpWidget->_fX, 100);
    EXPECT_FALSE(lpWidget->_bMoveAnim);
}

TEST_F(TreeDrawTest, ZeroDurationEndsAtOnce) {
    KWidget *lpWidget = addWidget(_lpRoot.get(), 0, 0, 10, 10);
    // With no time to spread the change over, the first frame must set the end value.
    lpWidget->animateBlendingFactor(0, 0.75f, 0, 0);
    frame(16);
    EXPECT_FLOAT_EQ(lpWidget->_fBlendingFactor, 0.75f);
    EXPECT_EQ(KWidget::_nAnimCount, 0);
}

// A screen that never draws layer 5 must not be left without input by an animation there.
TEST_F(TreeDrawTest, AnimationInAnUndrawnLayerStillEnds) {
    KWidget *lpHidden = addWidget(_lpRoot.get(), 0, 0, 10, 10);
    lpHidden->setLayer(5);
    lpHidden->animatePosition(0, 0, 10, 0, 0, 100);
    KWidget *lpShown = addWidget(_lpRoot.get(), 0, 0, 10, 10);
    lpShown->animatePosition(0, 0, 100, 0, 0, 100);

    // Only the two calls for layer 0 step lpShown: 2 * 25 of 100 ms gives x 50.
    frame(25, 0);
    frame(25, 1);
    frame(25, 0);
    EXPECT_FLOAT_EQ(lpShown->_fX, 50) << "drawn layers step once per call as before";
    // Layer 5 is not drawn by these calls either, yet its animation must end, or it would stay in
    // _nAnimCount.
    for (int32_t i = 0; i < 4; i++)
        frame(25, 0);
    EXPECT_FALSE(lpHidden->_bMoveAnim);
    EXPECT_FLOAT_EQ(lpHidden->_fX, 10);
    EXPECT_EQ(KWidget::_nAnimCount, 0);
}
