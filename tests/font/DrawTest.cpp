// Glyph placement into the recording batch: rectangles, the half-pixel shift, page switches,
// flipped glyphs, the anchored zoom and the height cut.

#include "FontFixture.h"

#include <string>
#include <vector>

namespace {

using Floats = std::vector<float>;

} // namespace

TEST_F(FontTest, FromLeftPlacesEachGlyphFromThePen) {
    _font.drawStringFromLeft("AB", 100, 50, 0, 1, false);
    EXPECT_EQ(_batch.names(), (std::vector<std::string>{"beginBatch", "blitFastRectFxF", "blitFastRectFxF", "endBatch"}));
    auto quads = _batch.named("blitFastRectFxF");
    // Kerning 0 shifts source and destination half a pixel left; A's kern is not counted first.
    EXPECT_EQ(quads[0].fArgs, (Floats{-0.5f, 0, 10, 20, 99.5f, 53, 1, 1, 0, 0}));
    // Pen 100 + (10 - 3) = 107, then B's kern -1.
    EXPECT_EQ(quads[1].fArgs, (Floats{9.5f, 0, 20, 20, 105.5f, 50, 1, 1, 0, 0}));
    EXPECT_EQ(_batch._lpPages, (std::vector<KGraphic *>{&_page0}));
}

TEST_F(FontTest, NonZeroKerningShiftsOnePixelAndBlendIsPassed) {
    _font.setYOffset(0, 4);
    _font.setBlend(0.25f);
    _font.drawStringFromLeft("A", 100, 50, 2, 1, true);
    auto quads = _batch.named("blitFastRectFxF");
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].fArgs, (Floats{-1, 0, 10, 20, 101, 57, 1, 0.25f, 0, 0}));
}

TEST_F(FontTest, PageChangesSwitchBatches) {
    _font.drawStringFromLeft("ACA", 0, 0, 0, 1, false);
    EXPECT_EQ(_batch._lpPages, (std::vector<KGraphic *>{&_page0, &_page1, &_page0}));
    EXPECT_EQ(_batch.named("endBatch").size(), 3u);

    // Without page 1 its glyph is not drawn but still moves the pen.
    _batch.clear();
    _batch._lpPages.clear();
    _font.setKGraphic(nullptr, 1);
    _font.drawStringFromLeft("CA", 0, 0, 0, 1, false);
    EXPECT_EQ(_batch._lpPages, (std::vector<KGraphic *>{&_page0}));
    auto quads = _batch.named("blitFastRectFxF");
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].fArgs[4], (15 - 2) + 2 - 0.5f);
}

TEST_F(FontTest, FlippedGlyphIsDrawnTurnedFromItsColumn) {
    _font.drawStringFromLeft("\xC2\xBF", 10, 0, 0, 1, false);
    auto quads = _batch.named("blitAlphaRectFx");
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].fArgs, (Floats{19.5f, 0, 30, 20, 9.5f, 0, 0, 1, 1, 1, 1, 0, 0}));
    EXPECT_TRUE(_batch.named("blitFastRectFxF").empty());
}

TEST_F(FontTest, ZoomCentresAndAnchoredZoomKeepsTheTop) {
    _font.drawStringFromLeft("A", 0, 50, 0, 2, false);
    _font.drawStringFromLeftAnchored("A", 0, 50, 0, 2, false);
    auto quads = _batch.named("blitFastRectFxF");
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].fArgs, (Floats{-0.5f, 0, 10, 20, -0.5f, 53, 2, 1, 0, 0}));
    // Anchored: the offsets zoom too, and the zoom centre sits on the pen at the glyph's top.
    EXPECT_EQ(quads[1].fArgs, (Floats{-0.5f, 0, 10, 20, -0.5f, 56, 2, 1, -(10 - 0.5f) / 2, -10}));
}

TEST_F(FontTest, MaxHeightCutsGlyphsAtTheLine) {
    _font.drawStringFromLeftMaxHeight("AB", 0, 0, 10, 0, 1, false);
    auto quads = _batch.named("blitFastRectFxF");
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].fArgs[3], 0 + (10 - 3)) << "A sits 3 pixels down";
    EXPECT_FLOAT_EQ(quads[1].fArgs[3], 10);

    // A glyph whose top lies below the cut draws nothing; a height of 0 draws nothing at all.
    _batch.clear();
    _font.drawStringFromLeftMaxHeight("AB", 0, 0, 3, 0, 1, false);
    EXPECT_EQ(_batch.named("blitFastRectFxF").size(), 1u);
    _batch.clear();
    _font.drawStringFromLeftMaxHeight("AB", 0, 0, 0, 0, 1, false);
    EXPECT_TRUE(_batch._calls.empty());
}

TEST_F(FontTest, CentringAndNothingToDraw) {
    _font.drawStringCentered("A", 0, 100, 0, 0, 1);
    auto quads = _batch.named("blitFastRectFxF");
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].fArgs[4], (100 - 7) / 2.0f - 0.5f);

    _batch.clear();
    _font.drawStringCentered("", 0, 100, 0, 0, 1);
    _font.drawStringFromLeft("", 0, 0, 0, 1, false);
    _font.drawStringFromLeft("xyz", 0, 0, 0, 1, false);
    _font.drawStringFromLeft(nullptr, 0, 0, 0, 1, false);
    EXPECT_TRUE(_batch._calls.empty());

    // Without page 0 the font draws nothing.
    _font.setKGraphic(nullptr, 0);
    _font.drawStringFromLeft("A", 0, 0, 0, 1, false);
    EXPECT_TRUE(_batch._calls.empty());
}

TEST_F(FontTest, CharactersDrawnWithoutAGlyphAreCounted) {
    struct Case {
        const char *lpszText;
        int32_t nMissing;
    };
    // The table has A, B, C, é and the turned question mark (no ñ); line feeds are never drawn; a
    // character of several bytes is one hole.
    const Case cases[] = {
        {"AB\xC2\xBF", 0}, {"A\nB\n", 0}, {"AxB", 1}, {"x\nyz", 3}, {"\xC3\xA9" "A\xC3\xB1", 1}, {"\xE3\x81\x82\xE3\x81\x84", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszText);
        const int32_t nBefore = _font._nMissingGlyphs;
        _font.drawStringFromLeft(c.lpszText, 0, 0, 0, 1, false);
        EXPECT_EQ(_font._nMissingGlyphs - nBefore, c.nMissing);
    }
    // Measuring draws nothing and counts nothing.
    const int32_t nBefore = _font._nMissingGlyphs;
    _font.getStringWidth("xyz", 0, 1, false);
    EXPECT_EQ(_font._nMissingGlyphs, nBefore);
}
