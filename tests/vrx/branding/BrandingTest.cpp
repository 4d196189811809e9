// The branding splash: when each picture shows and when the notice comes, on the run loop's fake
// clock; taps through the screen; no splash for a damaged zip, and the notice still comes.

#include "KMiscTools.h"
#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "TestSupport.h"
#include "VrxNetTestSupport.h"
#include "VrxSettingsSandbox.h"
#include "VrxTestPictures.h"
#include "VrxZipBuilder.h"
#include "vrxAnimation.h"
#include "vrxBranding.h"
#include "vrxBrandingViewController.h"
#include "vrxScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// The expected screen size: a splash fills it, each picture is made this large, and the row of
// pictures moves by kWidth for every page.
constexpr float kWidth = 1024, kHeight = 768;

std::string pngBytes(uint32_t nWidth, uint32_t nHeight) { return vrxtest::pngBytes(nWidth, nHeight, 0xffffffffu); }

/** A list file naming the pictures logo0.png ... for the tablet. */
std::string listFile(int nPictures, const char *lpszOrientation = "landscape") {
    std::string szList;
    for (int i = 0; i < nPictures; i++)
        szList += std::string(i ? ", " : "") + "\"logo" + std::to_string(i) + ".png\"";
    // With two pictures the result is {"iphone": {"images": []}, "ipad": {"images": ["logo0.png",
    // "logo1.png"], "orientation": "landscape"}}. A null orientation leaves the key out
    // altogether, which is a different case from an unknown word.
    return std::string(R"({"iphone": {"images": []}, "ipad": {"images": [)") + szList + "]" +
           (lpszOrientation ? std::string(R"(, "orientation": ")") + lpszOrientation + "\"" : "") + "}}";
}

// Runs a splash on a clock that moves when step() is called, so a test can say at which second a
// slide or notice is due. Zips go into the sandbox's bundle folder and must be written before the
// splash is created. Notices are kept as seconds since _fStart, which has to be set right before
// start().
class BrandingTest : public ::testing::Test {
protected:
    /** A clock step that floats hold exactly, so that due times fall on steps. */
    static constexpr double kStep = 1.0 / 64;

    void SetUp() override {
        // Screen, animations, notices and run loop are shared by the whole process, so they are
        // reset before the clock and the observer are put in place, and again in TearDown, as both
        // lambdas hold this fixture.
        forget();
        KRunLoop::claimMainThread();
        KRunLoop::setClock([this] { return _clock.now(); });
        _nObserver = KNotificationCenter::addObserver(vrxBranding::kCompletedNotification,
                                                      [this] { _notices.push_back(_clock.now() - _fStart); });
    }
    void TearDown() override { forget(); }
    static void forget() {
        vrxScreen::reset();
        vrxAnimation::reset();
        KNotificationCenter::reset();
        KRunLoop::reset();
    }

    void writeZip(const vrxtest::ZipBuilder &zip) {
        ASSERT_TRUE(orvtest::writeFile(_sandbox._bundle.path() + "/vrxbranding_resources.zip", zip.build()));
    }
    /** The zip with the list file and n pictures of the screen's size. */
    void writeZip(int nPictures, const char *lpszOrientation = "landscape") {
        vrxtest::ZipBuilder zip;
        zip.add("branding.json", listFile(nPictures, lpszOrientation));
        for (int i = 0; i < nPictures; i++)
            zip.add("logo" + std::to_string(i) + ".png", pngBytes(uint32_t(kWidth), uint32_t(kHeight)));
        writeZip(zip);
    }
    /** The splash on the screen, started now. */
    std::shared_ptr<vrxBranding> startSplash() {
        std::shared_ptr<vrxBranding> lpSplash = vrxBranding::create();
        // EXPECT with a plain return, since gtest's ASSERT macros work just in functions that
        // return void; callers check the pointer themselves.
        EXPECT_TRUE(lpSplash);
        if (!lpSplash)
            return nullptr;
        vrxScreen::root().addSubview(lpSplash);
        // Taken before start(), so that even a notice posted from inside it would be timed from
        // the right moment.
        _fStart = _clock.now();
        lpSplash->start();
        return lpSplash;
    }
    void step(int nSteps = 1) {
        for (int i = 0; i < nSteps; i++) {
            _clock.advance(kStep);
            // Passes repeat until one reports nothing more to do, so work queued by a pass is also
            // done at the same clock reading.
            while (KRunLoop::runPass()) {
            }
        }
    }
    static void tap() {
        // Both phases carry touch id 1 and the same point, so they make one tap without movement,
        // inside the 1024 by 768 screen.
        vrxScreen::handleTouch(1, vrxTouchPhase::BEGAN, {500, 400});
        vrxScreen::handleTouch(1, vrxTouchPhase::ENDED, {500, 400});
    }

    vrxtest::SettingsSandbox _sandbox;
    vrxtest::FakeClock _clock;
    double _fStart = 0;
    int32_t _nObserver = 0;
    std::vector<double> _notices;
};

