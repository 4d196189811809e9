// The utilities that are plain arithmetic, each over a table: version comparison, Base64 with
// and without lines, the JSON path walk, colours, orientation names, the view placement rule,
// membership and random numbers.

#include "NSObjectPathWalker.h"
#include "vrxBase64.h"
#include "vrxutils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(Versions, CompareFieldByField) {
    struct Case {
        const char *lpszLeft, *lpszRight;
        std::optional<int32_t> nExpected;
    };
    const Case cases[] = {
        {"1.0", "1.0.0", 0},
        {"1.2", "1.10", 1},
        {"1.10", "1.2", -1},
        {"2", "1.9.9.9", -1},
        {"1.0.0.1", "1.0.0.2", 1},
        {"0.256", "1.0", 0}, // a field above 255 spills into the bits of the field before it
        {"", "0.0", 0},
        {"1.a", "1", 0}, // a field without digits counts 0
        {"3 beta", "3", 0},
        {"1.2.3.4", "1.2.3.4", 0},
        // Five fields cannot be compared: nothing, where it used to throw.
        {"1.2.3.4.5", "1", std::nullopt},
        {"1", "1.2.3.4.5", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vrxutils::compareVersions(c.lpszLeft, c.lpszRight), c.nExpected) << c.lpszLeft << " vs " << c.lpszRight;
}

TEST(Base64, EncodesTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\xFB\xFF\xBF", 3), "+/+/"}, {std::string("\0\0", 2), "AAA="},
    };
    for (const auto &[szBytes, szText] : cases)
        EXPECT_EQ(vrxBase64Encode(szBytes), szText) << szText;
}

