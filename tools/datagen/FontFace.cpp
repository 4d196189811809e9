// FreeType wrapper: grey-scale rendering with light hinting.

#include "FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace datagen {

// Wraps one FreeType face and turns characters into 8-bit coverage bitmaps, pen metrics and
// outline spans; free helpers find a bitmap's ink middle and split UTF-8 text into code points.
// The constructor fixes the pixel size on which the later measurements depend. Rendering and
// measuring load into the face's single glyph slot, so even these const methods change FreeType
// state, and one object must not serve two threads at once.
std::string dejavuPath(const char *file) { return std::string("/usr/share/fonts/truetype/dejavu/") + file; }

std::string notoCjkPath(bool serif) {
    return serif ? "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc" : "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
}

FontFace::FontFace(const std::string &path, int pixelSize, int faceIndex) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return;
    _lpLibrary = lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), FT_Long(faceIndex), &face) != 0) {
        // Without its typeface the data set would ship empty glyphs: stop the build instead.
        std::fprintf(stderr, "datagen: cannot open font %s (scripts/install-deps installs it)\n", path.c_str());
        std::exit(2);
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    _lpFace = face;
    // FreeType counts these metrics in 1/64 pixel. The descender lies below the baseline and is
    // negative, so -300 shifts to -5 and is kept as 5.
    _nAscender = int(face->size->metrics.ascender >> 6);
    _nDescender = int(-(face->size->metrics.descender >> 6));
}

FontFace::~FontFace() {
    // The face goes first: closing the library also destroys its faces, and a later FT_Done_Face
    // would touch freed memory.
    if (_lpFace) FT_Done_Face(static_cast<FT_Face>(_lpFace));
    if (_lpLibrary) FT_Done_FreeType(static_cast<FT_Library>(_lpLibrary));
}

bool FontFace::hasGlyph(uint32_t code) const {
    return _lpFace && FT_Get_Char_Index(static_cast<FT_Face>(_lpFace), code) != 0;
}

bool FontFace::render(uint32_t code, GlyphBitmap &out, float penShift) const {
    if (!hasGlyph(code)) return false;
    FT_Face face = static_cast<FT_Face>(_lpFace);
    // Light hinting fits the rows only, so a shifted outline keeps its shape.
    FT_Vector shift = {FT_Pos(std::lround(penShift * 64)), 0};
    FT_Set_Transform(face, nullptr, &shift);
    const bool loaded = FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0;
    // The shift stays on the face until cleared, so it is reset before the failure check;
    // otherwise inkSpan would measure a moved outline.
    FT_Set_Transform(face, nullptr, nullptr);
    if (!loaded) return false;
    const FT_Bitmap &bm = face->glyph->bitmap;
    out.width = int(bm.width);
    out.height = int(bm.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.advance = int((face->glyph->advance.x + 32) >> 6);
    out.alpha.assign(size_t(out.width) * out.height, 0);
    // Rows lie pitch bytes apart in FreeType's buffer, which the next load may overwrite, so they
    // are copied out tightly packed.
    for (int y = 0; y < out.height; y++)
        for (int x = 0; x < out.width; x++) out.alpha[size_t(y) * out.width + x] = bm.buffer[y * bm.pitch + x];
    return true;
}

bool FontFace::inkSpan(uint32_t code, float &left, float &right) const {
    if (!hasGlyph(code)) return false;
    FT_Face face = static_cast<FT_Face>(_lpFace);
    if (FT_Load_Char(face, code, FT_LOAD_TARGET_LIGHT) != 0) return false;
    FT_BBox box;
    if (FT_Outline_Get_BBox(&face->glyph->outline, &box) != 0) return false;
    left = float(box.xMin) / 64;
    right = float(box.xMax) / 64;
    return true;
}

float inkMiddleRow(const GlyphBitmap &g) {
    double sum = 0, weighted = 0;
    for (int y = 0; y < g.height; y++)
        for (int x = 0; x < g.width; x++) {
            const double a = g.alpha[size_t(y) * g.width + x];
            sum += a;
            weighted += a * (y + 0.5);
        }
    return sum > 0 ? float(weighted / sum) : g.height / 2.0f;
}

std::vector<uint32_t> decodeUtf8(const std::string &text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(b);
            i++;
            continue;
        }
        // For 0xC3 0xA9, 0xC3 >> 5 is 6, so one byte follows; the mask 0x1F leaves 3, and (3 << 6)
        // | 0x29 gives 0xE9.
        int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        uint32_t code = extra > 0 ? b & (0x3Fu >> extra) : 0;
        // The length is tested before a continuation byte is read, so a sequence cut off by the
        // end of the text counts as bad.
        bool ok = extra > 0 && i + size_t(extra) < text.size();
        for (int k = 1; ok && k <= extra; k++) {
            unsigned char cb = static_cast<unsigned char>(text[i + size_t(k)]);
            ok = (cb & 0xC0) == 0x80;
            code = (code << 6) | (cb & 0x3F);
        }
        out.push_back(ok ? code : 0xFFFD);
        // A bad sequence skips one byte only, so 0xC3 0x41 yields U+FFFD and then 'A'.
        i += ok ? size_t(extra) + 1 : 1;
    }
    return out;
}

} // namespace datagen
