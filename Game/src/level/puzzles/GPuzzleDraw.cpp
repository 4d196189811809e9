// Drawing a puzzle grid: the crater of a broken cell, the cell's item (whole, or damaged once
// hit) with its glow, and the pod around it opening and closing.

#include "GPuzzle.h"

#include "GGame.h"
#include "GLevelIds.h"
#include "KGraphic.h"

#include <algorithm>

namespace {

constexpr int32_t kItemsPicture = 132;
constexpr int32_t kPodPicture = 133;
constexpr float kTile = 40;
constexpr float kDamagedRow = 120;
constexpr float kCraterY = 40;
constexpr float kPodFrame = 36;
constexpr int32_t kPodColumns = 7;
constexpr int32_t kPodFrames = 36;

/** The pod's frame for how far it stands open (any value a saved game may hold). */
int32_t podFrame(double fOpening) {
    const double f = 35 * fOpening;
    return f > 0 ? (f < kPodFrames - 1 ? static_cast<int32_t>(f) : kPodFrames - 1) : 0;
}

void drawTile(KGraphic *lpGraphic, float sx, float sy, float fSize, float x, float y, float fAlpha) {
    lpGraphic->blitAlphaRectFxF(sx, sy, sx + fSize, sy + fSize, x, y, 0, 1, fAlpha);
}

} // namespace

void GPuzzle::blit(int32_t nFullHits) const {
    KGraphic *lpItems = GGame::_lpGfx[kItemsPicture];
    KGraphic *lpPods = GGame::_lpGfx[kPodPicture];
    if (!lpItems || !lpPods)
        return;
    for (int32_t r = 0; r < usedRows(); r++) {
        for (int32_t c = 0; c < usedColumns(); c++) {
            const GPuzzleCell &cell = cells[r][c];
            const float x = fX + static_cast<float>(kCellSize) * c;
            const float y = fY + static_cast<float>(kCellSize) * r;
            if (cell.bBroken && !cell.bRemoved)
                drawTile(lpItems, 0, kCraterY, kTile, x - 2, y - 2, 1);
            if (cell.nState != 0 && cell.nColor >= 0 && cell.nColor < GLevelIds::kPlayingColors) {
                const float sx = kTile * _nItemIndex[cell.nColor];
                const float sy = cell.nHits >= nFullHits ? 0 : kDamagedRow;
                drawTile(lpItems, sx, sy, kTile, x - 2, y - 2, cell.fFade);
                // Glow and miss flash add light, at most a whole picture per pass.
                float fLight = std::min(cell.fGlow + cell.fMissFlash, 2.0f);
                if (fLight != 0) {
                    lpItems->setAlphaMode(0);
                    for (; fLight > 0; fLight -= 1)
                        drawTile(lpItems, sx, sy, kTile, x - 2, y - 2, std::min(fLight, 1.0f));
                    lpItems->setAlphaMode(1);
                }
            }
            const int32_t nFrame = cell.fOpen < 0 ? 0 : podFrame(cell.fOpen - cell.fClosing - fPulse);
            drawTile(lpPods, static_cast<float>((nFrame % kPodColumns) * kPodFrame),
                     static_cast<float>((nFrame / kPodColumns) * kPodFrame), kPodFrame, x, y, 1);
        }
    }
}
