// The offer of the week's panel: what it shows for a running and for the default offer, its
// countdown's text (its "ends in" line in every shipped language, for one day and for several),
// a countdown ticking on the fake clock only while the panel is shown and the application
// active, a panel with nothing to show leaving, and the tap's link; the data set's savings tags,
// as the panel shows them, with their figure inside the red seal.

#include "PanelsFixture.h"
#include "ViewsFixture.h"

#include "DashboardArt.h"
#include "KImageWriter.h"
#include "KNotificationCenter.h"
#include "ShippedLanguages.h"
#include "TestSupport.h"
#include "VrxDashboardFiles.h"
#include "VrxDashboardPackage.h"
#include "vrxButton.h"
#include "vrxImage.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxScreen.h"
#include "vrxStrings.h"
#include "vrxpromodashboardWeeklyView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

using vrxtest::kRed;
using vrxtest::kGreen;
using vrxtest::kBlue;

// From 86400 seconds on, only whole days are shown and the rest is dropped: 86400 + 3661 seconds
// read "01 day". One second less than a day still reads "23:59:59". Numbers are padded to two
// digits but may grow longer, as in "120 days", and a time already past stays at zero.
TEST(WeeklyCountdown, DaysOrHoursMinutesAndSecondsLeft) {
    const struct {
        int64_t nLeft;
        const char *lpszText;
    } cases[] = {
        {86400 + 3600 + 60 + 1, "01 day"},
        {3600 + 60 + 1, "01:01:01"},
        {-5, "00:00:00"},
        {0, "00:00:00"},
        {86399, "23:59:59"},
        {86400, "01 day"},
        {2 * 86400 + 5, "02 days"},
        {120 * 86400, "120 days"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vrxpromodashboardWeeklyView::countdownText(c.nLeft, "day", "days"), c.lpszText) << c.nLeft;
}

// Builds the panel by hand, without a layout file. A test calls package() to choose the offers,
// then setup() to make the panel read them. The panel is not on the screen until the test adds it,
// which matters for the countdown's timer.
class WeeklyView : public vrxtest::PanelsFixture {
protected:
    // The views must be in place before setup() fills them. The test pictures differ in size so
    // that a width tells which file was used: 4 for the dashboard's own background, 5 for the
    // game's, 6 for the savings tag and 8 for the game's icon.
    void SetUp() override {
        PanelsFixture::SetUp();
        // Puts the view into the panel and hands it back, so the outlet and the subview are the
        // same object.
        auto add = [this](auto lpView) {
            _lpPanel->addSubview(lpView);
            return lpView;
        };
        _lpPanel->background = add(std::make_shared<vrxButton>(vrxRect::make(0, 0, 400, 200)));
        _lpPanel->learnMore = add(std::make_shared<vrxButton>(vrxRect::make(300, 150, 90, 40)));
        _lpPanel->weeklytag = add(std::make_shared<vrxImageView>(vrxRect::make(330, 10, 60, 60), nullptr));
        _lpPanel->gameicon = add(std::make_shared<vrxImageView>(vrxRect::make(10, 10, 100, 100), nullptr));
        _lpPanel->gameTitle = add(std::make_shared<vrxLabel>(vrxRect::make(120, 10, 200, 20)));
        _lpPanel->weeklydealLabel = add(std::make_shared<vrxLabel>(vrxRect::make(120, 40, 200, 20)));
        _lpPanel->gameDescription = add(std::make_shared<vrxLabel>(vrxRect::make(120, 70, 200, 60)));
        // Deliberately wider than its text and overlapping the countdown, which starts at x 300.
        // The layout done by setup() has to shrink this label and move the countdown behind it.
        _lpPanel->countdownLabel = add(std::make_shared<vrxLabel>(vrxRect::make(120, 160, 300, 20)));
        _lpPanel->countdown = add(std::make_shared<vrxLabel>(vrxRect::make(300, 160, 90, 20)));
        _lpResources = vrxtest::zipOf({{"weekly_up.png", vrxtest::pngOf(4, 2, kRed)},
                                       {"weekly_down.png", vrxtest::pngOf(4, 2, kGreen)},
                                       {"icon_learn.png", vrxtest::pngOf(3, 3, kBlue)},
                                       {"icon_30.png", vrxtest::pngOf(6, 6, kGreen)}});
        // Has the same file name as the dashboard's picture but another size and colour, so a test
        // can see which zip won.
        _lpGamespecific = vrxtest::zipOf({{"weekly_up.png", vrxtest::pngOf(5, 5, kBlue)}});
    }
    /** A package of a running offer ending in nLeft seconds and a default offer. */
    void package(int64_t nLeft, bool bRunning = true, int64_t nSavings = 30) {
        // The dates are fixed at the time of this call. Advancing the clock afterwards uses up the
        // time left, so nLeft is exact only until the clock moves.
        const int64_t nNow = wallNow();
        // The default offer gets an end ten days away but no start and no savings. An empty
        // countdown for it therefore cannot come from a missing end date.
        vrxValue file = {
            {"default",
             {{"title", {{"en", "Our games"}}},
              {"gametitle", "Quillmoor"},
              {"end", vrxtest::dateText(nNow + 10 * 86400)},
              {"appstore_url", {{"ipad", "https://store.example/all"}}}}},
            {"lanterns",
             {{"bundleIdentifier", {{"en", "com.quillmoor.lanterns_hd"}}},
              {"title", {{"en", "Lanterns at half price"}}},
              {"description", {{"en", "Light every lantern"}}},
              {"start", vrxtest::dateText(bRunning ? nNow - 3600 : nNow + 3600)},
              {"end", vrxtest::dateText(nNow + nLeft)},
              {"savings", nSavings},
              {"gametitle", "Lanterns"},
              {"icon", "lanterns.png"},
              {"appstore_url", {{"ipad", "https://store.example/lanterns?id=7"}}}}}};
        // Replaces the whole package. A panel set up earlier has to be set up again to show the
        // new offers.
        _lpPackage = vrxtest::zipOf(
            {{"weeklyspecial.json", file.dump()}, {"lanterns.png", vrxtest::pngOf(8, 8, kRed)}});
    }
    // Passes plain pointers; the zips stay owned by the fixture's members below.
    void setup() { _lpPanel->setup(_lpResources.get(), _lpGamespecific.get()); }

    std::shared_ptr<vrxpromodashboardWeeklyView> _lpPanel =
        std::make_shared<vrxpromodashboardWeeklyView>(vrxRect::make(500, 400, 400, 200));
    // Held for the whole test, and a test may put another zip here before it calls setup().
    std::shared_ptr<const ZipLoaderVM> _lpResources, _lpGamespecific;
};

// The offer ends in 3661 seconds, which is one hour, one minute and one second. As the clock is
// not advanced in this test, the countdown must read exactly "01:01:01".
TEST_F(WeeklyView, ARunningOfferShowsItsTextsTagIconAndCountdown) {
    package(3600 + 60 + 1);
    vrxScreen::root().addSubview(_lpPanel);
    setup();
    EXPECT_EQ(_lpPanel->gameTitle->text(), "Lanterns");
    EXPECT_EQ(_lpPanel->weeklydealLabel->text(), "Lanterns at half price");
    EXPECT_EQ(_lpPanel->gameDescription->text(), "Light every lantern");
    ASSERT_TRUE(_lpPanel->weeklytag->image());
    EXPECT_EQ(_lpPanel->weeklytag->image()->width(), 6) << "icon_30.png";
    ASSERT_TRUE(_lpPanel->gameicon->image());
    // This icon comes from the offer's own package, while the tag comes from the resources zip.
    EXPECT_EQ(_lpPanel->gameicon->image()->width(), 8);
    EXPECT_EQ(_lpPanel->background->backgroundImage(vrxControlState::NORMAL)->width(), 4);
    EXPECT_EQ(_lpPanel->background->backgroundImage(vrxControlState::HIGHLIGHTED)->pixelAt(0, 0), kGreen);
    EXPECT_EQ(_lpPanel->learnMore->title(vrxControlState::SELECTED), "Learn more");

    // The label "Ends in" as wide as its text, the countdown right after it.
    EXPECT_EQ(_lpPanel->countdownLabel->text(), "Ends in");
    // Only the width may change: the left edge stays at 120, and the countdown begins where the
    // text ends. A language with a longer line thus pushes the countdown to the right instead of
    // running into it.
    const vrxRect label = _lpPanel->countdownLabel->frame();
    EXPECT_EQ(label.size.width, _lpPanel->countdownLabel->textSize().width);
    EXPECT_EQ(label.origin.x, 120);
    EXPECT_EQ(_lpPanel->countdown->frame().origin.x, label.maxX());
    EXPECT_EQ(_lpPanel->countdown->text(), "01:01:01");
    EXPECT_FALSE(_lpPanel->countdown->isHidden());
}

// The one panel is set up again for every language and length of time, so this also shows that a
// second setup() replaces the texts of the one before.
TEST_F(WeeklyView, TheEndsInLineReadsInEveryLanguageForOneDayAndForSeveral) {
    // The data set's own table of the dashboard's texts, in each language the game ships: the
    // label's line, then the countdown's under it.
    vrxStrings::releaseStringFiles();
    ASSERT_TRUE(vrxStrings::loadStringFileFromString("vrxpromodashboard.vrxstrings", datagen::makeDashboardStrings()));
    const std::map<std::string, std::pair<std::string, std::string>> lines = {
        {"en", {"Ends in / 01 day", "Ends in / 03 days"}},
        {"fr", {"Se termine dans / 01 jour", "Se termine dans / 03 jours"}},
        {"de", {"Endet in / 01 Tag", "Endet in / 03 Tagen"}},
        {"it", {"Termina tra / 01 giorno", "Termina tra / 03 giorni"}},
        {"es", {"Termina en / 01 día", "Termina en / 03 días"}},
        {"sv", {"Slutar om / 01 dag", "Slutar om / 03 dagar"}},
        {"nl", {"Eindigt over / 01 dag", "Eindigt over / 03 dagen"}},
        {"ja", {"終了まで / 01 日", "終了まで / 03 日"}},
    };
    orvtest::SavedEnv language("LANGUAGE");
    for (const orvtest::LanguageCode &code : orvtest::kLanguageCodes) {
        SCOPED_TRACE(code.lpszLanguage);
        orvtest::setEnv("LANGUAGE", code.lpszCode);
        // A shipped language without a row above stops the test here with its name in the trace,
        // instead of an exception from lines.at().
        ASSERT_EQ(lines.count(code.lpszCode), 1u);
        const auto &[szOneDay, szDays] = lines.at(code.lpszCode);
        // 90000 seconds are one day and an hour, and 259260 are three days and a minute. The part
        // below a day must vanish in both, leaving 01 with the singular and 03 with the plural.
        for (const auto &[nLeft, szLine] : {std::pair{86400 + 3600, szOneDay}, std::pair{3 * 86400 + 60, szDays}}) {
            package(nLeft);
            setup();
            EXPECT_EQ(_lpPanel->countdownLabel->text() + " / " + _lpPanel->countdown->text(), szLine);
        }
    }
}

/** How far inside its red seal a savings tag's figure stays: the seal found from its red (its
 *  figure lies inside it), the figure being every pixel within the seal that is not its red (the
 *  cream letters, their dark outline and their shadow). Negative when the figure reaches the seal's
 *  edge; the seal's own smoothed edge is passed over. */
float figureRoomInSeal(const vrxImage &tag) {
    // The lowest byte of a pixel is its red. A seal pixel has a red of at least 120 that is more
    // than twice its green and its blue. A cream such as 250, 240, 210 fails on the green, and a
    // dark outline such as 40, 20, 15 fails on the first limit.
    const auto isSeal = [](uint32_t nPixel) {
        const uint32_t r = nPixel & 0xFF, g = (nPixel >> 8) & 0xFF, b = (nPixel >> 16) & 0xFF;
        return r >= 120 && r > 2 * g && r > 2 * b;
    };
    // The box starts inside out, so the first seal pixel sets all four sides. If x2 is still below
    // x1 after the loops, no red was found.
    int32_t x1 = tag.width(), y1 = tag.height(), x2 = -1, y2 = -1;
    for (int32_t y = 0; y < tag.height(); y++)
        for (int32_t x = 0; x < tag.width(); x++)
            if (isSeal(tag.pixelAt(x, y))) {
                x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
            }
    // Far below any room a caller would accept, so a tag without a seal fails its check.
    if (x2 < x1)
        return -1000;
    // Pixel x2 reaches as far as x2 + 1, hence the added one. A seal from 10 to 49 has its centre
    // at 30 and a radius of 20. The radius is taken from the width alone, so the seal has to be
    // round.
    const float cx = (x1 + x2 + 1) / 2.0f, cy = (y1 + y2 + 1) / 2.0f, fRadius = (x2 + 1 - x1) / 2.0f;
    // Pixels in this outermost ring mix the red with what lies behind it and would otherwise be
    // taken for the figure.
    constexpr float kSmoothedEdge = 1.5f;
    float fReach = 0;
    for (int32_t y = 0; y < tag.height(); y++)
        for (int32_t x = 0; x < tag.width(); x++) {
            // Measured from the pixel's middle, hence the halves. Another half is added to the
            // reach below to count the pixel's outer side.
            const float fDistance = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (fDistance < fRadius - kSmoothedEdge && !isSeal(tag.pixelAt(x, y)))
                fReach = std::max(fReach, fDistance + 0.5f);
        }
    // With a radius of 20 and the farthest figure pixel at 15.2, the reach is 15.7 and the room
    // 4.3. A seal with no figure returns its whole radius.
    return fRadius - fReach;
}

// For each savings figure of the data set, the tag is painted, encoded as a PNG, put into the
// resources zip and shown by the panel. The measuring is done on the image the panel ends up with,
// so packing and decoding are covered as well.
TEST_F(WeeklyView, TheSavingsTagsFigureStandsInsideItsRedSeal) {
    // The dashboard's 1024 points lie over the game's 800 pixels and its layout shows a tag at
    // its own size: 4 of the tag's pixels are 3 of the game's.
    constexpr float kLeastRoom = 4;
    vrxScreen::root().addSubview(_lpPanel);
    int32_t nTags = 0;
    for (int nSavings : datagen::dashboardOfferSavings()) {
        const std::string szTag = "icon_" + std::to_string(nSavings) + ".png";
        // The pictures made for an offer include others besides its tag, so the tag is picked out
        // by its file name.
        for (const datagen::DashboardPicture &picture : datagen::dashboardResourcePictures({nSavings})) {
            if (picture.name != szTag)
                continue;
            const std::vector<uint8_t> pixels = picture.paint(picture.width, picture.height).toRGBA8();
            std::vector<unsigned char> file;
            ASSERT_TRUE(KImageWriter::encodePng(pixels.data(), static_cast<uint32_t>(picture.width),
                                                static_cast<uint32_t>(picture.height), true, file));
            // The zip is built anew for each figure and holds only this tag, along with the two
            // background pictures.
            _lpResources = vrxtest::zipOf({{"weekly_up.png", vrxtest::pngOf(4, 2, kRed)},
                                           {"weekly_down.png", vrxtest::pngOf(4, 2, kGreen)},
                                           {szTag, std::string(file.begin(), file.end())}});
        }
        package(3600, true, nSavings);
        setup();
        ASSERT_TRUE(_lpPanel->weeklytag->image()) << szTag;
        const float fRoom = figureRoomInSeal(*_lpPanel->weeklytag->image());
        printf("%s: the figure keeps %.1f of the tag's pixels inside its seal\n", szTag.c_str(), fRoom);
        EXPECT_GE(fRoom, kLeastRoom) << szTag << ": the figure runs to the seal's rim";
        nTags++;
    }
    // Guards against passing with nothing measured: an empty list of savings would skip the whole
    // loop.
    EXPECT_GE(nTags, 2);
}

// The flag is set before setup(), which is where the picture is chosen. A width of 5 can only come
// from the game's zip, since the same name in the resources zip is 4 wide.
TEST_F(WeeklyView, TheSkinnedDashboardTakesThePanelsPictureFromTheGamesZip) {
    package(100);
    _bSkinned = true;
    setup();
    EXPECT_EQ(_lpPanel->background->backgroundImage(vrxControlState::NORMAL)->width(), 5);
}

// The other offer starts only in an hour, so the default is chosen. It has an end date, yet both
// the line and the countdown stay empty.
TEST_F(WeeklyView, TheDefaultOfferHasNoTagAndAnEmptyCountdown) {
    package(100, false);
    setup();
    ASSERT_TRUE(_lpPanel->deal());
    EXPECT_TRUE(_lpPanel->deal()->isDefault());
    EXPECT_EQ(_lpPanel->weeklytag->image(), nullptr);
    EXPECT_EQ(_lpPanel->countdown->text(), "");
    EXPECT_EQ(_lpPanel->countdownLabel->text(), "");
    EXPECT_EQ(_lpPanel->gameTitle->text(), "Quillmoor");
}

// The text is worked out from the clock at each tick, not counted down by one. Time that passes
// while the timer stands still is therefore missing from the text only until the next tick.
TEST_F(WeeklyView, TheCountdownTicksOnlyWhileThePanelIsShownAndTheApplicationActive) {
    package(3600 + 60 + 1);
    setup();
    EXPECT_EQ(_lpPanel->countdown->text(), "01:01:01");
    EXPECT_FALSE(_lpPanel->isTimerRunning()) << "not shown yet";
    advance(1.0);
    // One second has passed, but without a running timer nothing renews the text.
    EXPECT_EQ(_lpPanel->countdown->text(), "01:01:01");

    vrxScreen::root().addSubview(_lpPanel);
    EXPECT_TRUE(_lpPanel->isTimerRunning());
    advance(1.0);
    // 3661 seconds less 2 are 3659.
    EXPECT_EQ(_lpPanel->countdown->text(), "01:00:59") << "two seconds of the clock have passed";

    KNotificationCenter::post(K_NOTIFICATION_WILL_RESIGN_ACTIVE);
    EXPECT_FALSE(_lpPanel->isTimerRunning());
    advance(5.0);
    EXPECT_EQ(_lpPanel->countdown->text(), "01:00:59");
    KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
    advance(1.0);
    // Eight seconds have passed in all, five of them while inactive: 3661 less 8 are 3653, which
    // reads 01:00:53.
    EXPECT_EQ(_lpPanel->countdown->text(), "01:00:53");

    // Leaving the screen stops the timer too; the second that follows must not change the text.
    _lpPanel->removeFromSuperview();
    EXPECT_FALSE(_lpPanel->isTimerRunning());
    advance(1.0);
    EXPECT_EQ(_lpPanel->countdown->text(), "01:00:53");
}

// Three ways to have nothing: no package, a file without offers, and an offer that has a link but
// no dates and is not the default, so it never runs.
TEST_F(WeeklyView, WithNothingToShowThePanelLeaves) {
    for (const char *lpszFile : {"none", "{}", R"({"a": {"appstore_url": {"ipad": "https://x.example"}}})"}) {
        SCOPED_TRACE(lpszFile);
        _lpPackage = std::string(lpszFile) == "none" ? nullptr : vrxtest::zipOf({{"weeklyspecial.json", lpszFile}});
        // Needed in every round, because the setup() before has taken the panel off its superview.
        vrxScreen::root().addSubview(_lpPanel);
        setup();
        EXPECT_EQ(_lpPanel->superview(), nullptr);
        EXPECT_FALSE(_lpPanel->isTimerRunning());
    }
}

// The link is passed on whole, with its query. From com.quillmoor.lanterns_hd only the part after
// the last dot goes along. The handler is called directly, so the panel need not be on the screen.
TEST_F(WeeklyView, ATapOpensTheOffersLinkWithTheLastPartOfItsName) {
    package(100);
    setup();
    _lpPanel->dealClicked(*_lpPanel->background);
    EXPECT_EQ(_calls, (std::vector<std::string>{"https://store.example/lanterns?id=7 special lanterns_hd"}));
}

} // namespace
