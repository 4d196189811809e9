// A world map frame, headless on each back end: the map fully zoomed out and fully zoomed in on
// the world of level 40, its markers on the map and on the overview, the airship with its beam,
// sparkles and labels, the frame picture and the two buttons, drawn from the data set as the
// screen draws them. Each view is timed in rounds of 100 frames, each round paired with the draw
// benchmark's hand-written loop drawing as many quads (an 800 x 600 background and 36 x 36
// sprites of one picture); the median round's ratio stands (target: at most 1.5), so that a
// burst of load from other programs in one round does not decide the figure.

#include "BenchGame.h"
#include "DrawReference.h"
#include "GGame.h"
#include "GMapScreen.h"
#include "GMessageIds.h"
#include "HeadlessWindow.h"
#include "KGraphicContext.h"
#include "KGraphicGLES.h"
#include "KGraphicGLES2.h"
#include "KWidgetButton.h"
#include "KWindow.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 100;
constexpr int kRounds = 7;
constexpr double kFrameMillis = 16;
constexpr double kTargetRatio = 1.5;
constexpr int32_t kLevel = 40;
/** The font pages, the particles, and the map's own pictures. */
constexpr int32_t kMapPictures[] = {0, 7, 11, 12, 21, 32, 33, 34};

/** The map screen's state at rest on a level, over the game's registry. */
class MapScene {
public:
    explicit MapScene(KWindow *lpWindow) : _game(lpWindow, kMapPictures) {
        GGame::readWorlds();
        _lpMenuButton = GScreenFrame::makeLargeButton(GGame::_lpWidRoot, 90, 487, G_MSG_MAP_MENU, 1);
        _lpStartButton = GScreenFrame::makeLargeButton(GGame::_lpWidRoot, 519, 487, G_MSG_MAP_START, 1);
        GMapScreen::buildPaths(_state);
        _state.nLevel = _state.nBestLevel = _state.nDisplayedLevel = kLevel;
        int32_t nWorld = 1, nInWorld = 1;
        GGame::getLocation(kLevel, nWorld, nInWorld);
        const GMapWorld &world = GGame::_mapWorld[nWorld - 1];
        _state.centre = GPoint{world.fXMapCenter, world.fYMapCenter};
        _state.fade.fBrightness = 1;
        _state.fLoadingOpacity = 0;
        _state.fLabelOpacity = 1;
    }
    ~MapScene() {
        delete _lpMenuButton;
        delete _lpStartButton;
    }

    /** The view held at a zoom, its particles warmed up to their steady number. */
    void holdZoom(float fZoom) {
        _fZoom = fZoom;
        for (int i = 0; i < 60; i++)
            frame(false);
    }

    /** The frame's 10 ms steps at the held zoom, then the frame drawn (and waited for when timed). */
    void frame(bool bFinish) {
        _state.fFrameMillis = kFrameMillis;
        _state.fClockMillis += kFrameMillis;
        for (int32_t i = GScreenFrame::stepsOf(kFrameMillis); i > 0; i--)
            GMapScreen::step(_state);
        _state.fZoom = _fZoom;
        GMapScreen::drawFrame(_state);
        if (bFinish)
            glFinish();
    }

private:
    BenchGame _game;
    GMapScreen::GMapState _state;
    KWidgetButton *_lpMenuButton = nullptr;
    KWidgetButton *_lpStartButton = nullptr;
    float _fZoom = GMapView::kMinZoom;
};

double microsecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

struct Round {
    double fMap, fReference;
    double ratio() const { return fMap / fReference; }
};

/** One view of the map timed against the hand-written loop drawing as many quads. */
void measureView(int32_t nVersion, KWindow &window, MapScene &scene, const char *lpszView, float fZoom) {
    KGraphicContext &context = nVersion == 2 ? KGraphicGLES2::context() : KGraphicGLES::context();
    scene.holdZoom(fZoom);
    context.nDrawCalls = 0;
    context.nTriangles = 0;
    scene.frame(true);
    const int32_t nQuads = static_cast<int32_t>(context.nTriangles / 2);
    const int32_t nDrawCalls = context.nDrawCalls;

    const std::vector<DrawSprite> pattern = makeSprites();
    std::vector<DrawSprite> sprites;
    for (int32_t i = 0; i + 1 < nQuads; i++)
        sprites.push_back(pattern[static_cast<size_t>(i) % pattern.size()]);
    DrawReference reference(nVersion, window, makeBackgroundPixels(), makeSpritePixels(), sprites);
    reference.run(kFrames);

    std::vector<Round> rounds;
    for (int round = 0; round < kRounds; round++) {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; f++)
            scene.frame(true);
        const double fMap = microsecondsSince(start) / kFrames;
        rounds.push_back(Round{fMap, reference.run(kFrames)});
    }
    std::sort(rounds.begin(), rounds.end(), [](const Round &a, const Round &b) { return a.ratio() < b.ratio(); });
    const Round &median = rounds[rounds.size() / 2];
    printf("ES %d: map %-9s %.1f us/frame, hand-written %.1f us/frame for %d quads, ratio %.3f (target <= %.1f; "
           "median of %d rounds, %.3f to %.3f); %d draw calls\n",
           nVersion, lpszView, median.fMap, median.fReference, nQuads, median.ratio(), kTargetRatio, kRounds,
           rounds.front().ratio(), rounds.back().ratio(), nDrawCalls);
}

bool measure(int32_t nVersion) {
    orvtest::HeadlessWindow headless(nVersion, {.nOrientation = K_ORIENTATION_PORTRAIT, .bDepthStencil = false});
    if (!headless.isReady()) {
        printf("ES %d: no window\n", nVersion);
        return false;
    }
    MapScene scene(headless.window());
    measureView(nVersion, *headless.window(), scene, "zoomed out", GMapView::kMinZoom);
    measureView(nVersion, *headless.window(), scene, "zoomed in", GMapView::kMaxZoom);
    return true;
}

} // namespace

int main() {
    return orvtest::measureOnBothBackEnds(measure);
}