TEST_F(BrandingTest, EachPictureStandsItsTimeAndTheNoticeComesOnceAfterTheLast) {
    struct Case {
        int nPictures;
        /** When each slide starts (seconds after start) and when the notice comes. */
        std::vector<double> slides;
        double fNotice;
    };
    const double fSlide = vrxScrollView::kSnapSeconds;
    // A picture stands 1.0 s at first and 0.5 s after each slide. With three pictures the slides
    // start at 1.0 and 1.5 + fSlide, and the notice comes at 2.0 + 2 * fSlide; a single picture
    // has no slide, and its notice comes at 1.0.
    const Case cases[] = {
        {1, {}, 1.0},
        {3, {1.0, 1.0 + fSlide + 0.5}, 1.0 + fSlide + 0.5 + fSlide + 0.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nPictures);
        _notices.clear();
        writeZip(c.nPictures);
        std::shared_ptr<vrxBranding> lpSplash = startSplash();
        ASSERT_TRUE(lpSplash);
        EXPECT_EQ(lpSplash->frame(), vrxRect::make(0, 0, kWidth, kHeight));
        EXPECT_EQ(lpSplash->contentSize(), (vrxSize{kWidth * c.nPictures, kHeight}));
        ASSERT_EQ(lpSplash->subviews().size(), size_t(c.nPictures));
        // Pages lie side by side: the centres of three pictures are at x 512, 1536 and 2560, all
        // at y 384.
        for (int i = 0; i < c.nPictures; i++)
            EXPECT_EQ(lpSplash->subviews()[i]->center(), (vrxPoint{kWidth / 2 + i * kWidth, kHeight / 2}));

        // When the row leaves a page: the slide began in the pass before.
        std::vector<double> slides;
        float fOffset = 0;
        // Goes on for a second past the expected notice, so that a repeated notice or an extra
        // slide would be seen.
        while (_clock.now() - _fStart < c.fNotice + 1) {
            step();
            // The offset has grown and stood on a whole page (0, 1024, ...) one step earlier, so a
            // slide has just begun; steps in the middle of a slide fail the fmod test. One step is
            // taken off, because movement shows a step after the start.
            if (lpSplash->contentOffset().x > fOffset && std::fmod(fOffset, kWidth) == 0)
                slides.push_back(_clock.now() - _fStart - kStep);
            fOffset = lpSplash->contentOffset().x;
        }
        ASSERT_EQ(slides.size(), c.slides.size());
        for (size_t i = 0; i < slides.size(); i++)
            EXPECT_NEAR(slides[i], c.slides[i], 2.5 * kStep) << "slide " << i;
        EXPECT_EQ(fOffset, kWidth * (c.nPictures - 1)) << "the last picture shows";
        ASSERT_EQ(_notices.size(), 1u);
        EXPECT_NEAR(_notices[0], c.fNotice, 2.5 * kStep);
        EXPECT_EQ(lpSplash->state(), vrxBranding::kFinished);
        // Clears the screen's root for the splash of the next case.
        lpSplash->removeFromSuperview();
    }
}

TEST_F(BrandingTest, ATapEndsTheRunningSplashOnceAndNothingElse) {
    writeZip(3);
    // Not startSplash(), because the first tap has to fall between adding the view and starting
    // it.
    std::shared_ptr<vrxBranding> lpSplash = vrxBranding::create();
    ASSERT_TRUE(lpSplash);
    vrxScreen::root().addSubview(lpSplash);
    tap();
    EXPECT_TRUE(_notices.empty()) << "before start nothing waits for the notice";
    EXPECT_EQ(lpSplash->state(), vrxBranding::kNotStarted);

    _fStart = _clock.now();
    lpSplash->start();
    // 40 steps are 0.625 s, still within the first picture's 1.0 s, so neither a slide nor a
    // notice is due yet.
    step(40);
    EXPECT_TRUE(_notices.empty());
    tap();
    ASSERT_EQ(_notices.size(), 1u) << "at once";
    // No step lies between tap and check, so the notice must be posted inside the touch handling;
    // multiples of 1/64 are exact, hence the tiny tolerance.
    EXPECT_NEAR(_notices[0], 40 * kStep, 1e-9);
    EXPECT_EQ(lpSplash->state(), vrxBranding::kFinished);
    tap();
    // 300 steps are 4.6875 s, well past the 1.0 s at which the first slide would have started.
    step(300);
    EXPECT_EQ(_notices.size(), 1u) << "neither a second tap nor a timer posts again";
    EXPECT_EQ(lpSplash->contentOffset().x, 0) << "no slide after the end";
}

