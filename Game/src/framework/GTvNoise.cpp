// The television-noise pictures: random grey-blue pixels whose alpha ramps down at both edges
// of the visible width, drawn by the main menu's screens.

#include "GGame.h"
#include "GTvNoise.h"

#include "KGraphic.h"
#include "KQRN.h"
#include "KSysDebug.h"

#include <cstdlib>
#include <memory>

namespace GTvNoise {

// With e = 230 and a visible width of 512, column 11 gives 11 * 230 / 23 = 110, and so does column
// 501 on the other side. Columns 0 and 512 both give 0, so the ramp meets the blank columns beyond
// the width without a step.
int32_t shapeColumn(int32_t x, int32_t nVisibleWidth, int32_t e) {
    if (x <= kRampWidth - 1)
        return x * e / kRampWidth;
    if (x > nVisibleWidth)
        return 0;
    if (x > nVisibleWidth - kRampWidth)
        return (nVisibleWidth - x) * e / kRampWidth;
    return e;
}

void fill(uint32_t *lpPixels, int32_t nSize, int32_t nVisibleWidth) {
    for (int32_t y = 0; y < nSize; y++) {
        for (int32_t x = 0; x < nSize; x++) {
            // Separate statements fix the order of the three draws. They come from the C library,
            // so making noise does not advance the GRandom sequence.
            uint32_t r1 = static_cast<uint32_t>(rand());
            uint32_t r2 = static_cast<uint32_t>(rand());
            int32_t r3 = rand();
            int32_t e = shapeColumn(x, nVisibleWidth, r3 % 224 + 32);
            lpPixels[static_cast<size_t>(y) * static_cast<size_t>(nSize) + static_cast<size_t>(x)] =
                (r1 << 24) | 0xFF0000u | ((r2 & 0xFFu) << 8) | static_cast<uint32_t>(e);
        }
    }
}

} // namespace GTvNoise

KGraphic *GGame::createTvNoiseGraphics(int32_t nSize, int32_t nVisibleWidth) {
    // The limit is tested before the allocation, which at 4096 a side is already 64 MiB.
    if (nSize <= 0 || nSize > GTvNoise::kMaxSize) {
        KAssert(false);
        return nullptr;
    }
    KGraphic *lpGraphic = KQRN::createKGraphic();
    if (!lpGraphic)
        return nullptr;
    auto pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(nSize) * static_cast<size_t>(nSize));
    GTvNoise::fill(pixels.get(), nSize, nVisibleWidth);
    lpGraphic->makePictureFromArray(pixels.get(), nSize, nSize, true, true, false, nullptr);
    return lpGraphic;
}
