// A package's rules read into ads, its weighted list (weights, dates, tags, types, a hostile
// weight), its pictures, and an ad keeping its package alive.

#include "AdPackageFixture.h"

#include "SoundTestKit.h"
#include "vrxImage.h"
#include "vrxad.h"

#include <algorithm>
#include <cstdio>
#include <random>

using namespace adtest;

namespace {

// Takes the whole way from rules text through a zip to the list, in which a name stands once for
// each unit of weight. Where no package is made, the list is a name that no case expects, so the
// comparison fails readably.
std::vector<std::string> listOf(const std::string &szAds) {
    const std::shared_ptr<vrxadPackage> lpPackage = packageOfRules(rulesText(szAds));
    return lpPackage ? lpPackage->getWeightList() : std::vector<std::string>{"<no package>"};
}

} // namespace

TEST_F(AdPackageTest, RulesGiveTheTimesAndEveryMemberOfAnAd) {
    const std::string szRules = rulesText(
        "\"moth\": {\"identifier\": \"com.example.moth\", \"type\": \"vrx\", \"weight\": 2,"
        " \"appstore_url\": \"https://store.example/moth\", \"tags\": [\"puzzle\", 7, \"night\"],"
        " \"start_datetime\": \"2020-01-01 00:00:00 GMT\", \"end_datetime\": \"2090-01-01 00:00:00 +0100\","
        " \"images\": {\"fr\": {\"portrait\": \"moth_fr.png\"}, \"en\": {\"portrait\": \"moth_p.png\", \"landscape\": \"moth_l.png\"}},"
        " \"positioning\": {\"UIDeviceOrientationPortrait\": {\"effect\": {\"on\": \"slide\", \"off\": \"alpha\"}, \"display_from\": \"top\"},"
        " \"UIDeviceOrientationLandscape\": {\"effect\": {\"on\": \"scroll_left\", \"off\": \"scroll_right\"}, \"display_from\": \"bottom\"}}},"
        " \"bare\": {}",
        25, 12, 3);
    const std::shared_ptr<vrxadPackage> lpPackage = packageOfRules(szRules);
    ASSERT_TRUE(lpPackage);
    EXPECT_TRUE(lpPackage->hasRules());
    // 25, 12 and 3 differ from one another and from the defaults of rulesText, so times that were
    // mixed up would show.
    EXPECT_EQ(lpPackage->_nDisplayLength, 25u);
    EXPECT_EQ(lpPackage->_nTimeBetweenAds, 12u);
    EXPECT_EQ(lpPackage->_nTransitionTime, 3u);
    ASSERT_EQ(lpPackage->getAds().size(), 2u);

    const std::shared_ptr<vrxad> lpMoth = lpPackage->getAd("moth");
    ASSERT_TRUE(lpMoth);
    EXPECT_EQ(lpMoth->_szBundleIdentifier, "com.example.moth");
    EXPECT_EQ(lpMoth->_szAppstoreUrl, "https://store.example/moth");
    EXPECT_EQ(lpMoth->_szAdtype, "vrx");
    EXPECT_EQ(lpMoth->_nWeight, 2u);
    // The 7 among the tags is not text and is passed over; the tags around it stay, in their
    // order.
    EXPECT_EQ(lpMoth->_tags, (std::vector<std::string>{"puzzle", "night"}));
    // 2020-01-01 is 18262 days after 1970-01-01, and 18262 * 86400 = 1577836800.
    EXPECT_EQ(lpMoth->_nBeginDate, 1577836800);
    // The offset counts: midnight at +0100 is 23:00 GMT the day before, so this is 3786912000
    // (2090-01-01 GMT) less 3600.
    EXPECT_EQ(lpMoth->_nEndDate, 3786908400);
    // English is the player's language here: its pictures, not the French ones.
    EXPECT_EQ(lpMoth->_images, vrxValue::parse(R"({"portrait": "moth_p.png", "landscape": "moth_l.png"})"));
    // Orientations 1 and 2 read the portrait member, 3 and 4 the landscape one.
    EXPECT_EQ(lpMoth->getOptions(1)["display_from"], "top");
    EXPECT_EQ(lpMoth->getOptions(2)["effect"]["on"], "slide");
    EXPECT_EQ(lpMoth->getOptions(3)["effect"]["on"], "scroll_left");
    EXPECT_EQ(lpMoth->getOptions(4)["display_from"], "bottom");

    // A missing weight reads 0: the ad is never listed.
    const std::shared_ptr<vrxad> lpBare = lpPackage->getAd("bare");
    ASSERT_TRUE(lpBare);
    EXPECT_EQ(lpBare->_nWeight, 0u);
    EXPECT_FALSE(lpBare->_nBeginDate);
    EXPECT_TRUE(lpBare->_tags.empty());
    // Weight 2 puts moth in the list twice.
    EXPECT_EQ(lpPackage->getWeightList(), (std::vector<std::string>{"moth", "moth"}));
}

