// Decoding speed of the main picture formats: a 2048 x 2048 PNG and JPEG of our own making,
// through KImage and straight through libpng and libjpeg-turbo (ratio, target at most 1.15),
// and the TGA decode rate against a plain memcpy of the same pixels.

#include "KImage.h"
#include "KImageWriter.h"
#include "KQRN.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <jpeglib.h>
#include <png.h>
#include <vector>

namespace {

constexpr uint32_t kSide = 2048;
// Runs per measurement in bestOf; bestOfBoth doubles it, giving ten runs of each side.
constexpr int kRounds = 5;

double seconds(const std::function<void()> &run) {
    auto start = std::chrono::steady_clock::now();
    run();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

/** Best of a few runs, in seconds. */
double bestOf(const std::function<void()> &run) {
    // Starts far above any real run, so the first time measured always replaces it.
    double fBest = 1e9;
    for (int i = 0; i < kRounds; i++)
        fBest = std::min(fBest, seconds(run));
    return fBest;
}

/** Best times of two runs taken in turns, so that a busy machine slows both alike. */
std::pair<double, double> bestOfBoth(const std::function<void()> &runA, const std::function<void()> &runB) {
    double fBestA = 1e9, fBestB = 1e9;
    for (int i = 0; i < kRounds * 2; i++) {
        fBestA = std::min(fBestA, seconds(runA));
        fBestB = std::min(fBestB, seconds(runB));
    }
    return {fBestA, fBestB};
}

/** A picture with smooth areas and some texture, like the game's backgrounds. */
std::vector<unsigned char> makePicture() {
    std::vector<unsigned char> rgba(static_cast<size_t>(kSide) * kSide * 4);
    // A fixed seed makes the same picture on every run, so the encoded files stay comparable. The
    // unsigned arithmetic below wraps at 32 bits, which is well defined.
    uint32_t nNoise = 12345;
    for (uint32_t y = 0; y < kSide; y++) {
        for (uint32_t x = 0; x < kSide; x++) {
            nNoise = nNoise * 1103515245 + 12345;
            unsigned char *p = &rgba[(static_cast<size_t>(y) * kSide + x) * 4];
            // Red is a slow ramp plus noise of 0 to 7. Near the right edge the sum can pass 255
            // and the cast wraps it: 2047 / 8 = 255, plus 7 is 262, stored as 6.
            p[0] = static_cast<unsigned char>(x / 8 + ((nNoise >> 16) & 7));
            p[1] = static_cast<unsigned char>(y / 8);
            p[2] = static_cast<unsigned char>((x + y) / 16);
            // x ^ y is at most 2047, and 2047 / 16 = 127, so alpha runs from 128 to 255 and no
            // pixel is fully transparent.
            p[3] = static_cast<unsigned char>(255 - (x ^ y) / 16);
        }
    }
    return rgba;
}

// The read position in an encoded file held in memory. It borrows the bytes, so the vector must
// stay alive and unchanged while libpng reads.
struct PngReader {
    const std::vector<unsigned char> *lpFile;
    size_t nPos;
};

// Decodes with libpng alone, asking for no conversion of the pixels, as the yardstick for KImage.
// The output is sized from the header that was read, so the caller passes any vector.
void bareReadPng(const std::vector<unsigned char> &file, std::vector<unsigned char> &out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngReader reader = {&file, 0};
    // libpng takes a plain function pointer, so the lambda captures nothing and reaches the reader
    // through the io pointer. Each call must hand over exactly n bytes and advance, as libpng
    // reads the file in sequence.
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep lpOut, png_size_t n) {
        auto *r = static_cast<PngReader *>(png_get_io_ptr(p));
        memcpy(lpOut, r->lpFile->data() + r->nPos, n);
        r->nPos += n;
    });
    png_read_info(png, info);
    png_read_update_info(png, info);
    // Asked for after the info update, when the row size is final; 8-bit RGBA at 2048 pixels gives
    // 8192 bytes.
    size_t nRowBytes = png_get_rowbytes(png, info);
    uint32_t nHeight = png_get_image_height(png, info);
    out.resize(nRowBytes * nHeight);
    // The row pointers lead straight into out, so they are taken only after the resize, which may
    // move its storage.
    std::vector<png_bytep> rows(nHeight);
    for (uint32_t y = 0; y < nHeight; y++)
        rows[y] = out.data() + nRowBytes * y;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
}

