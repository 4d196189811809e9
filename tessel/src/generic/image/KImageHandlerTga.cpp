// The TGA codec. The colour table is per call; 8-bit files without a colour map (greyscale
// TGA) read their indexes through a grey ramp.

#include "KImageHandlerTga.h"

#include "KImage.h"
#include "KImageEncodeHelp.h"
#include "KImagePixel.h"
#include "KQRN.h"

#include <cstring>
#include <new>

namespace {

// Decodes raw and run-length coded TGA files and writes uncompressed 24- or 32-bit ones. The
// decoder reads the header, builds a 256-entry colour table, picks a converter for the pixel depth
// and gathers all this in a KTgaFrame. decodeRaw or decodeRle then walks the rows in file order,
// while the frame's place and step turn that order into positions in the top-down picture. Lengths
// are tested before the bytes are used, and the pixel array goes to the image only once the whole
// picture has decoded.
const char *const g_szTgaExtensions[] = {"tga", nullptr};

/** Turns nCount stored pixels into KImage pixels, nStep apart in the output row. */
typedef void (*KTgaConvert)(const unsigned char *lpSrc, uint32_t *lpDst, int64_t nCount, int64_t nStep,
                            const uint32_t *lpTable);

// A stored byte cannot exceed 255, so the table needs all 256 entries filled and the index needs
// no test.
void convert8(const unsigned char *lpSrc, uint32_t *lpDst, int64_t nCount, int64_t nStep, const uint32_t *lpTable) {
    for (int64_t i = 0; i < nCount; i++, lpDst += nStep)
        *lpDst = lpTable[lpSrc[i]];
}

void convert16(const unsigned char *lpSrc, uint32_t *lpDst, int64_t nCount, int64_t nStep, const uint32_t *) {
    // The low byte comes first: bytes 0x34, 0x12 form the word 0x1234. Building it from bytes also
    // avoids an unaligned 16-bit read.
    for (int64_t i = 0; i < nCount; i++, lpSrc += 2, lpDst += nStep)
        *lpDst = kImagePixel555(static_cast<uint16_t>(lpSrc[0] | (lpSrc[1] << 8)));
}

void convert24(const unsigned char *lpSrc, uint32_t *lpDst, int64_t nCount, int64_t nStep, const uint32_t *) {
    for (int64_t i = 0; i < nCount; i++, lpSrc += 3, lpDst += nStep)
        *lpDst = kImagePixel(lpSrc[2], lpSrc[1], lpSrc[0], 255);
}

/** Blue-green-red-alpha to red-green-blue-alpha: bytes 0 and 2 trade places. */
inline uint32_t swapRedBlue(const unsigned char *lpSrc) {
    // Copied with memcpy because pixel data can begin at any address, for instance after an id
    // field of odd length.
    uint32_t nWord;
    memcpy(&nWord, lpSrc, sizeof(nWord));
    uint8_t bytes[4];
    kImagePixelBytes(nWord, bytes);
    return kImagePixel(bytes[2], bytes[1], bytes[0], bytes[3]);
}

void convert32(const unsigned char *lpSrc, uint32_t *lpDst, int64_t nCount, int64_t nStep, const uint32_t *) {
    // The step is 1 for left-to-right rows and for the single pixel of a run; only right-to-left
    // rows take the loop below.
    if (nStep == 1) {
        // The main road of the game's pictures: a plain loop the compiler can vectorise.
        for (int64_t i = 0; i < nCount; i++)
            lpDst[i] = swapRedBlue(lpSrc + 4 * i);
        return;
    }
    for (int64_t i = 0; i < nCount; i++, lpSrc += 4, lpDst += nStep)
        *lpDst = swapRedBlue(lpSrc);
}

/** What the decoder needs of the header and where it writes. */
struct KTgaFrame {
    // The sizes are signed 64-bit, as are the coordinates, so the mirrored positions and the step
    // of -1 work without unsigned wrap-around.
    int64_t nWidth;
    int64_t nHeight;
    uint32_t nBytesPerPixel;
    bool bTopDown;
    bool bRightToLeft;
    KTgaConvert lpConvert;
    // Points at an array local to decode, so a frame must not outlive that call.
    const uint32_t *lpTable;
    // Not freed by the frame: decode allocates it, then either deletes it or passes it to the
    // image.
    uint32_t *lpPixels;

