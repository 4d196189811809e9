// The dashboard's strip of other games from "icons.json" in a package made in the test: pages
// and slots, which records become icons, the short names of the links, and a finger pressing,
// leaving, dragging and tapping an icon.

#include "PanelsFixture.h"
#include "ViewsFixture.h"

#include "vrxDevice.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxPageControl.h"
#include "vrxScreen.h"
#include "vrxScrollView.h"
#include "vrxText.h"
#include "vrxpromoGameIcon.h"
#include "vrxpromodashboardGameIconsView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vrxtest::samePoint;

using vrxtest::kGreen;

// The order is 1 in whatever record this makes, so that key cannot tell two games apart and the
// positions the tests check rest on the order of the file.
vrxValue record(const std::string &szName, const std::string &szIdentifier) {
    return {{"icon", "icon_" + szName + ".png"},
            {"name", szName},
            {"appstore_url", "https://store.example/" + szName},
            {"identifier", szIdentifier},
            {"order", 1}};
}

/** The records in a package with their pictures (80 x 60), but for one named "missing.png". */
std::shared_ptr<const ZipLoaderVM> packageOf(const std::vector<vrxValue> &records) {
    // The pictures are keyed by the name the record gives, so a record's "icon" must be text here.
    // "missing.png" stays in icons.json but gets no entry of its own.
    std::map<std::string, std::string> entries;
    for (const vrxValue &r : records)
        if (r["icon"] != "missing.png")
            entries[r["icon"].get<std::string>()] = vrxtest::pngOf(80, 60, kGreen);
    // The list goes under "ipad", the key the strip reads in these tests; a list under "iphone"
    // gives no icon.
    entries["icons.json"] = vrxValue{{"ipad", records}}.dump();
    return vrxtest::zipOf(entries);
}

// The identifiers end in "_hd" so that the short name differs from the last part:
// "com.quillmoor.game0_hd" gives "game0", which the tap test expects in the recorded call.
std::vector<vrxValue> games(int32_t nCount) {
    std::vector<vrxValue> records;
    for (int32_t i = 0; i < nCount; i++)
        records.push_back(record("game" + std::to_string(i), "com.quillmoor.game" + std::to_string(i) + "_hd"));
    return records;
}

class GameIcons : public vrxtest::PanelsFixture {
protected:
    // The outlets are set by hand here, with no layout file. The base class goes first because it
    // loads the texts and installs the hooks that the panel asks in start().
    void SetUp() override {
        PanelsFixture::SetUp();
        // The width of 800 decides the layout: four icons to a page make slots 200 wide.
        _lpPanel->scrollview = std::make_shared<vrxScrollView>(vrxRect::make(0, 20, 800, 150));
        _lpPanel->scrollview->setPagingEnabled(true);
        _lpPanel->pages = std::make_shared<vrxPageControl>(vrxRect::make(0, 175, 800, 20));
        _lpPanel->title = std::make_shared<vrxLabel>(vrxRect::make(0, 0, 800, 20));
        _lpPanel->addSubview(_lpPanel->scrollview);
        _lpPanel->addSubview(_lpPanel->pages);
        _lpPanel->addSubview(_lpPanel->title);
        // The panel must hang under the screen's root, or the touches given to vrxScreen would not
        // reach it and its points would not convert to the screen.
        vrxScreen::root().addSubview(_lpPanel);
    }
    // The package is set before start() because the hook hands out _lpPackage at the moment the
    // panel asks for it. A test may call this again to fill the same panel anew.
    void start(const std::vector<vrxValue> &records) {
        _lpPackage = packageOf(records);
        _lpPanel->start();
    }
    void touch(vrxTouchPhase phase, vrxPoint location) { vrxScreen::handleTouch(0, phase, location); }
    /** Where the first icon's centre is on the screen (the panel sits at 100, 200). */
    vrxPoint firstIconOnScreen() const {
        // The point (40, 30) is the middle of an 80 x 60 picture. With the strip not scrolled it
        // lands at x = 100 + 0 + 100 = 200 and y = 200 + 20 - 10 + 75 = 285: panel, strip, page,
        // then the icon's centre in its page.
        return _lpPanel->gameicons().front()->convertPointToView({40, 30}, nullptr);
    }

