// Message lookup, the boxes of KDebug, the placeholder reader and UTF-8 case conversion.

#include "TextFixture.h"

#include "GApp.h"
#include "KDebug.h"

using namespace orvtest;

namespace {

using Messages = TextFixture;

// The first part runs before any language is loaded, the rest after, because null must come back
// in both states.
TEST_F(Messages, BuiltInTextsNeedNoLanguageAndUnknownIdsGiveNull) {
    EXPECT_STREQ(GApp::getMessage(1), "Out of memory.\nPlease close other applications and try again.");
    EXPECT_STREQ(GApp::getMessage(5), "Orvalune HD error");
    EXPECT_STREQ(GApp::getMessage(7), "Orvalune HD");
    EXPECT_EQ(GApp::getMessage(8), nullptr);
    EXPECT_EQ(GApp::getMessage(1370), nullptr);
    writeLanguage("english", "[MENU_PLAY]Play");
    ASSERT_EQ(load("english"), -1);
    // 1004 has a name, MENU_OPTIONS, but the file just loaded leaves it out.
    EXPECT_EQ(GApp::getMessage(1004), nullptr); // logged and reported, not fatal
    EXPECT_EQ(GApp::getMessage(1200), nullptr);
}

TEST_F(Messages, InfoBoxIsTitledWithTheGameAndCutAt1023Characters) {
    KDebug::info("Saved %d of %s", 3, "players");
    // Passed through "%s", so the cut applies to the finished text, not to the format string.
    KDebug::info("%s", std::string(2000, 'x').c_str());
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].szTitle, "Orvalune HD");
    EXPECT_EQ(boxes()[0].szText, "Saved 3 of players");
    EXPECT_EQ(boxes()[1].szText.size(), 1023u);
}

TEST_F(Messages, AbortUsesTheLoadedTextAsFormatAndEndsWithAFailure) {
    writeLanguage("english", "[ERR_FILE]Cannot read %s.");
    ASSERT_EQ(load("english"), -1);
    // The exit handler throws in place of ending the process, so control comes back here. FAIL is
    // reached only if abort() returns to its caller.
    try {
        KDebug::abort(1000, "worlds.ini");
        FAIL() << "abort returned";
    } catch (const ProgramEnded &ended) {
        EXPECT_EQ(ended.nStatus, 1);
    }
    try {
        // A built-in message without arguments; its box must show the text unchanged.
        KDebug::abort(1);
    } catch (const ProgramEnded &) {
    }
    try {
        KDebug::abort(1200); // no text and no known arguments
    } catch (const ProgramEnded &) {
    }
    ASSERT_EQ(boxes().size(), 3u);
    EXPECT_EQ(boxes()[0].szTitle, "Orvalune HD error");
    EXPECT_EQ(boxes()[0].szText, "Cannot read worlds.ini.");
    EXPECT_EQ(boxes()[1].szText, GApp::getMessage(1));
    // With nothing to show for 1200, the box gives the number instead.
    EXPECT_EQ(boxes()[2].szText, "The game cannot go on (message 1200).");
}

// Not built on the fixture, since that would catch the box and the exit this test wants to see for
// real.
TEST(AbortDeathTest, RealExitIsAFailureAndTheBoxGoesToStderrHeadless) {
    // The threadsafe style runs the test program afresh for the child instead of going on from a
    // fork, which could inherit locks held by other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    KDebug::setExitHandler(nullptr);
    // No language is loaded here, so the title and the text come from what the game has built in.
    // The pattern is matched against the child's stderr.
    EXPECT_EXIT(KDebug::abort(1001, "leveltable.ini"), ::testing::ExitedWithCode(1),
                "Orvalune HD error\nA game file is damaged:\nleveltable.ini");
}

struct PlaceholderCase {
    const char *lpszText;
    bool bAccepted;
    const char *lpszFound;
};

// lpszFound has one letter for each argument, in order: %i is reported as "d" like %d, and "%%"
// takes no argument and adds nothing. Flags, width and precision do not show in it.
const PlaceholderCase g_placeholders[] = {
    {"Level %d of %d", true, "dd"}, {"%-5.2s!", true, "s"}, {"100%% and %i", true, "d"}, {"plain", true, ""},
    {"%ld", false, ""},             {"%n", false, ""},       {"%*d", false, ""},          {"%1$d", false, ""},
    {"ends in %", false, ""},       {"%f", false, ""},       {"%p", false, ""},
    // Widths and precisions of up to two digits; more would print for seconds.
    {"%02d:%-10s", true, "ds"},     {"%99.99s", true, "s"},  {"%999999999s", false, ""}, {"%.100d", false, ""},
    {"%000000123d", false, ""},
};

