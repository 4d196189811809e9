// Fitting labels to their places: the zoom that fits a width, never below three quarters of the
// style's; a text beside a frame ending its ink, not its width, clear of it; sibling buttons'
// labels at the smallest zoom any of them needs, on a low face also by their ink's height and
// centred on it by their ink; a paragraph too wide for one line at a legible size broken into
// lines; a fitted label scaled as a whole, its line's middle kept.

#include "FakeBatch.h"
#include "FakeGraphic.h"
#include "GGame.h"
#include "GText.h"
#include "GTextFit.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetText.h"
#include "WidgetFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every glyph 10 wide (9 pixels of cell and an advance of 10), the space too; but W, whose letter
// reaches 4 past its advance, and g, whose tail hangs 8 below the others' feet.
const GFont g_font[] = {
    {'A', 0, 0, 8, 19, 10, 20, 0, 0, 0},   {'B', 10, 0, 18, 19, 10, 20, 0, 0, 0}, {' ', 20, 0, 28, 19, 10, 20, 0, 0, 0},
    {'W', 30, 0, 43, 19, 10, 20, 0, 0, 0}, {'g', 50, 0, 58, 23, 10, 24, 0, 0, 4}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

TEST(TextFit, ZoomToFitAWidth) {
    struct Case {
        float fWidth, fZoom, fNominal, fRoom, fExpected;
    } cases[] = {
        {100, 1, 1, 120, 1},          // fits: as it is
        {100, 1, 1, 100, 1},          // exactly
        {100, 1, 1, 80, 0.8f},        // smaller, to the room
        {100, 1, 1, 50, 0.75f},       // never below three quarters of its style
        {100, 0.8f, 1, 70, 0.75f},    // the floor is the style's, not the zoom it starts from
        {100, 0.5f, 0.5f, 80, 0.4f},  // a style of 0.5 goes down to 0.375 ...
        {100, 0.5f, 0.5f, 45, 0.375f}, // ... and no further
        {0, 1, 1, 10, 1},             // an empty text fits
        {100, 1, 1, -5, 0.75f},       // no room: as small as it may be
    };
    for (const Case &c : cases)
        EXPECT_NEAR(GTextFit::zoomToFit(c.fWidth, c.fZoom, c.fNominal, c.fRoom), c.fExpected, 1e-5)
            << c.fWidth << " in " << c.fRoom;
}

TEST(TextFit, ANameTooWideIsCutAtAWordOrACharacter) {
    // Every byte 10 wide: a room of 100 holds 10 bytes, "..." among them.
    const GTextFit::GWidthOf widthOf = [](const std::string &s) { return 10.0f * static_cast<float>(s.size()); };
    struct Case {
        const char *lpszText;
        float fRoom;
        bool bKeepEnd;
        const char *lpszShown;
    } cases[] = {
        {"Short", 100, false, "Short"},                          // fits: whole
        {"Abendlied vom Meer", 100, false, "Abendli..."},        // no word's edge in reach: a character
        {"Nacht am Lübecker Hafen", 140, false, "Nacht am..."},   // back to the word's edge
        {"Abc defgh", 70, false, "Abc..."},                       // cut at a space: none left before "..."
        {"ab cdefghijklmnop", 100, false, "ab cdef..."},         // the word's edge keeps too little
        {"märchenhaft", 50, false, "m..."},                      // "ä" is two bytes, never cut in two
        {"夜明けの港で", 120, false, "夜明け..."},                // three bytes a character
        {"/home/player/My Music", 100, true, "...Music"},        // a path keeps its end, from a word's edge
        {"Abcdefghijkl", 20, false, "..."},               // no room for a character
    };
    for (const Case &c : cases)
        EXPECT_EQ(GTextFit::cutToFit(c.lpszText, c.fRoom, widthOf, c.bKeepEnd), c.lpszShown) << c.lpszText;
}

class WidgetFit : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        _font.setFontTable(g_font);
        _font.setKGraphic(&_page, 0);
        GGame::_lpBatch = &_batch;
    }
    void TearDown() override {
        _font.setKGraphic(nullptr, 0);
        GGame::_lpBatch = nullptr;
        WidgetTest::TearDown();
    }
    /** A button of width w and height 40 with a label at zoom 1. */
    KWidgetButton *button(float x, float w, const char *lpszLabel) {
        auto *lpButton = new KWidgetButton(_lpRoot.get(), x, 0, w, 40, 1);
        lpButton->setFont(&_font, 20);
        lpButton->setText(lpszLabel);
        lpButton->setTextZoom(1);
        return lpButton;
    }

    GText _font;
    FakeGraphic _page;
    FakeBatch _batch;
};