TEST_F(AdPackageTest, PicturesFollowThePlayersLanguageElseEnglish) {
    const std::string szRules = rulesText(adText(
        "moth", 1, "\"images\": {\"fr\": {\"portrait\": \"moth_fr.png\"}, \"en\": {\"portrait\": \"moth_p.png\", \"landscape\": \"moth_l.png\"}}"));
    // Languages are not mixed. French has only a portrait picture and gets no landscape one from
    // English, while German, which the ad lacks, gets the English set whole.
    const struct {
        const char *szLanguage;
        const char *szImages;
    } cases[] = {
        {"fr", R"({"portrait": "moth_fr.png"})"},
        {"de", R"({"portrait": "moth_p.png", "landscape": "moth_l.png"})"},
    };
    for (const auto &c : cases) {
        // Set before the package is made, because the ad's _images holds the pictures of one
        // language only.
        orvtest::setEnv("LANGUAGE", c.szLanguage);
        const std::shared_ptr<vrxadPackage> lpPackage = packageOfRules(szRules);
        ASSERT_TRUE(lpPackage);
        EXPECT_EQ(lpPackage->getAd("moth")->_images, vrxValue::parse(c.szImages)) << c.szLanguage;
    }
}

TEST_F(AdPackageTest, RulesThatAreMissingOrUnreadableGiveAPackageWithNoAds) {
    const struct {
        const char *szWhat;
        const char *szRules;
    } cases[] = {
        {"no rules.json", nullptr},
        {"not JSON", "{\"rules\": {\"0\": "},
        {"not UTF-8", "{\"rules\": \"\xff\xfe\"}"},
        {"rules/0 not an object", "{\"rules\": {\"0\": [1, 2]}}"},
        {"ads not an object", "{\"rules\": {\"0\": {\"display_length\": 5, \"ads\": [\"a\"]}}}"},
    };
    for (const auto &c : cases) {
        // A null szRules makes packageBytes leave rules.json out of the archive.
        const std::shared_ptr<vrxadPackage> lpPackage = packageOf(packageBytes(c.szRules));
        // Bad rules still give a package, one with no ads, so callers have to look at hasRules or
        // at the draw and not just at the pointer.
        ASSERT_TRUE(lpPackage) << c.szWhat;
        EXPECT_TRUE(lpPackage->getAds().empty()) << c.szWhat;
        EXPECT_FALSE(lpPackage->chooseAd()) << c.szWhat;
        // A draw that finds nothing records no last ad.
        EXPECT_FALSE(lpPackage->_szLastad) << c.szWhat;
    }
    // Rules with no ads are still rules (though such a download cannot serve: ManagerTest).
    EXPECT_FALSE(packageOf(packageBytes(nullptr))->hasRules());
    // An empty "ads" object was read successfully, which sets it apart from a package without
    // rules.json although neither has an ad to show.
    EXPECT_TRUE(packageOfRules(rulesText(""))->hasRules());
}

