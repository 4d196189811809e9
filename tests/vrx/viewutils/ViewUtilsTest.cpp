// The library's view operations on the view kit's model, without OpenGL: placement by anchor,
// fades on the run loop's fake clock, a tree floored to whole points, image views of a zip's
// pictures, buttons of the bundle's pictures, pictures of views painted in memory, and the root
// controller's orientations.

#include "ViewsFixture.h"

#include "KGLView.h"
#include "KImage.h"
#include "KImageWriter.h"
#include "KMiscTools.h"
#include "TestSupport.h"
#include "VrxZipBuilder.h"
#include "ZipLoaderVM.h"
#include "vrxButton.h"
#include "vrxImageView.h"
#include "vrxView.h"
#include "vrxViewUtils.h"
#include "vrxrotatingViewController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {

using vrxtest::samePoint;

/** Picture words (bytes red, green, blue, alpha). */
using vrxtest::kRed;
using vrxtest::kGreen;
using vrxtest::kBlue;

std::shared_ptr<vrxView> makeView(float x, float y, float w, float h) {
    return std::make_shared<vrxView>(vrxRect::make(x, y, w, h));
}

// Rows follow one another without padding: in a picture 20 wide, (2, 1) is word 22. The caller
// keeps x and y inside the picture.
uint32_t pixelOf(const KImage &image, uint32_t x, uint32_t y) { return image.getPixels()[y * image.getImageWidth() + x]; }

/** Each byte of two picture words within a tolerance. */
::testing::AssertionResult near(uint32_t a, uint32_t b, int32_t nTolerance = 2) {
    // Comparing byte by byte keeps a small difference in one colour from counting as a large one
    // in the word. The bytes are made signed first, since an unsigned difference below zero would
    // wrap to a huge number.
    for (int32_t s = 0; s < 32; s += 8)
        if (std::abs(static_cast<int32_t>((a >> s) & 0xff) - static_cast<int32_t>((b >> s) & 0xff)) > nTolerance)
            return ::testing::AssertionFailure() << std::hex << a << " is not " << b;
    return ::testing::AssertionSuccess();
}

/** A PNG file of a picture given by its words, row by row. */
std::string pngOf(uint32_t nWidth, uint32_t nHeight, const std::vector<uint32_t> &words) {
    std::vector<unsigned char> file;
    // The words are handed over as bytes in memory order, so on a little-endian machine red, the
    // lowest byte, comes first. There must be nWidth * nHeight of them.
    EXPECT_TRUE(KImageWriter::encodePng(reinterpret_cast<const unsigned char *>(words.data()), nWidth, nHeight, true, file));
    // Built from a range and not from a C string, because a PNG file holds zero bytes that would
    // end the text early.
    return std::string(file.begin(), file.end());
}

TEST(ViewPlacement, SetPosPlacesTheFrameByItsAnchorInWholePoints) {
    // The point and the half size are each truncated before they are subtracted. With both centre
    // flags y is 200 - 10 = 190, where truncating only the result, 200.2 - 10.5 = 189.7, would
    // give 189.
    const struct {
        uint32_t nAlign;
        vrxPoint origin;
    } cases[] = {
        {0, {300, 200}},
        {VRX_ALIGN_CENTER_X, {300 - 25, 200}}, // half of 51, truncated
        {VRX_ALIGN_RIGHT, {300 - 51, 200}},
        {VRX_ALIGN_CENTER_Y | VRX_ALIGN_CENTER_X, {275, 200 - 10}},
        {VRX_ALIGN_BOTTOM, {300, 200 - 21}},
        {VRX_ALIGN_RIGHT | VRX_ALIGN_BOTTOM, {300 - 51, 200 - 21}}, // the corner at the point
        {VRX_ALIGN_RIGHT | VRX_ALIGN_CENTER_X, {300 - 51, 200}},   // right wins
        {0x11, {275, 200}},                                          // an unknown flag changes nothing
    };
    for (const auto &c : cases) {
        // The view starts off whole points and away from the target, so a coordinate left as it
        // was would show.
        auto lpView = makeView(7.5f, 3.25f, 51, 21);
        vrxViewUtils::setPos(*lpView, 300.7f, 200.2f, c.nAlign);
        EXPECT_TRUE(samePoint(lpView->frame().origin, c.origin)) << "align " << c.nAlign;
        EXPECT_EQ(lpView->frame().size, (vrxSize{51, 21})) << "align " << c.nAlign;
    }
}

