// Measuring, breaking and drawing text with FreeType.

#include "vrxText.h"

#include "vrxImage.h"

#include "GLineBreaks.h"
#include "KQRN.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// A file missing at one of these paths leaves its slot in faces() null.
constexpr const char *kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char *kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
/** Where the sans face has no glyph (Japanese, Chinese, Korean), the CJK face of the same weight. */
constexpr const char *kRegularCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char *kBoldCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
/** What a truncated line ends in: the horizontal ellipsis. */
constexpr char32_t kEllipsis = 0x2026;
/** Font sizes are kept to a sane range: pictures of text stay small. */
constexpr float kMaxPixelSize = 512;

/** The faces, opened once and closed at exit. */
struct vrxFaces {
    // Owns the faces below; they belong to this library instance and must be closed before it.
    FT_Library lpLibrary = nullptr;
    /** Regular, bold, and their CJK fallbacks. */
    FT_Face faces[4] = {nullptr, nullptr, nullptr, nullptr};
    // Set on the first attempt, whether or not it succeeds, so the files are tried and a failure
    // logged only once.
    bool bTried = false;

    ~vrxFaces() {
        // The faces go first: FT_Done_FreeType frees the library's remaining faces itself, and
        // closing one afterwards would touch freed memory.
        for (FT_Face face : faces)
            if (face)
                FT_Done_Face(face);
        if (lpLibrary)
            FT_Done_FreeType(lpLibrary);
    }
};

// Opens the library and the fonts at the first call. Each face is shared by every layouter that
// uses its font, along with its current size and its single glyph slot.
vrxFaces &faces() {
    static vrxFaces g_faces;
    if (!g_faces.bTried) {
        g_faces.bTried = true;
        if (FT_Init_FreeType(&g_faces.lpLibrary) != 0) {
            // Null keeps the destructor from closing a library that never started.
            g_faces.lpLibrary = nullptr;
            KQRN::logMessage("vrxText: cannot start FreeType; text is not drawn");
            return g_faces;
        }
        // The order is what faceAt's index counts on: 1 more for bold, 2 more for the fallback.
        const char *lpszFiles[4] = {kRegularFont, kBoldFont, kRegularCjkFont, kBoldCjkFont};
        for (int32_t i = 0; i < 4; i++)
            if (FT_New_Face(g_faces.lpLibrary, lpszFiles[i], 0, &g_faces.faces[i]) != 0) {
                // One font that fails leaves the others usable; faceAt returns null for this slot.
                g_faces.faces[i] = nullptr;
                KQRN::logMessage("vrxText: cannot open the font %s; its text is not drawn", lpszFiles[i]);
            }
    }
    return g_faces;
}

/** The face of a font (or its CJK fallback) set to a size in pixels; null when it cannot be used. */
FT_Face faceAt(const vrxFont &font, float fPixels, bool bFallback) {
    FT_Face face = faces().faces[(bFallback ? 2 : 0) + (font.bBold ? 1 : 0)];
    // Written as a negation so that a NaN size is refused as well as 0 and negative ones.
    if (!face || !(fPixels > 0))
        return nullptr;
    // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is a pixel: 16 pixels become
    // 1024.
    const FT_F26Dot6 nSize = static_cast<FT_F26Dot6>(std::min(fPixels, kMaxPixelSize) * 64.0f);
    // The size belongs to the shared face, not to the caller. Making a layouter for the same font
    // at another size changes it for an earlier one too, so finish with one before making the
    // next.
    if (FT_Set_Char_Size(face, 0, nSize, 72, 72) != 0)
        return nullptr;
    return face;
}

