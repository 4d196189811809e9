// The PNG codec. Every call keeps libpng's states, the memory it reads or writes and its
// buffers in a call record of its own; libpng errors return to the call's recovery point.

#include "KImageHandlerPng.h"

#include "KImage.h"
#include "KImageEncodeHelp.h"
#include "KImagePixel.h"
#include "KPngCgBI.h"
#include "KQRN.h"

#include <cstring>
#include <memory>
#include <new>
#include <png.h>
#include <vector>

namespace {

// Reads and writes PNG through libpng, with callbacks that move bytes between the library and
// memory blocks in a per-call record. Decoding first lets kPngRewriteCgBI replace the input if
// needed, then brings the colour types to 8-bit RGB or RGBA and reads either straight into the
// pixels or into row buffers that convertRows translates. Encoding lays out all rows first and
// then writes them into an array of fixed capacity. Failures return false, and the record's
// destructor frees what was not handed over.
const char *const g_szPngExtensions[] = {"png", nullptr};

struct KPngCall {
    bool bWriting = false;
    png_structp _lpPng = nullptr;
    png_infop _lpInfo = nullptr;
    const unsigned char *_lpReadData = nullptr;
    uint32_t _nReadSize = 0;
    // Never passes _nReadSize, which lets userRead subtract the two without wrapping.
    uint32_t _nReadPos = 0;
    unsigned char *_lpWriteData = nullptr;
    uint32_t _nWriteCapacity = 0;
    uint32_t _nWritePos = 0;
    uint32_t *lpPixels = nullptr;
    unsigned char *lpRows = nullptr;
    // Points into lpPixels or lpRows and owns no pixel memory itself.
    std::vector<png_bytep> rowPointers;

