// The bitmap codec: header parsing, uncompressed and bitfields rows, and the writer.
// Every offset and count read from the file is checked before it is used.

#include "KImageHandlerBmp.h"

#include "KImage.h"
#include "KImageBmpRle.h"
#include "KImageEncodeHelp.h"
#include "KImagePixel.h"
#include "KQRN.h"

#include <cstdlib>
#include <new>

namespace {

// Turns a bitmap file into KImage pixels with rows from the top, and writes such pixels back as an
// uncompressed bottom-up file. Decoding keeps a fixed order: readHeader fills a KBmpHeader,
// checkMethod and pickLayout settle how pixels are stored, then the size, the colour table and
// uncompressed row data are checked before the pixel array is allocated. Rows then go through
// decodeRows and pixelAt, or through kBmpDecodeRle for run-length data. The image is touched only
// at the end, so a failed decode leaves it as it was.
const char *const g_szBmpExtensions[] = {"bmp", nullptr};

/** How one stored pixel becomes a KImage pixel. */
enum class KBmpLayout { Indexed1, Indexed4, Indexed8, Rgb555, Rgb565, Bgr24, Bgra32, Xbgr32 };

// Both header forms are brought to this one shape, so later steps need not know which was read.
// Width and height are 64-bit so that their product and the sign change of the height cannot
// overflow.
struct KBmpHeader {
    int64_t nWidth = 0;
    int64_t nHeight = 0; // absolute value
    bool bTopDown = false;
    uint32_t nBits = 0;
    uint32_t nCompression = 0;
    uint64_t nTableOffset = 0;
    uint32_t nEntrySize = 0;
    /** Entries the colour table holds: the header's colours-used count, or the whole depth. */
    uint32_t nTableEntries = 0;
    uint64_t nDataOffset = 0;
    uint32_t nMasks[3] = {0, 0, 0};
};

bool bmpTooShort() {
    KQRN::logMessage("BMP: file is too short");
    return false;
}

/** Reads the info header; false with no log line for a header size that is no bitmap's. */
bool readHeader(const KImageBytes &in, KBmpHeader &h) {
    // The header size tells the two forms apart; decode has already checked that these four bytes
    // exist.
    uint32_t nHeaderSize = in.u32(14);
    int64_t nHeight;
    if (nHeaderSize == 12) {
        if (!in.has(14, 12))
            return bmpTooShort();
        // The short form has 16-bit sizes, no compression field and 3-byte colour entries;
        // nCompression and nTableEntries keep their 0.
        h.nWidth = static_cast<int16_t>(in.u16(18));
        nHeight = static_cast<int16_t>(in.u16(20));
        h.nBits = in.u16(24);
        h.nTableOffset = 26;
        h.nEntrySize = 3;
    } else if (nHeaderSize >= 40) {
        if (!in.has(14, 40))
            return bmpTooShort();
        h.nWidth = static_cast<int32_t>(in.u32(18));
        nHeight = static_cast<int32_t>(in.u32(22));
        h.nBits = in.u16(28);
        h.nCompression = in.u32(30);
        // The table follows the header whatever its length, so a 40-byte header puts it at 54.
        // Bitfields masks are read from 54 too, but they are accepted only with 16 or 32 bits,
        // where no table is read.
        h.nTableOffset = 14ull + nHeaderSize;
        h.nEntrySize = 4;
        h.nTableEntries = in.u32(46); // colours used; 0 means every colour of the depth
        if (h.nCompression == 3) {
            if (!in.has(54, 12))
                return bmpTooShort();
            h.nMasks[0] = in.u32(54);
            h.nMasks[1] = in.u32(58);
            h.nMasks[2] = in.u32(62);
        }
    } else {
        return false;
    }
    // A negative height marks rows stored from the top. In 64 bits even -2147483648 has an
    // absolute value.
    h.bTopDown = nHeight < 0;
    h.nHeight = std::llabs(nHeight);
    h.nDataOffset = in.u32(10);
    return true;
}

/** The row layout of uncompressed and bitfields data, or false with the log line. */
bool pickLayout(const KBmpHeader &h, KBmpLayout &layout, bool &bAlpha) {
    bAlpha = false;
    if (h.nCompression == 0) {
        switch (h.nBits) {
        case 1: layout = KBmpLayout::Indexed1; return true;
        case 4: layout = KBmpLayout::Indexed4; return true;
        case 8: layout = KBmpLayout::Indexed8; return true;
        case 16: layout = KBmpLayout::Rgb555; return true;
        case 24: layout = KBmpLayout::Bgr24; return true;
        case 32: layout = KBmpLayout::Bgra32; bAlpha = true; return true;
        default:
            KQRN::logMessage("BMP: unsupported bit depth of %u for uncompressed data", h.nBits);
            return false;
        }
    }
    // Run-length data never gets here and checkMethod has refused other methods, so this is
    // compression 3.
    if (h.nBits != 16 && h.nBits != 32) {
        KQRN::logMessage("BMP: unsupported bit depth of %u for bitfields method", h.nBits);
        return false;
    }
    const uint32_t *m = h.nMasks;
    // Only mask sets that pixelAt has a layout for are accepted; the others are refused rather
    // than decoded into wrong colours.
    if (h.nBits == 16 && m[0] == 0x7c00 && m[1] == 0x3e0 && m[2] == 0x1f)
        layout = KBmpLayout::Rgb555;
    else if (h.nBits == 16 && m[0] == 0xf800 && m[1] == 0x7e0 && m[2] == 0x1f)
        layout = KBmpLayout::Rgb565;
    else if (h.nBits == 32 && m[0] == 0xff000000 && m[1] == 0xff0000 && m[2] == 0xff00)
        layout = KBmpLayout::Xbgr32;
    else if (h.nBits == 32 && m[0] == 0xff0000 && m[1] == 0xff00 && m[2] == 0xff)
        layout = KBmpLayout::Bgra32, bAlpha = true;
    else {
        KQRN::logMessage("BMP: unsupported bitfields masks %08x %08x %08x", m[0], m[1], m[2]);
        return false;
    }
    return true;
}

// Needs a complete row and a table of 256 entries; indices are masked or a single byte, so they
// cannot leave the table.
uint32_t pixelAt(const unsigned char *lpRow, int64_t x, KBmpLayout layout, const uint32_t *lpTable) {
    switch (layout) {
    // The leftmost pixel is in the highest bit: x = 10 reads byte 1 shifted right by 7 - 2 = 5.
    case KBmpLayout::Indexed1: return lpTable[(lpRow[x >> 3] >> (7 - (x & 7))) & 1];
    // Even pixels are in the high nibble: x = 3 reads the low nibble of byte 1.
    case KBmpLayout::Indexed4: return lpTable[(lpRow[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0f];
    case KBmpLayout::Indexed8: return lpTable[lpRow[x]];
    case KBmpLayout::Rgb555: return kImagePixel555(static_cast<uint16_t>(lpRow[2 * x] | (lpRow[2 * x + 1] << 8)));
    case KBmpLayout::Rgb565: {
        uint16_t w = static_cast<uint16_t>(lpRow[2 * x] | (lpRow[2 * x + 1] << 8));
        // Each field moves to the top of its byte, so a red of 31 becomes 248 and a green of 63
        // becomes 252.
        return kImagePixel(static_cast<uint8_t>((w >> 11) << 3), static_cast<uint8_t>(((w >> 5) & 0x3f) << 2),
                           static_cast<uint8_t>((w & 0x1f) << 3), 255);
    }
    case KBmpLayout::Bgr24: return kImagePixel(lpRow[3 * x + 2], lpRow[3 * x + 1], lpRow[3 * x], 255);
    case KBmpLayout::Bgra32: return kImagePixel(lpRow[4 * x + 2], lpRow[4 * x + 1], lpRow[4 * x], lpRow[4 * x + 3]);
    // The lowest byte is not a colour here, so the colours start one byte later than in Bgra32 and
    // the pixel is opaque.
    case KBmpLayout::Xbgr32: return kImagePixel(lpRow[4 * x + 3], lpRow[4 * x + 2], lpRow[4 * x + 1], 255);
    }
    return 0;
}

/** Uncompressed or bitfields rows; the caller checked that they all lie in the data. */
bool decodeRows(const KImageBytes &in, const KBmpHeader &h, KBmpLayout layout, const uint32_t *lpTable,
                uint32_t *lpPixels) {
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, 16 bytes. The bounds check in decode uses the same formula, so the two must change
    // together.
    uint64_t nStride = ((static_cast<uint64_t>(h.nWidth) * h.nBits + 31) / 32) * 4;
    for (int64_t nStored = 0; nStored < h.nHeight; nStored++) {
        const unsigned char *lpRow = in.data() + h.nDataOffset + nStride * nStored;
        // Of 10 rows stored from the bottom, stored row 0 becomes image row 9.
        int64_t nImageRow = h.bTopDown ? nStored : h.nHeight - 1 - nStored;
        uint32_t *lpOut = lpPixels + nImageRow * h.nWidth;
        for (int64_t x = 0; x < h.nWidth; x++)
            lpOut[x] = pixelAt(lpRow, x, layout, lpTable);
    }
    return true;
}

/** Fills the per-call colour table with the entries the file holds (its colours-used count, at
 *  most every colour of the depth); the others, which no valid pixel uses, stay opaque black. */
bool readColourTable(const KImageBytes &in, const KBmpHeader &h, uint32_t *lpTable) {
    if (h.nBits > 8)
        return true;
    const uint32_t nDepthEntries = 1u << h.nBits;
    for (uint32_t i = 0; i < nDepthEntries; i++)
        lpTable[i] = kImagePixel(0, 0, 0, 255);
    // A count of 0 or above the depth means the full depth: 300 at 8 bits reads 256 entries, which
    // keeps the writes inside the table.
    uint32_t nEntries = h.nTableEntries == 0 || h.nTableEntries > nDepthEntries ? nDepthEntries : h.nTableEntries;
    if (!in.has(h.nTableOffset, static_cast<uint64_t>(nEntries) * h.nEntrySize))
        return bmpTooShort();
    for (uint32_t i = 0; i < nEntries; i++) {
        uint64_t nAt = h.nTableOffset + static_cast<uint64_t>(i) * h.nEntrySize;
        // Entries are stored blue, green, red; the fourth byte of a 4-byte entry is ignored.
        lpTable[i] = kImagePixel(in.u8(nAt + 2), in.u8(nAt + 1), in.u8(nAt), 255);
    }
    return true;
}

/** Checks compression against bit depth; false with the log line. */
bool checkMethod(const KBmpHeader &h) {
    switch (h.nCompression) {
    case 0:
    // The depth for bitfields is left to pickLayout, which compares it together with the masks.
    case 3: return true;
    case 1:
        if (h.nBits == 8)
            return true;
        KQRN::logMessage("BMP: unsupported bit depth of %u for RLE8 method", h.nBits);
        return false;
    case 2:
        if (h.nBits == 4)
            return true;
        KQRN::logMessage("BMP: unsupported bit depth of %u for RLE4 method", h.nBits);
        return false;
    default:
        KQRN::logMessage("BMP: unsupported compression method %u", h.nCompression);
        return false;
    }
}

} // namespace

const char *const *KImageHandlerBmp::getExtensions() const {
    return g_szBmpExtensions;
}

bool KImageHandlerBmp::decode(const unsigned char *lpData, uint32_t nSize, KImage *lpImage) const {
    KImageBytes in(lpData, nSize);
    if (!lpData || !lpImage || nSize <= 13 || lpData[0] != 'B' || lpData[1] != 'M')
        return false;
    if (!in.has(14, 4))
        return bmpTooShort();

    KBmpHeader h;
    if (!readHeader(in, h) || !checkMethod(h))
        return false;

    bool bRle = h.nCompression == 1 || h.nCompression == 2;
    // For run-length data this value is never used, since decodeRows is not called.
    KBmpLayout layout = KBmpLayout::Indexed8;
    bool bAlpha = false;
    if (!bRle && !pickLayout(h, layout, bAlpha))
        return false;
    if (h.nWidth < 0) {
        KQRN::logMessage("BMP: negative width %lld", static_cast<long long>(h.nWidth));
        return false;
    }
    // Must come before the products below: with both sides at most 16384, the row bytes and the
    // pixel count stay far from overflowing.
    if (!KImage::checkImageSize(h.nWidth, h.nHeight, "BMP"))
        return false;

    uint32_t table[256] = {};
    if (!readColourTable(in, h, table))
        return false;

    // Uncompressed rows must all be there before the picture is allocated.
    uint64_t nStride = ((static_cast<uint64_t>(h.nWidth) * h.nBits + 31) / 32) * 4;
    // The length of run-length data is not known in advance, so kBmpDecodeRle checks its reads as
    // it goes.
    if (!bRle && !in.has(h.nDataOffset, nStride * static_cast<uint64_t>(h.nHeight)))
        return bmpTooShort();

    uint32_t *lpPixels = new (std::nothrow) uint32_t[static_cast<size_t>(h.nWidth * h.nHeight)];
    if (!lpPixels) {
        KQRN::logMessage("BMP: out of memory");
        return false;
    }
    bool bOk;
    if (bRle) {
        KBmpRleTarget target = {lpPixels, table, h.nWidth, h.nHeight, h.bTopDown, h.nCompression == 2};
        bOk = kBmpDecodeRle(in, h.nDataOffset, target);
    } else {
        bOk = decodeRows(in, h, layout, table, lpPixels);
    }
    // The array belongs to this method until setPixels takes it, so a failure has to free it here.
    if (!bOk) {
        delete[] lpPixels;
        return false;
    }
    lpImage->setPixels(static_cast<uint32_t>(h.nWidth), static_cast<uint32_t>(h.nHeight), bAlpha, lpPixels, false);
    return true;
}

bool KImageHandlerBmp::encode(unsigned char *&lpBuffer, uint32_t &nSize, KImage *lpImage, int32_t) const {
    if (!kImageHasPixels(lpImage, "BMP"))
        return false;
    uint32_t nWidth = lpImage->getImageWidth(), nHeight = lpImage->getImageHeight();
    bool bAlpha = lpImage->hasAlphaChannel();
    // Rows of 4-byte pixels are aligned already. Rows of 3-byte pixels are rounded up: a width of
    // 5 gives (15 + 3) & ~3 = 16 bytes.
    uint64_t nRowLen = bAlpha ? 4ull * nWidth : (3ull * nWidth + 3) & ~3ull;
    // 54 is the 14-byte file header plus the 40-byte info header. A 5 x 2 picture without alpha
    // takes 54 + 2 * 16 = 86 bytes.
    uint64_t nTotal = 54 + nRowLen * nHeight;
    unsigned char *lpOut = kImageNewOutput(nTotal, "BMP");
    if (!lpOut)
        return false;

    // The fields and padded rows written from here on must add up to exactly nTotal, the size that
    // was allocated.
    KImageByteWriter w(lpOut);
    w.u8('B');
    w.u8('M');
    w.u32(static_cast<uint32_t>(nTotal));
    w.u16(0);
    w.u16(0);
    w.u32(54);
    w.u32(40);
    w.u32(nWidth); // the full size: the fields are 32-bit
    w.u32(nHeight);
    w.u16(1);
    w.u16(bAlpha ? 32 : 24);
    w.u32(0);
    w.u32(0);
    w.u32(2835);
    w.u32(2835);
    w.u32(0);
    w.u32(0);

    const uint32_t *lpPixels = lpImage->getPixels();
    // The positive height written above means rows from the bottom, so the last row goes first.
    // Testing r before lowering it still writes row 0 and then ends the loop.
    for (uint32_t r = nHeight; r-- > 0;) {
        unsigned char *lpRowStart = w.position();
        for (uint32_t x = 0; x < nWidth; x++) {
            uint8_t px[4];
            kImagePixelBytes(lpPixels[static_cast<size_t>(r) * nWidth + x], px);
            w.u8(px[2]);
            w.u8(px[1]);
            w.u8(px[0]);
            if (bAlpha)
                w.u8(px[3]);
        }
        // Adds one byte for a width of 5 without alpha, and nothing for rows with alpha.
        while (static_cast<uint64_t>(w.position() - lpRowStart) < nRowLen)
            w.u8(0);
    }
    // The outputs are set only on success; from here the caller owns the array.
    lpBuffer = lpOut;
    nSize = static_cast<uint32_t>(nTotal);
    return true;
}