/** UTF-8 to code points; a byte that does not start a well-formed sequence gives U+FFFD. */
std::u32string decodeUtf8(const std::string &sz) {
    std::u32string out;
    out.reserve(sz.size());
    for (size_t i = 0; i < sz.size();) {
        const auto c = static_cast<unsigned char>(sz[i]);
        // The lead byte's high bits tell how many bytes follow: 110 one, 1110 two, 11110 three.
        // Anything else from 0x80 up, such as a stray continuation byte, gives -1.
        int32_t nMore = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = nMore == 0 ? c : nMore == 1 ? (c & 0x1f) : nMore == 2 ? (c & 0x0f) : (c & 0x07);
        // The last byte of the sequence must lie inside the string; a sequence cut off at the end
        // is malformed.
        bool bGood = nMore >= 0 && i + static_cast<size_t>(nMore) < sz.size();
        for (int32_t k = 1; bGood && k <= nMore; k++) {
            const auto d = static_cast<unsigned char>(sz[i + static_cast<size_t>(k)]);
            bGood = (d & 0xc0) == 0x80;
            // Each continuation byte adds six bits: E3 81 82 goes from 0x3 through 0xC1 to 0x3042.
            cp = (cp << 6) | (d & 0x3f);
        }
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // bGood is tested first because nMore may be -1, which must not index kMin. The other
        // tests refuse overlong forms (C0 80), values beyond Unicode and surrogates.
        if (!bGood || cp < kMin[nMore] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
            out.push_back(0xfffd);
            // Only the bad byte is skipped and the next one is read afresh: E3 41 gives U+FFFD and
            // then "A".
            i++;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(nMore) + 1;
    }
    return out;
}

// The reverse of decodeUtf8, with no range checks since the text comes from there, apart from an
// added ellipsis: U+2026 becomes E2 80 A6.
std::string encodeUtf8(const std::u32string &text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        }
    }
    return out;
}

/** Measures and breaks text in one face at one size (pixels). */
class vrxLayouter {
public:
    // _face is declared before _fallback and so is set first, which the second initializer relies
    // on. Without the main face no fallback is used, and isUsable() is false.
    vrxLayouter(const vrxFont &font, float fPixels)
        : _face(faceAt(font, fPixels, false)), _fallback(_face ? faceAt(font, fPixels, true) : nullptr) {}

    bool isUsable() const { return _face != nullptr; }
    // FreeType's metrics are in 64ths of a pixel. The main face sets the line height, even for
    // lines drawn with the fallback.
    float lineHeight() const { return _face ? static_cast<float>(_face->size->metrics.height) / 64.0f : 0; }
    float ascender() const { return _face ? static_cast<float>(_face->size->metrics.ascender) / 64.0f : 0; }

    float advance(char32_t cp) const {
        // A layouter keeps one font and size, so an advance found once stays valid. A character
        // that fails to load is remembered with width 0.
        auto it = _advances.find(cp);
        if (it != _advances.end())
            return it->second;
        float fAdvance = 0;
        FT_Face face = faceFor(cp);
        if (face && FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0)
            fAdvance = static_cast<float>(face->glyph->advance.x) / 64.0f;
        _advances.emplace(cp, fAdvance);
        return fAdvance;
    }
    float kerning(char32_t left, char32_t right) const {
        // Kerning pairs belong to one font, so a pair with a character from the fallback has none.
        if (!_face || !FT_HAS_KERNING(_face) || faceFor(left) != _face || faceFor(right) != _face)
            return 0;
        FT_Vector delta{};
        FT_Get_Kerning(_face, FT_Get_Char_Index(_face, left), FT_Get_Char_Index(_face, right), FT_KERNING_DEFAULT,
                       &delta);
        return static_cast<float>(delta.x) / 64.0f;
    }
    float width(const std::u32string &text) const {
        float w = 0;
        for (size_t i = 0; i < text.size(); i++)
            w += advance(text[i]) + (i > 0 ? kerning(text[i - 1], text[i]) : 0);
        return w;
    }

    /** The lines of the text for a width: at most nMaxLines (0: any). */
    std::vector<std::u32string> breakLines(const std::u32string &text, vrxLineBreak mode, float fWidth,
                                           int32_t nMaxLines) const {
        std::vector<std::u32string> lines;
        bool bLeftOver = false;
        size_t nStart = 0;
        // The "<=" lets a final line end give an empty last line: "a\n" gives "a" and "". Empty
        // text gives one empty line.
        while (nStart <= text.size()) {
            size_t nEnd = text.find(U'\n', nStart);
            if (nEnd == std::u32string::npos)
                nEnd = text.size();
            const std::u32string paragraph = text.substr(nStart, nEnd - nStart);
            // CLIP keeps each paragraph on one line however wide it is; drawLine cuts off what
            // falls outside the picture.
            if (mode == vrxLineBreak::CLIP)
                lines.push_back(paragraph);
            else
                wrap(paragraph, fWidth, lines);
            nStart = nEnd + 1;
        }
        if (nMaxLines > 0 && static_cast<int32_t>(lines.size()) > nMaxLines) {
            // When lines are dropped, the last one kept gets an ellipsis in TAIL_TRUNCATION mode
            // even if it fits the width itself.
            lines.resize(static_cast<size_t>(nMaxLines));
            bLeftOver = true;
        }
        if (mode == vrxLineBreak::TAIL_TRUNCATION && !lines.empty() && (bLeftOver || width(lines.back()) > fWidth))
            truncate(lines.back(), fWidth);
        return lines;
    }

