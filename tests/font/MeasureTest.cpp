// Measuring strings and decoding UTF-8, malformed text included.

#include "FontFixture.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Checks string widths, character counts and glyph lookup against the fixture's small glyph table,
// from which the expected numbers are worked out. Tables of cases drive the width and decoding
// tests, while the lookup and page tests set up their own small situations. The decoding loops
// rely on getCharIndex moving the cursor it is given.
struct WidthCase {
    const char *lpszName;
    const char *lpszText;
    float fKerning, fZoom;
    bool bFirstKern;
    float fExpected;
};

// Each glyph found adds its advance, the kerning argument and its page's kerning (-3 on page 0, -2
// on page 1), plus its own kern unless it comes first with the flag off; zoom multiplies the sum.
// "AC" at kerning 1 and zoom 2 gives 2 * (8 + 14) = 44.
TEST_F(FontTest, WidthSumsKerningsAdvancesAndPageKerning) {
    const WidthCase cases[] = {
        {"one glyph, first kern off", "A", 0, 1, false, 10 - 3},
        {"first kern flag counts nKernBefore", "A", 0, 1, true, 2 + 10 - 3},
        {"second glyph always counts its kern", "AB", 0, 1, false, 7 + (-1 + 11 - 3)},
        {"missing first glyph: the next counts its kern", "xB", 0, 1, false, -1 + 11 - 3},
        {"page kerning, argument kerning and zoom", "AC", 1, 2, false, 2 * ((10 + 1 - 3) + (15 + 1 - 2))},
        {"a repeated code uses its first record", "AA", 0, 1, false, 2 * 10 + 2 - 6},
        {"empty string", "", 0, 1, false, -1},
    };
    for (const WidthCase &c : cases)
        EXPECT_FLOAT_EQ(_font.getStringWidth(c.lpszText, c.fKerning, c.fZoom, c.bFirstKern), c.fExpected)
            << c.lpszName;
    // Null text and a font without a table give -1, as the empty string does, so "nothing to
    // measure" differs from a width of 0.
    EXPECT_FLOAT_EQ(_font.getStringWidth(nullptr, 0, 1, false), -1);
    GText empty;
    EXPECT_FLOAT_EQ(empty.getStringWidth("A", 0, 1, false), -1) << "no glyph table";
}

// nChars can differ from the number of codes, because getNumChars and getCharIndex treat malformed
// text differently: the expected counts leave out continuation bytes, so 0xC3 followed by "AB"
// counts 3 but decodes to two glyphs.
struct DecodeCase {
    const char *lpszName;
    std::string szBytes;
    std::vector<int> codes; // glyph code per decoded character, -1 for no glyph
    int32_t nChars;
};

