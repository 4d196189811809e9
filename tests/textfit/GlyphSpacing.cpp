// Glyphs' fill in their pages and in a drawn string (see GlyphSpacing.h).

#include "GlyphSpacing.h"

#include "DataPictures.h"
#include "GGame.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace textfit {

namespace {

/** A glyph's fill: texels this opaque and, on a page of light letters with dark outlines, this
 *  bright. */
constexpr uint32_t kFillAlpha = 128, kFillBright = 140;

// The largest of the three low bytes, whatever their channel order: 0xFF102090 gives 0x90, which
// is 144 and so just above kFillBright.
uint32_t brightest(uint32_t nTexel) { return std::max({nTexel & 0xFF, (nTexel >> 8) & 0xFF, (nTexel >> 16) & 0xFF}); }

/** Whether a page's letters are light with a dark outline (the game's fonts) rather than dark
 *  throughout (the news fonts' ink): a good share of its opaque texels are bright. */
bool hasLightLetters(const KImage &page) {
    size_t nOpaque = 0, nBright = 0;
    const size_t nTexels = static_cast<size_t>(page.getImageWidth()) * page.getImageHeight();
    for (size_t i = 0; i < nTexels; i++) {
        const uint32_t nTexel = page.getPixels()[i];
        if ((nTexel >> 24) > kFillAlpha) {
            nOpaque++;
            nBright += brightest(nTexel) > kFillBright;
        }
    }
    // More than a third must be bright: of 300 opaque texels 101 are enough, 100 are not. A page
    // without opaque texels counts as dark.
    return nBright * 3 > nOpaque;
}

} // namespace

// Scans each glyph's cell in its page picture and keeps, for each row with any fill, the outermost
// filled columns. Without a font or its table _rows stays empty, and squeeze then returns its
// defaults.
GlyphSpacing::GlyphSpacing(GText *lpFont) : _lpFont(lpFont) {
    if (!lpFont || !lpFont->_lpFontTable)
        return;
    std::unique_ptr<KImage> pages[GText::kPages];
    bool bLight[GText::kPages] = {};
    for (int32_t nPage = 0; nPage < GText::kPages; nPage++) {
        pages[nPage] = pictureOf(lpFont->_lpKGraphic[nPage]);
        bLight[nPage] = pages[nPage] && hasLightLetters(*pages[nPage]);
    }
    for (const GFont *lpGlyph = lpFont->_lpFontTable; lpGlyph->nCode; lpGlyph++) {
        std::vector<Row> rows;
        const int32_t nPage = lpGlyph->nPage;
        const KImage *lpPage = nPage >= 0 && nPage < GText::kPages ? pages[nPage].get() : nullptr;
        // The sign of nX1 only marks a turned glyph; its absolute value is the cell's left column.
        const int32_t nLeft = std::abs(lpGlyph->nX1);
        if (lpPage && lpGlyph->nX2 >= nLeft) {
            const auto nWidth = static_cast<int32_t>(lpPage->getImageWidth());
            const auto nHeight = static_cast<int32_t>(lpPage->getImageHeight());
            const float fCell = static_cast<float>(lpGlyph->nX2 + 1 - nLeft);
            const bool bTurned = lpGlyph->nX1 < 0; // stored turned: drawn mirrored both ways
            for (int32_t y = std::max<int32_t>(lpGlyph->nY1, 0); y <= lpGlyph->nY2 && y < nHeight; y++) {
                int32_t nFirst = -1, nLast = -1;
                for (int32_t x = nLeft; x <= lpGlyph->nX2 && x < nWidth; x++) {
                    const uint32_t nTexel = lpPage->getPixels()[static_cast<size_t>(y) * nWidth + x];
                    // On a page of light letters the dark outline is opaque too, so brightness
                    // must tell it from the fill; on a dark page that test would reject the
                    // letters themselves.
                    if ((nTexel >> 24) > kFillAlpha && (!bLight[nPage] || brightest(nTexel) > kFillBright)) {
                        nFirst = nFirst < 0 ? x : nFirst;
                        nLast = x;
                    }
                }
                if (nFirst < 0)
                    continue;
                // The right edge is exclusive: fill in columns 12 to 15 of a cell starting at 10
                // gives 2 to 6. Both vertical offsets are included so that rows of glyphs from
                // different pages can be compared by line.
                Row row{lpGlyph->nYOffset + lpFont->_nYOffset[nPage] + (y - lpGlyph->nY1),
                        static_cast<float>(nFirst - nLeft), static_cast<float>(nLast + 1 - nLeft)};
                // Turning swaps the edges and the row order: in a cell 10 wide, 2 to 6 becomes 4
                // to 8, and the bottom row of the page becomes the top line.
                if (bTurned)
                    row = Row{lpGlyph->nYOffset + lpFont->_nYOffset[nPage] + (lpGlyph->nY2 - y), fCell - row.fRight,
                              fCell - row.fLeft};
                rows.push_back(row);
            }
        }
        // Pushed even when nothing is filled, since layout looks rows up by the glyph's index in
        // the font table.
        _rows.push_back(std::move(rows));
    }
}