class Fades : public vrxtest::ViewsFixture {};

TEST_F(Fades, FadeOutAndKillFadesForHalfASecondThenTheViewLeaves) {
    auto lpParent = makeView(0, 0, 100, 100);
    auto lpView = makeView(10, 10, 20, 20);
    lpParent->addSubview(lpView);
    std::weak_ptr<vrxView> lpWeak = lpView;
    vrxViewUtils::fadeOutAndKill(*lpView);
    // With the test's own hold gone, the weak pointer can show at the end that neither the tree
    // nor the finished fade keeps the view.
    lpView.reset();
    advance(0.25);
    ASSERT_EQ(lpParent->subviews().size(), 1u);
    EXPECT_NEAR(lpParent->subviews()[0]->presentation().fAlpha, 0.5, 1e-3) << "halfway";
    // This makes 0.45 seconds in all, just short of the half second, so the view must still be in
    // the tree and faintly visible; the next step, to 0.55, passes the end.
    advance(0.2);
    ASSERT_EQ(lpParent->subviews().size(), 1u) << "not before the fade ends";
    EXPECT_GT(lpParent->subviews()[0]->presentation().fAlpha, 0);
    advance(0.1);
    EXPECT_TRUE(lpParent->subviews().empty());
    EXPECT_TRUE(lpWeak.expired()) << "nothing else held the view";

    // A fade cut short ends it all the same.
    auto lpOther = makeView(0, 0, 10, 10);
    lpParent->addSubview(lpOther);
    vrxViewUtils::fadeOutAndKill(*lpOther);
    advance(0.1);
    // Cancelling ends the fade after 0.1 seconds. The pass that follows leaves the clock alone, so
    // the view's removal cannot come from the fade's time running out.
    lpOther->cancelAnimations();
    pass();
    EXPECT_TRUE(lpParent->subviews().empty());
}

TEST_F(Fades, FadeInShowsAHiddenViewFromClearAndAShownOneFromWhereItIs) {
    auto lpHidden = makeView(0, 0, 10, 10);
    lpHidden->setHidden(true);
    // The view's own alpha is still 1 here, but a hidden view was not visible, so the fade has to
    // start from 0 or the view would flash up whole.
    vrxViewUtils::fadeIn(*lpHidden);
    EXPECT_FALSE(lpHidden->isHidden());
    EXPECT_EQ(lpHidden->presentation().fAlpha, 0);
    advance(0.25);
    EXPECT_NEAR(lpHidden->presentation().fAlpha, 0.5, 1e-3);
    advance(0.25);
    EXPECT_EQ(lpHidden->presentation().fAlpha, 1);

    auto lpShown = makeView(0, 0, 10, 10);
    // Starting from 0.4, half the time covers half of the remaining 0.6, which gives 0.7.
    lpShown->setAlpha(0.4f);
    vrxViewUtils::fadeIn(*lpShown);
    EXPECT_FLOAT_EQ(lpShown->presentation().fAlpha, 0.4f);
    advance(0.25);
    EXPECT_NEAR(lpShown->presentation().fAlpha, 0.7, 1e-3);
    advance(0.25);
    EXPECT_EQ(lpShown->presentation().fAlpha, 1);
}

TEST(ViewFloor, EveryViewOfTheTreeEndsOnWholePoints) {
    auto lpRoot = makeView(10.7f, 20.2f, 100.9f, 50.5f);
    auto lpChild = makeView(3.5f, 4.5f, 10.25f, 10.75f);
    auto lpGrandchild = makeView(0.5f, 0.5f, 5.5f, 5.5f);
    // Its transform is set after its bounds, so the frame is already twice the bounds. Writing a
    // rounded frame back would give the bounds the frame's size, 20 instead of 10, which the
    // checks below rule out.
    auto lpScaled = makeView(45.25f, 25.25f, 10.5f, 10.5f); // centre (50.5, 30.5)
    lpScaled->setTransform(vrxTransform::scale(2, 2));
    auto lpScrolled = makeView(0, 0, 30, 30);
    lpScrolled->setBoundsOrigin({0.5f, 12.7f});
    lpRoot->addSubview(lpChild);
    lpChild->addSubview(lpGrandchild);
    lpRoot->addSubview(lpScaled);
    lpRoot->addSubview(lpScrolled);

    vrxViewUtils::floorAllViews(*lpRoot);
    // The centre and the size are floored, not the origin: the centre (61.15, 45.45) goes to (61,
    // 45) and the size to 100 by 50, so the frame starts at 61 - 50 = 11, although the old x was
    // 10.7.
    EXPECT_EQ(lpRoot->frame(), vrxRect::make(11, 20, 100, 50));
    EXPECT_EQ(lpChild->frame(), vrxRect::make(3, 4, 10, 10));
    // Centre (3.25, 3.25) to (3, 3) puts the frame at 0.5: the frame is rounded last.
    EXPECT_EQ(lpGrandchild->frame(), vrxRect::make(0, 0, 5, 5));
    EXPECT_EQ(lpScaled->center(), (vrxPoint{50, 30}));
    EXPECT_EQ(lpScaled->bounds().size, (vrxSize{10, 10})) << "a scaled view keeps its own size";
    EXPECT_EQ(lpScaled->frame(), vrxRect::make(40, 20, 20, 20));
    EXPECT_EQ(lpScrolled->bounds().origin, (vrxPoint{0, 12}));
}