TEST(Base64, BreaksLinesAfterTheGroupThatReachesTheLength) {
    struct Case {
        std::string szBytes;
        size_t nLineLength;
        const char *lpszText;
    };
    const Case cases[] = {
        {"", 4, ""},
        {"foobar", 4, "Zm9v\nYmFy\n"},
        {"foobar", 6, "Zm9vYmFy\n"}, // lines of eight: four characters leave the line short of six
        {"foob", 4, "Zm9v\nYg==\n"},
        {"fooba", 8, "Zm9vYmE=\n"},
        {"foobarfoo", 8, "Zm9vYmFy\nZm9v"},
        {"foobar", 0, "Zm9vYmFy"},
        {"f", 1, "Zg==\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vrxBase64Encode(c.szBytes, c.nLineLength), c.lpszText) << c.szBytes << " / " << c.nLineLength;
}

TEST(PathWalker, WalksObjectsOnly) {
    const NSObjectPathWalker walker(vrxValue::parse(R"({
        "rules": {"0": {"maxcount": 3, "name": "first"}, "list": [1, 2]},
        "ipad": {"images": ["a.png"]},
        "": {"empty": true}
    })"));
    struct Case {
        const char *lpszPath;
        std::optional<vrxValue> expected;
    };
    const Case cases[] = {
        {"rules/0/maxcount", vrxValue(3)},
        {"rules/0", vrxValue::parse(R"({"maxcount": 3, "name": "first"})")},
        {"ipad/images", vrxValue::parse(R"(["a.png"])")},
        {"/empty", vrxValue(true)},
        {"rules/0/name/more", std::nullopt}, // a string in the middle of the path
        {"rules/list/0", std::nullopt},      // arrays are not walked
        {"rules/missing/maxcount", std::nullopt},
        {"rules/0/", std::nullopt},
        {"nothing", std::nullopt},
    };
    for (const Case &c : cases) {
        const vrxValue *lpFound = walker.objectFromPath(c.lpszPath);
        if (c.expected) {
            ASSERT_NE(lpFound, nullptr) << c.lpszPath;
            EXPECT_EQ(*lpFound, *c.expected) << c.lpszPath;
        } else {
            EXPECT_EQ(lpFound, nullptr) << c.lpszPath;
        }
    }
    EXPECT_EQ(NSObjectPathWalker(vrxValue::array({1})).objectFromPath("0"), nullptr) << "a root that is no object";
}

TEST(Utilities, ColoursOrientationsAndDevice) {
    EXPECT_EQ(vrxutils::createUIColor(0xFF800000u), (vrxColor{1.0f, 128 / 255.0f, 0.0f, 0.0f}));
    EXPECT_EQ(vrxutils::createUIColor(0x00000080u), (vrxColor{0.0f, 0.0f, 0.0f, 128 / 255.0f}));

    const std::pair<int32_t, const char *> names[] = {
        {0, "UIDeviceOrientationUnknown"},           {1, "UIDeviceOrientationPortrait"},
        {2, "UIDeviceOrientationPortraitUpsideDown"}, {3, "UIDeviceOrientationLandscapeLeft"},
        {4, "UIDeviceOrientationLandscapeRight"},    {5, "UIDeviceOrientationFaceUp"},
        {6, "UIDeviceOrientationFaceDown"},          {7, "UIDeviceOrientationUnknown"},
        {-1, "UIDeviceOrientationUnknown"},
    };
    for (const auto &[nOrientation, lpszName] : names)
        EXPECT_STREQ(vrxutils::orientationName(nOrientation), lpszName) << nOrientation;

    EXPECT_TRUE(vrxutils::iPadMode());
    EXPECT_EQ(vrxutils::screenPixels(), (vrxSize{768, 1024}));
}

TEST(Utilities, PlacesAViewByItsAnchorFlags) {
    struct Case {
        uint32_t nFlags;
        float fWidth, fHeight;
        vrxPoint expected;
    };
    // The point is (100, 200).
    const Case cases[] = {
        {0, 40, 30, {100, 200}},
        {VRX_ALIGN_CENTER_X | VRX_ALIGN_CENTER_Y, 40, 30, {80, 185}},
        {VRX_ALIGN_RIGHT | VRX_ALIGN_BOTTOM, 40, 30, {60, 170}},
        {VRX_ALIGN_RIGHT | VRX_ALIGN_CENTER_X, 40, 30, {60, 200}},   // right wins over centre
        {VRX_ALIGN_BOTTOM | VRX_ALIGN_CENTER_Y, 40, 30, {100, 170}}, // bottom wins over centre
        {0x11, 41, 31, {80, 200}},                                   // half of 41 truncated; 0x10 is no flag
        {VRX_ALIGN_CENTER_Y, 10, 31.5f, {100, 185}},                 // the origin truncated
    };
    for (const Case &c : cases)
        EXPECT_EQ(vrxutils::alignedOrigin(100, 200, c.fWidth, c.fHeight, c.nFlags), c.expected) << c.nFlags;
    EXPECT_EQ(vrxutils::alignedOrigin(10.9f, -3.7f, 0, 0, 0), (vrxPoint{10, -3}));
}

TEST(Utilities, MembershipAndRandomNumbers) {
    const int32_t numbers[] = {4, 8, 15, 16};
    EXPECT_TRUE(vrxutils::exists(numbers, 3, 15));
    EXPECT_FALSE(vrxutils::exists(numbers, 2, 15)) << "only the first count";
    EXPECT_TRUE(vrxutils::exists(numbers, 99, 16)) << "a count beyond the list stops at its end";
    EXPECT_TRUE(vrxutils::exists(vrxValue::parse("[1, 2.0, 3]"), 2));
    EXPECT_FALSE(vrxutils::exists(vrxValue::parse(R"(["2"])"), 2)) << "an array of numbers";
    EXPECT_FALSE(vrxutils::exists(vrxValue(2), 2));

    EXPECT_EQ(vrxutils::rnd(7, 7), 7);
    // One below the minimum has a range of 0: the minimum, not a division by zero.
    EXPECT_EQ(vrxutils::rnd(7, 6), 7);
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 2000; i++) {
        const int32_t n = vrxutils::rnd(-1, 2);
        ASSERT_GE(n, -1);
        ASSERT_LE(n, 2);
        seen[size_t(n + 1)]++;
    }
    for (int nCount : seen)
        EXPECT_GT(nCount, 0) << "every value of the range comes up";
    // The widest range overflows nothing (the undefined-behaviour sanitizer watches).
    for (int i = 0; i < 100; i++)
        vrxutils::rnd(INT32_MIN, INT32_MAX);
}

} // namespace
