// The data set's dashboard entries of the ad package read by the panels: the strip lists the
// released games with their icons, and the offers of the week are chosen by their dates, with
// their titles and lines in each of the game's languages (none taking the English ones).

#include "PanelsFixture.h"

#include "VrxDashboardPackage.h"
#include "KImage.h"
#include "ZipLoaderVM.h"
#include "vrxDateFormat.h"
#include "vrxJson.h"
#include "vrxImage.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxPageControl.h"
#include "vrxScrollView.h"
#include "vrxpromoGameIcon.h"
#include "vrxpromodashboardGameIconsView.h"
#include "vrxpromodashboardWeeklyDealManager.h"

#include <gtest/gtest.h>

namespace {

// Packs the generated entries into a zip in memory and hands it to the panels as their ad package,
// so the tests read the data the generator makes and not a sample written for them.
class DashboardDataSet : public vrxtest::PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        std::map<std::string, std::string> entries;
        // The bytes are copied by their range and not as C strings, so pictures with zero bytes in
        // them arrive whole.
        for (const datagen::OutputFile &file : datagen::dashboardPackageEntries())
            entries[file.path] = std::string(file.bytes.begin(), file.bytes.end());
        _lpPackage = vrxtest::zipOf(entries);
    }
};

TEST_F(DashboardDataSet, TheStripListsTheReleasedGamesWithTheirIcons) {
    auto lpPanel = std::make_shared<vrxpromodashboardGameIconsView>(vrxRect::make(0, 0, 460, 300));
    // The panel is put together by hand here. Its scroll view and page control must be in place
    // before start(), which fills them from the package.
    lpPanel->scrollview = std::make_shared<vrxScrollView>(vrxRect::make(0, 34, 460, 230));
    lpPanel->pages = std::make_shared<vrxPageControl>(vrxRect::make(0, 266, 460, 30));
    lpPanel->addSubview(lpPanel->scrollview);
    lpPanel->start();
    // Stops the test on a wrong count, so that the loop below cannot pass by running over an empty
    // strip.
    ASSERT_EQ(lpPanel->gameicons().size(), 5u) << "the announced game is not out yet";
    EXPECT_EQ(lpPanel->pages->numberOfPages(), 2);
    for (const auto &lpIcon : lpPanel->gameicons()) {
        SCOPED_TRACE(lpIcon->identifier());
        ASSERT_TRUE(lpIcon->icon()->image());
        EXPECT_EQ(lpIcon->icon()->image()->width(), 96);
        EXPECT_FALSE(lpIcon->title()->text().empty());
        EXPECT_FALSE(vrxpromoGameIcon::shortName(lpIcon->identifier()).empty());
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the link begins with https.
        EXPECT_EQ(lpIcon->url().rfind("https://", 0), 0u);
    }
}

TEST_F(DashboardDataSet, TheOffersAreChosenByTheirDatesInThePlayersLanguage) {
    vrxValue file;
    ASSERT_TRUE(vrxJson::parse(datagen::makeWeeklySpecial(), file));
    // The first and last dates lie outside both offers and expect "default" with no savings. The
    // savings of the other two come from the generator's own list, so a changed figure there needs
    // no change here.
    const struct {
        const char *lpszDate;
        const char *lpszOffer;
        int64_t nSavings;
    } cases[] = {
        {"2026-06-01 12:00:00 GMT", "default", 0},
        {"2026-12-15 12:00:00 GMT", "lanternreef", datagen::dashboardOfferSavings()[0]},
        {"2027-01-05 12:00:00 GMT", "cogwhistle", datagen::dashboardOfferSavings()[1]},
        {"2027-02-01 12:00:00 GMT", "default", 0},
    };
    // The English texts are the yardstick for the other languages, looked up by the same date so
    // that the same offer is compared.
    auto lpEnglish = vrxpromodashboardWeeklyDealManager::fromValue(file, "en");
    ASSERT_TRUE(lpEnglish);
    for (const char *lpszLanguage : {"en", "fr", "de", "it", "es", "sv", "nl", "ja"}) {
        auto lpManager = vrxpromodashboardWeeklyDealManager::fromValue(file, lpszLanguage);
        ASSERT_TRUE(lpManager);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(lpszLanguage) + " " + c.lpszDate);
            // The dates in the table must keep a form that the parser accepts, as its result is
            // dereferenced at once.
            const auto date = *vrxDateFormat::parse(c.lpszDate);
            const vrxpromodashboardWeeklyDeal *lpDeal = lpManager->getActiveDeal(date);
            ASSERT_NE(lpDeal, nullptr);
            EXPECT_EQ(lpDeal->name, c.lpszOffer);
            EXPECT_EQ(lpDeal->savings, c.nSavings);
            EXPECT_FALSE(lpDeal->title.empty());
            EXPECT_FALSE(lpDeal->description.empty());
            // The offer names its icon by file name, which must be an entry of the package built
            // in SetUp() that decodes as a picture.
            EXPECT_TRUE(_lpPackage->fileAsImage(lpDeal->icon)) << lpDeal->icon;
            // English compared with itself would fail the checks below.
            if (std::string(lpszLanguage) == "en")
                continue;
            const vrxpromodashboardWeeklyDeal *lpInEnglish = lpEnglish->getActiveDeal(date);
            ASSERT_NE(lpInEnglish, nullptr);
            // A text missing in a language falls back on the English one and would pass the checks
            // for empty texts. Only the difference from English shows that it was translated.
            EXPECT_NE(lpDeal->title, lpInEnglish->title) << "the title in English";
            EXPECT_NE(lpDeal->description, lpInEnglish->description) << "the line in English";
        }
    }
}

} // namespace
