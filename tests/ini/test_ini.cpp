// The ini reader: the file format's rules, the values it yields and files it cannot load.

#include "KIniReader.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KResource.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Checks an ini reader by writing small texts to a file in a temporary folder, loading that file
// and asking for keys. A test passes its text to loadText, which returns setIni's own answer, so
// failed loads can be expected as well as good ones. Lookups then go through getString, which
// reports whether the key was found and fills a buffer, or getValue, which returns a number or the
// caller's default. Tests load several texts into the same reader, so each load has to replace
// what the one before it left.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        // KResource is reached through static calls, so it is cleaned here as well as in TearDown
        // to keep tests independent of each other.
        KResource::cleanup();
        KMiscTools::setGameFolder(_folder.path().c_str());
    }
    void TearDown() override { KResource::cleanup(); }

    /** Loads a text as an ini file into _ini. */
    bool loadText(const std::string &text) {
        std::string path = _folder.file("t.ini");
        // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function returning bool.
        EXPECT_TRUE(orvtest::writeFile(path, text));
        return _ini.setIni(path.c_str());
    }

    // Declared before the reader, so it is destroyed after it.
    orvtest::TempDir _folder;
    KIniReader _ini;
};

struct StringCase {
    const char *text;
    const char *section;
    const char *key;
    bool found;
    // For a key that is not found this is the empty string, since a miss must still clear the
    // buffer.
    const char *value;
};

TEST_F(IniTest, AnswersKeysByTheFormatsRules) {
    const StringCase cases[] = {
        {"[options]\nfullscreen=1\n", "options", "fullscreen", true, "1"},
        {"[options]\nfullscreen=1\n", "options", "Fullscreen", false, ""},       // case counts
        {"[options]\nfullscreen=1\n", "Options", "fullscreen", false, ""},
        {"[o]\nfull=0\n", "o", "fullscreen", false, ""},
        {"[o]\nfullscreen = 1\n", "o", "fullscreen", false, ""},                 // nothing between key and "="
        {"[o]\nname=Bob  \n", "o", "name", true, "Bob  "},                       // no trimming
        {"[o]\nname=\n", "o", "name", true, ""},
        {"[o]\nk=first\nk=second\n", "o", "k", true, "first"},                   // first line wins
        {"[a]\nx=1\n[a]\ny=2\n", "a", "x", false, ""},                           // last section hides earlier
        {"[a]\nx=1\n[a]\ny=2\n", "a", "y", true, "2"},
        {"[a]\n[b]\nx=1\n", "a", "x", false, ""},                                // adjacent headers
        {"[a]\n[b]\nx=1\n", "b", "x", true, "1"},
        {"[a] trailing text\nx=1\n", "a", "x", true, "1"},
        {"[a]\r\nx=1\r\ny=2\r\n", "a", "y", true, "2"},                          // CRLF
        {"[a]\rx=1\ry=2", "a", "y", true, "2"},                                  // CR, no final line end
        {"[a]\n\n\n\nx=v=w\n", "a", "x", true, "v=w"},
        {"x=0\n[a]\nx=1\n", "a", "x", true, "1"},                                // lines before any header
        {"x=0\n[a]\ny=1\n", "a", "x", false, ""},
        {"[a]\nx=1\n[b]\n", "b", "x", false, ""},                                // body ends at the next header
        {"[a]\nx=1\n", "missing", "x", false, ""},
        {"[]\nx=1\n", "", "x", true, "1"},
    };
    for (const StringCase &c : cases) {
        ASSERT_TRUE(loadText(c.text)) << c.text;
        // The junk shows that a miss really writes an empty string and does not leave the buffer
        // as it was.
        char buffer[64] = "junk";
        EXPECT_EQ(_ini.getString(c.section, c.key, buffer, sizeof(buffer)), c.found) << c.text;
        EXPECT_STREQ(buffer, c.value) << c.text;
    }
}

