// The string tables: lookups in the preferred language with English as the fallback and the
// missing text, the first load of a name winning, loading from the bundle, a path and a resource
// zip, bracketed replacements, releases, and lookups racing loads and releases (run under the
// thread sanitizer by CI).

#include "vrxStrings.h"

#include "TestSupport.h"
#include "VrxZipBuilder.h"
#include "ZipLoaderVM.h"

#include "KMiscTools.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each entry stands for one case of the lookup: a number in place of a text, a language missing, a
// value that is no text (the list under "fr"), and an entry whose name is empty.
constexpr const char *kRating = R"({
  "days_until_prompt": {"en": 3, "fr": 4},
  "alert_title": {"en": "Rate [app_name]", "fr": "Notez [app_name]"},
  "only_english": {"en": "English"},
  "only_german": {"de": "Deutsch"},
  "odd_value": {"fr": ["a"], "en": "fallback"},
  "": {"fr": "empty entry"}
})";

/** A French device, no table loaded before or after. */
class StringsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // French is preferred and German comes second. The lookups use only the first of them and
        // then English, so the German entry serves to show that "de" is not tried.
        orvtest::setEnv("LANGUAGE", "fr:de");
        vrxStrings::releaseStringFiles();
    }
    void TearDown() override { vrxStrings::releaseStringFiles(); }

    // Members are built before SetUp runs, so this holds the variable as it was before "fr:de"
    // went in.
    orvtest::SavedEnv _language{"LANGUAGE"};
};

TEST_F(StringsTest, LookupsTable) {
    // The table takes its name from the file name without the extension: keys into it start with
    // "vrxrating/".
    ASSERT_TRUE(vrxStrings::loadStringFileFromString("vrxrating.vrxstrings", kRating));
    struct Case {
        const char *lpszKey;
        const char *lpszText; // from stringFromKey
    };
    // A key is split at its single "/" into table and entry; with none, or with two, it names
    // nothing. "vrxrating/" still counts as a key, with an empty entry name, and finds the entry
    // "". For "odd_value" the list under "fr" is passed over as if the language were absent, so
    // "en" answers.
    const Case cases[] = {
        {"vrxrating/alert_title", "Notez [app_name]"},                     // the preferred language
        {"vrxrating/days_until_prompt", "4"},                              // a number, as text
        {"vrxrating/only_english", "English"},                             // "en" after "fr"
        {"vrxrating/odd_value", "fallback"},                               // no text in "fr"
        {"vrxrating/only_german", "<string 'vrxrating/only_german' not found>"}, // "de" is second
        {"vrxrating/", "empty entry"},
        {"vrxrating/missing", "<string 'vrxrating/missing' not found>"},
        {"vrxsplash/alert_title", "<string 'vrxsplash/alert_title' not found>"},
        {"vrxrating_alert_title", "<string 'vrxrating_alert_title' not found>"},         // no "/"
        {"vrxrating/alert_title/fr", "<string 'vrxrating/alert_title/fr' not found>"},   // two "/"
    };
    for (const Case &c : cases)
        EXPECT_EQ(vrxStrings::stringFromKey(c.lpszKey), c.lpszText) << c.lpszKey;

    // One language at a time: nothing for a key that is not "table/entry" or a language the
    // entry lacks; the missing text at once for a missing table or entry.
    EXPECT_EQ(vrxStrings::stringFromKeyForLanguage("vrxrating/alert_title", "en"), "Rate [app_name]");
    // The language must match exactly: "en-GB" is not shortened to "en". An empty result means
    // that another language may still have the text, while the missing text means that no language
    // can.
    EXPECT_EQ(vrxStrings::stringFromKeyForLanguage("vrxrating/alert_title", "en-GB"), std::nullopt);
    EXPECT_EQ(vrxStrings::stringFromKeyForLanguage("vrxrating_alert_title", "en"), std::nullopt);
    EXPECT_EQ(vrxStrings::stringFromKeyForLanguage("vrxrating/alert_title/x", "en"), std::nullopt);
    EXPECT_EQ(vrxStrings::stringFromKeyForLanguage("vrxrating/missing", "en"), "<string 'vrxrating/missing' not found>");
    EXPECT_EQ(vrxStrings::stringFromKeyForLanguage("nope/alert_title", "en"), "<string 'nope/alert_title' not found>");

    vrxStrings::releaseStringFiles();
    EXPECT_EQ(vrxStrings::stringFromKey("vrxrating/alert_title"), "<string 'vrxrating/alert_title' not found>");
}