TEST(ViewPicture, WithoutTheOpenGLViewTheTreeIsPaintedAtItsBoundsSize) {
    // The test is about painting in memory, so it stops here if an OpenGL view is current.
    ASSERT_EQ(KGLView::getCurrent(), nullptr);
    auto lpRoot = makeView(500, 500, 20, 10); // where it lies on the screen does not matter
    // Colours are written with red in the highest byte and alpha in the lowest, the reverse of the
    // picture words: 0x0000ffff here is read back as kBlue, 0xffff0000.
    lpRoot->setBackgroundColor(vrxColor::fromRGBA(0x0000ffffu));
    // The 2 by 2 picture is stretched over the view's 4 by 4 points, so (5, 5) is red; at its own
    // size it would end at (3, 3).
    lpRoot->addSubview(std::make_shared<vrxImageView>(vrxRect::make(2, 2, 4, 4), vrxtest::solidImage(2, 2, kRed)));
    auto lpVeil = makeView(10, 0, 4, 4);
    lpVeil->setBackgroundColor(vrxColor::fromRGBA(0x00ff00ffu));
    lpVeil->setAlpha(0.5f);
    lpRoot->addSubview(lpVeil);
    // The points (7, 7) and (10, 7) are covered by the bar only before its turn, so finding them
    // blue shows that the turn was applied.
    auto lpBar = makeView(7, 6, 4, 2); // turned upright: x 8 to 10, y 5 to 9
    lpBar->setBackgroundColor(vrxColor::fromRGBA(0x00ff00ffu));
    lpBar->setTransform(vrxTransform::rotation(std::numbers::pi_v<float> / 2));
    lpRoot->addSubview(lpBar);
    // This view covers the whole root, so if it were painted, even the corner at (0, 0) would turn
    // red.
    auto lpHidden = std::make_shared<vrxImageView>(vrxRect::make(0, 0, 20, 10), vrxtest::solidImage(1, 1, kRed));
    lpHidden->setHidden(true);
    lpRoot->addSubview(lpHidden);
    // The red picture starts at (15, 5) in the root's points and would run past the root's edge,
    // but the clip ends it at (17, 7). The cut view has no background of its own, so (14, 4) stays
    // blue.
    auto lpCut = makeView(14, 4, 3, 3);
    lpCut->setClipsToBounds(true);
    lpCut->addSubview(std::make_shared<vrxImageView>(vrxRect::make(1, 1, 10, 10), vrxtest::solidImage(1, 1, kRed)));
    lpRoot->addSubview(lpCut);

    const std::unique_ptr<KImage> lpPicture = vrxViewUtils::createImageFromView(*lpRoot);
    ASSERT_NE(lpPicture, nullptr);
    ASSERT_EQ(lpPicture->getImageWidth(), 20u);
    ASSERT_EQ(lpPicture->getImageHeight(), 10u);
    EXPECT_TRUE(lpPicture->hasAlphaChannel());
    const struct {
        uint32_t x, y, nWord;
    } cases[] = {
        {0, 0, kBlue},  {2, 2, kRed},   {5, 5, kRed},   {6, 6, kBlue},   {1, 9, kBlue}, // the hidden view shows nothing
        {11, 1, 0xff808000u}, // half green over blue
        {8, 5, kGreen}, {9, 8, kGreen}, {7, 7, kBlue},  {10, 7, kBlue},  {8, 9, kBlue},
        {15, 5, kRed},  {16, 6, kRed},  {17, 7, kBlue}, {19, 9, kBlue},  {14, 4, kBlue}, // the cut view's picture, cut
    };
    for (const auto &c : cases)
        EXPECT_TRUE(near(pixelOf(*lpPicture, c.x, c.y), c.nWord)) << "(" << c.x << ", " << c.y << ")";

    // Nothing drawn is clear; a view with no area gives no picture.
    const std::unique_ptr<KImage> lpClear = vrxViewUtils::createImageFromView(*makeView(0, 0, 2.5f, 1));
    ASSERT_NE(lpClear, nullptr);
    EXPECT_EQ(lpClear->getImageWidth(), 3u);
    EXPECT_EQ(pixelOf(*lpClear, 2, 0), 0u);
    EXPECT_EQ(vrxViewUtils::createImageFromView(*makeView(0, 0, 0, 10)), nullptr);
}

