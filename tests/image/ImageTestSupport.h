#pragma once
// What the image tests share: a capture of the engine log, pixel helpers and the writers of
// hand-made fixture files (bitmap headers, PNG chunks with raw or zlib data, GIF with its own
// LZW encoder, JPEG through libjpeg), so that every fixture comes from the tests themselves.

#include "KImage.h"
#include "TestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace imgtest {

using Bytes = std::vector<unsigned char>;

/** Sends the log into a file of its own for the life of the object. */
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::string text() const;
    bool contains(const std::string &needle) const { return text().find(needle) != std::string::npos; }
    /** Lines written since the capture started: without the "Start log" line and the lines the
     *  log held from before any file was open (the engine's start-up notes), which the first log
     *  of a process receives. */
    size_t lineCount() const;

private:
    size_t linesInFile() const;

    orvtest::TempDir _dir;
    std::string _szPath;
    size_t _nLinesAtStart = 0;
};

inline uint32_t px(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
           (static_cast<uint32_t>(a) << 24);
}
inline Bytes withoutTail(const Bytes &bytes, size_t nCount) {
    return Bytes(bytes.begin(), bytes.end() - static_cast<long>(nCount));
}

/** "r,g,b,a" of a pixel, for readable failures. */
std::string str(uint32_t nPixel);
std::vector<uint32_t> pixelsOf(const KImage &image);

/** A KImage holding a copy of the pixels. */
void fill(KImage &image, uint32_t nWidth, uint32_t nHeight, const std::vector<uint32_t> &pixels, bool bAlpha,
          bool bGrey = false);
/** A deterministic picture with every channel varying. */
std::vector<uint32_t> pattern(uint32_t nWidth, uint32_t nHeight, bool bAlpha, uint32_t nSeed = 1);
Bytes encode(int32_t nFormat, const std::vector<uint32_t> &pixels, uint32_t nWidth, uint32_t nHeight, bool bAlpha,
             bool bGrey = false, int32_t nParam = 0);

void putLe16(Bytes &out, uint32_t nValue);
void putLe32(Bytes &out, uint32_t nValue);
void putBe32(Bytes &out, uint32_t nValue);

/** A PNG file from chunks; the image data is given unfiltered (filter byte 0 is added per row)
 *  and deflated with a zlib header, or as raw deflate data for CgBI files. */
struct PngSpec {
    uint32_t nWidth = 1, nHeight = 1;
    uint8_t nBitDepth = 8, nColourType = 6;
    Bytes rows;              // nHeight rows of packed samples, no filter bytes
    Bytes palette;           // PLTE data when not empty
    Bytes transparency;      // tRNS data when not empty
    int32_t nCgBILength = -1; // a CgBI chunk of this length before IHDR; -1 for none
};
Bytes makePng(const PngSpec &spec);

/** A GIF file: screen, optional global table, one or more frames of indexes. */
struct GifFrame {
    uint16_t nLeft = 0, nTop = 0, nWidth = 1, nHeight = 1;
    bool bInterlaced = false;
    Bytes localTable; // RGB triples; its size must be a power of two from 2 to 256
    Bytes indexes;    // in stored order (interlaced frames: in pass order)
    uint8_t nMinCodeSize = 8;
};
struct GifSpec {
    uint16_t nScreenWidth = 1, nScreenHeight = 1;
    uint8_t nBackground = 0;
    Bytes globalTable;
    std::vector<GifFrame> frames;
};
Bytes makeGif(const GifSpec &spec);
/** LZW data of the indexes as GIF sub-blocks with the terminator. */
Bytes lzwSubBlocks(const Bytes &indexes, uint8_t nMinCodeSize);
/** Packs codes of the given sizes, least significant bit first, into sub-blocks. */
Bytes packCodes(const std::vector<std::pair<uint32_t, int>> &codes);

/** A JPEG written straight through libjpeg: 1, 3 (RGB) or 4 (CMYK) components. */
Bytes makeJpeg(uint32_t nWidth, uint32_t nHeight, int nComponents, const Bytes &samples, int nQuality = 90);

} // namespace imgtest