    // The read and write states need different destroy calls, so bWriting has to be right before
    // the first early return. Arrays that were handed to the caller are null by now and are
    // skipped.
    ~KPngCall() {
        if (bWriting)
            png_destroy_write_struct(&_lpPng, &_lpInfo);
        else if (_lpPng)
            png_destroy_read_struct(&_lpPng, &_lpInfo, nullptr);
        delete[] lpPixels;
        delete[] lpRows;
        delete[] _lpWriteData;
    }
};

// Compares the request with the bytes left instead of adding to the position, so a huge count
// cannot wrap. With 100 bytes and the position at 96, a request for 8 exceeds the 4 left and ends
// in png_error, which does not return; the copy below is then never reached.
void userRead(png_structp lpPng, png_bytep lpOut, png_size_t nCount) {
    auto *call = static_cast<KPngCall *>(png_get_io_ptr(lpPng));
    // A short read would leave libpng's buffer partly unwritten: a cut file is an error.
    if (nCount > call->_nReadSize - call->_nReadPos)
        png_error(lpPng, "Read Error: the file is truncated");
    memcpy(lpOut, call->_lpReadData + call->_nReadPos, nCount);
    call->_nReadPos += static_cast<uint32_t>(nCount);
}

// The mirror of userRead: the output array never grows, so a chunk that does not fit ends the
// encode through png_error.
void userWrite(png_structp lpPng, png_bytep lpIn, png_size_t nCount) {
    auto *call = static_cast<KPngCall *>(png_get_io_ptr(lpPng));
    if (nCount > call->_nWriteCapacity - call->_nWritePos)
        png_error(lpPng, "the output buffer is full");
    memcpy(call->_lpWriteData + call->_nWritePos, lpIn, nCount);
    call->_nWritePos += static_cast<uint32_t>(nCount);
}

// Memory output has nothing to flush, but the function must exist: given null, libpng would
// install its stdio flush, which takes the io pointer for a FILE.
void userFlush(png_structp) {}

// libpng does not expect its error handler to return. The message is logged here because the
// recovery points only return false.
[[noreturn]] void userHandleError(png_structp lpPng, png_const_charp lpszMessage) {
    KQRN::logMessage("PNG: library error: %s", lpszMessage);
    png_longjmp(lpPng, 1);
}

void userHandleWarning(png_structp, png_const_charp lpszMessage) {
    KQRN::logMessage("PNG: library warning: %s", lpszMessage);
}

/** Sets up libpng's transforms to 8-bit RGB or RGBA; true when the source was greyscale. */
bool setTransforms(png_structp lpPng, png_infop lpInfo) {
    int nColourType = png_get_color_type(lpPng, lpInfo);
    int nBitDepth = png_get_bit_depth(lpPng, lpInfo);
    if (nBitDepth == 16)
        png_set_strip_16(lpPng);
    // Unpacks samples of 1, 2 or 4 bits to one per byte without scaling them, which is what
    // palette indexes need.
    if (nBitDepth < 8)
        png_set_packing(lpPng);
    if (nColourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(lpPng);
    // Grey samples do need scaling: the 2-bit level 1 becomes 85 and level 3 becomes 255.
    if (nColourType == PNG_COLOR_TYPE_GRAY && nBitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(lpPng);
    bool bGrey = nColourType == PNG_COLOR_TYPE_GRAY || nColourType == PNG_COLOR_TYPE_GRAY_ALPHA;
    if (bGrey)
        png_set_gray_to_rgb(lpPng);
    // Transparency given beside the pixels becomes a real alpha channel, so a palette or RGB file
    // can come out with 4 channels.
    if (png_get_valid(lpPng, lpInfo, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(lpPng);
    if (png_get_interlace_type(lpPng, lpInfo) != PNG_INTERLACE_NONE)
        png_set_interlace_handling(lpPng);
    // Must follow all the transform settings: the channel count, bit depth and row size that
    // decode asks for afterwards describe the transformed rows.
    png_read_update_info(lpPng, lpInfo);
    return bGrey;
}

/** Turns the decoded rows into KImage pixels: CgBI rows are blue-green-red and premultiplied. */
void convertRows(const KPngCall &call, uint32_t nWidth, uint32_t nHeight, int nChannels, bool bCgBI) {
    for (uint32_t y = 0; y < nHeight; y++) {
        const unsigned char *s = call.rowPointers[y];
        uint32_t *lpOut = call.lpPixels + static_cast<size_t>(y) * nWidth;
        for (uint32_t x = 0; x < nWidth; x++, s += nChannels) {
            if (nChannels == 3) {
                lpOut[x] = bCgBI ? kImagePixel(s[2], s[1], s[0], 255) : kImagePixel(s[0], s[1], s[2], 255);
                continue;
            }
            // Only CgBI pictures get here with 4 channels, since standard RGBA was read straight
            // into the pixels.
            uint32_t b = s[0], g = s[1], r = s[2], a = s[3];
            // Undoes the premultiplication: blue 64 at alpha 128 becomes 64 * 255 / 128 = 127.
            // Alpha 0 is left out to avoid dividing by zero, and its colour bytes stay as stored.
            if (a != 0) {
                b = b * 255 / a;
                g = g * 255 / a;
                r = r * 255 / a;
            }
            // A colour larger than its alpha would pass 255 (200 at alpha 100 gives 510), so it is
            // capped before it is narrowed to a byte.
            lpOut[x] = kImagePixel(static_cast<uint8_t>(r > 255 ? 255 : r), static_cast<uint8_t>(g > 255 ? 255 : g),
                                   static_cast<uint8_t>(b > 255 ? 255 : b), static_cast<uint8_t>(a));
        }
    }
}

/** The row buffers libpng reads into: straight into the pixels for standard RGBA. */
bool allocateRows(KPngCall &call, uint32_t nWidth, uint32_t nHeight, size_t nRowBytes, bool bDirect) {
    // Whatever was obtained before a failure stays in the call record, which frees it.
    call.lpPixels = new (std::nothrow) uint32_t[static_cast<size_t>(nWidth) * nHeight];
    if (!bDirect)
        call.lpRows = new (std::nothrow) unsigned char[nRowBytes * nHeight];
    if (!call.lpPixels || (!bDirect && !call.lpRows)) {
        KQRN::logMessage("PNG: out of memory");
        return false;
    }
    call.rowPointers.resize(nHeight);
    for (uint32_t y = 0; y < nHeight; y++)
        call.rowPointers[y] = bDirect ? reinterpret_cast<png_bytep>(call.lpPixels + static_cast<size_t>(y) * nWidth)
                                      : call.lpRows + nRowBytes * y;
    return true;
}

/** Rows in the colour type chosen by the image's flags: GA, RGBA, G or RGB. */
void fillEncodeRows(KPngCall &call, const KImage &image, int nChannels) {
    uint32_t nWidth = image.getImageWidth(), nHeight = image.getImageHeight();
    // lpRows must already hold this many bytes for each row; rows follow one another without
    // padding.
    size_t nRowBytes = static_cast<size_t>(nWidth) * nChannels;
    call.rowPointers.resize(nHeight);
    for (uint32_t y = 0; y < nHeight; y++) {
        const uint32_t *lpRow = image.getPixels() + static_cast<size_t>(y) * nWidth;
        unsigned char *lpOut = call.lpRows + nRowBytes * y;
        call.rowPointers[y] = lpOut;
        for (uint32_t x = 0; x < nWidth; x++) {
            uint8_t px[4];
            kImagePixelBytes(lpRow[x], px);
            switch (nChannels) {
            // Green stands for the grey level, so the greyscale flag has to mean that red, green
            // and blue are equal.
            case 1: *lpOut++ = px[1]; break;
            case 2: *lpOut++ = px[1], *lpOut++ = px[3]; break;
            case 3: *lpOut++ = px[0], *lpOut++ = px[1], *lpOut++ = px[2]; break;
            default: memcpy(lpOut, px, 4), lpOut += 4; break;
            }
        }
    }
}

} // namespace

const char *const *KImageHandlerPng::getExtensions() const {
    return g_szPngExtensions;
}

bool KImageHandlerPng::decode(const unsigned char *lpData, uint32_t nSize, KImage *lpImage) const {
    if (!lpData || !lpImage)
        return false;
    bool bCgBI = false;
    // Declared before the call record and therefore destroyed after it, because the record may
    // read from this memory until the end. When it stays empty, the caller's bytes are used
    // directly.
    std::vector<unsigned char> rewritten;
    if (!kPngRewriteCgBI(lpData, nSize, bCgBI, rewritten))
        return false;

    std::unique_ptr<KPngCall> call(new (std::nothrow) KPngCall());
    if (!call)
        return false;
    call->_lpReadData = rewritten.empty() ? lpData : rewritten.data();
    call->_nReadSize = rewritten.empty() ? nSize : static_cast<uint32_t>(rewritten.size());
    call->_lpPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, call.get(), userHandleError, userHandleWarning);
    if (!call->_lpPng) {
        KQRN::logMessage("PNG: k_png_create_read_struct failed to initialize for decoding");
        return false;
    }
    call->_lpInfo = png_create_info_struct(call->_lpPng);
    if (!call->_lpInfo) {
        KQRN::logMessage("PNG: k_png_create_info_struct failed to initialize for decoding");
        return false;
    }
    png_structp lpPng = call->_lpPng;
    png_infop lpInfo = call->_lpInfo;
    // Errors from here on come back to this point. The record pointer was set earlier and does not
    // change afterwards, so it is still valid after the jump and the return releases everything.
    if (setjmp(png_jmpbuf(lpPng)))
        return false;

    png_set_read_fn(lpPng, call.get(), userRead);
    // Makes libpng refuse oversized pictures while it reads the header, ahead of the project's own
    // size check.
    png_set_user_limits(lpPng, KImage::kMaxSide, KImage::kMaxSide);
    png_read_info(lpPng, lpInfo);
    bool bGrey = setTransforms(lpPng, lpInfo);

    uint32_t nWidth = png_get_image_width(lpPng, lpInfo), nHeight = png_get_image_height(lpPng, lpInfo);
    int nBitDepth = png_get_bit_depth(lpPng, lpInfo), nChannels = png_get_channels(lpPng, lpInfo);
    size_t nRowBytes = png_get_rowbytes(lpPng, lpInfo);
    if (nBitDepth != 8) {
        KQRN::logMessage("PNG: unsupported bit depth (%d)", nBitDepth);
        return false;
    }
    if (nChannels != 3 && nChannels != 4) {
        KQRN::logMessage("PNG: unsupported number of channels (%d)", nChannels);
        return false;
    }
    if (!KImage::checkImageSize(nWidth, nHeight, "PNG"))
        return false;
    // Four 8-bit channels in red-green-blue-alpha order already have the layout of a pixel word,
    // so only RGB and CgBI rows need a second buffer and a conversion.
    bool bDirect = nChannels == 4 && !bCgBI;
    if (!allocateRows(*call, nWidth, nHeight, nRowBytes, bDirect))
        return false;
    png_read_image(lpPng, call->rowPointers.data());
    // Reads on to the closing chunk, so a file cut after its pixel data is still refused.
    png_read_end(lpPng, nullptr);
    if (!bDirect)
        convertRows(*call, nWidth, nHeight, nChannels, bCgBI);

    lpImage->setPixels(nWidth, nHeight, nChannels == 4, call->lpPixels, bGrey);
    call->lpPixels = nullptr;
    return true;
}

bool KImageHandlerPng::encode(unsigned char *&lpBuffer, uint32_t &nSize, KImage *lpImage, int32_t) const {
    if (!kImageHasPixels(lpImage, "PNG"))
        return false;
    // The 6ull factor makes the whole product 64-bit; a 100 x 50 picture gets 34,096 bytes.
    return encodeInto(lpBuffer, nSize, lpImage,
                      6ull * lpImage->getImageWidth() * lpImage->getImageHeight() + 4096);
}

bool KImageHandlerPng::encodeInto(unsigned char *&lpBuffer, uint32_t &nSize, const KImage *lpImage,
                                  uint64_t nCapacity) {
    if (!kImageHasPixels(lpImage, "PNG"))
        return false;
    uint32_t nWidth = lpImage->getImageWidth(), nHeight = lpImage->getImageHeight();
    if (nCapacity > UINT32_MAX) {
        KQRN::logMessage("PNG: image size %ux%u is too large to encode", nWidth, nHeight);
        return false;
    }
    bool bAlpha = lpImage->hasAlphaChannel(), bGrey = lpImage->isGreyscale();
    int nColourType = bAlpha ? (bGrey ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_RGBA)
                             : (bGrey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB);
    // Must agree with nColourType: libpng works out the row length from the header, so a smaller
    // count here would make it read beyond each row.
    int nChannels = bAlpha ? (bGrey ? 2 : 4) : (bGrey ? 1 : 3);

    std::unique_ptr<KPngCall> call(new (std::nothrow) KPngCall());
    if (!call)
        return false;
    // Set before the state is created so that every later return picks the write variant of the
    // destroy call.
    call->bWriting = true;
    call->_lpPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, call.get(), userHandleError, userHandleWarning);
    if (!call->_lpPng) {
        KQRN::logMessage("PNG: k_png_create_write_struct failed to initialize for encoding");
        return false;
    }
    call->_lpInfo = png_create_info_struct(call->_lpPng);
    if (!call->_lpInfo) {
        KQRN::logMessage("PNG: k_png_create_info_struct failed to initialize for encoding");
        return false;
    }
    call->_lpWriteData = new (std::nothrow) unsigned char[nCapacity];
    call->lpRows = new (std::nothrow) unsigned char[static_cast<size_t>(nWidth) * nHeight * nChannels];
    if (!call->_lpWriteData || !call->lpRows) {
        KQRN::logMessage("PNG: out of memory");
        return false;
    }
    call->_nWriteCapacity = static_cast<uint32_t>(nCapacity);
    memset(call->_lpWriteData, 255, nCapacity);
    // All rows are laid out before libpng starts, because png_write_image takes the pointers to
    // all of them at once.
    fillEncodeRows(*call, *lpImage, nChannels);

    png_structp lpPng = call->_lpPng;
    png_infop lpInfo = call->_lpInfo;
    if (setjmp(png_jmpbuf(lpPng)))
        return false;
    png_set_write_fn(lpPng, call.get(), userWrite, userFlush);
    png_set_IHDR(lpPng, lpInfo, nWidth, nHeight, 8, nColourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(lpPng, lpInfo);
    png_set_packing(lpPng);
    png_write_image(lpPng, call->rowPointers.data());
    png_write_end(lpPng, nullptr);

    // The caller gets the full array of nCapacity bytes, of which the first nSize are the file; it
    // was made with new[].
    lpBuffer = call->_lpWriteData;
    nSize = call->_nWritePos;
    call->_lpWriteData = nullptr;
    return true;
}
