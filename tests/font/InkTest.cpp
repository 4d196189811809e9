// Where a string leaves ink: its letters' pictures where the drawing puts them (each glyph's quad
// as the batch zooms it, less the empty column taken before the letter), for each placement, zoom
// and kerning, over both pages, a turned glyph among them; blank characters leave none.

#include "FontFixture.h"

#include <algorithm>

namespace {

/** Where a batch quad of the source rectangle (sx1, sy1)-(sx2, sy2) drawn at (x, y), zoomed about
 *  its middle moved by (cx, cy), shows the source columns from u1 to u2 (as the batch places it:
 *  the zoom's pivot stays in place). */
GText::GInk shownPart(const std::vector<float> &a, bool bAlpha, float u1, float u2) {
    const float sx1 = a[0], sy1 = a[1], sx2 = a[2], sy2 = a[3], x = a[4], y = a[5];
    const float z = bAlpha ? a[7] : a[6], cx = bAlpha ? a[11] : a[8], cy = bAlpha ? a[12] : a[9];
    const bool bFlipped = bAlpha && a[9] != 0;
    const float w = sx2 - sx1, h = sy2 - sy1, px = cx + w / 2, py = cy + h / 2;
    const float fLeft = x + px - z * px, fTop = y + py - z * py;
    auto screenX = [&](float u) { return fLeft + z * (bFlipped ? sx2 - u : u - sx1); };
    return GText::GInk{std::min(screenX(u1), screenX(u2)), fTop, std::max(screenX(u1), screenX(u2)), fTop + z * h};
}

/** The letters the batch received: each quad's source less its first s columns, the empty one
 *  the drawing takes before the letter; the space's quad shows the page's empty area. */
GText::GInk drawnLetters(const FakeBatch &batch, float s) {
    GText::GInk all;
    for (const char *lpszCall : {"blitFastRectFxF", "blitAlphaRectFx"})
        for (const FakeCall &call : batch.named(lpszCall)) {
            const GFont &space = g_testFont[0];
            if (call.fArgs[1] == space.nY1 && call.fArgs[2] == space.nX2 + 1.0f)
                continue;
            const GText::GInk part = shownPart(call.fArgs, lpszCall[4] == 'A', call.fArgs[0] + s, call.fArgs[2]);
            all = all.empty() ? part
                              : GText::GInk{std::min(all.fLeft, part.fLeft), std::min(all.fTop, part.fTop),
                                            std::max(all.fRight, part.fRight), std::max(all.fBottom, part.fBottom)};
        }
    return all;
}

} // namespace

TEST_F(FontTest, InkIsWhereTheDrawingPutsTheLetters) {
    using Placement = GText::Placement;
    struct Case {
        const char *lpszName, *lpszText;
        float fKerning, fZoom;
        Placement placement;
    } cases[] = {
        {"one letter", "A", 0, 1, Placement::FromLeft},
        {"two letters, the second's kern counted", "AB", 0, 1, Placement::FromLeft},
        {"a space between them, which leaves nothing", "A B ", 0, 1, Placement::FromLeft},
        {"the second page, its offset down", "ACA", 0, 1, Placement::FromLeft},
        {"a turned glyph", "\xC2\xBF" "A", 0, 1, Placement::FromLeft},
        {"zoomed about each letter's middle", "AB", 0, 2, Placement::FromLeft},
        {"scaled as a whole", "ABC", 0, 0.8f, Placement::Anchored},
        {"scaled as a whole with kerning", "BAC", -1, 0.75f, Placement::Anchored},
        {"a turned glyph scaled as a whole", "B\xC2\xBF", 2, 1.5f, Placement::Anchored},
        {"a raised accent", "\xC3\xA9" "A", 0, 1, Placement::FromLeft},
        {"cut at a height that cuts nothing", "ACB", 0, 1.25f, Placement::MaxHeight},
        {"cut at a height, zoomed, with kerning", "\xC2\xBF" "CA", 1, 0.9f, Placement::MaxHeight},
    };
    _font.setYOffset(1, 4);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        _batch.clear();
        _font.drawAgain(GText::GDrawnString{&_font, c.lpszText, 0, 0, 100, c.fKerning, c.fZoom, false, c.placement});
        const GText::GInk drawn = drawnLetters(_batch, c.fKerning == 0 ? 0.5f : 1);
        const GText::GInk ink = _font.getStringInk(c.lpszText, c.fKerning, c.fZoom, false, c.placement);
        ASSERT_FALSE(drawn.empty());
        EXPECT_NEAR(ink.fLeft, drawn.fLeft, 1e-4);
        EXPECT_NEAR(ink.fTop, drawn.fTop, 1e-4);
        EXPECT_NEAR(ink.fRight, drawn.fRight, 1e-4);
        EXPECT_NEAR(ink.fBottom, drawn.fBottom, 1e-4);
    }
}

