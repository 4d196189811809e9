// The JPEG codec. Each call keeps its libjpeg records and buffers in a call record of its own;
// a libjpeg error returns to the call's recovery point, for decoding and encoding alike.

#include "KImageHandlerJpg.h"

#include "KImage.h"
#include "KImageEncodeHelp.h"
#include "KImagePixel.h"
#include "KJpegMemory.h"
#include "KQRN.h"

#include <csetjmp>
#include <memory>
#include <new>

namespace {

// Turns JPEG bytes into KImage pixels and back, with one run of libjpeg calls per decode or
// encode. Each run keeps its library state, error message and buffers in a heap record whose
// destructor frees whatever is still there, so a plain return is enough on failure. The recovery
// point is set before the library state is created, and my_error_exit jumps back to it. On success
// the result array is handed over and its pointer in the record cleared, which keeps the
// destructor away from it.
const char *const g_szJpgExtensions[] = {"jpg", nullptr};
// libjpeg's own working memory (progressive coefficients and the like) stays below this.
constexpr long kMaxLibraryMemory = 256L * 1024 * 1024;

struct KJpegErrorManager {
    // Must stay the first member: libjpeg knows only this part, and my_error_exit casts its
    // address back to the whole record.
    jpeg_error_mgr pub;
    jmp_buf recovery;
    char szMessage[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler does not return. The message is formatted before the jump
// because the encoder logs it afterwards. The jump runs no destructors, so functions between the
// library call and the setjmp must not hold objects that need one.
void my_error_exit(j_common_ptr cinfo) {
    auto *err = reinterpret_cast<KJpegErrorManager *>(cinfo->err);
    err->szMessage[0] = '\0';
    (*cinfo->err->format_message)(cinfo, err->szMessage);
    longjmp(err->recovery, 1);
}

/** Everything a decode owns, so that the recovery point can release it. */
struct KJpegDecodeCall {
    jpeg_decompress_struct cinfo = {};
    KJpegErrorManager err = {};
    uint32_t *lpPixels = nullptr;
    JSAMPLE *lpLine = nullptr;

    // Runs after success and failure alike. The zeroed cinfo lets jpeg_destroy_decompress accept a
    // record whose library state was never created, and delete[] ignores null.
    ~KJpegDecodeCall() {
        jpeg_destroy_decompress(&cinfo);
        delete[] lpPixels;
        delete[] lpLine;
    }
};

struct KJpegEncodeCall {
    jpeg_compress_struct cinfo = {};
    KJpegErrorManager err = {};
    unsigned char *lpOut = nullptr;
    JSAMPLE *lpLine = nullptr;

    ~KJpegEncodeCall() {
        jpeg_destroy_compress(&cinfo);
        delete[] lpOut;
        delete[] lpLine;
    }
};

/** Reads every line into the call's pixels; 3 components arrive as RGBA straight from libjpeg. */
bool readLines(KJpegDecodeCall &call, bool bGrey) {
    jpeg_decompress_struct &cinfo = call.cinfo;
    uint32_t nWidth = cinfo.output_width;
    while (cinfo.output_scanline < cinfo.output_height) {
        // jpeg_read_scanlines moves output_scanline on, so the row address has to be taken before
        // the read. The cast keeps the offset from wrapping at 32 bits.
        uint32_t *lpRow = call.lpPixels + static_cast<size_t>(cinfo.output_scanline) * nWidth;
        JSAMPROW lpSamples = bGrey ? call.lpLine : reinterpret_cast<JSAMPROW>(lpRow);
        if (jpeg_read_scanlines(&cinfo, &lpSamples, 1) != 1)
            return false;
        if (bGrey) {
            for (uint32_t x = 0; x < nWidth; x++)
                lpRow[x] = kImagePixel(call.lpLine[x], call.lpLine[x], call.lpLine[x], 255);
        }
    }
    return true;
}

} // namespace

const char *const *KImageHandlerJpg::getExtensions() const {
    return g_szJpgExtensions;
}

bool KImageHandlerJpg::decode(const unsigned char *lpData, uint32_t nSize, KImage *lpImage) const {
    if (!lpData || !lpImage)
        return false;
    std::unique_ptr<KJpegDecodeCall> call(new (std::nothrow) KJpegDecodeCall());
    if (!call)
        return false;
    jpeg_decompress_struct &cinfo = call->cinfo;
    // The error manager is in place before jpeg_create_decompress because creation can itself
    // report an error. error_exit is replaced after jpeg_std_error, which would otherwise put back
    // the default handler that ends the process.
    cinfo.err = jpeg_std_error(&call->err.pub);
    call->err.pub.error_exit = my_error_exit;
    // Library errors are not logged: a caller may retry the bytes as another format.
    if (setjmp(call->err.recovery))
        return false;

    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
    jpeg_memory_src(&cinfo, lpData, nSize);
    jpeg_read_header(&cinfo, TRUE);
    // Works out the output size and component count from the header alone, so unsupported layouts
    // (CMYK gives 4 components) and refused sizes stop here, before any pixel memory is taken.
    jpeg_calc_output_dimensions(&cinfo);
    int nComponents = cinfo.out_color_components;
    if (nComponents != 1 && nComponents != 3) {
        KQRN::logMessage("Jpeg: unsupported number of color components (%d)", nComponents);
        return false;
    }
    if (!KImage::checkImageSize(cinfo.output_width, cinfo.output_height, "Jpeg"))
        return false;
    bool bGrey = nComponents == 1;
    if (!bGrey)
        cinfo.out_color_space = JCS_EXT_RGBA;

    jpeg_start_decompress(&cinfo);
    uint32_t nWidth = cinfo.output_width, nHeight = cinfo.output_height;
    call->lpPixels = new (std::nothrow) uint32_t[static_cast<size_t>(nWidth) * nHeight];
    call->lpLine = bGrey ? new (std::nothrow) JSAMPLE[nWidth] : nullptr;
    if (!call->lpPixels || (bGrey && !call->lpLine)) {
        KQRN::logMessage("Jpeg: out of memory");
        return false;
    }
    if (!readLines(*call, bGrey))
        return false;
    // The pixels still belong to the record here, so an error while finishing frees them.
    jpeg_finish_decompress(&cinfo);

    lpImage->setPixels(nWidth, nHeight, false, call->lpPixels, bGrey);
    call->lpPixels = nullptr;
    return true;
}

bool KImageHandlerJpg::encode(unsigned char *&lpBuffer, uint32_t &nSize, KImage *lpImage, int32_t nParam) const {
    if (!kImageHasPixels(lpImage, "Jpeg"))
        return false;
    // Held in 64 bits so that the capacity product cannot wrap: a 1000 x 500 colour picture asks
    // for 3,004,096 bytes.
    uint64_t nComponents = lpImage->isGreyscale() ? 1 : 3;
    return encodeInto(lpBuffer, nSize, lpImage, nParam,
                      nComponents * lpImage->getImageWidth() * lpImage->getImageHeight() * 2 + 4096);
}

bool KImageHandlerJpg::encodeInto(unsigned char *&lpBuffer, uint32_t &nSize, const KImage *lpImage, int32_t nQuality,
                                  uint64_t nCapacity) {
    if (!kImageHasPixels(lpImage, "Jpeg"))
        return false;
    uint32_t nWidth = lpImage->getImageWidth(), nHeight = lpImage->getImageHeight();
    bool bGrey = lpImage->isGreyscale();
    // Checking the sides alone is not enough: 30000 x 30000 in colour passes the side limit, but
    // encode would ask for about 5.4 billion bytes, more than the 32-bit sizes can express.
    if (nWidth > JPEG_MAX_DIMENSION || nHeight > JPEG_MAX_DIMENSION || nCapacity > UINT32_MAX) {
        KQRN::logMessage("Jpeg: image size %ux%u is too large to encode", nWidth, nHeight);
        return false;
    }

    std::unique_ptr<KJpegEncodeCall> call(new (std::nothrow) KJpegEncodeCall());
    if (!call)
        return false;
    jpeg_compress_struct &cinfo = call->cinfo;
    cinfo.err = jpeg_std_error(&call->err.pub);
    call->err.pub.error_exit = my_error_exit;
    if (setjmp(call->err.recovery)) {
        KQRN::logMessage("Jpeg: encoding failed: %s", call->err.szMessage);
        return false;
    }

    jpeg_create_compress(&cinfo);
    call->lpOut = new (std::nothrow) unsigned char[nCapacity];
    call->lpLine = bGrey ? new (std::nothrow) JSAMPLE[nWidth] : nullptr;
    if (!call->lpOut || (bGrey && !call->lpLine)) {
        KQRN::logMessage("Jpeg: out of memory");
        return false;
    }
    jpeg_memory_dest(&cinfo, call->lpOut, static_cast<uint32_t>(nCapacity));
    cinfo.image_width = nWidth;
    cinfo.image_height = nHeight;
    // Colour rows go in as the image's own RGBA words; greyscale takes the green byte.
    cinfo.input_components = bGrey ? 1 : 4;
    cinfo.in_color_space = bGrey ? JCS_GRAYSCALE : JCS_EXT_RGBA;
    // The defaults are derived from in_color_space, so it must be set first; the quality comes
    // after them because they load quantisation tables of their own.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, nQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);

    const uint32_t *lpPixels = lpImage->getPixels();
    while (cinfo.next_scanline < nHeight) {
        const uint32_t *lpRow = lpPixels + static_cast<size_t>(cinfo.next_scanline) * nWidth;
        JSAMPROW lpSamples;
        if (bGrey) {
            for (uint32_t x = 0; x < nWidth; x++) {
                uint8_t px[4];
                kImagePixelBytes(lpRow[x], px);
                call->lpLine[x] = px[1];
            }
            lpSamples = call->lpLine;
        } else {
            lpSamples = reinterpret_cast<JSAMPROW>(const_cast<uint32_t *>(lpRow));
        }
        jpeg_write_scanlines(&cinfo, &lpSamples, 1);
    }
    // Writes out what the library still holds back, so the size is only final after this call.
    jpeg_finish_compress(&cinfo);

    nSize = jpeg_memory_dest_used(&cinfo);
    lpBuffer = call->lpOut;
    call->lpOut = nullptr;
    return true;
}
