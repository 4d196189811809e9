// Picture encoders of the generator. TGA is written by hand (uncompressed, 32 bits, top row
// first, 8 alpha bits); JPEG and PNG go through libjpeg and libpng into memory.

#include "PictureWriter.h"

#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
#include <png.h>

namespace datagen {
namespace {

bool endsWith(const std::string &s, const char *tail) {
    std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void jpegFail(j_common_ptr info) {
    auto *err = reinterpret_cast<JpegError *>(info->err);
    longjmp(err->jump, 1);
}

} // namespace

std::vector<uint8_t> encodeTga(const Canvas &canvas) {
    const int w = canvas.width(), h = canvas.height();
    std::vector<uint8_t> rgba = canvas.toRGBA8();
    std::vector<uint8_t> out(18 + rgba.size(), 0);
    out[2] = 2; // uncompressed true colour
    out[12] = uint8_t(w & 255);
    out[13] = uint8_t(w >> 8);
    out[14] = uint8_t(h & 255);
    out[15] = uint8_t(h >> 8);
    out[16] = 32;
    out[17] = 0x28; // top row first, 8 alpha bits
    for (size_t i = 0; i < size_t(w) * h; i++) {
        out[18 + i * 4 + 0] = rgba[i * 4 + 2];
        out[18 + i * 4 + 1] = rgba[i * 4 + 1];
        out[18 + i * 4 + 2] = rgba[i * 4 + 0];
        out[18 + i * 4 + 3] = rgba[i * 4 + 3];
    }
    return out;
}

std::vector<uint8_t> encodeJpeg(const Canvas &canvas, int quality) {
    const int w = canvas.width(), h = canvas.height();
    std::vector<uint8_t> rgba = canvas.toRGBA8();
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    for (size_t i = 0; i < size_t(w) * h; i++)
        for (int k = 0; k < 3; k++) rgb[i * 3 + k] = rgba[i * 4 + k];

    jpeg_compress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    unsigned char *mem = nullptr;
    unsigned long memSize = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        free(mem);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &mem, &memSize);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &rgb[size_t(info.next_scanline) * w * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(mem, mem + memSize);
    jpeg_destroy_compress(&info);
    free(mem);
    return out;
}

std::vector<uint8_t> encodePng(const Canvas &canvas) {
    const int w = canvas.width(), h = canvas.height();
    std::vector<uint8_t> rgba = canvas.toRGBA8();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

std::vector<uint8_t> encodePicture(const std::string &name, const Canvas &canvas) {
    if (endsWith(name, ".tga")) return encodeTga(canvas);
    if (endsWith(name, ".jpg")) return encodeJpeg(canvas);
    if (endsWith(name, ".png")) return encodePng(canvas);
    std::fprintf(stderr, "datagen: no encoder for %s\n", name.c_str());
    return {};
}

} // namespace datagen
