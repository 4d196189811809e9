// Picture encoders of the generator: the engine's own codecs (through KImageWriter) turn the
// canvas's straight RGBA bytes into 32-bit TGA, baseline JPEG or PNG.

#include "PictureWriter.h"

#include "KImageWriter.h"

#include <cstdio>

namespace datagen {
namespace {

bool endsWith(const std::string &s, const char *tail) {
    std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

} // namespace

std::vector<uint8_t> encodeTga(const Canvas &canvas) {
    std::vector<uint8_t> rgba = canvas.toRGBA8(), out;
    if (!KImageWriter::encodeTga32(rgba.data(), uint32_t(canvas.width()), uint32_t(canvas.height()), out)) out.clear();
    return out;
}

std::vector<uint8_t> encodeJpeg(const Canvas &canvas, int quality) {
    std::vector<uint8_t> rgba = canvas.toRGBA8(), out;
    if (!KImageWriter::encodeJpeg(rgba.data(), uint32_t(canvas.width()), uint32_t(canvas.height()), quality, out)) out.clear();
    return out;
}

std::vector<uint8_t> encodePng(const Canvas &canvas) {
    std::vector<uint8_t> rgba = canvas.toRGBA8(), out;
    if (!KImageWriter::encodePng(rgba.data(), uint32_t(canvas.width()), uint32_t(canvas.height()), true, out)) out.clear();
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