TEST_F(WidgetFit, SiblingButtonsShareTheSmallestZoomAnyNeeds) {
    // Rooms: 120 less 20 for the rounded ends and the letters' outline on each side = 94 each.
    // "AB" (20) fits; "AAAAAAAAAAAA" (120) needs 94 / 120.
    KWidgetButton *lpShort = button(0, 120, "AB");
    KWidgetButton *lpLong = button(200, 120, "AAAAAAAAAAAA");
    EXPECT_FLOAT_EQ(KWidgetFit::labelRoom(*lpLong), 120 - 20 - 2 * KWidgetFit::kInkOverhang);
    KWidgetFit::fitButtonLabels({lpShort, lpLong});
    EXPECT_NEAR(lpLong->_lpText->_fZoomArg, 94.0f / 120, 1e-5);
    EXPECT_FLOAT_EQ(lpShort->_lpText->_fZoomArg, lpLong->_lpText->_fZoomArg);
    // The styles are kept, and the labels centred at their drawn widths.
    EXPECT_FLOAT_EQ(lpShort->_lpText->_fNominalZoom, 1);
    EXPECT_NEAR(lpLong->_lpText->_fWidth, 94, 1e-4);
    EXPECT_NEAR(lpLong->_lpText->_fX, (120 - 94) / 2.0f, 1e-4);
    // A label moved off the middle by its offset keeps as far from the nearer end.
    lpLong->setTextOffset(-2, 0);
    EXPECT_FLOAT_EQ(KWidgetFit::labelRoom(*lpLong), 120 - 20 - 2 * (2 + KWidgetFit::kInkOverhang));
    // A label far too long stops at three quarters of its style: it still runs out (the check
    // across the screens finds it), and its sibling stays at the same size.
    KWidgetButton *lpLonger = button(400, 120, "AAAAAAAAAAAAAAAAAAAA");
    KWidgetFit::fitButtonLabels({lpShort, lpLonger});
    EXPECT_FLOAT_EQ(lpLonger->_lpText->_fZoomArg, 0.75f);
    EXPECT_FLOAT_EQ(lpShort->_lpText->_fZoomArg, 0.75f);
}