// Each input lives in a heap block of exactly its size, so a read past the terminating zero
// shows under AddressSanitizer.
TEST_F(FontTest, DecodeTableNeverReadsPastTheEnd) {
    // The literals are split after an escape because a hex escape would take in a following A or B
    // as further digits.
    const DecodeCase cases[] = {
        {"ascii", "A", {'A'}, 1},
        {"two bytes", "\xC3\xA9", {0xE9}, 1},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}, 1},
        {"bad two-byte sequence swallows the next byte", "\xC3"
                                                         "AB",
         {'?', 'B'}, 3},
        {"bad three-byte sequence", "\xE2\x82"
                                    "AB",
         {'?', 'B'}, 3},
        {"two-byte sequence cut by the end", "\xC3", {'?'}, 1},
        {"three-byte sequence cut by the end", "\xE2\x82", {'?'}, 1},
        {"four-byte sequence is one question mark", "\xF0\x9F\x98\x80"
                                                    "B",
         {'?', 'B'}, 2},
        {"four-byte lead cut short", "\xF0\x9F", {'?'}, 1},
        {"stray continuation byte is its own code", "\x80"
                                                    "B",
         {-1, 'B'}, 1},
        {"lead byte 0xFF", "\xFF", {'?'}, 1},
    };
    for (const DecodeCase &c : cases) {
        auto lpBytes = std::make_unique<char[]>(c.szBytes.size() + 1);
        std::memcpy(lpBytes.get(), c.szBytes.c_str(), c.szBytes.size() + 1);
        // The cursor may come to rest on the terminating zero but not beyond it.
        const char *lpszEnd = lpBytes.get() + c.szBytes.size();

        EXPECT_EQ(GText::getNumChars(lpBytes.get()), c.nChars) << c.lpszName;
        std::vector<int> decoded;
        for (const char *lpszCursor = lpBytes.get(); *lpszCursor;) {
            int32_t nPage = -1;
            int32_t nGlyph = _font.getCharIndex(lpszCursor, nPage, false);
            // Codes are compared instead of table indices, so the cases don't depend on the order
            // of the records.
            decoded.push_back(nGlyph < 0 ? -1 : g_testFont[nGlyph].nCode);
            // Fatal on purpose: the loop condition would otherwise read through a cursor already
            // outside the block.
            ASSERT_LE(lpszCursor, lpszEnd) << c.lpszName;
        }
        EXPECT_EQ(decoded, c.codes) << c.lpszName;
        // Measuring and drawing walk the same way.
        _font.getStringWidth(lpBytes.get(), 0, 1, false);
        _font.drawStringFromLeft(lpBytes.get(), 0, 0, 0, 1, false);
    }
}

TEST_F(FontTest, LookupGivesThePageAndRefusesBadPages) {
    const char *lpszCursor = "C";
    int32_t nPage = 0;
    EXPECT_EQ(_font.getCharIndex(lpszCursor, nPage, false), 3);
    EXPECT_EQ(nPage, 1);

    // A record on a page beyond the four slots counts as missing.
    const GFont badPage[] = {{'A', 0, 0, 9, 19, 10, 20, 7, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    _font.setFontTable(badPage);
    lpszCursor = "A";
    EXPECT_EQ(_font.getCharIndex(lpszCursor, nPage, false), -1);
    // The lookup before left 1 here, so 0 shows that a failed lookup resets the page.
    EXPECT_EQ(nPage, 0);
    // Text whose characters all lack a glyph measures 0, not the -1 of empty text.
    EXPECT_FLOAT_EQ(_font.getStringWidth("AA", 0, 1, false), 0);
}

TEST_F(FontTest, BackwardDecodingStartsOnTheLastByte) {
    const char *lpszText = "A\xC3\xA9";
    // Offset 2 is the second byte of the two-byte é; decoding steps back over both bytes and
    // leaves the cursor on the A before them.
    const char *lpszCursor = lpszText + 2;
    int32_t nPage = 0;
    EXPECT_EQ(_font.getCharIndex(lpszCursor, nPage, true), 5);
    EXPECT_EQ(lpszCursor, lpszText);
}

TEST_F(FontTest, PageSettingsAreBoundedAndSharedPagesFollow) {
    // Slots run from 0 to 3, so index 4 must be ignored and slot 1 must keep its page.
    _font.setKGraphic(&_page1, 4);
    _font.setGlobalKerning(-1, 5);
    _font.setYOffset(4, 5);
    EXPECT_EQ(_font.getKGraphicPtr(4), nullptr);
    EXPECT_EQ(_font.getKGraphicPtr(1), &_page1);

    // The small and the big font share page 0: a colour set through one holds for both.
    GText other;
    other.setKGraphic(&_page0, 0);
    other.setBlitColor(1, 0.5f, 0, 1);
    // The mode goes to each page set on the font, hence one call on both.
    _font.setAlphaMode(3);
    ASSERT_EQ(_page0.named("setBlitColor").size(), 1u);
    EXPECT_EQ(_page0.named("setBlitColor")[0].fArgs, (std::vector<float>{1, 0.5f, 0, 1}));
    EXPECT_EQ(_page0.named("setAlphaMode").size(), 1u);
    EXPECT_EQ(_page1.named("setAlphaMode").size(), 1u);
    other.setKGraphic(nullptr, 0);
}