std::vector<GlyphSpacing::Placed> GlyphSpacing::layout(const char *lpszText, float fKerning, float fZoom,
                                                       GText::Placement placement) const {
    // As GText draws: each glyph from half a pixel (a pixel with extra kerning) left of the pen,
    // zoomed about its own centre or, anchored, about the pen.
    std::vector<Placed> out;
    const float s = fKerning == 0 ? 0.5f : 1.0f;
    float fPen = 0;
    bool bFirst = true, bSpace = false;
    for (const char *lpszCursor = lpszText; *lpszCursor;) {
        // Stays set until a filled glyph is placed, so a run of spaces marks just the next visible
        // letter.
        bSpace = bSpace || *lpszCursor == ' ';
        int32_t nPage = 0;
        // This call must move the cursor on, as the loop has no step of its own, not even when the
        // glyph is skipped below.
        const int32_t nGlyph = _lpFont->getCharIndex(lpszCursor, nPage, false);
        if (nGlyph < 0 || static_cast<size_t>(nGlyph) >= _rows.size())
            continue;
        const GFont &glyph = _lpFont->_lpFontTable[nGlyph];
        if (!bFirst)
            fPen += fZoom * static_cast<float>(glyph.nKernBefore);
        bFirst = false;
        const float fWidth = static_cast<float>(glyph.nX2 + 1 - std::abs(glyph.nX1)) + s;
        // Zooming about the centre moves the left edge in by half the lost width: 10.5 wide at
        // zoom 0.8 moves it by 1.05.
        const float fDrawnLeft =
            placement == GText::Placement::Anchored ? fPen - s : fPen - s + fWidth * (1 - fZoom) / 2;
        const std::vector<Row> &rows = _rows[static_cast<size_t>(nGlyph)];
        if (!rows.empty()) {
            // Adding the zoomed margin turns the drawn left edge into the cell's left, from which
            // the rows are measured. The pointer refers into _rows, so a Placed must not outlive
            // this object.
            out.push_back(Placed{&rows, fDrawnLeft + s * fZoom, fZoom, bSpace});
            bSpace = false;
        }
        fPen += fZoom * (static_cast<float>(glyph.nAdvance) + fKerning + _lpFont->_fKerning[nPage]);
    }
    return out;
}

// A glyph has at most one row per line, so each shared line gives one gap. With a right edge at 20
// + 6 * 0.5 = 23 and a left edge at 22 + 1 * 0.5 = 22.5, the gap is -0.5, an overlap.
std::vector<GlyphSpacing::RowGap> GlyphSpacing::gapsBetween(const Placed &left, const Placed &right) {
    std::vector<RowGap> gaps;
    for (const Row &a : *left.lpRows)
        for (const Row &b : *right.lpRows)
            if (a.nLine == b.nLine)
                gaps.push_back(RowGap{a.nLine,
                                      (right.fLeft + b.fLeft * right.fZoom) - (left.fLeft + a.fRight * left.fZoom),
                                      std::min((a.fRight - a.fLeft) * left.fZoom, (b.fRight - b.fLeft) * right.fZoom)});
    return gaps;
}

GlyphSpacing::Squeeze GlyphSpacing::squeeze(const char *lpszText, float fKerning, float fZoom,
                                           GText::Placement placement) const {
    Squeeze squeeze;
    if (!lpszText || _rows.empty())
        return squeeze;
    const std::vector<Placed> drawn = layout(lpszText, fKerning, fZoom, placement);
    // Kerning and zoom don't affect which glyphs layout keeps, so index i means the same letter in
    // both layouts.
    const std::vector<Placed> design = layout(lpszText, 0, 1, placement);
    for (size_t i = 1; i < drawn.size() && i < design.size(); i++) {
        const std::vector<RowGap> gaps = gapsBetween(drawn[i - 1], drawn[i]);
        const std::vector<RowGap> ownGaps = gapsBetween(design[i - 1], design[i]);
        // Letters that share no line, such as a hyphen beside a full stop, have no gap to compare.
        if (gaps.empty() || gaps.size() != ownGaps.size())
            continue;
        if (drawn[i].bAfterSpace) {
            // The words' space is the narrowest over the rows both letters fill.
            float fGap = gaps[0].fGap, fOwnGap = ownGaps[0].fGap;
            for (size_t r = 1; r < gaps.size(); r++) {
                fGap = std::min(fGap, gaps[r].fGap);
                fOwnGap = std::min(fOwnGap, ownGaps[r].fGap);
            }
            // The design gap is measured at zoom 1 and must be scaled first: a gap of 2 against a
            // design gap of 8 at zoom 0.5 gives 0.5. Words that overlap count as 0, and a wider
            // space never raises the result above 1.
            if (fOwnGap > 0)
                squeeze.fWordGap = std::min(squeeze.fWordGap, std::max(fGap, 0.0f) / (fOwnGap * fZoom));
            continue;
        }
        for (size_t r = 0; r < gaps.size(); r++) {
            // Only overlap counts here, less what the design has itself: a gap of -3 against -1 at
            // zoom 1 leaves 2 beyond, which on a stroke of 8 is a share of 0.25.
            const float fBeyond = std::max(0.0f, -gaps[r].fGap) - std::max(0.0f, -ownGaps[r].fGap) * fZoom;
            if (fBeyond > 0.5f && gaps[r].fStroke > 0)
                squeeze.fOverlap = std::max(squeeze.fOverlap, fBeyond / gaps[r].fStroke);
        }
    }
    return squeeze;
}

} // namespace textfit