TEST_F(BrandingTest, WithoutASplashTheControllersNoticeStillComesFromALaterPass) {
    struct Case {
        const char *lpszWhat;
        std::optional<vrxtest::ZipBuilder> zip;
    };
    // Each case makes create() return null for another reason. In "no first picture" the list
    // names logo0.png and logo1.png but the zip holds just the second; a later picture missing
    // does not prevent the splash, as the next test shows.
    const Case cases[] = {
        {"no zip", std::nullopt},
        {"no list file", vrxtest::ZipBuilder().add("logo0.png", pngBytes(4, 4))},
        {"a list that is no JSON", vrxtest::ZipBuilder().add("branding.json", "{\"ipad\": [").add("logo0.png", pngBytes(4, 4))},
        {"no list for the tablet", vrxtest::ZipBuilder().add("branding.json", R"({"iphone": {"images": ["logo0.png"]}})")},
        {"images not a list", vrxtest::ZipBuilder().add("branding.json", R"({"ipad": {"images": "logo0.png"}})")},
        {"an empty list", vrxtest::ZipBuilder().add("branding.json", R"({"ipad": {"images": []}})")},
        {"no first picture", vrxtest::ZipBuilder().add("branding.json", listFile(2)).add("logo1.png", pngBytes(4, 4))},
        {"a first name that is no text", vrxtest::ZipBuilder().add("branding.json", R"({"ipad": {"images": [7]}})")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        _notices.clear();
        // The zip of the case before would otherwise still be there; for a case without a zip
        // nothing is written in its place.
        remove((_sandbox._bundle.path() + "/vrxbranding_resources.zip").c_str());
        if (c.zip)
            writeZip(*c.zip);
        EXPECT_EQ(vrxBranding::create(), nullptr);
        vrxBrandingViewController controller;
        // Asking for the view loads it, and it must exist at full size even with no splash to
        // show.
        ASSERT_TRUE(controller.view());
        EXPECT_EQ(controller.view()->frame(), vrxRect::make(0, 0, kWidth, kHeight));
        EXPECT_EQ(controller.brandingview(), nullptr);
        EXPECT_TRUE(_notices.empty()) << "never from inside the view's loading";
        step();
        EXPECT_EQ(_notices.size(), 1u);
        EXPECT_FALSE(controller.shouldAutorotateToInterfaceOrientation(3));
    }
}

TEST_F(BrandingTest, TheControllerStartsItsSplashAndAMissingLaterPictureLeavesItsPageEmpty) {
    writeZip(vrxtest::ZipBuilder().add("branding.json", listFile(2)).add("logo0.png", pngBytes(uint32_t(kWidth), uint32_t(kHeight))));
    vrxBrandingViewController controller;
    ASSERT_TRUE(controller.brandingview() == nullptr);
    ASSERT_TRUE(controller.view());
    ASSERT_TRUE(controller.brandingview());
    EXPECT_EQ(controller.view(), std::static_pointer_cast<vrxView>(controller.brandingview()));
    EXPECT_EQ(controller.brandingview()->state(), vrxBranding::kRunning);
    // The missing second picture adds no subview, yet the content stays two pages wide, 2048
    // points.
    EXPECT_EQ(controller.brandingview()->subviews().size(), 1u);
    EXPECT_EQ(controller.brandingview()->contentSize().width, 2 * kWidth);
}

TEST_F(BrandingTest, TheListFilesOrientationIsWhatTheSplashAllows) {
    struct Case {
        const char *lpszOrientation;
        std::vector<int32_t> allowed;
    };
    // The word in the list file decides: landscape allows 3 and 4, portrait 1 and 2, and a missing
    // or unknown word allows none.
    const Case cases[] = {{"landscape", {3, 4}}, {"portrait", {1, 2}}, {nullptr, {}}, {"sideways", {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszOrientation ? c.lpszOrientation : "(none)");
        writeZip(1, c.lpszOrientation);
        std::shared_ptr<vrxBranding> lpSplash = vrxBranding::create();
        ASSERT_TRUE(lpSplash);
        std::vector<int32_t> allowed;
        // Tries values on both sides of 1 to 4 as well, so that an answer of yes to everything
        // would fail.
        for (int32_t n = 0; n <= 6; n++)
            if (lpSplash->shouldAutorotateToInterfaceOrientation(n))
                allowed.push_back(n);
        EXPECT_EQ(allowed, c.allowed);
    }
}

TEST_F(BrandingTest, TheDataSetsSplashShowsThePublishersCardThenTheGames) {
    // Leaves the sandbox's bundle for the data set's own, so the names and their order come from
    // its list file.
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    std::shared_ptr<vrxBranding> lpSplash = vrxBranding::create();
    ASSERT_TRUE(lpSplash);
    EXPECT_EQ(lpSplash->brandinglist(), (std::vector<std::string>{"branding_quillmoor.png", "branding_orvalune.png"}));
    EXPECT_EQ(lpSplash->frame(), vrxRect::make(0, 0, kWidth, kHeight));
    EXPECT_EQ(lpSplash->subviews().size(), 2u);
    EXPECT_TRUE(lpSplash->shouldAutorotateToInterfaceOrientation(4));
}

} // namespace
