// Text drawn with FreeType in DejaVu Sans: measuring, breaking into lines for a box, the drawn
// picture's place and colours, damaged UTF-8, and the label's picture kept until it changes.

#include "ViewsFixture.h"

#include "JapaneseLines.h"
#include "vrxImage.h"
#include "vrxLabel.h"
#include "vrxText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kEllipsis = "\xe2\x80\xa6";

/** The columns and rows of a picture where anything is drawn. */
struct Ink {
    int32_t nLeft = INT32_MAX, nRight = -1, nTop = INT32_MAX, nBottom = -1;
};

Ink inkOf(const vrxImage &image) {
    Ink ink;
    for (int32_t y = 0; y < image.height(); y++)
        for (int32_t x = 0; x < image.width(); x++)
            if (image.pixelAt(x, y) >> 24) {
                ink.nLeft = std::min(ink.nLeft, x);
                ink.nRight = std::max(ink.nRight, x);
                ink.nTop = std::min(ink.nTop, y);
                ink.nBottom = std::max(ink.nBottom, y);
            }
    return ink;
}

class Text : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(vrxText::isAvailable()) << "DejaVu Sans (fonts-dejavu-core) is needed"; }
};

TEST_F(Text, MeasuresGrowWithTheSizeAndTheBoldFace) {
    const vrxSize regular = vrxText::measure("Play now", {17, false});
    const vrxSize bold = vrxText::measure("Play now", {17, true});
    const vrxSize big = vrxText::measure("Play now", {34, false});
    EXPECT_GT(regular.width, 40);
    EXPECT_GT(bold.width, regular.width);
    EXPECT_NEAR(big.width, regular.width * 2, 5) << "hinted glyphs round apart";
    EXPECT_NEAR(regular.height, vrxText::lineHeight({17, false}), 1);
    EXPECT_EQ(vrxText::measure("", {17, false}).width, 0);
}

TEST_F(Text, LinesBreakAsTheStyleSays) {
    const vrxFont font{17, false};
    const float fTwoWords = vrxText::measure("one two", font).width + 1;
    vrxTextStyle wrap;
    wrap.font = font;
    wrap.lineBreak = vrxLineBreak::WORD_WRAP;
    wrap.nLines = 0;
    vrxTextStyle clip = wrap, tail = wrap;
    clip.lineBreak = vrxLineBreak::CLIP;
    tail.lineBreak = vrxLineBreak::TAIL_TRUNCATION;
    const struct {
        const char *lpszWhat;
        std::string szText;
        vrxTextStyle style;
        float fWidth;
        int32_t nMaxLines;
        std::vector<std::string> lines;
    } cases[] = {
        {"words wrap", "one two three", wrap, fTwoWords, 0, {"one two", "three"}},
        {"spaces before a wrapped word go", "one two   three", wrap, fTwoWords, 0, {"one two", "three"}},
        {"paragraphs", "one\n\ntwo", wrap, 500, 0, {"one", "", "two"}},
        {"clip keeps a paragraph on its line", "one two three", clip, fTwoWords, 0, {"one two three"}},
        {"lines past the limit are left out", "one two three", wrap, fTwoWords, 1, {"one two"}},
        {"a lone word wider than the line", "abcdefghij", wrap, vrxText::measure("abcd", font).width + 1, 0,
         {"abcd", "efgh", "ij"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vrxText::breakLines(c.szText, c.style, c.fWidth, c.nMaxLines), c.lines) << c.lpszWhat;

    // The last line shown ends in an ellipsis when text is left, cut to fit the width with it.
    for (const float fWidth : {fTwoWords, fTwoWords / 2}) {
        const auto lines = vrxText::breakLines("one two three", tail, fWidth, 1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].ends_with(kEllipsis)) << lines[0];
        EXPECT_TRUE(lines[0].starts_with("o")) << lines[0];
        EXPECT_LE(vrxText::measure(lines[0], font).width, fWidth + 1) << lines[0];
    }
    EXPECT_EQ(vrxText::breakLines("one two", tail, fTwoWords, 1), (std::vector<std::string>{"one two"}))
        << "nothing left: no ellipsis";
}

TEST_F(Text, JapaneseLinesBreakBetweenPhrasesAndNeverInsideAWord) {
    // At every width from the widest word the table keeps whole to the whole text, no line ends
    // where a reader would not end it, and none parts those words (the game's lines are held
    // to the same table).
    vrxTextStyle style;
    style.font = {17, false};
    style.lineBreak = vrxLineBreak::WORD_WRAP;
    style.nLines = 0;
    for (const orvtest::JapaneseLineCase &c : orvtest::japaneseLineCases()) {
        SCOPED_TRACE(c.szText);
        float fLeast = 0;
        for (const std::string &szWord : c.whole)
            fLeast = std::max(fLeast, vrxText::measure(szWord, style.font).width);
        std::vector<std::string> bad;
        for (float fWidth = fLeast; fWidth <= vrxText::measure(c.szText, style.font).width; fWidth += 3)
            for (const std::string &szBad :
                 orvtest::badJapaneseBreaks(c.szText, vrxText::breakLines(c.szText, style, fWidth, 0), c.whole))
                bad.push_back(szBad + " at width " + std::to_string(static_cast<int>(fWidth)));
        for (size_t i = 0; i < bad.size() && i < 10; i++)
            ADD_FAILURE() << bad[i];
        EXPECT_TRUE(bad.empty()) << bad.size() << " bad line breaks";
    }
    // A run of Latin letters wider than the line is cut where it reaches the width.
    const float fWidth = vrxText::measure("ゲーム", style.font).width + 1;
    const std::vector<std::string> lines = vrxText::breakLines("ゲームabcdefghijklmnop", style, fWidth, 0);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "ゲーム");
    std::string szRest;
    for (size_t i = 1; i < lines.size(); i++) {
        EXPECT_LE(vrxText::measure(lines[i], style.font).width, fWidth) << lines[i];
        szRest += lines[i];
    }
    EXPECT_EQ(szRest, "abcdefghijklmnop");
}

