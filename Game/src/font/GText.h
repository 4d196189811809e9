#pragma once
// One line of UTF-8 text drawn with a bitmap font: a glyph table says where each character lies
// in one of up to four font pages. Every visible text of the game goes through one of the four
// GText objects the game object builds. Drawing goes through the shared batch GGame::_lpBatch,
// one batch per run of glyphs on the same page.

#include "GFont.h"

#include <cstdint>
#include <utility>
#include <vector>

class KGraphic;

class GText {
public:
    static constexpr int32_t kPages = 4;

    GText();
    /** The pages belong to the graphics table: the text only forgets them. */
    ~GText();
    GText(const GText &) = delete;
    GText &operator=(const GText &) = delete;

    void setKGraphic(KGraphic *lpGraphic, int32_t nPage);
    KGraphic *getKGraphicPtr(int32_t nPage);
    void setFontTable(const GFont *lpTable);
    void setGlobalKerning(int32_t nPage, float fKerning);
    void setYOffset(int32_t nPage, int32_t nOffset);
    void setBlend(float fBlend);
    /** On every page that is set (pages may be shared with another font). */
    void setAlphaMode(int32_t nMode);
    void setBlitColor(float r, float g, float b, float a);

    /** Characters before the terminating zero: the bytes that are not UTF-8 continuations. */
    static int32_t getNumChars(const char *lpszText);
    /** Decodes the character at the cursor and moves the cursor (never past the terminating
     *  zero); returns the glyph's index and sets its page, or -1 and page 0 without a glyph. */
    int32_t getCharIndex(const char *&lpszCursor, int32_t &nPage, bool bBackwards);

    /** Width in pixels; -1 for a missing or empty string or without a table. */
    float getStringWidth(const char *lpszText, float fKerning, float fZoom, bool bFirstKern);
    /** Pen from x, line top at y; each glyph zoomed about its own centre. */
    void drawStringFromLeft(const char *lpszText, float x, float y, float fKerning, float fZoom, bool bFirstKern);
    /** Each glyph zoomed about the pen on the line top: the text keeps its top-left corner. */
    void drawStringFromLeftAnchored(const char *lpszText, float x, float y, float fKerning, float fZoom,
                                    bool bFirstKern);
    /** As drawStringFromLeft, every glyph cut off at the line y + fMaxHeight (before zoom). */
    void drawStringFromLeftMaxHeight(const char *lpszText, float x, float y, float fMaxHeight, float fKerning,
                                     float fZoom, bool bFirstKern);
    void drawStringCentered(const char *lpszText, float x1, float x2, float y, float fKerning, float fZoom);

    /** How a string's glyphs are placed: zoomed about their own centres, about the pen on the
     *  line top, or cut off at a height. */
    enum class Placement { FromLeft, Anchored, MaxHeight };
    /** A string as one of the drawing calls above passes it on to be drawn. */
    struct GDrawnString {
        GText *lpFont;
        const char *lpszText;
        float x, y, fMaxHeight, fKerning, fZoom;
        bool bFirstKern;
        Placement placement;
    };
    /** Where a string drawn from x with its line top at y leaves ink, from (x, y): the extent of
     *  its glyphs' pictures (each glyph's letter with its smoothing; the blank ones, which lie on
     *  the space's empty area, and those on a page that is not set, leave none) as that placement
     *  puts them; fRight below fLeft when it leaves none. A string cut at a height is taken
     *  whole. */
    struct GInk {
        float fLeft = 0, fTop = 0, fRight = -1, fBottom = -1;
        bool empty() const { return fRight < fLeft; }
    };
    GInk getStringInk(const char *lpszText, float fKerning, float fZoom, bool bFirstKern, Placement placement);
    /** Draws a string again as it was drawn. */
    void drawAgain(const GDrawnString &drawn);
    /** Told of every string any font draws, just before it is drawn; null in the game (tests
     *  watch through it what a screen writes and where). */
    inline static void (*_lpOnDraw)(const GDrawnString &drawn) = nullptr;

    KGraphic *_lpKGraphic[kPages];
    const GFont *_lpFontTable;
    /** The table's records by code (code, record), for the lookup of a character. */
    std::vector<std::pair<uint16_t, int32_t>> _byCode;
    int32_t _nYOffset[kPages];
    float _fKerning[kPages];
    float _fBlend;
    /** Characters drawn since the font was made that had no glyph (line feeds aside): a text
     *  shown with holes in it. */
    int32_t _nMissingGlyphs = 0;

private:
    /** One glyph as the drawing places it, with its pen at fPen and the line top at y: the part of
     *  its page the picture is taken from (from s left of the glyph's own columns, an empty one:
     *  half a pixel without extra kerning, one with it), the picture's top-left corner before
     *  the zoom, the zoom's pivot from the picture's middle as the batch takes it, and the box
     *  its letter covers once zoomed (the picture less its empty column, which lies right of the
     *  letter when the glyph is turned). */
    struct GGlyphPlace {
        float sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
        float fDestX = 0, fDestY = 0, cx = 0, cy = 0;
        bool bTurned = false;
        /** On a page that is set, and not cut away entirely: the glyph is drawn. */
        bool bDrawn = false;
        GInk letter;
    };
    GGlyphPlace placeGlyph(const GFont &glyph, int32_t nPage, float fPen, float y, float fMaxHeight, float fKerning,
                           float fZoom, Placement placement) const;
    void drawString(const char *lpszText, float x, float y, float fMaxHeight, float fKerning, float fZoom,
                    bool bFirstKern, Placement placement);
    bool checkPage(int32_t nPage) const;
    /** Calls fn(glyph, nPage, bKernBefore) for every character of the text that has a glyph, in
     *  order; bKernBefore says whether the glyph's kerning before it applies (always but for the
     *  first character, unless bFirstKern). */
    template <class F> void forEachGlyph(const char *lpszText, bool bFirstKern, F fn) {
        const char *lpszCursor = lpszText;
        for (int32_t i = 0; *lpszCursor; i++) {
            int32_t nPage = 0;
            int32_t nGlyph = getCharIndex(lpszCursor, nPage, false);
            if (nGlyph >= 0)
                fn(_lpFontTable[nGlyph], nPage, i > 0 || bFirstKern);
        }
    }
};
