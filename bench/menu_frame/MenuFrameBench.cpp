// A main menu frame, headless on each back end: the demonstration level rolling through the
// machine's tracks with its smoke, the machine and its mechanisms, the disc, the side buttons,
// and the resume panel open with its TV static, drawn from the data set as the game draws it,
// for 300 frames with two logic ticks between frames. Prints the mean cost of drawing a frame
// (its logic ticks apart), the pixels it fills, its ratio to the draw benchmark's hand-written
// loop drawing as many quads, small ones and ones filling as many pixels (target: at most 1.5),
// and the draw calls per frame.

#include "BenchGame.h"
#include "DrawReference.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMainMenu.h"
#include "HeadlessWindow.h"
#include "KGraphic.h"
#include "KGraphicContext.h"
#include "KGraphicGLES.h"
#include "KGraphicGLES2.h"
#include "KWindow.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kFrames = 300;
constexpr double kFrameMillis = 16;
constexpr int32_t kMenuPictures[] = {0,   7,   11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  25,
                                     26,  29,  30,  31,  57,  121, 122, 123, 136, 149, 150};

/** The menu's visit with its resume panel open, over the game's registry. */
class MenuScene {
public:
    explicit MenuScene(KWindow *lpWindow) : _game(lpWindow, kMenuPictures) {
        GGame::_lpModeNoiseGraphics = GGame::createTvNoiseGraphics(256, 236);
        GGame::_lpLevel = new GLevel(lpWindow);
        // The panel rests centred on the screen, as on the game's visit.
        KGraphic *lpTv = GGame::_lpGfx[G_GFX_BIG_SCREEN_BLANK];
        _menu.fDialogHeight = lpTv ? lpTv->getHeight() : 0;
        _menu.buildWidgets(false);
        _menu.startDemo();
        _menu.openResume();
        // The panel slides in; the chains spread out.
        for (int i = 0; i < 200; i++)
            frame(false);
    }
    ~MenuScene() {
        _menu.stopDemo();
        _menu.deleteWidgets();
        delete GGame::_lpLevel;
        GGame::_lpLevel = nullptr;
        delete GGame::_lpModeNoiseGraphics;
        GGame::_lpModeNoiseGraphics = nullptr;
    }

    /** Two logic ticks, then the frame drawn (and waited for when timed); adds the microseconds
     *  of each half to the totals. */
    void frame(bool bFinish) {
        const auto start = std::chrono::steady_clock::now();
        GGame::_fWidgetElapsedMillis = kFrameMillis;
        _menu.fFrameMillis = kFrameMillis;
        _menu.tick();
        _menu.tick();
        _menu.puffSmoke();
        const auto drawn = std::chrono::steady_clock::now();
        GGame::_lpKWindow->setWorldView(0, 0, 0, 1, true);
        _menu.draw();
        if (bFinish)
            glFinish();
        fTickMicros += std::chrono::duration<double, std::micro>(drawn - start).count();
        fDrawMicros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - drawn).count();
    }

    double fTickMicros = 0, fDrawMicros = 0;

private:
    BenchGame _game;
    GMainMenu _menu;
};

/** The fragments one menu frame rasterises, in game pixels: each fragment steps the stencil
 *  value under it, and the stencil values are then read bit by bit, each bit's pixels painted
 *  white by a full-screen draw that the stencil lets through only where that bit is set. */
double countFragments(int32_t nVersion, KWindow &window, MenuScene &scene) {
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xff);
    glStencilOp(GL_INCR, GL_INCR, GL_INCR);
    scene.frame(true);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    DrawReference marker(nVersion, window, std::vector<uint32_t>(800 * 600, 0xffffffffu), makeSpritePixels(), {});
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<uint32_t> pixels(static_cast<size_t>(viewport[2]) * viewport[3]);
    double fFragments = 0;
    for (int32_t nBit = 0; nBit < 8; nBit++) {
        glStencilFunc(GL_EQUAL, 1 << nBit, 1u << nBit);
        marker.run(1);
        glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        for (uint32_t nPixel : pixels)
            if ((nPixel & 0xFF) > 0x80)
                fFragments += 1 << nBit;
    }
    glDisable(GL_STENCIL_TEST);
    return pixels.empty() ? 0 : fFragments * 800 * 600 / static_cast<double>(pixels.size());
}