TEST_F(Text, TheDrawnPictureHoldsTheTextWhereItsAlignmentPutsIt) {
    const vrxColor red{1, 0, 0, 1};
    vrxTextStyle style;
    style.font = {20, true};
    style.color = red;
    const vrxSize box{300, 40};
    auto lpLeft = vrxText::render("Orvalune", style, box, 2);
    style.alignment = vrxTextAlignment::RIGHT;
    auto lpRight = vrxText::render("Orvalune", style, box, 2);
    ASSERT_TRUE(lpLeft && lpRight);
    EXPECT_EQ(lpLeft->width(), 600) << "drawn at two pixels a point";
    EXPECT_EQ(lpLeft->height(), 80);
    const Ink left = inkOf(*lpLeft), right = inkOf(*lpRight);
    EXPECT_LT(left.nLeft, 10);
    EXPECT_GT(right.nRight, 590);
    EXPECT_NEAR(right.nLeft - left.nLeft, 600 - (left.nRight - left.nLeft) - 2 * left.nLeft, 6);
    EXPECT_NEAR(left.nTop + left.nBottom, 80, 16) << "centred vertically";
    // Every inked pixel is the text's colour.
    for (uint32_t nPixel : lpLeft->pixels()) {
        if (nPixel >> 24) {
            ASSERT_EQ(nPixel & 0xffffffu, 0x0000ffu);
        }
    }

    // A shadow below and right, in its own colour, under the text.
    style.alignment = vrxTextAlignment::LEFT;
    style.shadowColor = vrxColor{0, 0, 1, 1};
    style.shadowOffset = {3, 3};
    auto lpShadowed = vrxText::render("I", style, box, 1);
    ASSERT_TRUE(lpShadowed);
    vrxTextStyle plain;
    plain.font = {20, true};
    plain.color = red;
    const Ink text = inkOf(*vrxText::render("I", plain, box, 1));
    EXPECT_EQ(lpShadowed->pixelAt(text.nRight + 2, text.nBottom + 2), 0xffff0000u) << "pure shadow";
    EXPECT_EQ(lpShadowed->pixelAt(text.nLeft + 1, text.nTop + 1) & 0xffffffu, 0x0000ffu) << "text over it";
}

TEST_F(Text, DamagedTextAndBoxesDrawNothingHarmful) {
    const vrxTextStyle style;
    EXPECT_EQ(vrxText::render("", style, {100, 20}, 1), nullptr);
    EXPECT_EQ(vrxText::render("x", style, {0, 20}, 1), nullptr);
    EXPECT_EQ(vrxText::render("x", style, {5000, 20}, 1), nullptr) << "too large a picture";
    // Each byte that starts no well-formed sequence (a cut sequence, an overlong form, a
    // surrogate, a lone continuation byte) draws as one replacement character.
    const std::string szBroken = std::string("a\xc3") + "\xe0\x80\xaf" + "\xed\xa0\x80" + "\x80" + "b";
    const auto lines = vrxText::breakLines(szBroken, style, 1000, 0);
    ASSERT_EQ(lines.size(), 1u);
    std::string szExpected = "a";
    for (int32_t i = 0; i < 8; i++)
        szExpected += "\xef\xbf\xbd";
    EXPECT_EQ(lines[0], szExpected + "b");
    EXPECT_NE(vrxText::render(szBroken, style, {300, 30}, 1), nullptr);
}

TEST_F(Text, ALabelRedrawsItsTextOnlyWhenItChanges) {
    vrxLabel label(vrxRect::make(0, 0, 200, 30));
    label.setText("Weekly deal");
    auto lpFirst = label.textImage(1);
    ASSERT_NE(lpFirst, nullptr);
    EXPECT_EQ(label.textImage(1), lpFirst);
    label.setText("Weekly deal");
    EXPECT_EQ(label.textImage(1), lpFirst) << "the same text";
    EXPECT_NE(label.textImage(2), lpFirst) << "another resolution";
    label.setTextColor(vrxColor::white());
    auto lpWhite = label.textImage(2);
    EXPECT_NE(lpWhite, lpFirst);
    label.setFrame(vrxRect::make(0, 0, 100, 30));
    EXPECT_NE(label.textImage(2), lpWhite) << "another size";

    // Shrunk to fit one line of the width, never below the minimum.
    label.setText("A long title here");
    label.setFont({20, false});
    label.setAdjustsFontSizeToFitWidth(true, 8);
    EXPECT_LT(label.drawnFontSize(), 20);
    EXPECT_GE(label.drawnFontSize(), 8);
    EXPECT_LE(vrxText::measure(label.text(), {label.drawnFontSize(), false}).width, 100);
    label.setAdjustsFontSizeToFitWidth(true, 15);
    EXPECT_EQ(label.drawnFontSize(), 15) << "the minimum when nothing fits";
    label.sizeToFit();
    EXPECT_EQ(label.bounds().size, vrxText::measure(label.text(), {20, false}));
}

} // namespace
