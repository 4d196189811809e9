// The language file format, its fatal errors, the fallback to English and the shipped texts.

#include "ShippedLanguages.h"
#include "TextFixture.h"

#include "GApp.h"

#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <utility>

using namespace orvtest;

namespace {

// One file content and the texts it must give. Expected texts are looked up by message number,
// while the file names them by identifier, so each row also pins the number that belongs to a
// name.
struct FormatCase {
    const char *lpszWhat;
    std::string szFile;
    std::vector<std::pair<uint32_t, std::string>> expected;
};

// The rows list only the ids they are about. In the row with any order, UPGRADE_CAPTION (1208) and
// the levels lie past the unnamed ids 1202 to 1204, so a name lookup that stopped at the first
// empty name would fail there.
const FormatCase g_formats[] = {
    {"byte-order mark, tab after the name, caret",
     "\xEF\xBB\xBF[MENU_PLAY]\tPlay\n[MENU_OPTIONS]Op^tions",
     {{1003, "Play"}, {1004, "Op\ntions"}}},
    {"line breaks dropped", "[MENU_PLAY]Hello\r\nWorld\r\n", {{1003, "HelloWorld"}}},
    {"trailing blanks trimmed, leading spaces kept", "[MENU_PLAY]\t\t  Play \t \n\n[MENU_EXIT]Exit",
     {{1003, "  Play"}, {1005, "Exit"}}},
    {"blanks before the first entry", " \t\r\n[MENU_PLAY]x", {{1003, "x"}}},
    {"any order, past the unnamed ids",
     "[LEVEL_PVP_10]Last arena\n[UPGRADE_CAPTION]Workshop\n[ERR_FILE]Missing: %s\n[LEVEL_111]Top",
     {{1369, "Last arena"}, {1208, "Workshop"}, {1000, "Missing: %s"}, {1359, "Top"}}},
    {"text at the very end without a line break", "[MENU_PLAY]End", {{1003, "End"}}},
    {"empty text", "[MENU_PLAY]\n[MENU_EXIT]Exit", {{1003, ""}, {1005, "Exit"}}},
};

// GoogleTest finds this by the argument's type and prints the label; without it a failing case
// would be shown as raw bytes.
void PrintTo(const FormatCase &c, std::ostream *lpOut) { *lpOut << c.lpszWhat; }

class LanguageFormat : public TextFixture, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(LanguageFormat, TextsComeOutAsWritten) {
    SCOPED_TRACE(GetParam().lpszWhat);
    writeLanguage("english", GetParam().szFile);
    // load() gives -1 when the program went on. Any other value means the loader ended it, and the
    // lookups below would then say nothing about the format.
    ASSERT_EQ(load("english"), -1);
    for (const auto &[nId, szText] : GetParam().expected) {
        SCOPED_TRACE(nId);
        // Must stop the test on null, since the next line builds a std::string from the pointer.
        ASSERT_NE(GApp::getMessage(nId), nullptr);
        EXPECT_EQ(std::string(GApp::getMessage(nId)), szText);
    }
    EXPECT_STREQ(GApp::_szLangName, "english");
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageFormat, ::testing::ValuesIn(g_formats));

// A fault in the English file and the one box it must lead to. English has no other language to
// fall back on, so each of these ends the program.
struct FatalCase {
    const char *lpszWhat;
    std::string szFile;
    bool bWriteFile; // false: no file at all
    const char *lpszTitle;
    const char *lpszText;
};

// "Last good" names the last entry taken before the fault and is empty when the very first name
// fails. Names are case-sensitive: menu_play is unknown although MENU_PLAY was just read. The row
// with the empty name is there because the id table holds empty names for unnamed ids, and "[]"
// must not match one of them.
const FatalCase g_fatals[] = {
    {"unknown name", "[MENU_PLAY]Play\n[menu_play]Play", true, "Orvalune HD",
     "Unknown string: menu_play (english). Last good: MENU_PLAY"},
    {"unknown first name", "[NOPE]x", true, "Orvalune HD", "Unknown string: NOPE (english). Last good: "},
    {"empty name never matches an unnamed id", "[]x", true, "Orvalune HD", "Unknown string:  (english). Last good: "},
    {"repeated name", "[MENU_PLAY]a\n[MENU_EXIT]b\n[MENU_PLAY]c", true, "Orvalune HD",
     "Duplicate string: MENU_PLAY (english)"},
    {"no file", "", false, "Orvalune HD", "Missing language file: english.lng"},
    {"empty file, before any text is loaded", "", true, "Orvalune HD error",
     "A game file is missing or cannot be read:\nenglish.lng"},
};

void PrintTo(const FatalCase &c, std::ostream *lpOut) { *lpOut << c.lpszWhat; }

class LanguageFatal : public TextFixture, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(LanguageFatal, StopsTheProgramWithAFailureAndABox) {
    SCOPED_TRACE(GetParam().lpszWhat);
    // Without this the bundle folder, which is new for each test, holds no english.lng at all; an
    // empty file is a different fault with another title and text.
    if (GetParam().bWriteFile)
        writeLanguage("english", GetParam().szFile);
    // 1 is the status handed to the exit handler, which the fixture turns into an exception that
    // load() catches.
    EXPECT_EQ(load("english"), 1);
    // Must be an ASSERT, as the lines below index the first box. It also shows that one fault does
    // not raise a second box.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].szTitle, GetParam().lpszTitle);
    EXPECT_EQ(boxes()[0].szText, GetParam().lpszText);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageFatal, ::testing::ValuesIn(g_fatals));

// Texts the game formats must take its arguments; the English text stands in for one that does
// not, and texts the game never formats keep their "%" as plain text.
struct StandInCase {
    const char *lpszWhat;
    std::string szEnglish;
    std::string szFrench;
    uint32_t nId;
    const char *lpszExpected; // null: the text is left out
    int nLogLines;            // lines saying a text was replaced or left out
};

// Has to stand before g_standIns: both are filled at run time in the order of the file, and the
// rows copy this string.
const std::string kEnglish = "[ERR_FILE]Cannot read %s.\n[MAP_LEVEL]Level %d of %d\n[PLAY_COMBO]Chain x%d\n"
                             "[PLAY_ROW]Combo x%d\n[MENU_PLAY]Play";

// A text is judged by the arguments its id takes, not by whether it contains a "%": 1003 and 1010
// take none, so "100%" and "50 %" stay and log nothing. 1091 takes two ints, so "Niveau %d" gives
// way to "Level %d of %d", and so does a text with both ints plus a stray "%". The last two rows
// have no usable English text either, so the lookup gives null, still with a single log line.
const StandInCase g_standIns[] = {
    {"percent in a text never formatted", kEnglish, "[MENU_PLAY]Jouer \xC3\xA0 100%", 1003, "Jouer \xC3\xA0 100%", 0},
    {"French spacing before percent", kEnglish, "[OPTIONS_SOUNDVOL]Son : 50 %", 1010, "Son : 50 %", 0},
    {"a text where an int is passed", kEnglish, "[PLAY_COMBO]Cha\xC3\xAEne %s", 1167, "Chain x%d", 1},
    {"one int of two", kEnglish, "[MAP_LEVEL]Niveau %d", 1091, "Level %d of %d", 1},
    {"a long int", kEnglish, "[PLAY_ROW]Combo %ld", 1168, "Combo x%d", 1},
    {"a huge width", kEnglish, "[PLAY_ROW]Combo %999999999d", 1168, "Combo x%d", 1},
    {"a bare percent in a format", kEnglish, "[MAP_LEVEL]%d sur %d, 50 %", 1091, "Level %d of %d", 1},
    {"the error box's text", kEnglish, "[ERR_FILE]Fichier %d illisible", 1000, "Cannot read %s.", 1},
    {"good French is kept", kEnglish, "[MAP_LEVEL]Niveau %d sur %d", 1091, "Niveau %d sur %d", 0},
    {"English no better", "[PLAY_COMBO]Chain %s", "[PLAY_COMBO]Cha\xC3\xAEne %s", 1167, nullptr, 1},
    {"English without the text", "[MENU_PLAY]Play", "[PLAY_COMBO]Cha\xC3\xAEne %s", 1167, nullptr, 1},
};

void PrintTo(const StandInCase &c, std::ostream *lpOut) { *lpOut << c.lpszWhat; }

class LanguageStandIn : public TextFixture, public ::testing::WithParamInterface<StandInCase> {};

TEST_P(LanguageStandIn, BadFormatsTakeTheEnglishTextAndTheGameGoesOn) {
    const StandInCase &c = GetParam();
    // Both files are needed: the French one is loaded, and the English one supplies the
    // replacement for each text that fails the check.
    writeLanguage("english", c.szEnglish);
    writeLanguage("french", c.szFrench);
    ASSERT_EQ(load("french"), -1);
    EXPECT_TRUE(boxes().empty());
    // One bad text does not make the whole language fall back; the name stays French while single
    // texts are swapped.
    EXPECT_STREQ(GApp::_szLangName, "french");
    if (c.lpszExpected) {
        ASSERT_NE(GApp::getMessage(c.nId), nullptr);
        EXPECT_STREQ(GApp::getMessage(c.nId), c.lpszExpected);
    } else {
        EXPECT_EQ(GApp::getMessage(c.nId), nullptr);
    }
    // Counts the lines in this test's own log, so a text that was kept must give 0 and a replaced
    // or dropped one exactly 1.
    EXPECT_EQ(logLinesWith("does not take the arguments the game passes"), c.nLogLines);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageStandIn, ::testing::ValuesIn(g_standIns));

TEST_F(TextFixture, BadFormatsInEnglishAreLeftOutAndTheRestLoads) {
    // ERR_CONTENTS takes a text, so its %s is right. The combo passes an int but asks for a text,
    // and the row asks for a long, so these two are dropped. printf would read "% s" in "100%
    // sure" as a conversion, but that text is never formatted and so is kept.
    writeLanguage("english", "[ERR_CONTENTS]Broken: %s\n[PLAY_COMBO]Chain %s\n[PLAY_ROW]Row %ld\n[MENU_PLAY]100% sure");
    ASSERT_EQ(load("english"), -1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_STREQ(GApp::getMessage(1001), "Broken: %s");
    EXPECT_EQ(GApp::getMessage(1167), nullptr);
    EXPECT_EQ(GApp::getMessage(1168), nullptr);
    EXPECT_STREQ(GApp::getMessage(1003), "100% sure");
    EXPECT_EQ(logLinesWith("the text is left out"), 2);
}

using LanguageChoice = TextFixture;

// The languages are loaded one after another in the same bundle, so each load must also replace
// what the one before it left.
TEST_F(LanguageChoice, AMissingOrUnsafeLanguageFallsBackToEnglish) {
    writeLanguage("english", "[MENU_PLAY]Play");
    writeLanguage("german", "[MENU_PLAY]Spielen");
    // "../data/german" leads to the German file that was just written. Getting English for it
    // shows that the name is refused, not merely that nothing was found there.
    for (const char *lpszAsked : {"french", "../data/german", "", "a/b"}) {
        SCOPED_TRACE(lpszAsked);
        ASSERT_EQ(load(lpszAsked), -1);
        EXPECT_STREQ(GApp::_szLangName, "english");
        EXPECT_STREQ(GApp::getMessage(1003), "Play");
    }
    // The plain name loads the very same file, so the fallback above was due to the path and not
    // to the content.
    ASSERT_EQ(load("german"), -1);
    EXPECT_STREQ(GApp::_szLangName, "german");
    EXPECT_STREQ(GApp::getMessage(1003), "Spielen");
    EXPECT_TRUE(boxes().empty());
}

// A language other than English that cannot be had gives way to English with one log line and
// no box; the same faults in the English file stop the program (LanguageFatal).
struct DamagedCase {
    const char *lpszWhat;
    bool bWriteFile; // false: no file at all
    std::string szFrench;
    const char *lpszLogLine;
};

// The repeated name comes last, after "Quitter" has already been read for MENU_EXIT, so the damage
// shows only once part of the file has been taken in. The large file is 4 MiB of text plus the 11
// bytes of "[MENU_PLAY]", or 4194315 bytes.
const DamagedCase g_damaged[] = {
    {"no file", false, "", "Game: no language file for 'french', using english"},
    {"empty file", true, "", "Game: language file 'french.lng' is empty or cannot be read, using english"},
    {"unknown name", true, "[MENU_PLAY]Jouer\n[MENU_JOUER]Jouer",
     "Game: language file 'french.lng' is damaged (unknown string 'MENU_JOUER'), using english"},
    {"repeated name", true, "[MENU_EXIT]Quitter\n[MENU_PLAY]Jouer\n[MENU_EXIT]Sortir",
     "Game: language file 'french.lng' is damaged (repeated string 'MENU_EXIT'), using english"},
    {"too large", true, "[MENU_PLAY]" + std::string(4 * 1024 * 1024, 'a'),
     "Game: language file 'french.lng' is too large, using english"},
};

void PrintTo(const DamagedCase &c, std::ostream *lpOut) { *lpOut << c.lpszWhat; }

class LanguageDamaged : public TextFixture, public ::testing::WithParamInterface<DamagedCase> {};

// The result must be wholly English, with no mixture of the two files.
TEST_P(LanguageDamaged, GivesWayToEnglishWithOneLogLine) {
    const DamagedCase &c = GetParam();
    writeLanguage("english", "[MENU_PLAY]Play\n[MENU_EXIT]Exit");
    if (c.bWriteFile)
        writeLanguage("french", c.szFrench);
    ASSERT_EQ(load("french"), -1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_STREQ(GApp::_szLangName, "english");
    EXPECT_STREQ(GApp::getMessage(1003), "Play");
    // Guards against leftovers: in the repeated-name case "Quitter" was read for this id before
    // the file was given up.
    EXPECT_STREQ(GApp::getMessage(1005), "Exit");
    EXPECT_EQ(logLinesWith(c.lpszLogLine), 1);
    // The line above checks the exact wording; this one checks that no other fallback line was
    // logged beside it.
    EXPECT_EQ(logLinesWith("using english"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageDamaged, ::testing::ValuesIn(g_damaged));

TEST_F(LanguageChoice, OverlongNamesAndOverfullBuffersStayInsideTheirBuffers) {
    std::string szFile = "[" + std::string(300, 'N') + "]x";
    writeLanguage("english", szFile);
    EXPECT_EQ(load("english"), 1);
    ASSERT_EQ(boxes().size(), 1u);
    // The 300-letter name is cut to 255 letters in the message. Position 0 means that the box text
    // begins with this string.
    EXPECT_EQ(boxes()[0].szText.find("Unknown string: " + std::string(255, 'N') + " ("), 0u);

    // Three texts of 30000 bytes: the third no longer fits and is cut, nothing runs over.
    boxes().clear();
    // The file order is play, exit, options, so MENU_OPTIONS is the third text although its id
    // 1004 lies between the other two.
    szFile = "[MENU_PLAY]" + std::string(30000, 'a') + "[MENU_EXIT]" + std::string(30000, 'b') + "[MENU_OPTIONS]" +
             std::string(30000, 'c') + "[OPTIONS_OK]OK";
    writeLanguage("english", szFile);
    EXPECT_EQ(load("english"), -1);
    EXPECT_EQ(strlen(GApp::getMessage(1003)), 30000u);
    EXPECT_EQ(strlen(GApp::getMessage(1005)), 30000u);
    // The first two texts take 30000 bytes and a terminator each, 60002 together. The third gets
    // the rest of the buffer less one byte for its own terminator.
    EXPECT_EQ(strlen(GApp::getMessage(1004)), static_cast<size_t>(GApp::kTextBufferSize - 60002 - 1));
    // An entry that comes after the buffer is full is empty rather than null, so callers still get
    // a string.
    EXPECT_STREQ(GApp::getMessage(1016), "");
}

// Every shipped language file loads as it is: every named id has a text, the texts the game
// formats take its arguments (the loader found nothing to replace), and nothing falls back.
class ShippedLanguage : public TextFixture, public ::testing::WithParamInterface<const char *> {};

TEST_P(ShippedLanguage, LoadsEveryNamedIdWithItsPlaceholders) {
    const std::string szLanguage = GetParam();
    for (const std::string &szFile : {std::string("english"), szLanguage}) {
        const std::vector<uint8_t> shipped = readFile(ORV_DATA_SRC_DIR "/" + szFile + ".lng");
        // Without this stop an unreadable source file would be written as an empty one, and the
        // failure would show up later as a fallback.
        ASSERT_FALSE(shipped.empty()) << szFile;
        writeLanguage(szFile, std::string(shipped.begin(), shipped.end()));
    }
    ASSERT_EQ(load(szLanguage.c_str()), -1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(GApp::_szLangName, szLanguage);
    // The fallback lines begin with "Game: ", so none may appear. This is what tells a good file
    // from one quietly patched with English.
    EXPECT_EQ(logLinesWith("Game: "), 0) << "a text was replaced or the file gave way to English";
    int nTexts = 0;
    for (uint32_t nId = GApp::kFirstMessage; nId <= GApp::kLastMessage; nId++) {
        SCOPED_TRACE(nId);
        // These three ids have no name in the table, so no file can give them a text. They are
        // checked to be unnamed and left out of the count.
        if (nId >= 1202 && nId <= 1204) {
            EXPECT_STREQ(GApp::_lpszIdTable[nId - GApp::kFirstMessage], "");
            continue;
        }
        const char *lpszText = GApp::getMessage(nId);
        ASSERT_NE(lpszText, nullptr) << GApp::_lpszIdTable[nId - GApp::kFirstMessage];
        EXPECT_GT(strlen(lpszText), 0u) << GApp::_lpszIdTable[nId - GApp::kFirstMessage];
        nTexts++;
    }
    // The number of named ids. Adding or removing one means changing this number as well as the
    // language files.
    EXPECT_EQ(nTexts, 375);
    // The placeholders the game's callers pass.
    char szFound[16];
    // For each of these the types found in the shipped text must equal those the game declares:
    // 1091 with two ints reads as "dd".
    for (uint32_t nId : {1000u, 1001u, 1091u, 1165u, 1167u, 1168u, 1182u, 1183u}) {
        ASSERT_TRUE(GApp::readPlaceholders(GApp::getMessage(nId), szFound, sizeof(szFound))) << nId;
        EXPECT_STREQ(szFound, GApp::getPlaceholders(nId)) << nId;
    }
    EXPECT_STREQ(GApp::getPlaceholders(1091), "dd");
    EXPECT_STREQ(GApp::getPlaceholders(1165), "s");
    EXPECT_STREQ(GApp::getPlaceholders(1003), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguage, ::testing::ValuesIn(kShippedLanguages), languageTestName);

TEST(ShippedLanguages, TheSourceFolderHoldsTheirFilesAndNoOther) {
    std::set<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(ORV_DATA_SRC_DIR))
        if (entry.path().extension() == ".lng")
            files.insert(entry.path().stem().string());
    // Compared both ways: a file missing from the list and a listed language without a file both
    // fail. The sets hold std::string so that contents are compared, not pointers, and order does
    // not matter.
    EXPECT_EQ(files, std::set<std::string>(std::begin(kShippedLanguages), std::end(kShippedLanguages)));
}

} // namespace
