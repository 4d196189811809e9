#pragma once
// One FreeType face at one pixel size. Each object has its own FreeType library handle, so
// faces can be used on several generator threads at once.

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

/** Path of a DejaVu font file by its file name, e.g. "DejaVuSans-Bold.ttf". */
std::string dejavuPath(const char *file);
/** Path of the bold Noto CJK collection, sans or serif; its faces are Japanese (0), Korean (1),
 *  simplified Chinese (2), then other regions. */
std::string notoCjkPath(bool serif);

struct GlyphBitmap {
    int width = 0, height = 0;  // bitmap size
    int left = 0, top = 0;      // bitmap offset from the pen (top: above the baseline)
    int advance = 0;            // pen advance in pixels
    std::vector<uint8_t> alpha; // width x height coverage, rows top to bottom
};

/** How far below the bitmap's top edge the middle of its ink lies (each row weighted by its
 *  coverage), in pixels; half its height when it has no ink. */
float inkMiddleRow(const GlyphBitmap &g);

class FontFace {
public:
    /** faceIndex picks one face of a font collection (0 for a single font file). */
    FontFace(const std::string &path, int pixelSize, int faceIndex = 0);
    ~FontFace();
    FontFace(const FontFace &) = delete;
    FontFace &operator=(const FontFace &) = delete;

    bool isOk() const { return _lpFace != nullptr; }
    bool hasGlyph(uint32_t code) const;
    /** Renders one character, its pen moved right by a fraction of a pixel (0 to 1); false
     *  when the face lacks it. */
    bool render(uint32_t code, GlyphBitmap &out, float penShift = 0) const;
    /** The columns the character's outline spans, from the pen, to a fraction of a pixel;
     *  false when the face lacks it. */
    bool inkSpan(uint32_t code, float &left, float &right) const;
    int ascender() const { return _nAscender; }
    int descender() const { return _nDescender; }

private:
    void *_lpLibrary = nullptr;
    void *_lpFace = nullptr;
    int _nAscender = 0, _nDescender = 0;
};

/** Decodes UTF-8 into code points (bad bytes become U+FFFD). */
std::vector<uint32_t> decodeUtf8(const std::string &text);

} // namespace datagen
