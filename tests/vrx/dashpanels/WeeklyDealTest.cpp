// The offers of "weeklyspecial.json": which one shows at a time, the texts in the user's language
// with English behind it, and which files give no offers at all.

#include "PanelsFixture.h"

#include "vrxpromodashboardWeeklyDealManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fixed current time in seconds that these tests pass to getActiveDeal. The dated offers are
// written as offsets from it, so no result here depends on the real clock.
constexpr int64_t kNow = 1780315200;

// A complete offer for the choice tests, with a link for both devices. Tests that need a broken
// offer build this one first and then erase or overwrite a single field, so that field alone
// decides the outcome.
vrxValue offer(int64_t nStart, int64_t nEnd) {
    return {{"title", {{"en", "Half price"}}},
            {"start", vrxtest::dateText(nStart)},
            {"end", vrxtest::dateText(nEnd)},
            {"savings", 50},
            {"appstore_url", {{"ipad", "https://store.example/deal"}, {"iphone", "https://store.example/phone"}}}};
}

// Carries no dates. What makes it the default is the key "default" under which the tests store it,
// not anything in these fields.
vrxValue defaultOffer() {
    return {{"title", {{"en", "Our games"}}}, {"appstore_url", {{"ipad", "https://store.example/all"}}}};
}

// Reduces a choice to one string so that the table can compare it. "no manager" means the file
// gave no usable offers at all, while "none" means there is a manager but no offer fits the
// moment.
std::string chosen(const vrxValue &file, int64_t nNow = kNow) {
    auto lpManager = vrxpromodashboardWeeklyDealManager::fromValue(file, "en");
    if (!lpManager)
        return "no manager";
    // The pointer is read while lpManager is still alive; the caller gets a string of its own, not
    // a view into the manager.
    const vrxpromodashboardWeeklyDeal *lpDeal = lpManager->getActiveDeal(nNow);
    return lpDeal ? lpDeal->name : "none";
}

// An offer runs only strictly between its start and its end. Among running offers the last one in
// the file wins, and the default is used only when none runs, wherever it stands in the file.
TEST(WeeklyDealChoice, TheLastRunningOfferInTheFileElseTheLastDefault) {
    const int64_t h = 3600;
    // Each of the next four offers spoils one thing: no dates, no end, no link for the iPad, or an
    // end that is no date. The last two would be running at kNow if that one field were intact.
    vrxValue undated = offer(0, 0);
    undated.erase("start");
    undated.erase("end");
    vrxValue startOnly = offer(kNow - h, 0);
    startOnly.erase("end");
    vrxValue noLink = offer(kNow - h, kNow + h);
    noLink["appstore_url"] = {{"iphone", "https://store.example/phone"}};
    vrxValue badDate = offer(kNow - h, kNow + h);
    badDate["end"] = "soon";

    const struct {
        const char *lpszWhat;
        vrxValue file;
        // The key of the offer expected, or one of the two words chosen() returns when there is
        // none.
        const char *lpszChosen;
    } cases[] = {
        {"two running: the later in the file", {{"a", offer(kNow - h, kNow + h)}, {"b", offer(kNow - 2 * h, kNow + 1)}}, "b"},
        {"the file's order, not the keys' sort", {{"zeta", offer(kNow - h, kNow + h)}, {"alpha", offer(kNow - h, kNow + h)}}, "alpha"},
        {"now at the start", {{"default", defaultOffer()}, {"a", offer(kNow, kNow + h)}}, "default"},
        {"now at the end", {{"default", defaultOffer()}, {"a", offer(kNow - h, kNow)}}, "default"},
        {"one second in", {{"default", defaultOffer()}, {"a", offer(kNow - 1, kNow + 1)}}, "a"},
        {"none running", {{"a", offer(kNow + h, kNow + 2 * h)}, {"default", defaultOffer()}}, "default"},
        {"a running offer before the default", {{"a", offer(kNow - h, kNow + h)}, {"default", defaultOffer()}}, "a"},
        {"no dates never run", {{"default", defaultOffer()}, {"a", undated}}, "default"},
        {"a start alone never runs", {{"default", defaultOffer()}, {"a", startOnly}}, "default"},
        {"an unreadable end never runs", {{"default", defaultOffer()}, {"a", badDate}}, "default"},
        {"no link for this device: dropped", {{"default", defaultOffer()}, {"a", noLink}}, "default"},
        {"nothing running, no default", {{"a", offer(kNow + h, kNow + 2 * h)}}, "none"},
        {"an empty file", vrxValue::object(), "no manager"},
        {"no object", vrxValue::array({1, 2}), "no manager"},
    };
    // Each row is checked with EXPECT, so one wrong choice does not hide the rows after it.
    for (const auto &c : cases)
        EXPECT_EQ(chosen(c.file), c.lpszChosen) << c.lpszWhat;
}