    /** Draws one line's coverage into an 8-bit buffer with the baseline at (x, y). */
    void drawLine(const std::u32string &line, float x, float y, std::vector<uint8_t> &coverage, int32_t w,
                  int32_t h) const {
        // The pen keeps its fraction and is rounded only to place a glyph, so rounding errors do
        // not add up along the line.
        float pen = x;
        for (size_t i = 0; i < line.size(); i++) {
            if (i > 0)
                pen += kerning(line[i - 1], line[i]);
            FT_Face face = faceFor(line[i]);
            if (FT_Load_Char(face, line[i], FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot g = face->glyph;
            const FT_Bitmap &bm = g->bitmap;
            const int32_t x0 = static_cast<int32_t>(std::lround(pen)) + g->bitmap_left;
            // bitmap_top counts upwards from the baseline while the buffer's rows count downwards,
            // hence the subtraction.
            const int32_t y0 = static_cast<int32_t>(std::lround(y)) - g->bitmap_top;
            for (int32_t row = 0; row < static_cast<int32_t>(bm.rows); row++) {
                const int32_t py = y0 + row;
                // Rows and columns outside the buffer are skipped: long clipped lines and shifted
                // shadows may run over its edges.
                if (py < 0 || py >= h)
                    continue;
                // Rows are pitch bytes apart, which may be more than the bitmap's width.
                const uint8_t *src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
                for (int32_t col = 0; col < static_cast<int32_t>(bm.width); col++) {
                    const int32_t px = x0 + col;
                    if (px < 0 || px >= w)
                        continue;
                    uint8_t &dst = coverage[static_cast<size_t>(py) * w + px];
                    // Coverage is added up where glyphs overlap and stops at 255 instead of
                    // wrapping round.
                    dst = static_cast<uint8_t>(std::min(255, dst + src[col]));
                }
            }
            pen += static_cast<float>(g->advance.x) / 64.0f;
        }
    }

    /** The face that draws a character: the sans face, else its CJK fallback when that has it. */
    FT_Face faceFor(char32_t cp) const {
        // ASCII stays with the main face without a lookup. A character that neither face has also
        // goes to the main face, which draws its missing-glyph shape.
        if (!_fallback || cp < 0x80 || FT_Get_Char_Index(_face, cp) != 0)
            return _face;
        return FT_Get_Char_Index(_fallback, cp) != 0 ? _fallback : _face;
    }
    /** Characters that neither face has (line ends and spaces aside). */
    int32_t missingGlyphs(const std::u32string &text) const {
        int32_t nMissing = 0;
        for (char32_t cp : text)
            if (cp != U'\n' && cp != U' ' && FT_Get_Char_Index(faceFor(cp), cp) == 0)
                nMissing++;
        return nMissing;
    }

private:
    /** A paragraph's lines for a width: each ends at the best place it holds to end a line (at
     *  a space; in Japanese, between phrases: GLineBreaks), or where it reaches the width when
     *  it holds none. The spaces where a line ends go to neither line. */
    void wrap(const std::u32string &paragraph, float fWidth, std::vector<std::u32string> &lines) const {
        const size_t nLength = paragraph.size();
        // Gives 0 beyond the paragraph's end, so the look one character ahead needs no check of
        // its own.
        auto at = [&](size_t i) -> uint32_t { return i < nLength ? static_cast<uint32_t>(paragraph[i]) : 0; };
        auto skipSpaces = [&](size_t i) {
            while (i < nLength && paragraph[i] == U' ')
                i++;
            return i;
        };
        // Leading spaces are dropped. A paragraph that is empty or all spaces still gives one
        // empty line, which keeps its height.
        size_t nStart = skipSpaces(0);
        if (nStart == nLength) {
            lines.emplace_back();
            return;
        }
        while (nStart < nLength) {
            GLineBreaks::GPlaces places;
            float w = 0;
            size_t nEnd = nStart;
            for (; nEnd < nLength; nEnd++) {
                if (nEnd > nStart) {
                    // Noted before the character at nEnd is added, so w is the width of a line
                    // that would end just ahead of it. The place is counted from the line's start.
                    places.note(GLineBreaks::strengthAt(nEnd >= 2 ? at(nEnd - 2) : 0, at(nEnd - 1), at(nEnd),
                                                        at(nEnd + 1)),
                                static_cast<int32_t>(nEnd - nStart), w);
                    w += kerning(paragraph[nEnd - 1], paragraph[nEnd]);
                }
                w += advance(paragraph[nEnd]);
                // A line takes one character at least.
                if (w > fWidth && nEnd > nStart)
                    break;
            }
            int32_t nPlace = 0;
            float fPlaceWidth = 0;
            // If the loop ran to the end, the rest fits and is taken whole. Otherwise the line
            // goes back to the best place noted, or is cut at nEnd if there is none: ten
            // characters 10 wide with no such place, in a width of 35, give lines of 3.
            if (nEnd < nLength && places.best(fWidth, nPlace, fPlaceWidth) && nPlace > 0)
                nEnd = nStart + static_cast<size_t>(nPlace);
            lines.push_back(paragraph.substr(nStart, nEnd - nStart));
            // nEnd is past nStart here, since a line has at least one character, so the loop moves
            // on.
            nStart = skipSpaces(nEnd);
        }
    }

    void truncate(std::u32string &line, float fWidth) const {
        // Each try measures the line with its ellipsis, and spaces in front of the ellipsis go as
        // well. In a very small width only the ellipsis is left, even if it does not fit.
        while (!line.empty() && (line.back() == U' ' || width(line + kEllipsis) > fWidth))
            line.pop_back();
        line.push_back(kEllipsis);
    }

    // Both faces are borrowed from faces() and are not closed here.
    FT_Face _face;
    FT_Face _fallback;
    // Mutable because the const measuring methods fill it.
    mutable std::unordered_map<char32_t, float> _advances;
};

} // namespace

bool vrxText::isAvailable() {
    // The regular face alone decides; bold or the CJK faces may still be missing.
    return faces().faces[0] != nullptr;
}

int32_t vrxText::missingGlyphs(const std::string &szText, const vrxFont &font) {
    vrxLayouter layouter(font, font.fSize);
    // 0 also when the font cannot be used, so it does not prove that the text can be drawn.
    return layouter.isUsable() ? layouter.missingGlyphs(decodeUtf8(szText)) : 0;
}

float vrxText::lineHeight(const vrxFont &font) {
    return vrxLayouter(font, font.fSize).lineHeight();
}

vrxSize vrxText::measure(const std::string &szText, const vrxFont &font) {
    vrxLayouter layouter(font, font.fSize);
    if (!layouter.isUsable())
        return {};
    // Measured as one line without breaking, and rounded up so that a box of this size does not
    // cut the text. Empty text has width 0 but keeps the line height.
    return {std::ceil(layouter.width(decodeUtf8(szText))), std::ceil(layouter.lineHeight())};
}

std::vector<std::string> vrxText::breakLines(const std::string &szText, const vrxTextStyle &style, float fWidth,
                                             int32_t nMaxLines) {
    std::vector<std::string> out;
    vrxLayouter layouter(style.font, style.font.fSize);
    if (!layouter.isUsable())
        return out;
    // The limit is nMaxLines; the style's own nLines is not read here.
    for (const auto &line : layouter.breakLines(decodeUtf8(szText), style.lineBreak, fWidth, nMaxLines))
        out.push_back(encodeUtf8(line));
    return out;
}

float vrxText::fitSize(const std::string &szText, const vrxFont &font, float fWidth, float fMinSize) {
    const std::u32string text = decodeUtf8(szText);
    // Each size is measured with a new layouter, because hinted glyph widths do not grow evenly
    // with the size. A font that cannot be used measures 0 and so fits any width of 0 or more.
    auto fits = [&](float fSize) { return vrxLayouter(font, fSize).width(text) <= fWidth; };
    if (fMinSize >= font.fSize || fits(font.fSize))
        return font.fSize;
    // Goes down in whole sizes: from 17.5 it tries 17, then 16, and so on while above fMinSize.
    // The minimum is returned untested, so the text may still be too wide at it.
    for (float fSize = std::ceil(font.fSize) - 1; fSize > fMinSize; fSize -= 1)
        if (fits(fSize))
            return fSize;
    return fMinSize;
}

std::shared_ptr<vrxImage> vrxText::render(const std::string &szText, const vrxTextStyle &style, vrxSize box,
                                          float fScale) {
    const int32_t w = static_cast<int32_t>(std::ceil(box.width * fScale));
    const int32_t h = static_cast<int32_t>(std::ceil(box.height * fScale));
    if (szText.empty() || w <= 0 || h <= 0 || w > 4096 || h > 4096)
        return nullptr;
    // The text is laid out at its size in pixels instead of being scaled afterwards, so widths and
    // line breaks here are in pixels.
    vrxLayouter layouter(style.font, style.font.fSize * fScale);
    if (!layouter.isUsable())
        return nullptr;
    const float fLine = layouter.lineHeight();
    if (!(fLine > 0))
        return nullptr;
    // As many lines as the box holds (one at least), within the style's limit.
    int32_t nFit = std::max(1, static_cast<int32_t>(static_cast<float>(h) / fLine));
    // nLines of 0 leaves the box as the only limit.
    if (style.nLines > 0)
        nFit = std::min(nFit, style.nLines);
    const auto lines = layouter.breakLines(decodeUtf8(szText), style.lineBreak, static_cast<float>(w), nFit);

    const bool bShadow = !style.shadowColor.isClear();
    std::vector<uint8_t> text(static_cast<size_t>(w) * h), shadow(bShadow ? text.size() : 0);
    // Centres the block of lines: two lines of 30 in a height of 100 start at 20. A line taller
    // than the box gives a negative top and loses some at both ends.
    const float fTop = (static_cast<float>(h) - fLine * static_cast<float>(lines.size())) / 2;
    for (size_t i = 0; i < lines.size(); i++) {
        const float fWidth = layouter.width(lines[i]);
        float x = 0;
        if (style.alignment == vrxTextAlignment::CENTER)
            x = (static_cast<float>(w) - fWidth) / 2;
        else if (style.alignment == vrxTextAlignment::RIGHT)
            x = static_cast<float>(w) - fWidth;
        // drawLine wants the baseline, which lies the ascender below the line's top.
        const float y = fTop + layouter.ascender() + fLine * static_cast<float>(i);
        layouter.drawLine(lines[i], x, y, text, w, h);
        // The shadow's offset is in points, while the line's position is in pixels already. It
        // goes into its own buffer so that it can be coloured apart from the text.
        if (bShadow)
            layouter.drawLine(lines[i], x + style.shadowOffset.x * fScale, y + style.shadowOffset.y * fScale, shadow,
                              w, h);
    }

    // The text over its shadow, colours not premultiplied.
    auto toByte = [](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    std::vector<uint32_t> pixels(text.size());
    const vrxColor &tc = style.color, &sc = style.shadowColor;
    for (size_t i = 0; i < pixels.size(); i++) {
        const float at = tc.a * static_cast<float>(text[i]) / 255.0f;
        // The shadow counts only as far as the text lets it through: text covering about half (at
        // 0.5) over a full shadow of alpha 0.5 gives as = 0.25 and a total of 0.75.
        const float as = bShadow ? sc.a * static_cast<float>(shadow[i]) / 255.0f * (1 - at) : 0.0f;
        const float a = at + as;
        // The pixel stays 0, fully clear, and the division by a below is avoided.
        if (a <= 0)
            continue;
        // Dividing by the total alpha takes it out of the colour again; half-covered white text
        // without a shadow stays full white with alpha 0.5.
        const float r = (tc.r * at + sc.r * as) / a, g = (tc.g * at + sc.g * as) / a, b = (tc.b * at + sc.b * as) / a;
        // Red goes in the lowest byte and alpha in the highest.
        pixels[i] = toByte(r) | (toByte(g) << 8) | (toByte(b) << 16) | (toByte(a) << 24);
    }
    return vrxImage::fromPixels(std::move(pixels), w, h);
}
