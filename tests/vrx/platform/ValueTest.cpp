// Reading numbers, flags and texts out of values of every kind, and the UTF-8 check that keys
// and strings pass on their way into a property list.

#include "vrxValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Integer reading is expected to stop at these two ends instead of wrapping: the largest uint64_t
// and 1e300 both read as kMax, -1e300 as kMin.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(VrxValue, IntegerAndFlagReadingOfEveryKind) {
    struct Case {
        const char *lpszWhat;
        vrxValue value;
        // No case holds -7 itself, so a -7 read back shows that the default was returned. Text
        // without digits is not such a case: "none" reads as 0.
        int64_t nInteger; // with the default -7
        bool bFlag;       // with the default true
    };
    // The flag is not taken from the integer that was read: 0.5 is cut to the integer 0 and still
    // counts as true.
    const Case cases[] = {
        {"integer", 3, 3, true},
        {"negative", -2, -2, true},
        {"zero", 0, 0, false},
        {"unsigned above the signed range", std::numeric_limits<uint64_t>::max(), kMax, true},
        {"real, cut toward zero", 3.9, 3, true},
        {"negative real", -3.9, -3, true},
        {"a half reads as a flag", 0.5, 0, true},
        {"real beyond the range", 1e300, kMax, true},
        {"negative real beyond the range", -1e300, kMin, true},
        {"real that is no number", std::nan(""), -7, true},
        {"true", true, 1, true},
        {"false", false, 0, false},
        {"text with a leading integer", "12 days", 12, true},
        {"text with a sign", "-4", -4, true},
        {"text without digits", "none", 0, false},
        {"text \"0\"", "0", 0, false},
        {"huge text", "99999999999999999999999", kMax, true},
        {"null", nullptr, -7, true},
        {"array", vrxValue::array({1}), -7, true},
        {"object", vrxValue::object(), -7, true},
        {"bytes", vrxValue::binary({1, 2}), -7, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        EXPECT_EQ(vrxValues::toInteger(c.value, -7), c.nInteger);
        EXPECT_EQ(vrxValues::toFlag(c.value, true), c.bFlag);
    }
}

TEST(VrxValue, RealsTextsAndMembers) {
    EXPECT_DOUBLE_EQ(vrxValues::toReal(2), 2.0);
    EXPECT_DOUBLE_EQ(vrxValues::toReal("2.5 s"), 2.5);
    EXPECT_DOUBLE_EQ(vrxValues::toReal(true), 1.0);
    // A container has no number to give, so the caller's default comes back.
    EXPECT_DOUBLE_EQ(vrxValues::toReal(vrxValue::array(), -1.0), -1.0);

    EXPECT_EQ(vrxValues::toText("landscape"), "landscape");
    // A number is not turned into text: 5 gives the default "none", not "5".
    EXPECT_EQ(vrxValues::toText(5, "none"), "none");

    const vrxValue object = {{"a", 1}, {"b", {{"c", "d"}}}};
    ASSERT_NE(vrxValues::member(object, "b"), nullptr);
    // The lookup gives a pointer to the member, so lookups can be chained. The ASSERT above stops
    // the test before a null one is dereferenced here.
    EXPECT_EQ(*vrxValues::member(*vrxValues::member(object, "b"), "c"), "d");
    EXPECT_EQ(vrxValues::member(object, "z"), nullptr);
    // Asking a value that is no object for a member gives null, the same answer as for a missing
    // name.
    EXPECT_EQ(vrxValues::member(vrxValue::array({1}), "a"), nullptr);
}

TEST(VrxValue, PlainTextIsUtf8WithoutZeros) {
    struct Case {
        const char *lpszWhat;
        std::string szText;
        bool bPlain;
    };
    // The last three sequences have the right shape and fail only by what they decode to: C0 AF is
    // the slash 0x2F spread over two bytes, ED A0 80 is U+D800 and F4 90 80 80 is U+110000, one
    // past the last code point.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII", "vrxsplash_orientation", true},
        {"two-byte characters", "\xC3\xA9t\xC3\xA9", true},
        {"three-byte character", "\xE2\x82\xAC", true},
        {"four-byte character", "\xF0\x9F\x8E\x88", true},
        {"zero byte", std::string("a\0b", 3), false},
        {"stray continuation byte", "a\x80", false},
        {"invalid lead byte", "\xFF", false},
        {"cut sequence", "\xE2\x82", false},
        {"overlong slash", "\xC0\xAF", false},
        {"surrogate half", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vrxValues::isPlainText(c.szText), c.bPlain) << c.lpszWhat;
}

} // namespace
