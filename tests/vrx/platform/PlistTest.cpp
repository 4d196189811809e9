// The binary property list codec: values of every kind come back as they went in, key order
// included; values a list cannot give back are refused on the way in; lists that are hostile or
// broken are refused on the way out, before the plist library could stop the program on them.

#include "KPlistShape.h"
#include "VrxTestValues.h"
#include "vrxPlist.h"

#include <gtest/gtest.h>

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vrxtest::nested;
using vrxtest::writtenByLibrary;

/** The first occurrence of a byte sequence replaced by another of the same size. */
std::string patched(std::string szBytes, const std::string &szFrom, const std::string &szTo) {
    const size_t nAt = szBytes.find(szFrom);
    EXPECT_NE(nAt, std::string::npos) << "the list does not hold the bytes to patch";
    if (nAt != std::string::npos)
        szBytes.replace(nAt, szFrom.size(), szTo);
    return szBytes;
}

/** An array as wide as the reader takes, of texts outside ASCII (written in UTF-16). */
vrxValue wideWithTexts() {
    vrxValue value = vrxValue::array();
    for (int i = 1; i < KPlistShape::kMaxValues; i++)
        value.push_back("\xC3\xA9" + std::to_string(i));
    return value;
}

TEST(VrxPlist, EveryKindComesBackAsItWent) {
    const vrxValue values[] = {
        0,
        -1,
        std::numeric_limits<int64_t>::min(),
        std::numeric_limits<int64_t>::max(),
        uint64_t(5),
        1.5,
        -1e300,
        true,
        false,
        "",
        "landscape",
        "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\x88",
        vrxValue::binary({}),
        vrxValue::binary({0, 1, 0, 255}),
        vrxValue::array(),
        vrxValue::object(),
        {{"zeta", 1}, {"alpha", {1, "two", 3.0}}, {"mid", {{"b", true}, {"a", false}}}},
        vrxValue::array({vrxValue::object({{"", 0}}), vrxValue::array()}),
        nested(KPlistShape::kMaxDepth),
        wideWithTexts(),
    };
    for (const vrxValue &value : values) {
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(vrxPlist::whyNotStorable(value), "");
        std::string szBytes, szWhy;
        ASSERT_TRUE(vrxPlist::toBinary(value, szBytes, &szWhy)) << szWhy;
        EXPECT_EQ(szBytes.compare(0, 8, "bplist00"), 0);
        EXPECT_LE(static_cast<int64_t>(szBytes.size()), vrxPlist::sizeBound(value));
        vrxValue back;
        ASSERT_TRUE(vrxPlist::fromBinary(szBytes, back, &szWhy)) << szWhy;
        EXPECT_EQ(back, value);
        // The same text means the same members in the same order.
        EXPECT_EQ(back.dump(), value.dump());
    }
}

