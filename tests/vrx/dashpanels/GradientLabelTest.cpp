// The label with a band of light: the band's steps on the run loop's fake clock, what starts and
// stops it, the band laid over the glyphs only, and the gradient's colours of each way of making
// the label.

#include "PanelsFixture.h"

#include "KNotificationCenter.h"
#include "MMAnimatedGradientLabel.h"
#include "vrxCanvas.h"
#include "vrxImage.h"
#include "vrxLayout.h"
#include "vrxScreen.h"
#include "vrxText.h"
#include "vrxpromodashboardPanelClasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Copies the word's bytes in memory order, so byte 0 is red and byte 3 alpha whatever the
// machine's byte order; shifting the number would depend on it. nByte must be 0 to 3.
uint8_t byteOf(uint32_t nPixel, int nByte) {
    uint8_t bytes[4];
    std::memcpy(bytes, &nPixel, sizeof(bytes));
    return bytes[nByte];
}

// The reverse of byteOf: the four bytes are laid down in memory order and read back as one word.
uint32_t word(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t nWord;
    std::memcpy(&nWord, bytes, sizeof(nWord));
    return nWord;
}

/** Keeps the last picture drawn. */
class RecordingCanvas : public vrxCanvas {
public:
    RecordingCanvas() : vrxCanvas(1) {}
    void drawImage(const std::shared_ptr<vrxImage> &lpImage, const vrxRect &, const vrxColor &) override {
        // The picture is shared, not copied, so a test can hold on to an earlier one and compare
        // it after the next drawing.
        lpLast = lpImage;
    }
    // Fills and clips are ignored, so what the test sees is the picture as handed over, before any
    // placing or cutting.
    void fillRect(const vrxRect &, const vrxColor &) override {}
    // Keeps its old value if a later drawing hands over no picture, so a test must check that it
    // has changed as well as that it is set.
    std::shared_ptr<vrxImage> lpLast;

protected:
    void setClip(const vrxRect *) override {}
};

using GradientLabel = vrxtest::PanelsFixture;

TEST_F(GradientLabel, TheBandStepsSixPointsEveryTenthOfASecondAcrossAWidthOf300) {
    auto lpLabel = std::make_shared<MMAnimatedGradientLabel>(vrxRect::make(0, 0, 300, 40));
    // The band starts half a width to the left of the label: -300 / 2.
    EXPECT_EQ(lpLabel->currentPositionX(), -150);
    lpLabel->startAnimation();
    EXPECT_EQ(lpLabel->currentPositionX(), -144) << "the first step comes at once";
    std::vector<int32_t> seen = {lpLabel->currentPositionX()};
    // With the position after the first step at index 0, seen[n] is -144 + 6n until the wrap. So
    // seen[74] = -144 + 444 = 300, and 77 ticks are enough to go past the wrap and two steps
    // beyond.
    for (int32_t i = 0; i < 77; i++) {
        advance(MMAnimatedGradientLabel::kTickSeconds);
        seen.push_back(lpLabel->currentPositionX());
    }
    EXPECT_EQ(seen[1], -138);
    EXPECT_EQ(seen[74], 300) << "it reaches the width";
    EXPECT_EQ(seen[75], -150) << "and starts again half a width to the left";
    EXPECT_EQ(seen[76], -144);
    // Stops at index 74, because the jump from 300 back to -150 is no step of 6.
    for (size_t i = 1; i < 75; i++)
        EXPECT_EQ(seen[i] - seen[i - 1], 6) << i;

    // Toggling a running label stops it and also returns the band to its start.
    lpLabel->toggle();
    EXPECT_FALSE(lpLabel->isAnimating());
    EXPECT_EQ(lpLabel->currentPositionX(), -150);
    // Ten ticks' worth of time, to show that no timer is left behind to move the band.
    advance(1.0);
    EXPECT_EQ(lpLabel->currentPositionX(), -150);
    lpLabel->toggle();
    EXPECT_TRUE(lpLabel->isAnimating());
}