    /** The output place of stored pixel (column, row in file order). */
    uint32_t *place(int64_t nColumn, int64_t nRow) const {
        // Files are stored bottom row first unless flagged: with 4 rows, stored row 0 lands on y =
        // 3. In the same way, column 0 of a right-to-left row 10 pixels wide lands on x = 9.
        int64_t y = bTopDown ? nRow : nHeight - 1 - nRow;
        int64_t x = bRightToLeft ? nWidth - 1 - nColumn : nColumn;
        return lpPixels + y * nWidth + x;
    }
    int64_t step() const { return bRightToLeft ? -1 : 1; }
};

// Returns false so that a caller can log and fail in one statement.
bool tgaTooShort() {
    KQRN::logMessage("TGA: file is too short");
    return false;
}

/** The image types of the format: colour-mapped, true colour and greyscale, each raw (1, 2, 3)
 *  or run-length coded (9, 10, 11). Type 0 holds no image at all. */
bool isDefinedImageType(uint8_t nType) {
    // Each run-length type is its raw type plus 8, which is why decode can test that one bit to
    // choose the decoder.
    switch (nType) {
    case 1:
    case 2:
    case 3:
    case 9:
    case 10:
    case 11:
        return true;
    default:
        return false;
    }
}

bool decodeRaw(const KImageBytes &in, uint64_t nPos, const KTgaFrame &f) {
    uint64_t nRowBytes = static_cast<uint64_t>(f.nWidth) * f.nBytesPerPixel;
    // One test covers the whole picture, so the rows below are read without further checks. A 10 x
    // 4 picture at 24 bits needs 4 rows of 30 bytes, 120 in all.
    if (!in.has(nPos, nRowBytes * static_cast<uint64_t>(f.nHeight)))
        return tgaTooShort();
    for (int64_t r = 0; r < f.nHeight; r++)
        f.lpConvert(in.data() + nPos + nRowBytes * r, f.place(0, r), f.nWidth, f.step(), f.lpTable);
    return true;
}

bool decodeRle(const KImageBytes &in, uint64_t nPos, const KTgaFrame &f) {
    for (int64_t r = 0; r < f.nHeight; r++) {
        for (int64_t c = 0; c < f.nWidth;) {
            if (!in.has(nPos, 1)) {
                KQRN::logMessage("TGA: end of file met while decompressing");
                return false;
            }
            uint8_t nPacket = in.u8(nPos++);
            // The low seven bits hold the length less one and the top bit marks a run: 0x85 is one
            // pixel repeated 6 times, 0x05 is 6 separate pixels. The count is at least 1, so each
            // packet moves the column on.
            int64_t nCount = (nPacket & 0x7f) + 1;
            // Packets may not cross into the next row. This test comes before any write and is
            // what keeps the output inside the row.
            if (c + nCount > f.nWidth) {
                KQRN::logMessage("TGA: decompressing past the end of the current scanline at %lld,%lld; length was %lld",
                                 static_cast<long long>(c), static_cast<long long>(r), static_cast<long long>(nCount));
                return false;
            }
            bool bRun = (nPacket & 0x80) != 0;
            // A run stores its pixel once: 6 pixels at 3 bytes take 3 bytes as a run and 18 as
            // separate pixels.
            uint64_t nDataBytes = bRun ? f.nBytesPerPixel : nCount * f.nBytesPerPixel;
            if (!in.has(nPos, nDataBytes)) {
                KQRN::logMessage("TGA: end of file met while decompressing");
                return false;
            }
            if (bRun) {
                // The repeated pixel is converted once and then copied, in the row's own
                // direction.
                uint32_t nPixel;
                f.lpConvert(in.data() + nPos, &nPixel, 1, 1, f.lpTable);
                uint32_t *lpDst = f.place(c, r);
                for (int64_t i = 0; i < nCount; i++, lpDst += f.step())
                    *lpDst = nPixel;
            } else {
                f.lpConvert(in.data() + nPos, f.place(c, r), nCount, f.step(), f.lpTable);
            }
            nPos += nDataBytes;
            c += nCount;
        }
    }
    return true;
}

} // namespace