/** The hand-written loop's mean frame over sprites after its background. */
double referenceFrame(int32_t nVersion, KWindow &window, const std::vector<DrawSprite> &sprites, bool bSmooth) {
    DrawReference reference(nVersion, window, makeBackgroundPixels(), makeSpritePixels(), sprites, bSmooth);
    reference.run(kFrames);
    return reference.run(kFrames);
}

bool measure(int32_t nVersion) {
    orvtest::HeadlessWindow headless(nVersion, {.nOrientation = K_ORIENTATION_PORTRAIT, .bDepthStencil = true});
    if (!headless.isReady()) {
        printf("ES %d: no window\n", nVersion);
        return false;
    }
    KWindow &window = *headless.window();
    KGraphicContext &context = nVersion == 2 ? KGraphicGLES2::context() : KGraphicGLES::context();
    double fTicks = 0, fMenu = 0, fDrawCalls = 0, fQuads = 0, fFragments = 0;
    {
        MenuScene scene(&window);
        context.nDrawCalls = 0;
        context.nTriangles = 0;
        scene.fTickMicros = scene.fDrawMicros = 0;
        for (int f = 0; f < kFrames; f++)
            scene.frame(true);
        fTicks = scene.fTickMicros / kFrames;
        fMenu = scene.fDrawMicros / kFrames;
        fDrawCalls = static_cast<double>(context.nDrawCalls) / kFrames;
        fQuads = static_cast<double>(context.nTriangles) / 2 / kFrames;
        fFragments = countFragments(nVersion, window, scene);
    }

    // As many quads by hand after the background: first the draw benchmark's 36 x 36 sprites,
    // then squares as large as fill the pixels the menu's own quads fill, their pictures
    // filtered bilinearly as the game's are.
    const int32_t nSprites = std::max(1, static_cast<int32_t>(fQuads + 0.5) - 1);
    const double fSide = std::clamp(std::sqrt(std::max(0.0, fFragments - 800.0 * 600) / nSprites), 1.0, 400.0);
    const std::vector<DrawSprite> pattern = makeSprites();
    std::vector<DrawSprite> small, filled;
    for (int32_t i = 0; i < nSprites; i++) {
        const DrawSprite &s = pattern[static_cast<size_t>(i) % pattern.size()];
        small.push_back(s);
        const auto nSide = static_cast<int32_t>(fSide);
        filled.push_back(DrawSprite{static_cast<float>(i * 37 % (800 - nSide)), static_cast<float>(i * 53 % (600 - nSide)),
                                    0, s.fAlpha, static_cast<float>(fSide)});
    }
    const double fSmall = referenceFrame(nVersion, window, small, false);
    const double fFilled = referenceFrame(nVersion, window, filled, true);
    printf("ES %d: menu frame drawn in %.1f us: %.0f quads, %.0f pixels filled (%.2f screens); its two logic "
           "ticks %.1f us\n",
           nVersion, fMenu, fQuads, fFragments, fFragments / (800.0 * 600), fTicks);
    printf("ES %d: hand-written, as many 36-pixel quads: %.1f us/frame, ratio %.3f (target <= 1.5)\n", nVersion,
           fSmall, fMenu / fSmall);
    printf("ES %d: hand-written, as many quads filling as many pixels (%.0f-pixel squares), filtered as the "
           "game's pictures are: %.1f us/frame, ratio %.3f (target <= 1.5)\n",
           nVersion, fSide, fFilled, fMenu / fFilled);
    printf("ES %d: %.1f draw calls per frame\n", nVersion, fDrawCalls);
    return true;
}

} // namespace

int main() {
    return orvtest::measureOnBothBackEnds(measure);
}
