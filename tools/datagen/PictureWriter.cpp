// Picture encoders of the generator: the engine's own codecs (through KImageWriter) turn the
// canvas's straight RGBA bytes into 32-bit TGA, baseline JPEG or PNG; the run-length TGA of the
// font pages is written here.

#include "PictureWriter.h"

#include "KImageWriter.h"

#include <algorithm>
#include <cstdio>

namespace datagen {
namespace {

// Turns a canvas into file bytes, with the encoder chosen by the end of the file name. The TGA,
// JPEG and PNG encoders hand the canvas's RGBA bytes to KImageWriter and return an empty vector
// when it fails, which is how callers learn of it. The run-length TGA is built here packet by
// packet and is not reached by name; its callers ask for it directly.
bool endsWith(const std::string &s, const char *tail) {
    std::string t(tail);
    // The length test must come first, or the subtraction would wrap around for names shorter than
    // the tail.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

} // namespace

std::vector<uint8_t> encodeTga(const Canvas &canvas) {
    std::vector<uint8_t> rgba = canvas.toRGBA8(), out;
    // Clearing drops any bytes written before the failure, so an empty result remains the one sign
    // of it.
    if (!KImageWriter::encodeTga32(rgba.data(), uint32_t(canvas.width()), uint32_t(canvas.height()), out)) out.clear();
    return out;
}

std::vector<uint8_t> encodeTgaRle(const Canvas &canvas) {
    const int w = canvas.width(), h = canvas.height();
    const std::vector<uint8_t> rgba = canvas.toRGBA8();
    // Width and height are stored low byte first in 16 bits each, so 512 becomes 0, 2. Larger
    // sides than 65535 do not fit.
    std::vector<uint8_t> out = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8), 32, 0x28};
    auto pixel = [&](int x, int y) { return &rgba[(size_t(y) * w + x) * 4]; };
    auto same = [&](int x, int y, int x2) { return std::equal(pixel(x, y), pixel(x, y) + 4, pixel(x2, y)); };
    // TGA stores blue, green, red, alpha, so red and blue trade places.
    auto put = [&](const uint8_t *p) { out.insert(out.end(), {p[2], p[1], p[0], p[3]}); };
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w;) {
            int run = 1;
            while (x + run < w && run < 128 && same(x, y, x + run)) run++;
            if (run > 1) {
                // The top bit marks a run and the other seven hold its length minus one, hence the
                // limit of 128. Five equal pixels give 0x84 and one pixel.
                out.push_back(uint8_t(0x80 | (run - 1)));
                put(pixel(x, y));
                x += run;
                continue;
            }
            // Raw pixels up to the next pair of equal ones.
            int count = 1;
            while (x + count < w && count < 128 && !(x + count + 1 < w && same(x + count, y, x + count + 1))) count++;
            out.push_back(uint8_t(count - 1));
            for (int i = 0; i < count; i++) put(pixel(x + i, y));
            x += count;
        }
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
    // The match is case-sensitive, so a name ending in ".TGA" also lands here.
    std::fprintf(stderr, "datagen: no encoder for %s\n", name.c_str());
    return {};
}

} // namespace datagen