TEST(ViewFromPicture, AZipsPictureGivesAViewOfItsSizeDrawnFromTheTopLeft) {
    const std::string szZip =
        vrxtest::ZipBuilder().add("nag_brimmel-ipad.png", pngOf(2, 1, {kRed, kBlue})).build();
    auto lpZip = ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szZip.data(), szZip.size()), "nag.zip");
    ASSERT_TRUE(lpZip);
    EXPECT_EQ(vrxViewUtils::createViewFromImage(*lpZip, "missing"), nullptr);
    EXPECT_EQ(vrxViewUtils::createViewFromImage(*lpZip, "missing", 10, 10, VRX_ALIGN_CENTER_X), nullptr);

    const std::shared_ptr<vrxImageView> lpView = vrxViewUtils::createViewFromImage(*lpZip, "nag_brimmel");
    ASSERT_NE(lpView, nullptr);
    EXPECT_EQ(lpView->frame(), vrxRect::make(0, 0, 2, 1));
    EXPECT_TRUE(lpView->backgroundColor().isClear());
    // Grown, it still draws the picture at its own size from its top-left corner.
    lpView->setBounds(vrxRect::make(0, 0, 4, 3));
    const std::unique_ptr<KImage> lpPicture = vrxViewUtils::createImageFromView(*lpView);
    ASSERT_NE(lpPicture, nullptr);
    EXPECT_EQ(pixelOf(*lpPicture, 0, 0), kRed);
    EXPECT_EQ(pixelOf(*lpPicture, 1, 0), kBlue);
    EXPECT_EQ(pixelOf(*lpPicture, 2, 0), 0u);
    EXPECT_EQ(pixelOf(*lpPicture, 0, 1), 0u);

    // Placed as the nag view places its figure: centred on x, its top at y.
    const auto lpPlaced = vrxViewUtils::createViewFromImage(*lpZip, "nag_brimmel", 412, 768, 17);
    ASSERT_NE(lpPlaced, nullptr);
    EXPECT_EQ(lpPlaced->frame(), vrxRect::make(411, 768, 2, 1));
}

// The tests here load pictures from a temporary bundle. The game folder is shared by the whole
// process, so it is pointed at the bundle in SetUp and put back in TearDown.
class Buttons : public vrxtest::ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        KMiscTools::setGameFolder(_bundle.path().c_str());
        ASSERT_TRUE(orvtest::writeFile(_bundle.file("buttons/play.png"), pngOf(3, 2, std::vector<uint32_t>(6, kRed))));
        ASSERT_TRUE(orvtest::writeFile(_bundle.file("buttons/play_down.png"), pngOf(3, 2, std::vector<uint32_t>(6, kGreen))));
        // Its size differs from that of the play pictures, so a button's frame tells which file
        // was found.
        ASSERT_TRUE(orvtest::writeFile(_bundle.file("close.png"), pngOf(5, 4, std::vector<uint32_t>(20, kBlue))));
        // A file that is there but cannot be decoded, as opposed to one that is missing.
        ASSERT_TRUE(orvtest::writeFile(_bundle.file("buttons/broken.png"), "not a picture"));
    }
    void TearDown() override {
        KMiscTools::setGameFolder(_szSavedFolder.c_str());
        ViewsFixture::TearDown();
    }
    /** The colour the button shows at its top-left pixel. */
    static uint32_t shown(vrxButton &button) {
        // The button is painted as a view, so the result includes the pressed picture or the
        // darkening of its present state. Without a picture, as for a button with no area, the
        // answer is 0.
        const std::unique_ptr<KImage> lpPicture = vrxViewUtils::createImageFromView(button);
        return lpPicture ? pixelOf(*lpPicture, 0, 0) : 0;
    }

    // Read while the fixture is being constructed, which is before SetUp changes the folder; read
    // any later, it would save the bundle's own path.
    const std::string _szSavedFolder = KMiscTools::getGameFolder();
    orvtest::TempDir _bundle;
};

