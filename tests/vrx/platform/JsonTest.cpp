// The JSON parser without exceptions: members keep the text's order, broken texts are refused,
// and so are texts too large or nested too deep to hold safely, and texts with a NUL byte (which
// nlohmann's reader would take for the end); brackets inside strings do not count toward the
// nesting. Writing never fails on a string that is no UTF-8.

#include "TestSupport.h"
#include "vrxJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A depth of 3 gives "[[[]]]". The depth must not be negative, since the cast would turn it into a
// huge length.
std::string brackets(int nDepth) {
    return std::string(static_cast<size_t>(nDepth), '[') + std::string(static_cast<size_t>(nDepth), ']');
}

TEST(VrxJson, TextsParseOrAreRefused) {
    const struct {
        const char *lpszWhat;
        // A std::string built with its length where a NUL byte is inside, for a C string would end
        // there. The counts must fit the literals: 7 bytes of object, the NUL and 12 bytes after
        // it make 20. A count too short would cut off the very bytes the case is about.
        std::string szText;
        bool bParses;
        // Null where only the parsing matters and the value is not compared.
        const char *lpszBack; // the value written out again, when it parses
    } cases[] = {
        {"members keep their order", R"({"zeta":1,"alpha":[true,null,"x"],"mid":{"b":2,"a":1.5}})", true,
         R"({"zeta":1,"alpha":[true,null,"x"],"mid":{"b":2,"a":1.5}})"},
        {"a byte-order mark", "\xEF\xBB\xBF{\"a\":1}", true, R"({"a":1})"},
        {"escapes", R"(["a\"]b", "\u00e9"])", true, "[\"a\\\"]b\",\"\xC3\xA9\"]"},
        {"a bare value", "  42 ", true, "42"},
        {"as deep as allowed", brackets(vrxJson::kMaxDepth), true, nullptr},
        {"brackets inside strings do not nest", "[\"" + std::string(200, '[') + "\\\"{{\"]", true, nullptr},
        {"one level too deep", brackets(vrxJson::kMaxDepth + 1), false, nullptr},
        {"empty", "", false, nullptr},
        {"cut short", R"({"a":[1,2)", false, nullptr},
        {"trailing comma", R"({"a":1,})", false, nullptr},
        {"text after the value", R"({"a":1} x)", false, nullptr},
        {"a NUL byte after the value", std::string("{\"a\":1}\0}}]] garbage", 20), false, nullptr},
        {"a NUL byte after the value and white space", std::string("[1]\n\0", 5), false, nullptr},
        {"a NUL byte inside a string", std::string("[\"a\0b\"]", 7), false, nullptr},
        {"a NUL escaped in a string", R"(["a\u0000b"])", true, R"(["a\u0000b"])"},
        {"comments", "{\"a\":1 /* no */}", false, nullptr},
        {"no UTF-8", "[\"\xFF\"]", false, nullptr},
        {"a number beyond doubles", "[1e400]", false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        // Starts with a value so that a refusal must clear it; a parser that merely left it alone
        // would fail the null check below.
        vrxValue value = "stale";
        std::string szWhy;
        EXPECT_EQ(vrxJson::parse(c.szText, value, &szWhy), c.bParses) << szWhy;
        if (!c.bParses) {
            EXPECT_TRUE(value.is_null());
            EXPECT_FALSE(szWhy.empty());
        } else if (c.lpszBack) {
            EXPECT_EQ(vrxJson::toText(value), c.lpszBack);
        }
    }
}

TEST(VrxJson, SizeCapsAndFiles) {
    vrxValue value;
    // The last argument is the cap in bytes. "[1,2]" has exactly 5 and fits; the space in the next
    // text makes 6, and it is refused though the value is the same.
    EXPECT_TRUE(vrxJson::parse("[1,2]", value, nullptr, 5));
    EXPECT_FALSE(vrxJson::parse("[1,2] ", value, nullptr, 5));

    orvtest::TempDir dir;
    ASSERT_TRUE(orvtest::writeFile(dir.file("a.json"), R"({"k":"v"})"));
    std::string szWhy;
    ASSERT_TRUE(vrxJson::parseFile(dir.file("a.json"), value, &szWhy)) << szWhy;
    EXPECT_EQ(value, vrxValue({{"k", "v"}}));
    // The file holds 9 bytes, so a cap of 4 refuses it although it parsed a moment ago.
    EXPECT_FALSE(vrxJson::parseFile(dir.file("a.json"), value, &szWhy, 4));
    EXPECT_FALSE(vrxJson::parseFile(dir.file("missing.json"), value, &szWhy));
    // A missing file has this exact reason, which lets a caller tell it from a file that is there
    // but broken.
    EXPECT_EQ(szWhy, "missing");
    EXPECT_FALSE(vrxJson::parseFile(dir.path(), value, &szWhy)) << "a folder is no file";
}