TEST(Placeholders, OnlyIntsAndTextsWithoutExtrasAreAccepted) {
    for (const PlaceholderCase &c : g_placeholders) {
        SCOPED_TRACE(c.lpszText);
        // The junk makes the "plain" row mean something: a text without placeholders must
        // overwrite it with an empty string.
        char szFound[8] = "junk";
        EXPECT_EQ(GApp::readPlaceholders(c.lpszText, szFound, sizeof(szFound)), c.bAccepted);
        // After a refusal the buffer's content is not checked, so callers should not rely on it.
        if (c.bAccepted) {
            EXPECT_STREQ(szFound, c.lpszFound);
        }
    }
    // Three letters need four bytes with the terminator, so three bytes must lead to a refusal and
    // not to a shortened list.
    char szSmall[3];
    EXPECT_FALSE(GApp::readPlaceholders("%d %d %d", szSmall, sizeof(szSmall)));
}

// nSize is the whole output size with the terminator: "abcdef" into 4 gives "ABC".
struct CaseCase {
    bool bUpper;
    const char *lpszSource;
    int32_t nSize;
    const char *lpszExpected;
};

// Literals are split before a plain "e" or "E" because a hex escape would otherwise swallow the
// letter as one more digit.
const CaseCase g_cases[] = {
    {true, "cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e", 64, "CR\xC3\x88ME BR\xC3\x9BL\xC3\x89" "E"},
    // Every small letter of Latin-1 that has a capital there, and œ: no small letter is left
    // in a heading ("CHAÎNES", "CŒUR"); ß, ÿ and the division sign stay.
    {true, "cha\xC3\xAEnes c\xC5\x93ur \xC3\xA2\xC3\xAA\xC3\xB4\xC3\xB9\xC3\xBE \xC3\x9F\xC3\xBF\xC3\xB7", 64,
     "CHA\xC3\x8ENES C\xC5\x92UR \xC3\x82\xC3\x8A\xC3\x94\xC3\x99\xC3\x9E \xC3\x9F\xC3\xBF\xC3\xB7"},
    {false, "\xC3\x8ELE C\xC5\x92UR \xC3\x97", 64, "\xC3\xAEle c\xC5\x93ur \xC3\x97"},
    {true, "abcdef", 4, "ABC"},
    {false, "\xC3\x89T\xC3\x89", 64, "\xC3\xA9t\xC3\xA9"},
    {true, "\xC3\xA0\xC3\xA1\xC3\xA4\xC3\xA5\xC3\xB1\xC3\xB6\xC3\xBC\xC3\xA7", 64,
     "\xC3\x80\xC3\x81\xC3\x84\xC3\x85\xC3\x91\xC3\x96\xC3\x9C\xC3\x87"},
    {true, "a\xC3\xA9", 3, "A"},               // the two-byte letter and the terminator do not fit
    {true, "a\xC3\xA9", 4, "A\xC3\x89"},
    {true, "\xE2\x82\xAC x", 64, "\xE2\x82\xAC X"}, // three-byte characters pass through
    {true, "ab\xC3", 64, "AB"},                  // cut inside a character: stops at the terminator
    {true, "a\xF0\x9F\x98\x80", 64, "A"},        // four-byte lead: character 0 ends the text
    {false, "Level UP", 1, ""},
};

TEST(CaseConversion, ConvertsWholeCharactersThatFit) {
    for (const CaseCase &c : g_cases) {
        SCOPED_TRACE(c.lpszSource);
        // Four spare bytes of '#' follow the allowed size, so a write just past it is seen instead
        // of hitting memory outside the vector.
        std::vector<char> out(static_cast<size_t>(c.nSize) + 4, '#');
        (c.bUpper ? GApp::strToUpper : GApp::strToLower)(out.data(), c.lpszSource, c.nSize);
        EXPECT_STREQ(out.data(), c.lpszExpected);
        EXPECT_EQ(out[static_cast<size_t>(c.nSize)], '#') << "wrote past the size";
    }
    // With size 0 there is no room even for a terminator, so nothing at all may be written.
    char untouched = '#';
    GApp::strToUpper(&untouched, "abc", 0);
    EXPECT_EQ(untouched, '#');
}

} // namespace
