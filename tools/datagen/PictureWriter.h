#pragma once
// The one place where a finished canvas becomes file bytes: 32-bit TGA for pictures with
// alpha, baseline JPEG for opaque ones (chosen by the file name), PNG for preview sheets.
// Empty results mean the encoder refused (it logs why).

#include "Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

/** Encodes by the extension of name (".tga", ".jpg", ".png"); empty on failure. */
std::vector<uint8_t> encodePicture(const std::string &name, const Canvas &canvas);

std::vector<uint8_t> encodeTga(const Canvas &canvas);
/** 32-bit run-length TGA (type 10, rows top to bottom, no packet across a row): for the font
 *  pages, which are mostly empty. */
std::vector<uint8_t> encodeTgaRle(const Canvas &canvas);
std::vector<uint8_t> encodeJpeg(const Canvas &canvas, int quality = 90);
std::vector<uint8_t> encodePng(const Canvas &canvas);

} // namespace datagen