TEST_F(AdPackageTest, MembersAreReadOnlyWithTheirKind) {
    // Nulls read as absent, quietly; a member of another kind reads as absent too, said in the log.
    const struct {
        const char *szWhat;
        const char *szRules;
        // What is left out reads as 0, as empty text or as an empty object. The weight 2.7 is cut
        // to 2, while the text "3" is not converted and reads 0, which keeps that ad out of the
        // list.
        uint32_t nDisplay, nWeight;
        const char *szType, *szImages;
        const char *szLog; // null: nothing left out for its kind
    } cases[] = {
        {"all of their kind",
         R"({"rules": {"0": {"display_length": 20, "ads": {"a": {"type": "vrx", "weight": 2.7, "images": {"en": {"landscape": "l.png"}}}}}}})",
         20, 2, "vrx", R"({"landscape": "l.png"})", nullptr},
        {"nulls",
         R"({"rules": {"0": {"display_length": null, "ads": {"a": {"type": null, "weight": null, "tags": null, "images": {"en": {"landscape": null, "portrait": "p.png"}}}}}}})",
         0, 0, "", R"({"portrait": "p.png"})", nullptr},
        {"numbers as strings",
         R"({"rules": {"0": {"display_length": 20, "ads": {"a": {"type": "vrx", "weight": "3", "images": {"en": {"landscape": "l.png"}}}}}}})",
         20, 0, "vrx", R"({"landscape": "l.png"})", "ad 'a': left out for their kind: \"weight\""},
        {"other kinds",
         R"({"rules": {"0": {"ads": {"a": {"type": 1, "weight": true, "start_datetime": 5, "images": {"en": {"landscape": 4, "portrait": ["p.png"]}}}}}}})",
         0, 0, "", "{}",
         "ad 'a': left out for their kind: \"type\", \"weight\", \"start_datetime\", \"images/en/landscape\", \"images/en/portrait\""},
    };
    for (const auto &c : cases) {
        soundtest::LogCapture log;
        const std::shared_ptr<vrxadPackage> lpPackage = packageOfRules(c.szRules);
        ASSERT_TRUE(lpPackage) << c.szWhat;
        EXPECT_EQ(lpPackage->_nDisplayLength, c.nDisplay) << c.szWhat;
        const std::shared_ptr<vrxad> lpAd = lpPackage->getAd("a");
        ASSERT_TRUE(lpAd) << c.szWhat;
        EXPECT_EQ(lpAd->_nWeight, c.nWeight) << c.szWhat;
        EXPECT_EQ(lpAd->_szAdtype, c.szType) << c.szWhat;
        EXPECT_EQ(lpAd->_images, vrxValue::parse(c.szImages)) << c.szWhat;
        // One line names all the members an ad had left out: the last case leaves out five and
        // still counts 1. Nulls make no line.
        EXPECT_EQ(log.count("left out for their kind"), c.szLog ? 1 : 0) << c.szWhat;
        if (c.szLog) {
            EXPECT_EQ(log.count(c.szLog), 1) << c.szWhat;
        }
    }
    soundtest::LogCapture log;
    // The members above the ads are reported in a line of their own, by their path in the rules.
    // The empty array counts as the wrong kind, since "ads" has to be an object.
    packageOfRules(R"({"rules": {"0": {"time_between_ads": "10", "ads": []}}})");
    EXPECT_EQ(log.count("its times: left out for their kind: \"rules/0/time_between_ads\", \"rules/0/ads\""), 1);
}