TEST(VrxPlist, ValuesThatCannotComeBackAreRefused) {
    vrxValue wide = vrxValue::array();
    for (int i = 0; i < KPlistShape::kMaxValues; i++)
        wide.push_back(i);
    const struct {
        const char *lpszWhat;
        vrxValue value;
    } cases[] = {
        {"null", nullptr},
        {"null in an array", {1, nullptr}},
        {"null deep in an object", {{"a", {{"b", nullptr}}}}},
        {"unsigned above the signed range", uint64_t(1) << 63},
        {"string holding a zero", std::string("a\0b", 3)},
        {"string that is no UTF-8", "a\xFF"},
        {"key holding a zero", {{std::string("k\0", 2), 1}}},
        {"key that is no UTF-8", {{"\xC0\xAF", 1}}},
        {"nested too deep", nested(KPlistShape::kMaxDepth + 1)},
        {"too many values", wide},
        {"a list larger than the reader takes", std::string(vrxPlist::kMaxListSize, 'x')},
        {"a list that could be larger than the reader takes", "\xC3\xA9" + std::string(vrxPlist::kMaxListSize / 2, 'x')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        EXPECT_NE(vrxPlist::whyNotStorable(c.value), "");
        std::string szBytes = "stale", szWhy;
        EXPECT_FALSE(vrxPlist::toBinary(c.value, szBytes, &szWhy));
        EXPECT_TRUE(szBytes.empty());
        EXPECT_FALSE(szWhy.empty());
    }
    // The containers a value will sit in count toward the bound.
    EXPECT_EQ(vrxPlist::whyNotStorable(nested(KPlistShape::kMaxDepth - 1), 1), "");
    EXPECT_NE(vrxPlist::whyNotStorable(nested(KPlistShape::kMaxDepth), 1), "");
}

TEST(VrxPlist, HostileAndForeignListsAreRefused) {
    const std::string szValueWithZero = [] {
        plist_t lpDict = plist_new_dict();
        plist_dict_set_item(lpDict, "k", plist_new_string("aXb"));
        return patched(writtenByLibrary(lpDict), "aXb", std::string("a\0b", 3));
    }();
    // A key outside ASCII is written in UTF-16; the library stops the program when it hands out
    // such a key holding a zero.
    const std::string szUtf16KeyWithZero = [] {
        plist_t lpDict = plist_new_dict();
        plist_dict_set_item(lpDict, "\xC3\xA9X", plist_new_uint(1));
        return patched(writtenByLibrary(lpDict), std::string("\0X", 2), std::string("\0\0", 2));
    }();
    const std::string szUtf16ValueWithZero = [] {
        plist_t lpDict = plist_new_dict();
        plist_dict_set_item(lpDict, "k", plist_new_string("\xC3\xA9X"));
        return patched(writtenByLibrary(lpDict), std::string("\0X", 2), std::string("\0\0", 2));
    }();
    const std::string szAsciiNotUtf8 = [] {
        plist_t lpDict = plist_new_dict();
        plist_dict_set_item(lpDict, "k", plist_new_string("aXb"));
        return patched(writtenByLibrary(lpDict), "aXb", "a\xFF" "b");
    }();
    const std::string szUid = [] {
        plist_t lpDict = plist_new_dict();
        plist_dict_set_item(lpDict, "k", plist_new_uid(7));
        return writtenByLibrary(lpDict);
    }();
    const std::string szXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>a</key><integer>1</integer>"
        "</dict></plist>\n";
    const struct {
        const char *lpszWhat;
        std::string szBytes;
    } cases[] = {
        {"nothing", ""},
        {"a value holding a zero", szValueWithZero},
        {"a UTF-16 key holding a zero", szUtf16KeyWithZero},
        {"a UTF-16 value holding a zero", szUtf16ValueWithZero},
        {"an ASCII string that is no UTF-8", szAsciiNotUtf8},
        {"a keyed archive's reference", szUid},
        {"the XML form", szXml},
        {"larger than the reader takes", "bplist00" + std::string(vrxPlist::kMaxListSize, '\0')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        vrxValue value = "stale";
        std::string szWhy;
        EXPECT_FALSE(vrxPlist::fromBinary(c.szBytes, value, &szWhy));
        EXPECT_TRUE(value.is_null());
        EXPECT_FALSE(szWhy.empty());
    }
}

TEST(VrxPlist, EveryCutOfAListIsRefusedInsideItsBytes) {
    std::string szBytes;
    ASSERT_TRUE(vrxPlist::toBinary({{"allowed_ad_types", {"vrx", "vrx"}}, {"version", 3}, {"\xC3\xA9", "x"}}, szBytes));
    for (size_t n = 0; n < szBytes.size(); n++) {
        // An exact-size copy, so that a read past the cut shows under AddressSanitizer.
        const std::vector<char> cut(szBytes.begin(), szBytes.begin() + static_cast<std::ptrdiff_t>(n));
        vrxValue value;
        EXPECT_FALSE(vrxPlist::fromBinary(std::string_view(cut.data(), cut.size()), value)) << n;
    }
}

TEST(VrxPlist, DatesBecomeSecondsSince1970) {
    plist_t lpDict = plist_new_dict();
    plist_dict_set_item(lpDict, "when", plist_new_date(100, 500000));
    vrxValue value;
    ASSERT_TRUE(vrxPlist::fromBinary(writtenByLibrary(lpDict), value));
    EXPECT_DOUBLE_EQ(vrxValues::toReal(value["when"]), vrxPlist::kReferenceDateSeconds + 100.5);
}

} // namespace