TEST_F(WidgetFit, ATextBesideAFrameEndsItsInkClearOfIt) {
    // W measures 10 but inks 14: 3 clear of a frame 17 after its start at its size, no nearer.
    struct Case {
        const char *lpszText;
        float fRoom, fExpected;
    } cases[] = {
        {"W", 17, 1}, {"W", 16, 13.0f / 14}, {"W", 12, 0.75f}, {"AB", 22, 1}, {"AB", 20, 17.0f / 19},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(GTextFit::zoomToEndBefore(&_font, c.lpszText, 0, 1, c.fRoom), c.fExpected, 1e-5)
            << c.lpszText << " before " << c.fRoom;

    // Labels each before its own box, at the smallest zoom any needs, keeping their left edges.
    auto *lpW = new KWidgetText(_lpRoot.get(), 100, 0, 10, 20, 1);
    auto *lpAB = new KWidgetText(_lpRoot.get(), 300, 0, 20, 20, 1);
    for (KWidgetText *lpLabel : {lpW, lpAB}) {
        lpLabel->setFont(&_font);
        lpLabel->_bAnchored = true;
    }
    lpW->setText("W");
    lpAB->setText("AB");
    EXPECT_NEAR(KWidgetFit::fitLabelsBefore({lpW, lpAB}, {117, 320}), 17.0f / 19, 1e-5);
    for (KWidgetText *lpLabel : {lpW, lpAB}) {
        EXPECT_NEAR(lpLabel->_fZoomArg, 17.0f / 19, 1e-5);
        const float fEdge = lpLabel == lpW ? 117 : 320;
        EXPECT_LE(lpLabel->_fX + lpLabel->ink().fRight, fEdge - GTextFit::kFrameClearance + 1e-4);
    }
    EXPECT_FLOAT_EQ(lpW->_fX, 100);
    EXPECT_NEAR(lpAB->_fWidth, 20 * 17.0f / 19, 1e-4);
}

TEST_F(WidgetFit, LabelsOnALowFaceKeepTheirInkOffItsRimsAndCentredOnIt) {
    // A face from 2 to 28 of a button 30 high, its labels' ink 2 off its rims: 22 for "Ag",
    // whose ink is 28 high at its size, so both labels go to 22 / 28.
    const KWidgetFit::GButtonFace face = {2, 28, 2};
    KWidgetButton *lpAB = button(0, 120, "AB");
    KWidgetButton *lpAg = button(200, 120, "Ag");
    for (KWidgetButton *lpButton : {lpAB, lpAg}) {
        lpButton->setPosition(lpButton->_fX, 100, 120, 30);
        lpButton->setTextOffset(-2, 0);
    }
    KWidgetFit::fitButtonLabelsToFace({lpAB, lpAg}, face);
    for (KWidgetButton *lpButton : {lpAB, lpAg}) {
        SCOPED_TRACE(lpButton->_lpText->_szText);
        KWidgetText &label = *lpButton->_lpText;
        EXPECT_NEAR(label._fZoomArg, 22.0f / 28, 1e-5);
        EXPECT_FLOAT_EQ(lpButton->_fTextOffsetX, -2);
        // Drawn where the button puts its label: its letters from top to bottom, as the batch
        // zooms each about the pen on the line's top.
        _batch.clear();
        label.blit(lpButton->_fX + label._fX, lpButton->_fY + label._fY, 0, 0, label._fWidth, label._fHeight, 1);
        float fTop = 1e9f, fBottom = -1e9f;
        for (const FakeCall &glyph : _batch.named("blitFastRectFxF")) {
            const float h = glyph.fArgs[3] - glyph.fArgs[1], z = glyph.fArgs[6], py = glyph.fArgs[9] + h / 2;
            const float fGlyphTop = glyph.fArgs[5] + py - z * py;
            fTop = std::min(fTop, fGlyphTop);
            fBottom = std::max(fBottom, fGlyphTop + z * h);
        }
        EXPECT_NEAR((fTop + fBottom) / 2, 100 + (face.fTop + face.fBottom) / 2, 1e-3);
        EXPECT_GE(fTop, 100 + face.fTop + face.fClearance - 1e-3);
        EXPECT_LE(fBottom, 100 + face.fBottom - face.fClearance + 1e-3);
    }
}

TEST_F(WidgetFit, LinesFittedOrBrokenWhereOneLineWouldNotRead) {
    struct Case {
        const char *lpszText;
        float fWidth;
        std::vector<std::string> lines;
        float fZoom;
    } cases[] = {
        {"AB AB", 60, {"AB AB"}, 1},                          // 50 wide: one line as it is
        {"AB AB AB", 70, {"AB AB AB"}, 70.0f / 80},           // 80 wide: one line, a little smaller
        {"AB AB AB AB AB AB", 100, {"AB AB AB", "AB AB AB"}, 1}, // 170 wide: two lines of 80
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszText);
        auto *lpParent = new KWidget(_lpRoot.get(), 0, 0, 800, 600, 1);
        const std::vector<KWidgetText *> labels =
            KWidgetFit::makeFittedLines(lpParent, 100, 300, c.fWidth, 24, &_font, c.lpszText, 0, 1, true);
        ASSERT_EQ(labels.size(), c.lines.size());
        for (size_t i = 0; i < labels.size(); i++) {
            EXPECT_EQ(std::string(labels[i]->_szText), c.lines[i]);
            EXPECT_NEAR(labels[i]->_fZoomArg, c.fZoom, 1e-5);
            // Centred across the width, the block centred on y 300.
            EXPECT_NEAR(labels[i]->_fX - 100, (c.fWidth - labels[i]->_fWidth) / 2, 1e-4);
            EXPECT_FLOAT_EQ(labels[i]->_fY, 300 - 12.0f * static_cast<float>(labels.size()) + 24.0f * i);
        }
        delete lpParent;
    }
}

TEST_F(WidgetFit, AFittedLabelIsScaledAsAWholeOnTheMiddleOfItsLine) {
    auto *lpLabel = new KWidgetText(_lpRoot.get(), 100, 200, 100, 40, 1);
    lpLabel->setFont(&_font);
    lpLabel->setText("AB");
    EXPECT_FALSE(lpLabel->drawsAnchored());
    lpLabel->fitZoom(0.5f);
    EXPECT_TRUE(lpLabel->drawsAnchored());
    lpLabel->blit(100, 200, 0, 0, 100, 40, 1);
    // Each glyph drawn from its top-left, the line's top 10 lower: half the label's height
    // times the zoom given up.
    const std::vector<FakeCall> glyphs = _batch.named("blitFastRectFxF");
    ASSERT_EQ(glyphs.size(), 2u);
    for (const FakeCall &glyph : glyphs) {
        EXPECT_FLOAT_EQ(glyph.fArgs[5], 210);
        EXPECT_FLOAT_EQ(glyph.fArgs[6], 0.5f);
        // Zoomed about its top-left, not its centre.
        EXPECT_LT(glyph.fArgs[8], 0);
        EXPECT_LT(glyph.fArgs[9], 0);
    }
    EXPECT_FLOAT_EQ(glyphs[1].fArgs[4] - glyphs[0].fArgs[4], 5);
}

} // namespace