TEST_F(AdPackageTest, TheWeightedListHoldsEachListedAdAsOftenAsItsWeight) {
    // The order of each expected list matters: names stand in the order of the rules, with an ad's
    // repeats next to each other. Only the type "vrx" is listed, so an ad that gives no type is
    // left out like one of an unknown type.
    const struct {
        const char *szWhat;
        std::string szAds;
        std::vector<std::string> list;
    } cases[] = {
        {"3 to 1 in the rules' order", adText("b", 1) + "," + adText("a", 3), {"b", "a", "a", "a"}},
        {"weight 0 and negative", adText("a", 0) + "," + adText("b", -4) + "," + adText("c", 1), {"c"}},
        {"the system's banner and unknown types",
         "\"ia\": {\"type\": \"apple\", \"weight\": 50}, \"x\": {\"type\": \"video\", \"weight\": 2}, \"t\": {\"weight\": 2}," + adText("a", 1),
         {"a"}},
        {"ended, not yet begun",
         adText("old", 1, "\"end_datetime\": \"2001-01-01 00:00:00 GMT\"") + "," +
             adText("new", 1, "\"start_datetime\": \"2199-01-01 00:00:00 GMT\"") + "," +
             adText("now", 1, "\"start_datetime\": \"2001-01-01 00:00:00 GMT\", \"end_datetime\": \"2199-01-01 00:00:00 GMT\""),
         {"now"}},
        {"unreadable dates are no limit",
         adText("a", 1, "\"start_datetime\": \"tomorrow\", \"end_datetime\": \"2001-13-01 00:00:00 GMT\"") + "," +
             adText("b", 1, "\"end_datetime\": 12"),
         {"a", "b"}},
        // A hostile weight cannot make a list of 2^31 names: that ad is left out, the others stay.
        {"a weight past the list's bound", adText("a", 2) + "," + adText("huge", 2147483648LL) + "," + adText("b", 1), {"a", "a", "b"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listOf(c.szAds), c.list) << c.szWhat;

    // Fills the list exactly: a takes all places but one, b takes the last, and c would go one
    // past the bound, so it is left out while the ads before it stay.
    const std::vector<std::string> full = listOf(adText("a", vrxadPackage::kMaxWeightListSize - 1) + "," + adText("b", 1) + "," + adText("c", 1));
    EXPECT_EQ(full.size(), vrxadPackage::kMaxWeightListSize);
    EXPECT_EQ(full.back(), "b");
}

TEST_F(AdPackageTest, TagsListOnlyTheAdsThatCarryOneOfThem) {
    const std::shared_ptr<vrxadPackage> lpPackage = packageOfRules(rulesText(
        adText("a", 1, "\"tags\": [\"red\"]") + "," + adText("b", 1, "\"tags\": [\"blue\", \"red\"]") + "," + adText("c", 1)));
    ASSERT_TRUE(lpPackage);
    EXPECT_EQ(lpPackage->getWeightList(), (std::vector<std::string>{"a", "b", "c"}));
    lpPackage->addTag("blue");
    // Ad c carries no tag, so it drops out as soon as the package has one.
    EXPECT_EQ(lpPackage->getWeightList(), (std::vector<std::string>{"b"}));
    lpPackage->addTag("red");
    // Adding a tag a second time changes nothing, so one removal is enough to be rid of it.
    lpPackage->addTag("red");
    EXPECT_EQ(lpPackage->_tags, (std::vector<std::string>{"blue", "red"}));
    // One matching tag is enough. Ad b carries both and is still listed once: tags decide whether
    // an ad is listed, the weight how often.
    EXPECT_EQ(lpPackage->getWeightList(), (std::vector<std::string>{"a", "b"}));
    lpPackage->removeTag("blue");
    // Removing a tag that was never added does nothing.
    lpPackage->removeTag("green");
    EXPECT_EQ(lpPackage->getWeightList(), (std::vector<std::string>{"a", "b"}));
    lpPackage->clearAllTags();
    EXPECT_EQ(lpPackage->getWeightList(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(AdPackageTest, DrawsFollowTheWeightsAndNeverRepeatWhileAnotherAdIsListed) {
    // A fixed seed gives the same draws on each run, so the tolerance below cannot fail by chance
    // now and then.
    std::mt19937 random(20261215);
    // The source refers to the local generator and must not be used after this test; TearDown sets
    // the default source back.
    vrxadPackage::setDefaultRandomSource([&random] { return static_cast<uint32_t>(random()); });

    // 3 to 1, each draw a first one.
    const std::shared_ptr<vrxadPackage> lpWeighted = packageOfRules(rulesText(adText("a", 3) + "," + adText("b", 1)));
    ASSERT_TRUE(lpWeighted);
    int32_t nA = 0;
    const int32_t nDraws = 8000;
    for (int32_t i = 0; i < nDraws; i++) {
        // Forgetting the last ad lets a follow a. Otherwise the two ads would alternate and a's
        // share would be 0.5, whatever the weights.
        lpWeighted->_szLastad.reset();
        nA += lpWeighted->chooseAd()->_szName == "a";
    }
    // a holds 3 of the 4 places. The standard deviation over 8000 draws is about 0.005, so 0.02
    // leaves room for roughly four of them.
    EXPECT_NEAR(nA / double(nDraws), 0.75, 0.02);

    // Two ads of weight 1 alternate; so do a heavy and a light one.
    for (const std::string &szAds : {adText("a", 1) + "," + adText("b", 1), adText("a", 9) + "," + adText("b", 1)}) {
        const std::shared_ptr<vrxadPackage> lpPackage = packageOfRules(rulesText(szAds));
        std::string szLast = lpPackage->chooseAd()->_szName;
        for (int32_t i = 0; i < 200; i++) {
            const std::string szName = lpPackage->chooseAd()->_szName;
            // With weights 9 and 1, free draws would repeat a name about 82 times in 100, so 200
            // draws without a repeat show that the last ad is kept out and not merely unlikely.
            ASSERT_NE(szName, szLast) << szAds;
            szLast = szName;
        }
    }

    // A single ad is every draw.
    const std::shared_ptr<vrxadPackage> lpSingle = packageOfRules(rulesText(adText("only", 2)));
    // With no other ad in the list, the rule against repeats gives way and the same ad is drawn
    // again.
    for (int32_t i = 0; i < 5; i++)
        EXPECT_EQ(lpSingle->chooseAd()->_szName, "only");
    EXPECT_EQ(lpSingle->_szLastad, "only");

    // A source that keeps giving the last ad cannot hold the draw.
    const std::shared_ptr<vrxadPackage> lpStuck = packageOfRules(rulesText(adText("a", 3) + "," + adText("b", 1)));
    // 0 picks the first place of a, a, a, b. The second draw would land on a again each time it
    // asked, so a draw that just tried until the name changed would never end; it has to reach b
    // another way.
    lpStuck->setRandomSource([] { return 0u; });
    EXPECT_EQ(lpStuck->chooseAd()->_szName, "a");
    EXPECT_EQ(lpStuck->chooseAd()->_szName, "b");
}

TEST_F(AdPackageTest, AnAdsPicturesDecodeFromItsPackage) {
    const std::string szRules = rulesText(
        adText("moth", 1, "\"images\": {\"en\": {\"portrait\": \"p.png\", \"landscape\": \"l.png\", \"square\": \"gone.png\", \"odd\": 4}}"));
    // l.png is in the archive but holds no picture, and gone.png is not in it at all, which gives
    // two different ways to fail.
    const std::shared_ptr<vrxadPackage> lpPackage =
        packageOf(packageBytes(szRules.c_str(), {{"p.png", pngOf(8, 2, 0xff0000ffu)}, {"l.png", "not a picture"}}));
    ASSERT_TRUE(lpPackage);
    const std::shared_ptr<vrxad> lpAd = lpPackage->chooseAd();
    ASSERT_TRUE(lpAd);
    const std::shared_ptr<vrxImage> lpPortrait = lpAd->loadImage("portrait");
    ASSERT_TRUE(lpPortrait);
    EXPECT_EQ(lpPortrait->width(), 8);
    EXPECT_EQ(lpPortrait->height(), 2);
    // The last pixel of the 8 by 2 picture, so the decoding has reached its end.
    EXPECT_EQ(lpPortrait->pixelAt(7, 1), 0xff0000ffu);
    // In turn: an entry that does not decode, an entry the archive lacks, a member that is not
    // text, and a key the ad does not have. Each gives null and leaves the portrait picture
    // usable.
    for (const char *szKey : {"landscape", "square", "odd", "none"})
        EXPECT_FALSE(lpAd->loadImage(szKey)) << szKey;
}

TEST_F(AdPackageTest, AnAdKeepsItsPackageAndItsFileAfterBothAreDropped) {
    writeBundlePackage(packageBytes(rulesText(adText("moth", 1, "\"images\": {\"en\": {\"landscape\": \"l.png\"}}")).c_str(),
                                    {{"l.png", pngOf(4, 4, 0xff00ff00u)}}));
    std::shared_ptr<vrxad> lpAd = vrxadPackageManager::findPackage()->chooseAd();
    ASSERT_TRUE(lpAd);
    // A weak pointer watches the package without keeping it alive, so expired() tells whether
    // anyone else still owns it.
    std::weak_ptr<vrxadPackage> lpWeak = vrxadPackageManager::getSharedInstance().getPackage();
    // The manager lets go here, which leaves the ad as the package's last owner.
    vrxadPackageManager::releasePackage();
    // With its file removed, the package cannot be opened again by name, so the picture below has
    // to come from what the ad keeps alive.
    ASSERT_EQ(std::remove(_sandbox._bundle.file(vrxadPackageManager::kBundlePackageName).c_str()), 0);
    EXPECT_FALSE(lpWeak.expired());

    const std::shared_ptr<vrxImage> lpImage = lpAd->loadImage("landscape");
    ASSERT_TRUE(lpImage);
    EXPECT_EQ(lpImage->pixelAt(3, 3), 0xff00ff00u);
    lpAd.reset();
    // Dropping the ad frees the package, so the two do not own each other in a circle that would
    // keep both for good.
    EXPECT_TRUE(lpWeak.expired());
}
