// Paragraph text: lines kept or wrapped, centred, justified, blank lines and paragraph gaps, a
// height limit with its continuation, long lines cut without loss, and the widgets made for a
// parent. A fixture font gives every letter and the space an advance of 10.

#include "WidgetFixture.h"

#include "GGame.h"
#include "GMultilineText.h"
#include "GOptions.h"
#include "GText.h"
#include "KWidgetText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Only space, tab and A to Z have glyphs, so the texts in these tests keep to them and the line
// feed. The entry with code 0 closes the table: setFontTable gets a bare pointer without a length,
// so the data has to mark its own end.
std::vector<GFont> fixedAdvanceTable() {
    std::vector<GFont> table;
    auto add = [&](uint16_t nCode) { table.push_back(GFont{nCode, 0, 0, 9, 19, 10, 20, 0, 0, 0}); };
    add(' ');
    add('\t');
    for (char c = 'A'; c <= 'Z'; c++)
        add(static_cast<uint16_t>(c));
    table.push_back(GFont{0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    return table;
}

const std::vector<GFont> g_table = fixedAdvanceTable();

// What one piece must hold. A piece that is a whole line carries the full line width, even when
// centring has moved its x; a word of a line split into words carries the width of its own text,
// trailing space included.
struct Expected {
    float x, y, fWidth;
    const char *lpszText;
};

// ASSERT_EQ leaves only this helper, not the calling test. It keeps the loop from reading past the
// shorter list, and the caller still goes on to its own checks.
void expectPieces(const GMultilineText::GLayout &result, const std::vector<Expected> &expected) {
    ASSERT_EQ(result.pieces.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++) {
        EXPECT_FLOAT_EQ(result.pieces[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(result.pieces[i].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(result.pieces[i].fWidth, expected[i].fWidth) << i;
        EXPECT_EQ(result.pieces[i].szText, expected[i].lpszText) << i;
    }
}

class MultilineTextTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        _font.setFontTable(g_table.data());
    }
    // A fLimit of 0 means no height limit. Kerning is fixed at 0 here, so a test of another
    // kerning calls GMultilineText::layout itself.
    GMultilineText::GLayout layout(const char *lpszText, float fWidth, int32_t nFlags, float fLimit = 0,
                                   bool bAnywhere = false) {
        return GMultilineText::layout(lpszText, &_font, fWidth, kSpacing, kLine, 1, nFlags, 0, fLimit, bAnywhere);
    }

    // Together they give a step of 24 from line to line, the unit behind the y values and heights
    // expected below.
    static constexpr float kLine = 20, kSpacing = 4;
    GText _font;
};

TEST_F(MultilineTextTest, LinesAsTheRulesPlaceThem) {
    using GMultilineText::kCentre;
    using GMultilineText::kWrap;
    struct Case {
        const char *lpszName;
        const char *lpszText;
        float fWidth;
        int32_t nFlags;
        bool bAnywhere;
        std::vector<Expected> pieces;
        float fHeight;
    };
    // With kWrap a line feed adds a further 24, so B moves from y 24 to 48. A blank line takes 14,
    // which puts the text after it at 48 + 14 + 24 = 86. "AA BB" is 50 wide in 60: its gap grows
    // from 10 to 20 and BB starts at 40. "A B C" shares the same 10 over two gaps, 15 each, giving
    // x 25 and 50.
    const Case cases[] = {
        {"empty text: one empty line, half a line high", "", 100, 0, false, {{0, 0, 100, ""}}, 10 + 4},
        {"A, line feed, B without wrapping", "A\nB", 100, 0, false, {{0, 0, 100, "A"}, {0, 24, 100, "B"}}, 48},
        {"with wrapping a paragraph gap", "A\nB", 100, kWrap, false, {{0, 0, 100, "A"}, {0, 48, 100, "B"}}, 72},
        {"a blank line", "A\n\nB", 100, kWrap, false, {{0, 0, 100, "A"}, {0, 48, 100, ""}, {0, 86, 100, "B"}}, 110},
        {"justified lines end at the right edge, the last is centred", "AA BB CC DD EE", 60, kCentre | kWrap, false,
         {{0, 0, 30, "AA "}, {40, 0, 20, "BB"}, {0, 24, 30, "CC "}, {40, 24, 20, "DD"}, {20, 48, 60, "EE"}}, 72},
        {"two gaps share the stretch", "A B C DDDDDD", 60, kWrap, false,
         {{0, 0, 20, "A "}, {25, 0, 20, "B "}, {50, 0, 10, "C"}, {0, 24, 60, "DDDDDD"}}, 48},
        {"a run wider than the line ends before the letter that passes it and goes on", "AAAAAAA", 35, kWrap,
         false, {{0, 0, 35, "AAA"}, {0, 24, 35, "AAA"}, {0, 48, 35, "A"}}, 72},
        {"breaking anywhere: never justified, never past the width", "AAAAAAAAAA", 35, kWrap, true,
         {{0, 0, 35, "AAA"}, {0, 24, 35, "AAA"}, {0, 48, 35, "AAA"}, {0, 72, 35, "A"}}, 96},
        {"a last line past the width goes back to its last space", "AA BBB", 55, kWrap, false,
         {{0, 0, 55, "AA"}, {0, 24, 55, "BBB"}}, 48},
        // The line keeps one space, the other and the word go on: the line is no blank one.
        {"spaces before a word carried over make no blank line", "  AAAAAA", 35, kWrap, false,
         {{0, 0, 35, " "}, {0, 24, 35, "AAA"}, {0, 48, 35, "AAA"}}, 72},
        {"a break at a tab drops the tab", "AA\tBB", 25, kWrap, false, {{0, 0, 25, "AA"}, {0, 24, 25, "BB"}}, 48},
        // "AA BB" would stretch its gap from 10 to 110: it is set as its paragraph's last line.
        {"a line whose gap would open wide is not stretched", "AA BB CCCCCCCCCCC", 150, kCentre | kWrap, false,
         {{50, 0, 150, "AA BB"}, {20, 24, 150, "CCCCCCCCCCC"}}, 48},
        {"a gap of two and a half spaces is justified", "AA BB CCCCCC", 65, kWrap, false,
         {{0, 0, 30, "AA "}, {45, 0, 20, "BB"}, {0, 24, 65, "CCCCCC"}}, 48},
        {"centred without wrapping, rounded up", "ABC", 45, kCentre, false, {{8, 0, 45, "ABC"}}, 24},
        {"a wrap without a width lays the lines out unwrapped", "AB C\nD", 0, kWrap, false,
         {{0, 0, 0, "AB C"}, {0, 24, 0, "D"}}, 48},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        GMultilineText::GLayout result = layout(c.lpszText, c.fWidth, c.nFlags, 0, c.bAnywhere);
        expectPieces(result, c.pieces);
        EXPECT_FLOAT_EQ(result.fHeight, c.fHeight);
        EXPECT_EQ(result.lpszRest, nullptr);
    }
}

TEST_F(MultilineTextTest, ATighterKerningLeavesWordsTheFontsOwnSpace) {
    // At kerning -1 letters and the space draw 9 wide, and each space takes 2 more: a gap of
    // 11, as the font sets two words.
    using GMultilineText::kCentre;
    using GMultilineText::kWrap;
    // At kerning 0 a last line is one piece; here it is split into words, since a single string
    // would draw its spaces 9 wide. "AA " is 3 * 9 = 27 wide and the next word starts at 18 + 11 =
    // 29. Centred, the line's 76 leave (100 - 76) / 2 = 12 on the left.
    const struct {
        const char *lpszName;
        float fWidth;
        int32_t nFlags;
        std::vector<Expected> pieces;
    } cases[] = {
        {"the last line", 100, kWrap, {{0, 0, 27, "AA "}, {29, 0, 27, "BB "}, {58, 0, 18, "CC"}}},
        {"the last line centred", 100, kCentre | kWrap, {{12, 0, 27, "AA "}, {41, 0, 27, "BB "}, {70, 0, 18, "CC"}}},
        // 72 at the kerning, 76 with the font's spaces: two lines, the first not stretched to 30.
        {"the lines are broken with the font's spaces", 75, kWrap,
         {{0, 0, 27, "AA "}, {29, 0, 18, "BB"}, {0, 24, 75, "CC"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszName);
        GMultilineText::GLayout result =
            GMultilineText::layout("AA BB CC", &_font, c.fWidth, kSpacing, kLine, 1, c.nFlags, -1, 0, false);
        expectPieces(result, c.pieces);
    }
}

TEST_F(MultilineTextTest, GlyphsWithABearingAreMeasuredAsTheyAreDrawn) {
    // Letters move the pen 2 before them and 8 after: a line of them draws 10 a letter but the
    // first, and must wrap where that passes the width.
    std::vector<GFont> table = g_table;
    for (GFont &glyph : table)
        if (glyph.nCode >= 'A') {
            glyph.nAdvance = 8;
            glyph.nKernBefore = 2;
        }
    _font.setFontTable(table.data());
    // The first letter draws 8, the next three 30, the space 10 and the last four 40: 88 in all,
    // so two lines at 80. Adding up the advances alone would give 8 * 8 + 10 = 74 and wrongly keep
    // one line.
    GMultilineText::GLayout result = layout("AAAA AAAA", 80, GMultilineText::kWrap);
    ASSERT_EQ(result.pieces.size(), 2u);
    for (const GMultilineText::GPiece &piece : result.pieces)
        EXPECT_LE(_font.getStringWidth(piece.szText.c_str(), 0, 1, false), 80) << piece.szText;
}

TEST_F(MultilineTextTest, HeightLimitLeavesTheRestForTheNextCall) {
    const char *lpszText = "A\nB\nC\nD";
    // One line reaches 24, still under 40, so a second is set and ends at 48, where the layout
    // stops.
    GMultilineText::GLayout first = layout(lpszText, 100, 0, 40);
    ASSERT_EQ(first.pieces.size(), 2u) << "the line that reaches the limit is laid out too";
    ASSERT_NE(first.lpszRest, nullptr);
    EXPECT_STREQ(first.lpszRest, "C\nD");
    // The line feed before C is already consumed; otherwise this call would start with an empty
    // line.
    GMultilineText::GLayout second = layout(first.lpszRest, 100, 0, 40);
    ASSERT_EQ(second.pieces.size(), 2u);
    EXPECT_EQ(second.pieces[1].szText, "D");
    EXPECT_EQ(second.lpszRest, nullptr);
}

TEST_F(MultilineTextTest, LongLinesAreCutAt511BytesWithNothingLost) {
    std::string szText(600, 'A');
    // Gives a wrapped line a place to break early; the first piece must still run to 511 bytes and
    // not end here.
    szText[100] = ' ';
    for (int32_t nFlags : {0, int32_t(GMultilineText::kWrap)}) {
        // The 600 characters are 6000 wide, so at 100000 only the byte count can end a wrapped
        // line; unwrapped, the width of 100 must have no effect.
        GMultilineText::GLayout result = layout(szText.c_str(), nFlags ? 100000 : 100, nFlags);
        ASSERT_EQ(result.pieces.size(), 2u) << nFlags;
        std::string szJoined;
        for (const auto &piece : result.pieces)
            szJoined += piece.szText;
        // Unwrapped a line holds 511 bytes; wrapped it ends once it holds more than 510.
        EXPECT_EQ(result.pieces[0].szText.size(), 511u);
        EXPECT_EQ(szJoined, szText);
    }
}

TEST_F(MultilineTextTest, WidgetsForTheParent) {
    GOptions options;
    GGame::_lpOptions = &options;
    KWidget *lpParent = new KWidget(_lpRoot.get(), 10, 20, 300, 200, 1);
    lpParent->setLayer(3);
    float y = 50;
    // Not null, so that the check below proves the call wrote to it.
    const char *lpszRest = "not set";
    // y is passed by reference: it comes in as the top of the text and goes out moved down by two
    // lines of 24. The text is 80 wide and breaks at 60, so BB is justified to x 40 and CC, as the
    // last line, is centred at (60 - 20) / 2 = 20.
    GGame::createMultilineText(5, y, 60, kSpacing, lpParent, &_font, kLine, 1, 3, "AA BB CC", lpszRest, 0, 0, true);
    EXPECT_FLOAT_EQ(y, 50 + 48);
    EXPECT_EQ(lpszRest, nullptr);
    std::vector<KWidgetText *> widgets;
    // The cast holds because the parent has no children but those the call just made.
    for (KWidget *lpChild = lpParent->_children._lpHead; lpChild; lpChild = static_cast<KWidget *>(lpChild->_lpNext))
        widgets.push_back(static_cast<KWidgetText *>(lpChild));
    ASSERT_EQ(widgets.size(), 3u);
    // Puts the widgets in reading order whatever order the list keeps, so the indexes below mean
    // AA, BB, CC.
    std::sort(widgets.begin(), widgets.end(), [](const KWidgetText *a, const KWidgetText *b) {
        return a->_fY != b->_fY ? a->_fY < b->_fY : a->_fX < b->_fX;
    });
    EXPECT_STREQ(widgets[0]->_szText, "AA ");
    EXPECT_FLOAT_EQ(widgets[0]->_fX, 5);
    EXPECT_FLOAT_EQ(widgets[0]->_fY, 50);
    EXPECT_FLOAT_EQ(widgets[1]->_fX, 5 + 40);
    EXPECT_STREQ(widgets[2]->_szText, "CC");
    EXPECT_FLOAT_EQ(widgets[2]->_fX, 5 + 20);
    EXPECT_FLOAT_EQ(widgets[2]->_fY, 50 + 24);
    for (KWidgetText *lpWidget : widgets) {
        EXPECT_EQ(lpWidget->_nLayer, 3);
        EXPECT_EQ(lpWidget->_lpFont, &_font);
        EXPECT_TRUE(lpWidget->_bAnchored);
        EXPECT_FLOAT_EQ(lpWidget->_fHeight, kLine);
    }

    // Japanese breaks anywhere: nothing is justified.
    snprintf(options.szLanguage, sizeof(options.szLanguage), "%s", "japanese");
    KWidget *lpOther = new KWidget(_lpRoot.get(), 0, 0, 300, 200, 1);
    y = 0;
    // "AA BB " is exactly 60 wide and stays one piece; justified it would be two, and the count 3.
    GGame::createMultilineText(0, y, 60, 0, lpOther, &_font, kLine, 1, 2, "AA BB CC", lpszRest, 0, 0, false);
    int32_t nCount = 0;
    for (KWidget *lpChild = lpOther->_children._lpHead; lpChild; lpChild = static_cast<KWidget *>(lpChild->_lpNext))
        nCount++;
    EXPECT_EQ(nCount, 2) << "\"AA BB \" and \"CC\"";
    // options dies with this test, so the global must not go on pointing to it.
    GGame::_lpOptions = nullptr;
}

} // namespace