// The other offer starts ten seconds after kNow, so the default must be chosen. Its
// bundleIdentifier replaces the symbolic name, and isDefault() must still hold: the test for the
// default cannot rest on symbolicname.
TEST(WeeklyDealChoice, ADefaultOfferNamedInTheUsersLanguageStaysTheDefault) {
    vrxValue named = defaultOffer();
    named["bundleIdentifier"] = {{"en", "com.quillmoor.allgames"}};
    const vrxValue file = {{"default", named}, {"a", offer(kNow + 10, kNow + 20)}};
    auto lpManager = vrxpromodashboardWeeklyDealManager::fromValue(file, "en");
    ASSERT_TRUE(lpManager);
    const vrxpromodashboardWeeklyDeal *lpDeal = lpManager->getActiveDeal(kNow);
    ASSERT_NE(lpDeal, nullptr);
    EXPECT_EQ(lpDeal->symbolicname, "com.quillmoor.allgames");
    EXPECT_TRUE(lpDeal->isDefault());
}

// Each text falls back on its own. For "de" the name and the description are German, but the title
// has no German entry and comes out as the English "Lanterns". For "en" the bundleIdentifier has
// only a German entry, so the name becomes the key "weekly1".
TEST(WeeklyDealTexts, FallBackToEnglishAndTheNameToTheOffersKey) {
    const vrxValue deal = {
        {"bundleIdentifier", {{"de", "com.quillmoor.lanterns_de"}}},
        {"title", {{"en", "Lanterns"}, {"fr", "Lanternes"}}},
        {"description", {{"en", "Light the way"}, {"de", "Leuchte den Weg"}}},
        {"savings", "30"},
        {"gametitle", "Lanterns"},
        {"icon", "lanterns.png"},
        {"appstore_url", {{"ipad", "https://store.example/lanterns"}}}};
    const struct {
        const char *lpszLanguage;
        const char *lpszName, *lpszTitle, *lpszDescription;
    } cases[] = {
        {"en", "weekly1", "Lanterns", "Light the way"},
        {"fr", "weekly1", "Lanternes", "Light the way"},
        {"de", "com.quillmoor.lanterns_de", "Lanterns", "Leuchte den Weg"},
        {"ja", "weekly1", "Lanterns", "Light the way"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszLanguage);
        auto read = vrxpromodashboardWeeklyDeal::initFromDictionary(deal, "weekly1", c.lpszLanguage);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->symbolicname, c.lpszName);
        EXPECT_EQ(read->title, c.lpszTitle);
        EXPECT_EQ(read->description, c.lpszDescription);
        // The savings are the text "30" in this offer but a number in offer(); both forms have to
        // be readable.
        EXPECT_EQ(read->savings, 30);
        EXPECT_EQ(read->url, "https://store.example/lanterns");
        EXPECT_EQ(read->icon, "lanterns.png");
        // An offer without a "start" is still read; the missing date only keeps it from running.
        EXPECT_FALSE(read->start);
    }
    // Neither the language nor English: empty texts, never another language's.
    auto read = vrxpromodashboardWeeklyDeal::initFromDictionary({{"title", {{"fr", "Lanternes"}}}}, "x", "de");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, "");
    // A value that is not an object gives no offer, whereas an object lacking texts still gives
    // one.
    EXPECT_FALSE(vrxpromodashboardWeeklyDeal::initFromDictionary("text", "x", "en"));
}

// No package, an empty file, an object without offers, text that does not parse, an array and an
// object cut off before its brace must all end the same way: no manager.
TEST(WeeklyDealFile, APackageWithoutAReadableFileGivesNoManager) {
    EXPECT_FALSE(vrxpromodashboardWeeklyDealManager::init(nullptr));
    for (const char *lpszFile : {"", "{}", "not json", "[]", "{\"default\": 1"}) {
        auto lpZip = vrxtest::zipOf({{"weeklyspecial.json", lpszFile}});
        EXPECT_FALSE(vrxpromodashboardWeeklyDealManager::init(lpZip.get())) << lpszFile;
    }
    // The length 3 is needed: built from the bare literal, the string would end at the NUL and
    // nothing would be appended.
    const std::string szNul = vrxValue{{"default", defaultOffer()}}.dump() + std::string("\0{}", 3);
    EXPECT_FALSE(vrxpromodashboardWeeklyDealManager::init(vrxtest::zipOf({{"weeklyspecial.json", szNul}}).get()))
        << "a NUL byte and more after the file's object";
    // Read from the file's text, the offers keep the text's order: the later of two running
    // offers wins even where its key sorts first.
    const std::string szRunning = offer(kNow - 60, kNow + 60).dump();
    // The text is joined by hand so that the order of the keys is fixed: zeta, default, alpha.
    // Both outer offers run at kNow with the same dates, so only their place can decide between
    // them.
    auto lpZip = vrxtest::zipOf({{"weeklyspecial.json", "{\"zeta\": " + szRunning + ", \"default\": " +
                                                            defaultOffer().dump() + ", \"alpha\": " + szRunning + "}"}});
    auto lpManager = vrxpromodashboardWeeklyDealManager::init(lpZip.get());
    ASSERT_TRUE(lpManager);
    // The default offer counts among the deals too.
    EXPECT_EQ(lpManager->deals().size(), 3u);
    EXPECT_EQ(lpManager->getActiveDeal(kNow)->name, "alpha");
}

} // namespace