    // Made as a member initialiser, so after the PanelsFixture constructor has emptied the
    // notification centre; emptying it later would drop whatever the panel had registered.
    std::shared_ptr<vrxpromodashboardGameIconsView> _lpPanel =
        std::make_shared<vrxpromodashboardGameIconsView>(vrxRect::make(100, 200, 800, 200));
};

TEST_F(GameIcons, PagesHoldFourIconsEachInSlotsAndNoPageIsLeftEmpty) {
    const struct {
        int32_t nIcons;
        // The icons expected on the pages, in order. Eight games fill two pages with no third
        // behind them, while an empty list still gives one page without icons, unlike a missing
        // package, which gives no page.
        std::vector<size_t> perPage;
    } cases[] = {{0, {0}}, {3, {3}}, {4, {4}}, {7, {4, 3}}, {8, {4, 4}}, {9, {4, 4, 1}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nIcons);
        // The same panel is started again for each case, so the counts also prove that a start
        // replaces the earlier pages instead of adding to them.
        start(games(c.nIcons));
        vrxScrollView &scroll = *_lpPanel->scrollview;
        ASSERT_EQ(scroll.subviews().size(), c.perPage.size());
        EXPECT_EQ(_lpPanel->pages->numberOfPages(), static_cast<int32_t>(c.perPage.size()));
        // Nine games make three pages and so a content 2400 wide.
        EXPECT_EQ(scroll.contentSize().width, 800.0f * c.perPage.size());
        EXPECT_EQ(_lpPanel->title->text(), "More of our games");
        for (size_t p = 0; p < c.perPage.size(); p++) {
            const vrxView &page = *scroll.subviews()[p];
            // A page is as large as the strip but sits 10 points higher; the second begins at x =
            // 800.
            EXPECT_EQ(page.frame(), vrxRect::make(800.0f * p, -10, 800, 150));
            ASSERT_EQ(page.subviews().size(), c.perPage[p]);
            for (size_t k = 0; k < c.perPage[p]; k++) // slots 200 wide, centred on whole points
                EXPECT_TRUE(samePoint(page.subviews()[k]->center(), {100.0f + 200.0f * k, 75}));
        }
        if (c.nIcons == 7) { // the file's order across pages
            // Index 4 is the fifth game, the first that does not fit on the first page.
            EXPECT_EQ(scroll.subviews()[1]->subviews()[0].get(), _lpPanel->gameicons()[4].get());
        }
    }
}

TEST_F(GameIcons, CaptionsKeepToTheirSlotsAndPagesClipWhatTheyHold) {
    // A strip 400 wide: slots of 100, captions of 92 (their frame was 120, the neighbours'
    // overlapping). A name that fits in 92 at three quarters of its size stays on one line; a
    // longer one is broken into two; each page cuts what reaches beyond it.
    _lpPanel->scrollview->setFrame(vrxRect::make(0, 20, 400, 150));
    // Five games, so that a second page exists for the clipping check at the end; the last two
    // keep their short names.
    std::vector<vrxValue> records = games(5);
    records[0]["name"] = "Moonloom";
    records[1]["name"] = "Pebble Pop Parade";
    records[2]["name"] = "Pebble Pop Parade Deluxe";
    start(records);
    for (const auto &lpIcon : _lpPanel->gameicons()) {
        SCOPED_TRACE(lpIcon->title()->text());
        const vrxRect frame = lpIcon->title()->frame();
        EXPECT_EQ(frame.size.width, 92);
        // The caption is wider than the 80 point picture and centred on it, so it starts at -6 and
        // reaches 6 points past either side.
        EXPECT_EQ(frame.origin.x, (80 - 92) / 2.0f);
        const float fSize = lpIcon->title()->drawnFontSize();
        // The caption's font is 12, and three quarters of that is 9, the smallest size it may
        // shrink to.
        EXPECT_GE(fSize, 9);
        // The text is broken into at most two lines, and each line is then measured at the size
        // really drawn, which may be smaller than the one in the style.
        const std::vector<std::string> lines =
            vrxText::breakLines(lpIcon->title()->text(), lpIcon->title()->style(), frame.size.width, 2);
        std::string szShown;
        for (const std::string &szLine : lines) {
            EXPECT_LE(vrxText::measure(szLine, {fSize, true}).width, frame.size.width) << szLine;
            szShown += (szShown.empty() ? "" : " ") + szLine;
        }
        // Joining the lines with single spaces must give back the name, so a word dropped or cut
        // short by the breaking would fail here.
        EXPECT_EQ(szShown, lpIcon->title()->text()) << "the whole name shows";
    }
    EXPECT_EQ(_lpPanel->gameicons()[2]->title()->style().nLines, 2);
    for (const auto &lpPage : _lpPanel->scrollview->subviews())
        EXPECT_TRUE(lpPage->clipsToBounds());
}