TEST_F(StringsTest, AnEnglishDeviceAndNoLanguageAtAll) {
    ASSERT_TRUE(vrxStrings::loadStringFileFromString("vrxrating.vrxstrings", kRating));
    // LANGUAGE is not saved here because the fixture's _language already holds it.
    orvtest::SavedEnv lcAll("LC_ALL"), lcMessages("LC_MESSAGES"), lang("LANG");
    // All of these can name the device's language, so each must go before the lookup is left with
    // no language and falls back to English.
    for (const char *lpszName : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        unsetenv(lpszName);
    EXPECT_EQ(vrxStrings::stringFromKey("vrxrating/alert_title"), "Rate [app_name]");
    // The table was loaded before this change, so the language is read at each lookup and not kept
    // from the load. Of "de_DE.UTF-8" only "de" counts. The same entry is missing on the French
    // device above, where German is only second.
    orvtest::setEnv("LANG", "de_DE.UTF-8");
    EXPECT_EQ(vrxStrings::stringFromKey("vrxrating/only_german"), "Deutsch");
}

TEST_F(StringsTest, TheFirstLoadOfATableNameWins) {
    EXPECT_TRUE(vrxStrings::loadStringFileFromString("vrxsplash.vrxstrings", R"({"title": {"en": "first"}})"));
    // Without its folder and everything from the first dot on, this is "vrxsplash" again. The load
    // reports success although the table in place stays, so true does not mean that these texts
    // are in use.
    EXPECT_TRUE(vrxStrings::loadStringFileFromString("dir/vrxsplash.other.vrxstrings", R"({"title": {"en": "second"}})"));
    // The underscore belongs to the name, so this is a table of its own beside "vrxsplash".
    EXPECT_TRUE(vrxStrings::loadStringFileFromString("vrxsplash_gamespecific.vrxstrings", R"({"title": {"en": "game"}})"));
    EXPECT_EQ(vrxStrings::stringFromKey("vrxsplash/title"), "first");
    EXPECT_EQ(vrxStrings::stringFromKey("vrxsplash_gamespecific/title"), "game");

    // A file that does not parse, or is no object, changes nothing and makes no table.
    EXPECT_FALSE(vrxStrings::loadStringFileFromString("broken.vrxstrings", R"({"title": )"));
    EXPECT_FALSE(vrxStrings::loadStringFileFromString("list.vrxstrings", R"([{"title": {"en": "x"}}])"));
    // A whole object, then a NUL byte and a stray brace. Read as a C string it would end at the
    // NUL and parse, so the failure shows that the loader goes by the length of the view.
    const char kNul[] = "{\"title\": {\"en\": \"x\"}}\0{";
    // The size less one leaves out only the terminator that the compiler adds; the NUL inside and
    // the brace after it are passed on.
    EXPECT_FALSE(vrxStrings::loadStringFileFromString("nul.vrxstrings", std::string_view(kNul, sizeof(kNul) - 1)));
    EXPECT_EQ(vrxStrings::stringFromKey("list/title"), "<string 'list/title' not found>");

    // A release goes by the whole name, so "vrxsplash_gamespecific" stays, and a name that was
    // never loaded changes nothing. With the name free again, the next load of "vrxsplash" takes
    // effect.
    vrxStrings::releaseStringFile("vrxsplash");
    vrxStrings::releaseStringFile("never_loaded");
    EXPECT_EQ(vrxStrings::stringFromKey("vrxsplash_gamespecific/title"), "game");
    EXPECT_TRUE(vrxStrings::loadStringFileFromString("vrxsplash.vrxstrings", R"({"title": {"en": "again"}})"));
    EXPECT_EQ(vrxStrings::stringFromKey("vrxsplash/title"), "again");
}

TEST_F(StringsTest, LoadsFromTheBundleAPathAndAResourceZip) {
    orvtest::TempDir bundle, elsewhere;
    // The game folder is one setting for the whole process, so it is put back at the end for the
    // tests that follow.
    const std::string szSaved = KMiscTools::getGameFolder();
    KMiscTools::setGameFolder(bundle.path().c_str());
    ASSERT_TRUE(orvtest::writeFile(bundle.file("vrxrating.vrxstrings"), R"({"t": {"en": "bundle"}})"));
    ASSERT_TRUE(orvtest::writeFile(elsewhere.file("vrxnag.vrxstrings"), R"({"t": {"en": "path"}})"));
    // The byte 0xff never occurs in valid UTF-8, so this file exists and is shaped like an object
    // but still fails to load.
    ASSERT_TRUE(orvtest::writeFile(elsewhere.file("bad.vrxstrings"), std::string("{\"t\": {\"en\": \"\xff\"}}")));
    // The two files differ in language as well as in text, so the lookup at the end tells which
    // one was read.
    const std::string szZip = vrxtest::ZipBuilder()
                                  .add("vrxsplash-ipad.vrxstrings", R"({"t": {"fr": "zip pour tablette"}})")
                                  .add("vrxsplash.vrxstrings", R"({"t": {"en": "zip"}})")
                                  .build();
    auto lpZip = ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szZip.data(), szZip.size()), "res.zip");
    ASSERT_TRUE(lpZip);

    // A bare file name is looked for in the bundle folder, while the full path on the next line is
    // used as it stands.
    EXPECT_TRUE(vrxStrings::loadStringFile("vrxrating.vrxstrings"));
    EXPECT_TRUE(vrxStrings::loadStringFile(elsewhere.file("vrxnag.vrxstrings")));
    // The plain name is asked for and the "-ipad" file is taken, but the table is still called
    // "vrxsplash", so keys are the same on every device.
    EXPECT_TRUE(vrxStrings::loadStringFileFromZip("vrxsplash.vrxstrings", *lpZip));
    // The ways to fail: no such file in the bundle, a file whose content is not valid, and a name
    // the zip does not hold.
    EXPECT_FALSE(vrxStrings::loadStringFile("missing.vrxstrings"));
    EXPECT_FALSE(vrxStrings::loadStringFile(elsewhere.file("bad.vrxstrings")));
    EXPECT_FALSE(vrxStrings::loadStringFileFromZip("vrxdashboard.vrxstrings", *lpZip));
    EXPECT_EQ(vrxStrings::stringFromKey("vrxrating/t"), "bundle");
    EXPECT_EQ(vrxStrings::stringFromKey("vrxnag/t"), "path");
    EXPECT_EQ(vrxStrings::stringFromKey("vrxsplash/t"), "zip pour tablette"); // the tablet's variant
    KMiscTools::setGameFolder(szSaved.c_str());
}

