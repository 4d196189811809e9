// The tutorial bubbles: the justified text layout (heights, flush-right words, CJK lines, the
// quality), filling the two bubbles with the width search, language corrections and button
// places, and hiding them.

#include "InterfaceFixture.h"

#include "GApp.h"
#include "GLevelUi.h"
#include "KWidgetButton.h"

#include <gtest/gtest.h>

namespace leveltest {
namespace {

/** A glyph is 10 wide, 7.14 at the bubbles' zoom; wide glyphs 14.28. */
constexpr float kNarrow = 7.14f;
constexpr float kWide = 14.28f;

class TutorialBubblesTest : public InterfaceFixture {
protected:
    struct Layout {
        float fQuality, fHeight;
    };
    Layout layout(const char *lpszText, float fWidth, bool bDraw = false, float fMaxHeight = 0) {
        Layout result{};
        GLevel::blitJustifiedText(lpszText, &_small, 20, bDraw, 100, 50, fWidth, fMaxHeight, 0, 0, result.fQuality,
                                  result.fHeight);
        return result;
    }
};

TEST_F(TutorialBubblesTest, LineHeights) {
    struct Case {
        const char *lpszText;
        float fWidth, fHeight;
    };
    const Case cases[] = {
        {"abc", 100, 20},                  // one line
        {"aaaa bbbb cccc dddd", 100, 40},  // wrapped: +20 a line
        {"abc\ndef", 100, 60},             // a line feed ends a paragraph: +40
        {"abc\n\ndef", 100, 90},           // an empty line between: +30
        {"", 100, 10},                     // nothing: one blank line
        {"a b c d e f g h i j k l", 20, 240}, // one letter a line: the last two would pass the width
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszText);
        EXPECT_FLOAT_EQ(layout(c.lpszText, c.fWidth).fHeight, c.fHeight);
    }
    // A height limit stops after the line that passes it.
    EXPECT_FLOAT_EQ(layout("a b c d e f g h i j k l", 20, false, 50).fHeight, 60);
}

TEST_F(TutorialBubblesTest, FullLinesAreJustifiedAndTheLastWordSitsFlushRight) {
    // "aa bb cc" fills 60 (8 glyphs, 57.12): two spaces share 2.88, "cc" ends at the edge.
    Layout result = layout("aa bb cc dddddddd", 60, true);
    std::vector<DrawnGlyph> glyphs = drawnGlyphs();
    ASSERT_EQ(drawnText(), "aa bb ccdddddddd"); // the space at the break is not drawn
    float m = (60 - 8 * kNarrow) / 2;
    EXPECT_NEAR(glyphs[0].x, 100, 1e-3);
    EXPECT_NEAR(glyphs[3].x, 100 + 3 * kNarrow + m, 1e-3);  // "bb " after "aa " and the stretch
    EXPECT_NEAR(glyphs[6].x, 100 + 60 - 2 * kNarrow, 1e-3); // "cc" flush right
    EXPECT_NEAR(glyphs[8].x, 100, 1e-3);                     // the last line from the left
    EXPECT_NEAR(glyphs[8].y, 50 + 20, 1e-3);
    // Three words stretched by m over two lines.
    EXPECT_NEAR(result.fQuality, 1 - (3 * m / 2) / 40, 1e-5);

    // A full line of one word has no gap to stretch: it is drawn from the left, as the
    // paragraph's last line is, and ends before the letter that would take it past the width.
    _batch.clear();
    layout("abcdefghij", 50, true);
    glyphs = drawnGlyphs();
    ASSERT_EQ(drawnText(), "abcdefghij");
    EXPECT_NEAR(glyphs[0].x, 100, 1e-3);
    EXPECT_NEAR(glyphs[6].x, 100 + 6 * kNarrow, 1e-3);
    EXPECT_NEAR(glyphs[7].x, 100, 1e-3);
    EXPECT_NEAR(glyphs[7].y, 50 + 20, 1e-3);

    // A full line whose gap would grow past two and a half spaces is not stretched but left
    // ragged, its words a space apart; it counts as stretched all the way for the quality.
    _batch.clear();
    result = layout("aa bb cccccccccccc", 90, true);
    glyphs = drawnGlyphs();
    ASSERT_EQ(drawnText(), "aa bbcccccccccccc");
    EXPECT_NEAR(glyphs[3].x, 100 + 3 * kNarrow, 1e-3); // "bb" a space after "aa"
    EXPECT_FLOAT_EQ(result.fQuality, 0) << "two words would stretch by 54 each";

    // Lines that stretch a lot give a poor quality, never below 0.
    EXPECT_FLOAT_EQ(layout("a a bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", 200).fQuality, 0);
}

TEST_F(TutorialBubblesTest, GlyphsWithABearingKeepTheSpacesOfAJustifiedLine) {
    // Letters move the pen 2 before them and 8 after (10 in all, as before), the space 10; the
    // bearing counts inside a word but not at its start, where the word is placed.
    std::vector<GFont> table;
    for (uint16_t c = 32; c < 127; c++) {
        const bool bSpace = c == ' ';
        const auto nX = static_cast<int16_t>(10 * (c - 32));
        table.push_back(GFont{c, nX, 0, static_cast<int16_t>(nX + 9), 19, static_cast<int16_t>(bSpace ? 10 : 8),
                              20, 0, bSpace ? 0 : 2, 0});
    }
    table.push_back(GFont{0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    _small.setFontTable(table.data());

    layout("aa bb cc dddddddd", 60, true);
    const std::vector<DrawnGlyph> glyphs = drawnGlyphs();
    ASSERT_EQ(drawnText(), "aa bb ccdddddddd");
    const float fBearing = 2 * 0.714f;
    const float fWord = 3 * kNarrow - fBearing; // "aa " and "bb " as drawn
    const float fLast = 2 * kNarrow - fBearing; // "cc"
    const float m = (60 - 2 * fWord - fLast) / 2;
    EXPECT_GT(m, 0);
    EXPECT_NEAR(glyphs[3].x, 100 + fWord + m, 1e-3);     // "bb" a whole stretch after "aa "
    EXPECT_NEAR(glyphs[6].x, 100 + 60 - fLast, 1e-3);    // "cc" ends at the edge
    EXPECT_NEAR(glyphs[6].x - (glyphs[3].x + fWord), m, 1e-3); // the same stretch before it
}

TEST_F(TutorialBubblesTest, CjkLinesEndBetweenWordsAndAreNotJustified) {
    setLanguage("japanese");
    // Four wide glyphs and the space reach 50: the line ends at the space, the place between
    // words, and the next begins after it; no line is stretched.
    const char *lpszText = "\xe3\x81\x82\xe3\x81\x84 \xe3\x81\x86\xe3\x81\x88\xe3\x81\x8a";
    Layout result = layout(lpszText, 50, true);
    std::vector<DrawnGlyph> glyphs = drawnGlyphs();
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_NEAR(glyphs[1].x, 100 + kWide, 1e-3);
    EXPECT_NEAR(glyphs[2].x, 100, 1e-3); // the third glyph starts a line
    EXPECT_NEAR(glyphs[2].y, 70, 1e-3);
    EXPECT_NEAR(glyphs[4].x, 100 + 2 * kWide, 1e-3); // not stretched
    // What the full line lacks of two thirds of the width counts against the quality, as a
    // stretch would.
    EXPECT_FLOAT_EQ(result.fQuality, 1 - (50 * 2 / 3.0f - 2 * kWide) / 2 / 40);
    EXPECT_FLOAT_EQ(result.fHeight, 40);

    // A run of kana with no better place ends at any character, before the one that would take
    // it past the width.
    _batch.clear();
    layout("\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86\xe3\x81\x88\xe3\x81\x8a\xe3\x81\x8b", 50, true);
    glyphs = drawnGlyphs();
    ASSERT_EQ(glyphs.size(), 6u);
    EXPECT_NEAR(glyphs[2].x, 100 + 2 * kWide, 1e-3);
    EXPECT_NEAR(glyphs[3].x, 100, 1e-3); // the fourth glyph starts a line
    EXPECT_NEAR(glyphs[3].y, 70, 1e-3);
}

TEST_F(TutorialBubblesTest, TwoBubblesAtMostWithTheirButtonsPlaced) {
    setMessage(G_MSG_TUTORIAL_1, "Welcome keeper");
    _level->createTutorial();
    GState &s = _level->state();
    _level->showTutorial(211, 256, 338, 215, true, true, G_MSG_TUTORIAL_1);
    const GTutorialBubble &first = s.bubble[0];
    EXPECT_TRUE(first.bVisible && first.bAppearing && first.bHiding && first.bOk && first.bSkip);
    EXPECT_EQ(first.nMessage, static_cast<int32_t>(G_MSG_TUTORIAL_1));
    EXPECT_FLOAT_EQ(first.fX, 211);
    EXPECT_FLOAT_EQ(first.fWidth, 338); // one line at every width: the first wins
    EXPECT_FLOAT_EQ(first.fHeight, 20 + 88 + 40);
    // OK and Skip centred as a pair on the bottom row.
    float fPair = 211 + (338 - 258) / 2.0f;
    EXPECT_FLOAT_EQ(_level->_lpTutorialOk[0]->_fX, fPair);
    EXPECT_FLOAT_EQ(_level->_lpTutorialSkip[0]->_fX, fPair + 134);
    EXPECT_FLOAT_EQ(_level->_lpTutorialOk[0]->_fY, 256 + 148 - 77);

    // The first bubble is still invisible (alpha 0): the next one takes its place again.
    s.bubble[0].fAlpha = 0.5f;
    _level->showTutorial(12, 168, 338, 185, true, false, G_MSG_TUTORIAL_1);
    EXPECT_FLOAT_EQ(s.bubble[1].fX, 12);
    EXPECT_FLOAT_EQ(_level->_lpTutorialOk[1]->_fX, 12 + (338 - 124) / 2.0f);
    s.bubble[1].fAlpha = 0.1f;
    GTutorialBubble before[2] = {s.bubble[0], s.bubble[1]};
    _level->showTutorial(400, 400, 200, 200, false, false, G_MSG_TUTORIAL_1);
    EXPECT_EQ(memcmp(before, s.bubble, sizeof(before)), 0);

    _level->hideTutorial();
    EXPECT_FALSE(s.bubble[0].bVisible || s.bubble[1].bVisible);
    EXPECT_FALSE(_level->_lpTutorialOk[0]->_bActive);
    _level->destroyTutorial();
    _level->destroyTutorial();
    EXPECT_EQ(_level->_lpTutorialSkip[1], nullptr);
}

TEST_F(TutorialBubblesTest, WidthSearchAndLanguageCorrections) {
    // Ten words of four letters: at 150 the lines stretch; some wider bubble fits them better.
    setMessage(G_MSG_TUTORIAL_3, "abcd efgh ijkl mnop qrst uvwx yzab cdef ghij klmn");
    _level->showTutorial(0, 0, 150, 400, false, false, G_MSG_TUTORIAL_3);
    float fBest = _level->state().bubble[0].fWidth;
    EXPECT_GE(fBest, 150);
    EXPECT_LT(fBest, 200);
    Layout chosen = layout(GApp::getMessage(G_MSG_TUTORIAL_3), fBest - 88);
    for (float w = 150; w < 200; w += 5)
        EXPECT_GE(chosen.fQuality, layout(GApp::getMessage(G_MSG_TUTORIAL_3), w - 88).fQuality);
    EXPECT_FLOAT_EQ(_level->state().bubble[0].fHeight, chosen.fHeight + 88);

    // German: message 1188 moves left as it grows; 1190 keeps its corrected width.
    setLanguage("german");
    _level->state().bubble[0].fAlpha = 0;
    _level->showTutorial(500, 100, 200, 200, false, false, G_MSG_TUTORIAL_2_DEVICE);
    EXPECT_FLOAT_EQ(_level->state().bubble[0].fX, 450);
    EXPECT_FLOAT_EQ(_level->state().bubble[0].fY, 100);
    _level->showTutorial(500, 100, 150, 400, false, false, G_MSG_TUTORIAL_4);
    EXPECT_FLOAT_EQ(_level->state().bubble[0].fWidth, 150 + 92);
}

TEST_F(TutorialBubblesTest, ABubbleThatWouldRunOutOfThePlayAreaIsMovedInsideIt) {
    // German moves message 1190 52 to the left of its place at x 12, and widens 1188 by 50 as it
    // moves it 50 left: from x 12, and from x 600, both frames would run past an edge of the play
    // area. Each is moved back to 3 pixels inside it.
    setLanguage("german");
    _level->createTutorial();
    setMessage(G_MSG_TUTORIAL_4, "abcd efgh");
    _level->showTutorial(12, 92, 288, 225, false, false, G_MSG_TUTORIAL_4);
    const GTutorialBubble &bubble = _level->state().bubble[0];
    EXPECT_FLOAT_EQ(bubble.fX, 3);
    EXPECT_FLOAT_EQ(bubble.fWidth, 288 + 92);
    EXPECT_FLOAT_EQ(bubble.fY, 92 - 20);
    _level->state().bubble[0].fAlpha = 0;
    setMessage(G_MSG_TUTORIAL_2_DEVICE, "abcd efgh");
    _level->showTutorial(600, 196, 250, 185, true, false, G_MSG_TUTORIAL_2_DEVICE);
    EXPECT_FLOAT_EQ(bubble.fX + bubble.fWidth, 800 - 3);
    // Its OK button goes with it.
    ASSERT_NE(_level->_lpTutorialOk[0], nullptr);
    EXPECT_FLOAT_EQ(_level->_lpTutorialOk[0]->_fX, bubble.fX + (bubble.fWidth - 124) / 2);
    // Near the bottom it rises until its whole frame shows above the bar.
    _level->state().bubble[0].fAlpha = 0;
    setLanguage("english");
    _level->showTutorial(100, 580, 200, 100, true, false, G_MSG_TUTORIAL_4);
    EXPECT_FLOAT_EQ(bubble.fY + bubble.fHeight, GLevelUi::barTop() - 3);
}

TEST_F(TutorialBubblesTest, KoreanRaisesTheFullStop) {
    setLanguage("korean");
    setMessage(G_MSG_TUTORIAL_7, "Well done.");
    _level->state().bTutorial = 1;
    _level->showTutorial(211, 182, 338, 185, true, false, G_MSG_TUTORIAL_7);
    _level->state().bubble[0].fAlpha = 1;
    _batch.clear();
    _level->blitTutorial();
    std::vector<DrawnGlyph> glyphs = drawnGlyphs();
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(glyphs.back().nCode, 0x1Eu);
    // The frame: nine pieces filling the bubble.
    auto pieces = fake(60).named("stretchAlphaRect");
    ASSERT_EQ(pieces.size(), 9u);
    // Korean widens this message by 30 and moves it 15 left.
    const GTutorialBubble &bubble = _level->state().bubble[0];
    EXPECT_FLOAT_EQ(bubble.fX, 196);
    EXPECT_FLOAT_EQ(bubble.fWidth, 368);
    EXPECT_FLOAT_EQ(pieces[8].fArgs[6], bubble.fX + bubble.fWidth);
    EXPECT_FLOAT_EQ(pieces[8].fArgs[7], bubble.fY + bubble.fHeight);
    EXPECT_FLOAT_EQ(pieces[4].fArgs[6] - pieces[4].fArgs[4], bubble.fWidth - 113);
}

} // namespace
} // namespace leveltest