TEST_F(GameIcons, ReleasedLaterAndThisGameItselfAreLeftOutAndABadDateAdmitsTheGame) {
    // Read once, so that the dates below are offsets from one moment of the fake wall clock.
    const int64_t nNow = wallNow();
    std::vector<vrxValue> records = games(6);
    records[0]["released_datetime"] = vrxtest::dateText(nNow + 86400);      // tomorrow
    records[1]["released_datetime"] = vrxtest::dateText(nNow - 86400);      // yesterday
    records[2]["released_datetime"] = "next spring";                        // unreadable
    records[3]["identifier"] = vrxDevice::bundleIdentifier();               // this game
    records[4]["released_datetime"] = 20270101;                             // no text
    start(records);
    std::vector<std::string> names;
    for (const auto &lpIcon : _lpPanel->gameicons())
        names.push_back(lpIcon->title()->text());
    // Only game0, not yet released, and game3, which bears this application's identifier, are
    // missing. A date that cannot be read, or is a number, counts as no date at all.
    EXPECT_EQ(names, (std::vector<std::string>{"game1", "game2", "game4", "game5"}));

    // Once the clock passes the release, the game joins the strip.
    advance(86401);
    _lpPanel->start();
    // Five of the six: game3 stays out whatever the time.
    EXPECT_EQ(_lpPanel->gameicons().size(), 5u);
}

TEST_F(GameIcons, AnIconIsItsPictureWithTheCaptionUnderIt) {
    std::vector<vrxValue> records = games(2);
    records[1]["icon"] = "missing.png";
    start(records);
    const vrxpromoGameIcon &icon = *_lpPanel->gameicons()[0];
    EXPECT_EQ(icon.bounds().size, (vrxSize{80, 60}));
    EXPECT_EQ(icon.icon()->frame(), vrxRect::make(0, 0, 80, 60));
    // The caption is 120 wide where the slot has room for it, centred at (80 - 120) / 2 = -20, and
    // it begins 5 points under the 60 point picture.
    EXPECT_EQ(icon.title()->frame(), vrxRect::make(-20, 65, 120, 20));
    EXPECT_EQ(icon.title()->style().font, (vrxFont{12, true}));
    EXPECT_EQ(icon.url(), "https://store.example/game0");
    EXPECT_EQ(icon.order(), 1);
    // A picture missing from the package still gives the game, with an empty frame.
    EXPECT_EQ(_lpPanel->gameicons()[1]->bounds().size, (vrxSize{0, 0}));
}