TEST_F(Buttons, APressedPictureServesThePressWithoutDarkeningElseThePictureDarkens) {
    const auto lpTwo = vrxViewUtils::createButton("play", "play_down", "buttons");
    EXPECT_EQ(lpTwo->frame(), vrxRect::make(0, 0, 3, 2));
    EXPECT_EQ(shown(*lpTwo), kRed);
    lpTwo->setHighlighted(true);
    EXPECT_EQ(shown(*lpTwo), kGreen) << "the pressed picture, not darkened";
    lpTwo->setHighlighted(false);
    // The press is taken back first, so the green seen next can only come from the selected state.
    lpTwo->setSelected(true);
    EXPECT_EQ(shown(*lpTwo), kGreen);

    const auto lpOne = vrxViewUtils::createButton("play", "", "buttons");
    EXPECT_EQ(lpOne->frame(), vrxRect::make(0, 0, 3, 2));
    lpOne->setHighlighted(true);
    // Darkening takes red from 255 to 153 (0x99), six tenths, and leaves alpha full.
    EXPECT_TRUE(near(shown(*lpOne), 0xff000099u)) << "the picture darkened";
    lpOne->setHighlighted(false);
    EXPECT_EQ(shown(*lpOne), kRed);

    const auto lpTop = vrxViewUtils::createButton("close", "", "");
    EXPECT_EQ(lpTop->frame(), vrxRect::make(0, 0, 5, 4)) << "the top of the bundle";
}

TEST_F(Buttons, AMissingOrBrokenPictureIsNone) {
    const auto lpNone = vrxViewUtils::createButton("missing", "", "buttons");
    // A missing picture still gives a button, one with an empty frame, so the caller gets no null
    // here, unlike with createViewFromImage.
    ASSERT_NE(lpNone, nullptr);
    EXPECT_TRUE(lpNone->frame().isEmpty());
    EXPECT_EQ(lpNone->currentBackgroundImage(), nullptr);
    EXPECT_EQ(vrxViewUtils::createButton("broken", "", "buttons")->currentBackgroundImage(), nullptr);

    // A pressed picture that is missing: the normal one shows the press, not darkened.
    const auto lpHalf = vrxViewUtils::createButton("play", "missing", "buttons");
    lpHalf->setHighlighted(true);
    EXPECT_EQ(shown(*lpHalf), kRed);
}

TEST(RootController, AllowsExactlyTheOrientationsItWasGiven) {
    vrxrotatingViewController tablet({3, 4}), phone({3, 4, 1, 2}), none;
    // The loop runs past both ends of the values 1 to 4, so that 0, 5 and 6 are seen to be refused
    // even by the controller that allows the most.
    for (int32_t nOrientation = 0; nOrientation <= 6; nOrientation++) {
        const bool bLandscape = nOrientation == 3 || nOrientation == 4;
        EXPECT_EQ(tablet.shouldAutorotateToInterfaceOrientation(nOrientation), bLandscape) << nOrientation;
        EXPECT_EQ(phone.shouldAutorotateToInterfaceOrientation(nOrientation), nOrientation >= 1 && nOrientation <= 4)
            << nOrientation;
        EXPECT_FALSE(none.shouldAutorotateToInterfaceOrientation(nOrientation)) << nOrientation;
    }

    // Its view spans the screen and leaves every touch to what lies on it or below it.
    const std::shared_ptr<vrxView> lpView = tablet.view();
    ASSERT_NE(lpView, nullptr);
    // A second call must give the same view, or panels added to the first would not be on the one
    // used later.
    EXPECT_EQ(tablet.view(), lpView);
    EXPECT_EQ(lpView->frame(), vrxRect::make(0, 0, 1024, 768));
    EXPECT_EQ(lpView->hitTest({500, 400}), nullptr);
    // The panel spans (400, 300) to (600, 500), so the point that hit nothing before now lies on
    // it.
    auto lpPanel = makeView(400, 300, 200, 200);
    lpView->addSubview(lpPanel);
    EXPECT_EQ(lpView->hitTest({500, 400}), lpPanel.get());
}

} // namespace
