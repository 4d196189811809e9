#pragma once
// The pixels of the television-noise pictures, apart from the picture so that they can be
// checked without a window.

#include <cstdint>

namespace GTvNoise {

/** Columns at each edge over which the alpha ramps. */
constexpr int32_t kRampWidth = 23;
/** The largest side accepted for a noise picture. */
constexpr int32_t kMaxSize = 4096;

/** The alpha of column x for a random value e (32 to 255). */
int32_t shapeColumn(int32_t x, int32_t nVisibleWidth, int32_t e);

/** nSize x nSize pixel words, row by row, three rand() calls per pixel. */
void fill(uint32_t *lpPixels, int32_t nSize, int32_t nVisibleWidth);

} // namespace GTvNoise