TEST_F(StringsTest, ASharedTableGoesWithItsLastUser) {
    const std::string szZip = vrxtest::ZipBuilder().add("vrxsplash.vrxstrings", R"({"t": {"en": "zip"}})").build();
    auto lpZip = ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szZip.data(), szZip.size()), "res.zip");
    ASSERT_TRUE(lpZip);
    EXPECT_TRUE(vrxStrings::useStringFileFromZip("vrxsplash.vrxstrings", *lpZip));
    // The second use finds the table already loaded and only raises the count, from 1 to 2. Each
    // use needs its own end.
    EXPECT_TRUE(vrxStrings::useStringFileFromZip("vrxsplash.vrxstrings", *lpZip));
    EXPECT_EQ(vrxStrings::stringFileUsers("vrxsplash"), 2);
    vrxStrings::endStringFileUse("vrxsplash");
    EXPECT_EQ(vrxStrings::stringFromKey("vrxsplash/t"), "zip") << "one user is left";
    // The count goes from 1 to 0, and the table is dropped with it.
    vrxStrings::endStringFileUse("vrxsplash");
    EXPECT_EQ(vrxStrings::stringFromKey("vrxsplash/t"), vrxStrings::missingText("vrxsplash/t"));
    // One end too many: the count stays at 0 and does not go below, so a later use starts from 1
    // again.
    vrxStrings::endStringFileUse("vrxsplash");
    EXPECT_EQ(vrxStrings::stringFileUsers("vrxsplash"), 0);

    // A file the zip lacks makes no user; a release drops the table whoever uses it.
    EXPECT_FALSE(vrxStrings::useStringFileFromZip("vrxrating.vrxstrings", *lpZip));
    EXPECT_EQ(vrxStrings::stringFileUsers("vrxrating"), 0);
    EXPECT_TRUE(vrxStrings::useStringFileFromZip("vrxsplash.vrxstrings", *lpZip));
    // The count was 1 and is cleared along with the table, so no end is owed for that use any
    // more.
    vrxStrings::releaseStringFile("vrxsplash");
    EXPECT_EQ(vrxStrings::stringFileUsers("vrxsplash"), 0);
    EXPECT_EQ(vrxStrings::stringFromKey("vrxsplash/t"), vrxStrings::missingText("vrxsplash/t"));
}