const char *const *KImageHandlerTga::getExtensions() const {
    return g_szTgaExtensions;
}

bool KImageHandlerTga::decode(const unsigned char *lpData, uint32_t nSize, KImage *lpImage) const {
    if (!lpData || !lpImage)
        return false;
    KImageBytes in(lpData, nSize);
    // The size test must come first, since the id length is itself read from the header. The
    // second test makes sure that the id field after the 18 header bytes is there too.
    if (nSize < 18 || !in.has(18, in.u8(0)))
        return tgaTooShort();

    if (!isDefinedImageType(in.u8(2))) {
        KQRN::logMessage("TGA: unsupported image type %u", in.u8(2));
        return false;
    }

    // Pixel data or a colour map begins after the id field: an id of 10 bytes puts it at 28.
    uint64_t nPos = 18u + in.u8(0);
    uint32_t table[256];
    for (uint32_t i = 0; i < 256; i++)
        table[i] = kImagePixel(static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 255);
    // A map is read even when the image type does not use one, because its bytes have to be
    // stepped over to reach the pixels.
    if (in.u8(1) != 0) {
        uint32_t nFirst = in.u16(3), nEntries = in.u16(5), nEntrySize = in.u8(7);
        if (nEntrySize != 24) {
            KQRN::logMessage("TGA: unsupported color map entry size of %u bits", nEntrySize);
            return false;
        }
        if (!in.has(nPos, nEntries * 3ull))
            return tgaTooShort();
        // The map's first entry stands for colour index nFirst; the indexes below it keep the ramp.
        for (uint32_t i = 0; i < nEntries && nFirst + i < 256; i++)
            table[nFirst + i] =
                kImagePixel(in.u8(nPos + 3 * i + 2), in.u8(nPos + 3 * i + 1), in.u8(nPos + 3 * i), 255);
        // Skips the full map, including entries that fell beyond index 255: a map of 300 entries
        // moves the position by 900 bytes although at most 256 are kept.
        nPos += nEntries * 3ull;
    }

    KTgaFrame f = {};
    uint32_t nDepth = in.u8(16);
    switch (nDepth) {
    case 8: f.lpConvert = convert8, f.nBytesPerPixel = 1; break;
    case 15:
    case 16: f.lpConvert = convert16, f.nBytesPerPixel = 2; break;
    case 24: f.lpConvert = convert24, f.nBytesPerPixel = 3; break;
    case 32: f.lpConvert = convert32, f.nBytesPerPixel = 4; break;
    default: KQRN::logMessage("TGA: unsupported pixel depth of %u", nDepth); return false;
    }
    f.nWidth = static_cast<int16_t>(in.u16(12));
    f.nHeight = static_cast<int16_t>(in.u16(14));
    // Without these two bits the file runs from the bottom row up and from left to right.
    f.bTopDown = (in.u8(17) & 0x20) != 0;
    f.bRightToLeft = (in.u8(17) & 0x10) != 0;
    f.lpTable = table;
    if (!KImage::checkImageSize(f.nWidth, f.nHeight, "TGA"))
        return false;

    // Raw data must all be there, and run-length data needs a packet of 1 + pixel bytes for every
    // 128 pixels of a row at least: a short file is refused before the picture is allocated.
    bool bRle = (in.u8(2) & 8) != 0;
    // Rounds up to whole packets of 128 pixels: a row of 300 needs 3. At 24 bits that is 3 * (1 +
    // 3) = 12 bytes a row, so 200 rows need at least 2400 bytes. This is only a lower bound, and
    // decodeRle still checks each packet.
    uint64_t nRowPackets = (static_cast<uint64_t>(f.nWidth) + 127) / 128;
    uint64_t nLeast = bRle ? nRowPackets * (1 + f.nBytesPerPixel) * f.nHeight
                           : static_cast<uint64_t>(f.nWidth) * f.nHeight * f.nBytesPerPixel;
    if (!in.has(nPos, nLeast)) {
        KQRN::logMessage(bRle ? "TGA: end of file met while decompressing" : "TGA: file is too short");
        return false;
    }

    f.lpPixels = new (std::nothrow) uint32_t[static_cast<size_t>(f.nWidth * f.nHeight)];
    if (!f.lpPixels) {
        KQRN::logMessage("TGA: out of memory");
        return false;
    }
    bool bOk = bRle ? decodeRle(in, nPos, f) : decodeRaw(in, nPos, f);
    // The frame has no destructor, so a failed decode has to free the pixels here.
    if (!bOk) {
        delete[] f.lpPixels;
        return false;
    }
    // Only 32-bit files count as having alpha, and greyscale files are not marked as such. The
    // image holds the array from here on.
    lpImage->setPixels(static_cast<uint32_t>(f.nWidth), static_cast<uint32_t>(f.nHeight), nDepth == 32, f.lpPixels,
                       false);
    return true;
}

