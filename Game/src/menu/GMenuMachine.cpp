// The menu machine: 66 tiles of "menumachine.tga" in one batch around the disc's hole, and its
// two side mechanisms, 71 frames each at 10 frames a second, each frame cross-faded into the
// next. What a panel drawn later covers opaquely is left out.

#include "GGame.h"
#include "GMenuRules.h"
#include "KBatch.h"
#include "KGraphic.h"

namespace {

// Draws the tiles first and the two mechanisms over them, in one call that moves nothing: the
// animation positions are only read here. GMenuRules supplies the geometry, with machineTiles
// turning the map below into source and screen corners and mechanismFrame picking the two frames
// to mix. A piece is skipped only when the cover holds its whole rectangle, so a partly covered
// one is still drawn in full. A picture that is null drops its own part and leaves the rest.
constexpr int32_t kMachinePicture = 17;
constexpr int32_t kLeftMechanism = 18;
constexpr int32_t kRightMechanism = 19;
// One slot for each map cell, so setting more cells to 1 cannot outgrow the array.
constexpr int32_t kMaxTiles = GGame::kMenuMachineRows * GGame::kMenuMachineColumns;
constexpr int32_t kTileWidth = 50, kTileHeight = 53;
constexpr float kMechanismY = 257, kMechanismWidth = 33, kMechanismHeight = 93;

void blitMechanismFrame(KGraphic *lpPicture, int32_t nFrame, float x, float fBlend) {
    int32_t sx = 0, sy = 0;
    GMenuRules::mechanismSource(nFrame, sx, sy);
    lpPicture->blitAlphaRectFxF(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sx + kMechanismWidth),
                                static_cast<float>(sy + kMechanismHeight), x, kMechanismY, 0, 1, fBlend);
}

void blitMechanism(int32_t nPicture, double fPosition, float x, const GRectangle &cover) {
    KGraphic *lpPicture = GGame::_lpGfx[nPicture];
    if (!lpPicture || cover.holds({x, kMechanismY, x + kMechanismWidth, kMechanismY + kMechanismHeight}))
        return;
    const GMenuRules::GMechanismFrame frame = GMenuRules::mechanismFrame(fPosition);
    // The current frame goes down at full strength and the next one over it by the fraction:
    // position 12.25 draws frame 12 at 1, then frame 13 at 0.25. Fading both would let the
    // background show through.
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

void GGame::blitMainMenuMachine(const GRectangle &cover) {
    KGraphic *lpMachine = _lpGfx[kMachinePicture];
    if (lpMachine && _lpBatch) {
        GMenuRules::GMachineTile tiles[kMaxTiles];
        const int32_t nTiles = GMenuRules::machineTiles(tiles, kMaxTiles);
        _lpBatch->beginBatch(lpMachine);
        // machineTiles returns the full tile count even when the array is too short, hence the
        // second bound.
        for (int32_t k = 0; k < nTiles && k < kMaxTiles; k++) {
            const GMenuRules::GMachineTile &tile = tiles[k];
            const auto x = static_cast<float>(tile.x), y = static_cast<float>(tile.y);
            if (cover.holds({x, y, x + kTileWidth, y + kTileHeight}))
                continue;
            _lpBatch->blitAlphaRect(static_cast<float>(tile.nSourceX), static_cast<float>(tile.nSourceY),
                                    static_cast<float>(tile.nSourceX + kTileWidth),
                                    static_cast<float>(tile.nSourceY + kTileHeight), x, y);
        }
        // The batch ends before the mechanisms, which are drawn directly from other pictures.
        _lpBatch->endBatch();
    }
    blitMechanism(kLeftMechanism, _fMenuMecaLeftFrame, 193, cover);
    blitMechanism(kRightMechanism, _fMenuMecaRightFrame, 580, cover);
}
