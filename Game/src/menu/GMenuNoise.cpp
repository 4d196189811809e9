// The TV static over the resume panel's inset screen: a patch 232 pixels wide and 145 rows high
// taken each frame from a random row of the noise picture, its top and bottom edges curved and
// faded, drawn additively, its rows in one batch.

#include "GGame.h"
#include "GMenuRules.h"
#include "KBatch.h"
#include "KGraphic.h"

namespace {

constexpr int32_t kNoiseRows = 256;
constexpr int32_t kEdgeRows = 21;
constexpr int32_t kMiddleRows = 103;

/** The next source row, back to 0 past the picture's last row. */
int32_t nextNoiseRow(int32_t v) { return v + 1 >= kNoiseRows ? 0 : v + 1; }

void blitEdgeRow(KBatch *lpBatch, int32_t v, int32_t k, float x, float y, float fBlend) {
    lpBatch->blitAlphaRectFx(static_cast<float>(25 - k), static_cast<float>(v), static_cast<float>(213 + k),
                             static_cast<float>(v + 1), x + 26 - static_cast<float>(k), y, 0, 1,
                             fBlend * static_cast<float>(k) / 23);
}

} // namespace

void GGame::blitMainMenuNoise(float x, float y, float fBlend) {
    KGraphic *lpNoise = _lpModeNoiseGraphics;
    KBatch *lpBatch = _lpBatch;
    if (!lpNoise || !lpBatch)
        return;
    auto v = static_cast<int32_t>(GMenuRules::unit() * 255);
    lpNoise->setAlphaMode(0);
    lpBatch->beginBatch(lpNoise);
    for (int32_t k = 2; k <= kEdgeRows + 1; k++) {
        blitEdgeRow(lpBatch, v, k, x, y + static_cast<float>(k), fBlend);
        v = nextNoiseRow(v);
    }
    // The middle block, in two parts when it runs past the picture's last row.
    const int32_t nFirst = v + kMiddleRows <= kNoiseRows ? kMiddleRows : kNoiseRows - v;
    lpBatch->blitAlphaRectFx(0, static_cast<float>(v), 234, static_cast<float>(v + nFirst), x + 3, y + 23, 0, 1,
                             fBlend);
    if (nFirst < kMiddleRows)
        lpBatch->blitAlphaRectFx(0, 0, 234, static_cast<float>(kMiddleRows - nFirst), x + 3,
                                 y + 23 + static_cast<float>(nFirst), 0, 1, fBlend);
    v = (v + kMiddleRows) % kNoiseRows;
    for (int32_t k = kEdgeRows + 1; k >= 2; k--) {
        blitEdgeRow(lpBatch, v, k, x, y + 148 - static_cast<float>(k), fBlend);
        v = nextNoiseRow(v);
    }
    lpBatch->endBatch();
    lpNoise->setAlphaMode(1);
}