TEST_F(FontTest, InkOfLettersBlanksAndNothing) {
    // A: 10 columns, 3 down; B after it at 10 - 3 (the page's kerning) - 1 (its kern), 20 high.
    const GText::GInk ab = _font.getStringInk("AB ", 0, 1, false, GText::Placement::FromLeft);
    EXPECT_FLOAT_EQ(ab.fLeft, 0);
    EXPECT_FLOAT_EQ(ab.fTop, 0);
    EXPECT_FLOAT_EQ(ab.fRight, 6 + 10);
    EXPECT_FLOAT_EQ(ab.fBottom, 23);
    // Scaled as a whole, everything from the pen's start and the line's top doubles.
    const GText::GInk a2 = _font.getStringInk("A", 0, 2, false, GText::Placement::Anchored);
    EXPECT_FLOAT_EQ(a2.fRight, 20);
    EXPECT_FLOAT_EQ(a2.fTop, 6);
    EXPECT_FLOAT_EQ(a2.fBottom, 46);
    // Blanks, nothing, no table: no ink.
    EXPECT_TRUE(_font.getStringInk("  ", 0, 1, false, GText::Placement::FromLeft).empty());
    EXPECT_TRUE(_font.getStringInk("", 0, 1, false, GText::Placement::FromLeft).empty());
    GText empty;
    EXPECT_TRUE(empty.getStringInk("A", 0, 1, false, GText::Placement::FromLeft).empty());
}

TEST_F(FontTest, InkOfAStringCutAtAHeightOrWithAPageMissing) {
    // Cut at a height, the letters drawn lie inside the whole string's ink, which stays whole.
    _batch.clear();
    _font.drawAgain(GText::GDrawnString{&_font, "AC", 0, 0, 12, 0, 1, false, GText::Placement::MaxHeight});
    const GText::GInk cut = drawnLetters(_batch, 0.5f);
    const GText::GInk whole = _font.getStringInk("AC", 0, 1, false, GText::Placement::MaxHeight);
    ASSERT_FALSE(cut.empty());
    EXPECT_FLOAT_EQ(cut.fLeft, whole.fLeft);
    EXPECT_FLOAT_EQ(cut.fRight, whole.fRight);
    EXPECT_LT(cut.fBottom, whole.fBottom);
    EXPECT_FLOAT_EQ(whole.fBottom, _font.getStringInk("AC", 0, 1, false, GText::Placement::FromLeft).fBottom);

    // A glyph on a page that is not set is not drawn, and leaves no ink; the pen still moves past it.
    _font.setKGraphic(nullptr, 1);
    for (GText::Placement placement : {GText::Placement::FromLeft, GText::Placement::Anchored}) {
        _batch.clear();
        _font.drawAgain(GText::GDrawnString{&_font, "ACB", 0, 0, 0, 0, 1.5f, false, placement});
        const GText::GInk drawn = drawnLetters(_batch, 0.5f);
        const GText::GInk ink = _font.getStringInk("ACB", 0, 1.5f, false, placement);
        EXPECT_EQ(_batch.named("blitFastRectFxF").size(), 2u);
        EXPECT_NEAR(ink.fLeft, drawn.fLeft, 1e-4);
        EXPECT_NEAR(ink.fTop, drawn.fTop, 1e-4);
        EXPECT_NEAR(ink.fRight, drawn.fRight, 1e-4);
        EXPECT_NEAR(ink.fBottom, drawn.fBottom, 1e-4);
        EXPECT_TRUE(_font.getStringInk("C", 0, 1.5f, false, placement).empty());
    }
}