TEST_F(GameIcons, AnEmptyOrUnreadableFileKeepsTheStripOfThePreviousStart) {
    start(games(3));
    // An object with nothing in it, text that does not parse, and valid JSON that is a list
    // instead of an object: three ways for the file to give nothing, and in each the strip must
    // stay as it was.
    for (const char *lpszFile : {"{}", "not json", "[1, 2]"}) {
        SCOPED_TRACE(lpszFile);
        _lpPackage = vrxtest::zipOf({{"icons.json", lpszFile}});
        _lpPanel->start();
        EXPECT_EQ(_lpPanel->gameicons().size(), 3u);
        // The views on the page are checked besides the panel's own list, because clearing one and
        // keeping the other would leave the two out of step.
        EXPECT_EQ(_lpPanel->scrollview->subviews().front()->subviews().size(), 3u);
    }
    // Five games, then a NUL byte and more: no file either.
    _lpPackage = vrxtest::zipOf({{"icons.json", vrxValue{{"ipad", games(5)}}.dump() + std::string("\0{}", 3)}});
    _lpPanel->start();
    EXPECT_EQ(_lpPanel->gameicons().size(), 3u);
    // A file for phones only lists no game for this device.
    _lpPackage = vrxtest::zipOf({{"icons.json", R"({"iphone": [{"icon": "a.png"}]})"}});
    _lpPanel->start();
    EXPECT_TRUE(_lpPanel->gameicons().empty());
}

TEST_F(GameIcons, WithoutAPackageTheStripIsEmpty) {
    start(games(5));
    // The hook now returns null. That clears the strip down to no page and no width, where an
    // unreadable file would have kept it.
    _lpPackage = nullptr;
    _lpPanel->start();
    EXPECT_TRUE(_lpPanel->scrollview->subviews().empty());
    EXPECT_EQ(_lpPanel->scrollview->contentSize().width, 0);
}

TEST_F(GameIcons, TheStripShowsThePackageTheManagerHolds) {
    // Must come before start(): it installs the hooks again without packageZip, and the panel then
    // falls back on the package manager.
    useThePackageManager();
    // The package holds no pictures, which does not lower the count: a game without its picture
    // still gets an icon.
    holdPackage({{"icons.json", vrxValue{{"ipad", games(2)}}.dump()}});
    _lpPanel->start();
    EXPECT_EQ(_lpPanel->gameicons().size(), 2u);
}