TEST_F(IniTest, StrayBracketSwallowsNoLines) {
    std::string logPath = _folder.file("log.txt");
    KQRN::enableLog(logPath.c_str(), "T", "V", false);
    ASSERT_TRUE(loadText("[a]\nx=1\n\r\n[oops\ny=2\n[b]\nz=3\n"));
    KQRN::disableLog();
    char buffer[16];
    EXPECT_TRUE(_ini.getString("a", "x", buffer, sizeof(buffer)));
    EXPECT_FALSE(_ini.getString("a", "y", buffer, sizeof(buffer))); // the stray line ends section a
    EXPECT_TRUE(_ini.getString("b", "z", buffer, sizeof(buffer)));  // and swallows no header
    EXPECT_STREQ(buffer, "3");
    // This would be the section's name if the search for "]" ran on past the line's end.
    EXPECT_FALSE(_ini.getString("oops\ny=2\n[b", "z", buffer, sizeof(buffer)));
    auto log = orvtest::readFile(logPath);
    EXPECT_NE(std::string(log.begin(), log.end()).find("Ini: '" + _folder.file("t.ini") + "' line 4: '[' without ']'"),
              std::string::npos);

    ASSERT_TRUE(loadText("[unclosed\nx=1\n"));
    EXPECT_FALSE(_ini.getString("unclosed", "x", buffer, sizeof(buffer)));
}

TEST_F(IniTest, ValuesReadLikeAtolAndDefaultOnlyWhenMissing) {
    ASSERT_TRUE(loadText("[v]\nplain=42\nneg=-17\nmixed=12abc\nempty=\nword=abc\nblank=  7\nhuge=99999999999\n"
                         "tiny=-99999999999\n"));
    // No key in the file is expected to give 5, so a 5 can only be the default. Present but
    // unreadable values give 0, and 99999999999 is held at INT32_MAX.
    const std::pair<const char *, int32_t> cases[] = {
        {"plain", 42}, {"neg", -17}, {"mixed", 12}, {"empty", 0}, {"word", 0},
        {"blank", 7}, {"huge", INT32_MAX}, {"tiny", INT32_MIN}, {"missing", 5},
    };
    for (const auto &[key, expected] : cases)
        EXPECT_EQ(_ini.getValue("v", key, 5), expected) << key;
}

TEST_F(IniTest, BufferSizesCutTheValue) {
    ASSERT_TRUE(loadText("[s]\nk=abcdef\n"));
    char buffer[4] = "xyz";
    // The size includes the terminator: 1 leaves room for no characters, 4 for "abc".
    EXPECT_TRUE(_ini.getString("s", "k", buffer, 1));
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(_ini.getString("s", "k", buffer, 4));
    EXPECT_STREQ(buffer, "abc");
    buffer[0] = 'q';
    EXPECT_FALSE(_ini.getString("s", "k", buffer, 0));
    EXPECT_EQ(buffer[0], 'q'); // a zero size touches nothing

    // A key too long for the search pattern is never found, not matched on its cut form.
    std::string longKey(300, 'k');
    ASSERT_TRUE(loadText("[s]\n" + longKey.substr(0, 255) + "=cut\n"));
    char value[16];
    EXPECT_FALSE(_ini.getString("s", longKey.c_str(), value, sizeof(value)));
}

TEST_F(IniTest, FilesThatCannotBeLoadedLeaveTheReaderEmpty) {
    ASSERT_TRUE(loadText("[a]\nx=1\n"));
    char buffer[8];
    // The failed load must also drop x=1 from the earlier file, so the lookups below miss.
    EXPECT_FALSE(_ini.setIni(_folder.file("missing.ini").c_str()));
    EXPECT_FALSE(_ini.getString("a", "x", buffer, sizeof(buffer)));
    EXPECT_EQ(_ini.getValue("a", "x", 9), 9);

    EXPECT_FALSE(loadText(""));
    EXPECT_EQ(_ini.getValue("a", "x", 9), 9);
    EXPECT_FALSE(_ini.setIni(_folder.path().c_str())); // a folder
    EXPECT_FALSE(_ini.setIni(nullptr));

    // A reader that has failed to load can be used again.
    ASSERT_TRUE(loadText("[a]\nx=2\n"));
    EXPECT_EQ(_ini.getValue("a", "x", 9), 2);
    _ini.freeIni();
    EXPECT_EQ(_ini.getValue("a", "x", 9), 9);
}

TEST_F(IniTest, BinaryJunkNeverCrashes) {
    std::string junk;
    for (int i = 0; i < 4000; i++)
        junk += static_cast<char>((i * 73 + 11) % 256);
    junk += "[[[]]]\n[\n]\n=\n[x]=[y]\n";
    ASSERT_TRUE(loadText(junk));
    char buffer[32];
    // The answers are ignored here; these two calls only have to return.
    _ini.getString("x", "", buffer, sizeof(buffer));
    _ini.getString("", "", buffer, sizeof(buffer));
    EXPECT_EQ(_ini.getValue("nothing", "k", 3), 3);
}

} // namespace