TEST(StringsReplacements, BracketedKeysInTheObjectsOrder) {
    const vrxValue app = vrxValue::parse(R"({"app_name": "Orvalune HD"})");
    struct Case {
        const char *lpszText;
        vrxValue replacements;
        const char *lpszResult;
    };
    // The replacements are applied one key after another over the whole text, so a later key also
    // sees what an earlier one put in: with "a" first, "[a]" becomes "[b]" and then "x"; with "b"
    // first there is no "[b]" yet when its turn comes, and "[b]" is left. Unknown keys and an
    // unclosed bracket stay as written, a number goes in as text, and a list or no value at all
    // replaces nothing.
    const Case cases[] = {
        {"Rate [app_name]! Love [app_name]?", app, "Rate Orvalune HD! Love Orvalune HD?"},
        {"[days] days of [app_name], [unknown] [app_name", vrxValue::parse(R"({"days": 3, "app_name": "it"})"),
         "3 days of it, [unknown] [app_name"},
        {"[a]", vrxValue::parse(R"({"a": "[b]", "b": "x"})"), "x"},     // in the object's order
        {"[a]", vrxValue::parse(R"({"b": "x", "a": "[b]"})"), "[b]"},
        {"[a][a]", vrxValue::parse(R"({"a": "[a]"})"), "[a][a]"},       // a value is not searched again
        {"[app_name]", vrxValue(), "[app_name]"},                       // no object
        {"[app_name]", vrxValue::parse(R"(["app_name"])"), "[app_name]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vrxStrings::stringWithString(c.lpszText, c.replacements), c.lpszResult) << c.lpszText;
}

TEST_F(StringsTest, StringFromVrxStringLooksUpThenReplaces) {
    ASSERT_TRUE(vrxStrings::loadStringFileFromString("vrxrating.vrxstrings", kRating));
    const vrxValue app = vrxValue::parse(R"({"app_name": "Orvalune HD"})");
    // The replacement works on the text that was looked up, so it applies to the French one here.
    // Without replacements the bracketed name stays visible.
    EXPECT_EQ(vrxStrings::stringFromVrxString("vrxrating/alert_title", app), "Notez Orvalune HD");
    EXPECT_EQ(vrxStrings::stringFromVrxString("vrxrating/alert_title"), "Notez [app_name]");
}

TEST_F(StringsTest, LookupsRaceLoadsAndReleases) {
    // Worker threads look texts up while this thread loads and releases the table: every answer
    // is the table's text or the missing text, never a torn one.
    constexpr int kRounds = 400;
    constexpr int kReaders = 4;
    std::atomic<bool> bDone{false};
    // The readers only count, and the outcome is judged after they have been joined. A miss is
    // expected whenever the table is released, so it counts neither as found nor as bad.
    std::atomic<int> nBad{0}, nFound{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < kReaders; i++) {
        readers.emplace_back([&] {
            while (!bDone.load()) {
                const std::string szText = vrxStrings::stringFromKey("vrxrating/alert_title");
                if (szText == "Notez [app_name]")
                    nFound++;
                else if (szText != "<string 'vrxrating/alert_title' not found>")
                    nBad++;
            }
        });
    }
    for (int i = 0; i < kRounds; i++) {
        // The round before released the table, so this load really builds a new one; were the old
        // one still there, the first load would win and there would be nothing to race with.
        ASSERT_TRUE(vrxStrings::loadStringFileFromString("vrxrating.vrxstrings", kRating));
        // Odd rounds drop the table by name and even ones drop all tables, so both ways of
        // releasing run against the lookups.
        if (i % 2)
            vrxStrings::releaseStringFile("vrxrating");
        else
            vrxStrings::releaseStringFiles();
    }
    // The table stays until the readers have found it a few times.
    ASSERT_TRUE(vrxStrings::loadStringFileFromString("vrxrating.vrxstrings", kRating));
    // The last round of the loop left no table, so without the load above this wait might never
    // end. It waits for 4 finds in total, which may all come from one reader.
    while (nFound.load() < kReaders)
        std::this_thread::yield();
    // Must come before the joins, since the readers loop until they see it. They use this
    // function's variables by reference, so they have to be joined before it returns.
    bDone = true;
    for (std::thread &reader : readers)
        reader.join();
    EXPECT_EQ(nBad.load(), 0);
}

} // namespace