void bareReadJpeg(const std::vector<unsigned char> &file, std::vector<unsigned char> &out) {
    jpeg_decompress_struct cinfo = {};
    jpeg_error_mgr err = {};
    // The error manager has to be in place before the decompressor is created, since creation
    // itself may report an error through it. The standard one ends the process on a fatal error.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), file.size());
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    // The output size is settled only once decompression has started. With three components a row
    // takes 2048 * 3 = 6144 bytes.
    size_t nRowBytes = static_cast<size_t>(cinfo.output_width) * cinfo.output_components;
    out.resize(nRowBytes * cinfo.output_height);
    // jpeg_read_scanlines advances output_scanline itself; that moves the row pointer on and ends
    // the loop.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.data() + nRowBytes * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

// A new KImage for each call, so making and freeing it is part of the time. A failed decode is
// reported on stderr but does not stop the benchmark, and its time still counts.
void decodeKImage(int32_t nFormat, const std::vector<unsigned char> &file) {
    KImage image;
    if (!image.decodeImage(nFormat, file.data(), static_cast<uint32_t>(file.size())))
        fprintf(stderr, "decode of format %d failed\n", nFormat);
}

} // namespace

int main() {
    KQRN::enableLog("/dev/null", "bench", "1", false);
    std::vector<unsigned char> rgba = makePicture();
    std::vector<unsigned char> png, jpg, tga;
    // The encoders run in turn and the first failure skips the rest; nothing is timed unless all
    // three files exist.
    if (!KImageWriter::encodePng(rgba.data(), kSide, kSide, true, png) ||
        !KImageWriter::encodeJpeg(rgba.data(), kSide, kSide, 90, jpg) ||
        !KImageWriter::encodeTga32(rgba.data(), kSide, kSide, tga)) {
        fprintf(stderr, "could not make the test pictures\n");
        return 1;
    }

    // The bare decodes get a fresh output array each time, as KImage does.
    auto [fPngOurs, fPngBare] = bestOfBoth([&] { decodeKImage(K_IMAGE_PNG, png); },
                                           [&] {
                                               std::vector<unsigned char> out;
                                               bareReadPng(png, out);
                                           });
    auto [fJpgOurs, fJpgBare] = bestOfBoth([&] { decodeKImage(K_IMAGE_JPG, jpg); },
                                           [&] {
                                               std::vector<unsigned char> out;
                                               bareReadJpeg(jpg, out);
                                           });
    double fTga = bestOf([&] { decodeKImage(K_IMAGE_TGA, tga); });
    // Allocated and filled before the clock starts, so the copy below is timed without the cost of
    // fresh memory.
    std::vector<unsigned char> copy(rgba.size());
    // Skips the 18-byte TGA header and copies as many bytes as the raw picture has: 2048 * 2048 *
    // 4 = 16777216.
    double fCopy = bestOf([&] { memcpy(copy.data(), tga.data() + 18, copy.size()); });

    // About 4.19 million pixels; divided by a time in seconds this gives Mpixel/s, so a decode of
    // 0.01 s prints as 419.
    double fMegapixels = static_cast<double>(kSide) * kSide / 1e6;
    // The ratio is KImage's time over the library's, so above 1 means KImage is slower. OVER is
    // only printed: the exit status stays 0.
    printf("PNG  %ux%u RGBA: KImage %.1f ms, libpng %.1f ms, ratio %.3f (limit 1.15) %s\n", kSide, kSide,
           fPngOurs * 1e3, fPngBare * 1e3, fPngOurs / fPngBare, fPngOurs / fPngBare <= 1.15 ? "ok" : "OVER");
    printf("JPEG %ux%u RGB:  KImage %.1f ms, libjpeg %.1f ms, ratio %.3f (limit 1.15) %s\n", kSide, kSide,
           fJpgOurs * 1e3, fJpgBare * 1e3, fJpgOurs / fJpgBare, fJpgOurs / fJpgBare <= 1.15 ? "ok" : "OVER");
    // The rates are pixels per second but the ratio is of times: 8 ms against a 2 ms memcpy prints
    // 4.00. It has no limit to meet.
    printf("TGA  %ux%u 32-bit: %.0f Mpixel/s, memcpy %.0f Mpixel/s, ratio %.2f\n", kSide, kSide, fMegapixels / fTga,
           fMegapixels / fCopy, fTga / fCopy);
    return 0;
}