// An array, a string and null are good JSON and are still refused, with another reason than broken
// text, so the two kinds of failure can be told apart.
TEST(VrxJson, TheLibrarysFilesMustHoldAnObject) {
    const struct {
        const char *lpszText;
        const char *lpszWhy; // empty when it parses
    } cases[] = {
        {R"({"a": [1]})", ""},
        {"{}", ""},
        {R"([{"a": 1}])", "its top value is no object"},
        {"\"text\"", "its top value is no object"},
        {"null", "its top value is no object"},
        {R"({"a": )", "not JSON"},
    };
    orvtest::TempDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszText);
        ASSERT_TRUE(orvtest::writeFile(dir.file("f.json"), c.lpszText));
        // The expected reason also gives the expected outcome: an empty one means that the text
        // parses.
        const bool bParses = *c.lpszWhy == 0;
        vrxValue value = "stale", fromFile = "stale";
        std::string szWhy, szFileWhy;
        EXPECT_EQ(vrxJson::parseObject(c.lpszText, value, &szWhy), bParses);
        EXPECT_EQ(vrxJson::parseObjectFile(dir.file("f.json"), fromFile, &szFileWhy), bParses);
        EXPECT_EQ(szWhy, c.lpszWhy);
        EXPECT_EQ(szFileWhy, c.lpszWhy);
        EXPECT_EQ(value.is_object(), bParses);
        // Text and file must agree in failure too: both values are then null, even for [{"a": 1}],
        // whose array was read before it was refused.
        EXPECT_EQ(fromFile, value);
        EXPECT_EQ(value.is_null(), !bParses);
    }
    std::string szWhy;
    vrxValue value;
    EXPECT_FALSE(vrxJson::parseObjectFile(dir.file("missing.json"), value, &szWhy));
    EXPECT_EQ(szWhy, "missing");
}

// The digits come from the text, not from a parsed number, so 2.50 keeps its zero and
// -9223372036854775809, one below the smallest 64-bit integer, is not rounded. Only members of the
// top object count. Of two with the same name the last decides: 1 then 7 gives "7", but 1 then the
// string "7" gives "". Broken text gives "" even when the number stood before the break.
TEST(VrxJson, AMembersNumberAsItsTextWritesIt) {
    const struct {
        const char *lpszText;
        const char *lpszNumber;
    } cases[] = {
        {R"({"n": 900})", "900"},
        {R"({"n": 1e300})", "1e300"},
        {R"({"n": -9223372036854775809})", "-9223372036854775809"},
        {R"({"n": 18446744073709551615})", "18446744073709551615"},
        {R"({"a": {"n": 1}, "n": 2.50, "b": [{"n": 3}]})", "2.50"},
        {R"({"n": 1, "n": 7})", "7"},
        {R"({"n": 1, "n": "7"})", ""},
        {R"({"n": "7"})", ""},
        {R"({"m": 7})", ""},
        {R"({"a": {"n": 1}})", ""},
        {R"([{"n": 1}])", ""},
        {R"({"n": 1)", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vrxJson::memberNumberText(c.lpszText, "n"), c.lpszNumber) << c.lpszText;
}

TEST(VrxJson, WritingReplacesBytesThatAreNoUtf8) {
    // FF occurs nowhere in UTF-8 and comes out as EF BF BD, the replacement character U+FFFD.
    // Parsing refuses the same byte, so writing is the lenient side and its result can be read
    // again.
    EXPECT_EQ(vrxJson::toText(vrxValue::array({"a\xFF"})), "[\"a\xEF\xBF\xBD\"]");
}

} // namespace