bool KImageHandlerTga::encode(unsigned char *&lpBuffer, uint32_t &nSize, KImage *lpImage, int32_t) const {
    if (!kImageHasPixels(lpImage, "TGA"))
        return false;
    uint32_t nWidth = lpImage->getImageWidth(), nHeight = lpImage->getImageHeight();
    // Width and height each have 16 bits in the header.
    if (nWidth > 0xffff || nHeight > 0xffff) {
        KQRN::logMessage("TGA: image size %ux%u does not fit the header", nWidth, nHeight);
        return false;
    }
    bool bAlpha = lpImage->hasAlphaChannel();
    uint32_t nBytesPerPixel = bAlpha ? 4 : 3;
    // Computed in 64 bits; a 100 x 50 picture takes 20,018 bytes with alpha and 15,018 without.
    uint64_t nTotal = 18 + static_cast<uint64_t>(nWidth) * nHeight * nBytesPerPixel;
    unsigned char *lpOut = kImageNewOutput(nTotal, "TGA");
    if (!lpOut)
        return false;

    KImageByteWriter w(lpOut);
    // The writes down to the last zero must add up to exactly 18 bytes, as the total counts on
    // that. The 2 is uncompressed true colour, and the closing 0 declares bottom-up, left-to-right
    // rows.
    w.u8(0);
    w.u8(0);
    w.u8(2);
    w.u16(0);
    w.u16(0);
    w.u8(0);
    w.u16(0);
    w.u16(0);
    w.u16(nWidth);
    w.u16(nHeight);
    w.u8(bAlpha ? 32 : 24);
    w.u8(0);

    const uint32_t *lpPixels = lpImage->getPixels();
    // The pixels follow the header directly and are written through this pointer instead of the
    // writer.
    unsigned char *lpDst = w.position();
    // Runs from the last row to the first to match the bottom-up header. Testing before
    // decrementing lets the unsigned counter stop after row 0: a height of 3 gives 2, 1, 0.
    for (uint32_t r = nHeight; r-- > 0;) {
        const uint32_t *lpRow = lpPixels + static_cast<size_t>(r) * nWidth;
        for (uint32_t x = 0; x < nWidth; x++) {
            uint8_t px[4];
            kImagePixelBytes(lpRow[x], px);
            *lpDst++ = px[2];
            *lpDst++ = px[1];
            *lpDst++ = px[0];
            if (bAlpha)
                *lpDst++ = px[3];
        }
    }
    lpBuffer = lpOut;
    nSize = static_cast<uint32_t>(nTotal);
    return true;
}