TEST_F(GradientLabel, RunsWhileInASuperviewAndTheApplicationIsActive) {
    auto lpLabel = std::make_shared<MMAnimatedGradientLabel>(vrxRect::make(0, 0, 300, 40));
    EXPECT_FALSE(lpLabel->isAnimating());
    // Nothing calls startAnimation() in this test; joining a superview is what starts it.
    vrxScreen::root().addSubview(lpLabel);
    EXPECT_TRUE(lpLabel->isAnimating());
    KNotificationCenter::post(K_NOTIFICATION_WILL_RESIGN_ACTIVE);
    EXPECT_FALSE(lpLabel->isAnimating());
    KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
    EXPECT_TRUE(lpLabel->isAnimating());
    KNotificationCenter::post(K_NOTIFICATION_WILL_TERMINATE);
    EXPECT_FALSE(lpLabel->isAnimating());
    // Sent to get the label running again before it is removed. Otherwise the notice to terminate
    // would already have stopped it, and the last check would pass whatever the removal did.
    KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
    lpLabel->removeFromSuperview();
    EXPECT_FALSE(lpLabel->isAnimating());
}

TEST(GradientBand, LightensTheGlyphsInsideTheBandOnly) {
    // A grey text picture 30 wide whose glyphs cover the left half.
    const uint32_t nGrey = word(80, 80, 80, 255);
    // 30 x 2 pixels, opaque throughout, so a pixel can differ from nGrey only through the band.
    auto lpBase = vrxImage::fromPixels(std::vector<uint32_t>(30 * 2, nGrey), 30, 2);
    std::vector<uint32_t> cover(30 * 2, 0);
    for (int32_t y = 0; y < 2; y++)
        for (int32_t x = 0; x < 15; x++)
            cover[y * 30 + x] = word(255, 255, 255, 255);
    auto lpMask = vrxImage::fromPixels(cover, 30, 2);
    // Three stops, as position and colour: white throughout, with the alpha rising from 0 at the
    // left edge to 0.95 in the middle and back to 0.
    const MMAnimatedGradientLabel::Gradient white = {
        {{0, {1, 1, 1, 0}}, {0.5f, {1, 1, 1, 0.95f}}, {1, {1, 1, 1, 0}}}};

    // The band begins at x = 0 and is 20 wide, so its middle is at x = 10. There white at about
    // 0.95 over 80 gives roughly 80 + 175 * 0.95 = 246, and slightly less if sampled at a pixel's
    // centre, hence the limit of 230.
    auto lpBand = MMAnimatedGradientLabel::composeBand(*lpBase, *lpMask, white, 0, 20);
    ASSERT_TRUE(lpBand);
    EXPECT_GT(byteOf(lpBand->pixelAt(10, 0), 0), 230) << "the band's middle over a glyph: near white";
    EXPECT_LT(byteOf(lpBand->pixelAt(0, 1), 0), 100) << "the band's faded edge";
    // The glyphs end at x = 15 and the band at 20, so 17 is lit by the band but masked out, and
    // must keep the exact grey.
    EXPECT_EQ(lpBand->pixelAt(17, 0), nGrey) << "inside the band but no glyph";
    EXPECT_EQ(lpBand->pixelAt(25, 0), nGrey) << "outside the band";
    // The light changes the colour, not the opacity.
    EXPECT_EQ(byteOf(lpBand->pixelAt(10, 0), 3), 255);

    auto lpSmall = vrxImage::fromPixels(std::vector<uint32_t>(4, 0), 2, 2);
    // A mask of another size than the base cannot be matched pixel by pixel, and the result is
    // then null.
    EXPECT_FALSE(MMAnimatedGradientLabel::composeBand(*lpBase, *lpSmall, white, 0, 20));
}

