// The menu machine: 66 tiles of "menumachine.tga" in one batch around the disc's hole, and its
// two side mechanisms, 71 frames each at 10 frames a second, each frame cross-faded into the
// next.

#include "GGame.h"
#include "GMenuRules.h"
#include "KBatch.h"
#include "KGraphic.h"

namespace {

constexpr int32_t kMachinePicture = 17;
constexpr int32_t kLeftMechanism = 18;
constexpr int32_t kRightMechanism = 19;
constexpr int32_t kMaxTiles = GGame::kMenuMachineRows * GGame::kMenuMachineColumns;

void blitMechanismFrame(KGraphic *lpPicture, int32_t nFrame, float x, float fBlend) {
    int32_t sx = 0, sy = 0;
    GMenuRules::mechanismSource(nFrame, sx, sy);
    lpPicture->blitAlphaRectFxF(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sx + 33),
                                static_cast<float>(sy + 93), x, 257, 0, 1, fBlend);
}

void blitMechanism(int32_t nPicture, double fPosition, float x) {
    KGraphic *lpPicture = GGame::_lpGfx[nPicture];
    if (!lpPicture)
        return;
    const GMenuRules::GMechanismFrame frame = GMenuRules::mechanismFrame(fPosition);
    blitMechanismFrame(lpPicture, frame.nFrame, x, 1);
    if (frame.fNextBlend > 0)
        blitMechanismFrame(lpPicture, frame.nNext, x, static_cast<float>(frame.fNextBlend));
}

} // namespace

// clang-format off
const uint8_t GGame::_bMenuMachineMap[GGame::kMenuMachineRows * GGame::kMenuMachineColumns] = {
    0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1,
    1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1,
    1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1,
    1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1,
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
    0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0,
};
// clang-format on

void GGame::blitMainMenuMachine() {
    KGraphic *lpMachine = _lpGfx[kMachinePicture];
    if (lpMachine && _lpBatch) {
        GMenuRules::GMachineTile tiles[kMaxTiles];
        const int32_t nTiles = GMenuRules::machineTiles(tiles, kMaxTiles);
        _lpBatch->beginBatch(lpMachine);
        for (int32_t k = 0; k < nTiles && k < kMaxTiles; k++) {
            const GMenuRules::GMachineTile &tile = tiles[k];
            _lpBatch->blitAlphaRect(static_cast<float>(tile.nSourceX), static_cast<float>(tile.nSourceY),
                                    static_cast<float>(tile.nSourceX + 50), static_cast<float>(tile.nSourceY + 53),
                                    static_cast<float>(tile.x), static_cast<float>(tile.y));
        }
        _lpBatch->endBatch();
    }
    blitMechanism(kLeftMechanism, _fMenuMecaLeftFrame, 193);
    blitMechanism(kRightMechanism, _fMenuMecaRightFrame, 580);
}
