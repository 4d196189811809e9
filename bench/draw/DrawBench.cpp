// A game frame, headless on each back end: one spliced 800 x 600 background and 1000 batched
// 36 x 36 sprites of one picture, turned and faded, for 300 frames. Prints the mean frame cost,
// its ratio to a hand-written loop drawing the same triangles from one vertex array (target: at
// most 1.25) and the draw calls per frame (target: one per splice piece drawn plus 4).

#include "DrawReference.h"
#include "HeadlessWindow.h"
#include "KBatch.h"
#include "KGraphicContext.h"
#include "KGraphicGLES.h"
#include "KGraphicGLES2.h"
#include "KQRN.h"
#include "KWindow.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kFrames = 300;

double engineFrames(KWindow &window, KGraphic &background, KGraphic &sprite, KBatch &batch,
                    const std::vector<DrawSprite> &sprites, KGraphicContext &context, double &fDrawCalls) {
    context.nDrawCalls = 0;
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; f++) {
        window.setWorldView(0, 0, 0, 1, true);
        background.blitRectF(0, 0, 800, 600, 0, 0);
        batch.beginBatch(&sprite);
        for (const DrawSprite &s : sprites)
            batch.blitAlphaRectFx(0, 0, 36, 36, s.x, s.y, s.fAngle, 1, s.fAlpha);
        batch.endBatch();
        glFinish();
    }
    fDrawCalls = static_cast<double>(context.nDrawCalls) / kFrames;
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

bool measure(int32_t nVersion) {
    orvtest::HeadlessWindow headless(nVersion, {.nOrientation = K_ORIENTATION_PORTRAIT, .bDepthStencil = false});
    if (!headless.isReady()) {
        printf("ES %d: no window\n", nVersion);
        return false;
    }
    KWindow *lpWindow = headless.window();
    const std::vector<uint32_t> backgroundPixels = makeBackgroundPixels();
    const std::vector<uint32_t> spritePixels = makeSpritePixels();
    const std::vector<DrawSprite> sprites = makeSprites();
    std::unique_ptr<KGraphic> lpBackground(KQRN::createKGraphic()), lpSprite(KQRN::createKGraphic());
    std::unique_ptr<KBatch> lpBatch(KQRN::createKBatch());
    lpBackground->makePictureFromArray(backgroundPixels.data(), 800, 600, true, false, true, nullptr);
    lpSprite->makePictureFromArray(spritePixels.data(), 36, 36, true, true, false, nullptr);
    lpBatch->allocateVertexBuffer(1000, 1);
    KGraphicContext &context = nVersion == 2 ? KGraphicGLES2::context() : KGraphicGLES::context();

    double fDrawCalls = 0;
    engineFrames(*lpWindow, *lpBackground, *lpSprite, *lpBatch, sprites, context, fDrawCalls); // warm-up
    const double fEngine = engineFrames(*lpWindow, *lpBackground, *lpSprite, *lpBatch, sprites, context, fDrawCalls);

    DrawReference reference(nVersion, *lpWindow, backgroundPixels, spritePixels, sprites);
    reference.run(kFrames);
    const double fReference = reference.run(kFrames);
    // The reference draws the unspliced background in one call and the sprites in one.
    printf("ES %d: engine %.1f us/frame, hand-written %.1f us/frame, ratio %.3f (target <= 1.25)\n", nVersion,
           fEngine, fReference, fEngine / fReference);
    printf("ES %d: %.1f draw calls per frame (target: %d background pieces + 4 = %d)\n", nVersion, fDrawCalls, 5,
           5 + 4);

    lpBatch.reset();
    lpSprite.reset();
    lpBackground.reset();
    return true;
}

} // namespace

int main() {
    return orvtest::measureOnBothBackEnds(measure);
}