TEST(GameIconShortName, IsTheLastPartOfTheIdentifierUpToItsFirstUnderscore) {
    // The part after the last dot is taken first and cut at its first underscore second:
    // "com.quillmoor.tide_pool_free" gives "tide_pool_free", then "tide". In the other order
    // "com.quill_moor.glow" would end up as "quill". A text ending in a dot, or an empty one,
    // gives an empty name.
    const struct {
        const char *lpszIdentifier;
        const char *lpszShort;
    } cases[] = {
        {"com.quillmoor.skyferry_hd", "skyferry"},
        {"com.quillmoor.lanterns", "lanterns"},
        {"com.quillmoor.tide_pool_free", "tide"},
        {"skyferry_hd", "skyferry"},   // no dot: the whole text up to the underscore
        {"com.quill_moor.glow", "glow"}, // an underscore before the last dot does not count
        {"com.quillmoor.", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vrxpromoGameIcon::shortName(c.lpszIdentifier), c.lpszShort) << c.lpszIdentifier;
}

TEST_F(GameIcons, ATapOpensTheGamesLinkWithItsShortName) {
    start(games(2));
    const vrxPoint at = firstIconOnScreen();
    touch(vrxTouchPhase::BEGAN, at);
    EXPECT_TRUE(_lpPanel->gameicons()[0]->isPressed());
    // A pressed icon shifts its picture 4 points right and 4 down from the resting centre (40,
    // 30); lifting the finger must put it back.
    EXPECT_TRUE(samePoint(_lpPanel->gameicons()[0]->icon()->center(), {44, 34}));
    touch(vrxTouchPhase::ENDED, at);
    EXPECT_TRUE(samePoint(_lpPanel->gameicons()[0]->icon()->center(), {40, 30}));
    // The recorded call is the link, the place "icon" and the short name, which comes from the
    // identifier and not from the caption.
    EXPECT_EQ(_calls, (std::vector<std::string>{"https://store.example/game0 icon game0"}));
}

TEST_F(GameIcons, AFingerLeavingAnIconRestoresItAndLiftedOutsideOpensNothing) {
    start(games(2));
    vrxpromoGameIcon &icon = *_lpPanel->gameicons()[0];
    const vrxPoint at = firstIconOnScreen();
    touch(vrxTouchPhase::BEGAN, at);
    advance(0.05);
    // The touch began at y = 30 of an icon 60 high, so 45 further down is y = 75, 15 points below
    // its edge.
    touch(vrxTouchPhase::MOVED, {at.x, at.y + 45}); // below the picture: off the icon, not a drag
    EXPECT_FALSE(icon.isPressed());
    EXPECT_TRUE(samePoint(icon.icon()->center(), {40, 30}));
    advance(0.05);
    touch(vrxTouchPhase::MOVED, {at.x, at.y + 5}); // back over it: pressed again
    EXPECT_TRUE(icon.isPressed());
    advance(0.05);
    touch(vrxTouchPhase::MOVED, {at.x, at.y + 45});
    // Lifted where the last move left it, still outside, so no link may be opened even though the
    // icon had been pressed twice.
    touch(vrxTouchPhase::ENDED, {at.x, at.y + 45});
    EXPECT_FALSE(icon.isPressed());
    EXPECT_TRUE(_calls.empty());
}

TEST_F(GameIcons, ADragThatStartsOnAnIconMovesTheStripAndOpensNothing) {
    // Seven games make two pages; with a single page the strip would have nowhere to go.
    start(games(7));
    vrxpromoGameIcon &icon = *_lpPanel->gameicons()[0];
    const vrxPoint at = firstIconOnScreen();
    touch(vrxTouchPhase::BEGAN, at);
    // Six moves of 60 points, 0.05 seconds apart, make a steady drag of 360 points to the left at
    // 1200 points a second. The clock has to advance between them for the strip to see a speed.
    for (int32_t i = 1; i <= 6; i++) {
        advance(0.05);
        touch(vrxTouchPhase::MOVED, {at.x - 60.0f * i, at.y});
    }
    EXPECT_FALSE(icon.isPressed()) << "the strip took the finger over";
    touch(vrxTouchPhase::ENDED, {at.x - 360, at.y});
    // At most 100 frames, about 1.7 seconds, so a strip that does not come to rest fails the
    // checks below instead of hanging the test.
    for (int32_t i = 0; i < 100 && _lpPanel->scrollview->isMoving(); i++)
        advance(1.0 / 60);
    // The finger covered 360 points, less than half a page, so snapping to the nearest page alone
    // would go back to 0. Reaching 800 means that the flick itself counts.
    EXPECT_EQ(_lpPanel->scrollview->contentOffset().x, 800);
    EXPECT_EQ(_lpPanel->pages->currentPage(), 1) << "the page control follows the strip";
    EXPECT_TRUE(_calls.empty());
}

TEST_F(GameIcons, ThePageControlScrollsToItsPage) {
    start(games(7));
    _lpPanel->pages->setCurrentPage(1);
    // Called directly because this fixture has no layout file to bind the control's action to the
    // panel.
    _lpPanel->changePage(*_lpPanel->pages);
    EXPECT_TRUE(_lpPanel->pageControlUsed());
    advance(0.1);
    // A tenth of a second on, the strip is still near page 0. If the panel took the page from the
    // offset now, the dots would jump back, and pageControlUsed() is the mark that holds this off.
    EXPECT_EQ(_lpPanel->pages->currentPage(), 1) << "the scroll it started does not move the dots";
    // Together with the tenth already passed, this goes beyond the length of the scroll, so the
    // offset is final.
    advance(vrxScrollView::kSnapSeconds);
    EXPECT_EQ(_lpPanel->scrollview->contentOffset().x, 800);
}

} // namespace
