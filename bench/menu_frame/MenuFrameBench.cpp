// A main menu frame, headless on each back end: the demonstration level rolling through the
// machine's tracks with its smoke, the machine and its mechanisms, the disc, the side buttons,
// and the resume panel open with its TV static, drawn from the data set as the game draws it,
// for 300 frames with two logic ticks between frames. Prints the mean frame cost, its ratio to
// the draw benchmark's hand-written loop drawing as many quads (target: at most 1.5) and the draw
// calls per frame.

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

#include <chrono>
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

    /** Two logic ticks, then the frame drawn (and waited for when timed). */
    void frame(bool bFinish) {
        GGame::_fWidgetElapsedMillis = kFrameMillis;
        _menu.fFrameMillis = kFrameMillis;
        _menu.tick();
        _menu.tick();
        _menu.puffSmoke();
        GGame::_lpKWindow->setWorldView(0, 0, 0, 1, true);
        _menu.draw();
        if (bFinish)
            glFinish();
    }

private:
    BenchGame _game;
    GMainMenu _menu;
};

bool measure(int32_t nVersion) {
    orvtest::HeadlessWindow headless(nVersion, {.nOrientation = K_ORIENTATION_PORTRAIT, .bDepthStencil = false});
    if (!headless.isReady()) {
        printf("ES %d: no window\n", nVersion);
        return false;
    }
    KGraphicContext &context = nVersion == 2 ? KGraphicGLES2::context() : KGraphicGLES::context();
    double fMenu = 0, fDrawCalls = 0, fQuads = 0;
    {
        MenuScene scene(headless.window());
        context.nDrawCalls = 0;
        context.nTriangles = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; f++)
            scene.frame(true);
        fMenu = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kFrames;
        fDrawCalls = static_cast<double>(context.nDrawCalls) / kFrames;
        fQuads = static_cast<double>(context.nTriangles) / 2 / kFrames;
    }

    // As many quads by hand: the background and 36 x 36 sprites of one picture.
    const std::vector<DrawSprite> pattern = makeSprites();
    std::vector<DrawSprite> sprites;
    for (int i = 0; i + 1 < static_cast<int>(fQuads + 0.5); i++)
        sprites.push_back(pattern[static_cast<size_t>(i) % pattern.size()]);
    DrawReference reference(nVersion, *headless.window(), makeBackgroundPixels(), makeSpritePixels(), sprites);
    reference.run(kFrames);
    const double fReference = reference.run(kFrames);
    printf("ES %d: menu %.1f us/frame, hand-written %.1f us/frame for %.0f quads, ratio %.3f (target <= 1.5)\n",
           nVersion, fMenu, fReference, fQuads, fMenu / fReference);
    printf("ES %d: %.1f draw calls per frame\n", nVersion, fDrawCalls);
    return true;
}

} // namespace

int main() {
    return orvtest::measureOnBothBackEnds(measure);
}