TEST_F(GradientLabel, TheDrawnTextCarriesTheBandWhileAnimating) {
    // Without a working font there would be no glyphs to light, and the checks below would fail
    // for the wrong reason.
    ASSERT_TRUE(vrxText::isAvailable());
    auto lpLabel = MMAnimatedGradientLabel::initWithString("WWWWWWWWWW");
    // Black text, so that the white band changes the pixels it covers clearly.
    lpLabel->setTextColor({0, 0, 0, 1});
    const int32_t nWidth = static_cast<int32_t>(lpLabel->frame().size.width);
    // The label sizes itself to the text at font size 25 plus 20 points.
    EXPECT_EQ(nWidth, static_cast<int32_t>(vrxText::measure("WWWWWWWWWW", {25, false}).width + 20));

    RecordingCanvas canvas;
    lpLabel->drawContent(canvas, lpLabel->bounds());
    ASSERT_TRUE(canvas.lpLast);
    // Drawn before the animation starts, so this is the text without the band, the reference for
    // the comparison.
    const std::shared_ptr<vrxImage> lpPlain = canvas.lpLast;

    lpLabel->startAnimation(); // the band from -w/2 + 6 to that plus two thirds of the width
    lpLabel->drawContent(canvas, lpLabel->bounds());
    ASSERT_NE(canvas.lpLast, lpPlain);
    // For a width of 300 this would be -144 + 200 = 56: after the first step the lit part is still
    // near the left edge.
    const int32_t nBandEnd = lpLabel->currentPositionX() + nWidth * 2 / 3;
    int32_t nLit = 0;
    for (int32_t y = 0; y < lpPlain->height(); y++)
        for (int32_t x = 0; x < lpPlain->width(); x++)
            if (canvas.lpLast->pixelAt(x, y) != lpPlain->pixelAt(x, y)) {
                EXPECT_LE(x, nBandEnd);
                // An alpha above 0 in the plain picture marks a glyph, so a change on a clear
                // pixel means the mask was not applied.
                EXPECT_GT(byteOf(lpPlain->pixelAt(x, y), 3), 0) << "only where a glyph is";
                nLit++;
            }
    // The checks in the loop also hold when no pixel differs, so a minimum number of lit ones is
    // needed.
    EXPECT_GT(nLit, 20);
}

TEST_F(GradientLabel, EachWayOfMakingItHasItsGradient) {
    auto lpPlain = std::make_shared<MMAnimatedGradientLabel>(vrxRect::make(0, 0, 100, 30));
    EXPECT_EQ(lpPlain->gradient()[1].color, (vrxColor{1, 1, 1, 0.95f}));
    EXPECT_EQ(lpPlain->style().font, (vrxFont{25, false}));
    EXPECT_EQ(lpPlain->style().alignment, vrxTextAlignment::CENTER);

    vrxLabel source(vrxRect::make(5, 6, 120, 30));
    source.setText("Weekly deal");
    source.setTextColor({1, 0, 0, 1});
    source.setShadow({0, 0, 1, 1}, {1, 2});
    // The source's red text and blue shadow are copied as style, but the gradient does not take
    // them: it has blues of its own, with a clear edge and a middle of alpha 0.95.
    auto lpCopy = MMAnimatedGradientLabel::initWithLabel(source);
    EXPECT_EQ(lpCopy->text(), "Weekly deal");
    EXPECT_EQ(lpCopy->style(), source.style());
    EXPECT_EQ(lpCopy->gradient()[0].color, (vrxColor{0, 0.2f, 0.4f, 0}));
    EXPECT_EQ(lpCopy->gradient()[1].color, (vrxColor{67.0f / 255, 131.0f / 255, 195.0f / 255, 0.95f}));

    // From a layout file: the colours the file gives, once the label joins its superview.
    vrxLayoutContext context;
    // The classes have to be registered before the file is read, because the reader makes the
    // label by the name "MMAnimatedGradientLabel".
    vrxpromodashboardAddPanelClasses(context);
    vrxLayout layout = vrxLayout::read(R"({"class": "vrxView", "frame": [0, 0, 200, 100], "subviews": [
        {"class": "MMAnimatedGradientLabel", "outlet": "heading", "frame": [0, 0, 200, 30], "text": "Deal",
         "textColor": "#FF0000", "shadowColor": "#0000FF"}]})",
                                       context);
    auto lpCoded = layout.outlet<MMAnimatedGradientLabel>("heading");
    ASSERT_TRUE(lpCoded);
    // The text colour becomes the first stop and the shadow colour the last, both with alpha 0,
    // around the usual white middle.
    EXPECT_EQ(lpCoded->gradient()[0].color, (vrxColor{1, 0, 0, 0}));
    EXPECT_EQ(lpCoded->gradient()[1].color, (vrxColor{1, 1, 1, 0.95f}));
    EXPECT_EQ(lpCoded->gradient()[2].color, (vrxColor{0, 0, 1, 0}));
    // The label joined its parent while the file was read, which is enough to start it although
    // the layout was not put on the screen.
    EXPECT_TRUE(lpCoded->isAnimating());
}

} // namespace
