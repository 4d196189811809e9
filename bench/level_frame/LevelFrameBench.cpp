// Level frame benchmark: a busy frame of a level drawn headless on each back end: the level's
// background, a chain of 150 balls, ten ball explosions, the launcher with its balls, the
// entry and exit, and the bar at the bottom (the interface's picture). Timed in rounds of 100
// frames, each round paired with a round of the draw benchmark's hand-written loop drawing the
// background and as many 36 x 36 quads from one vertex array; the median round's ratio stands
// (target: at most 1.5), so that a burst of load from other programs in one round does not
// decide the figure. Also prints the page faults per frame of each (fresh pages the process
// takes from the kernel while drawing), a count that the machine's load does not blur.
// "bench_level_frame 1" or "2" measures one back end alone, in a process that has drawn
// nothing before.

#include "DrawReference.h"
#include "GBody.h"
#include "GGame.h"
#include "GLevel.h"
#include "GLevelBursts.h"
#include "GOptions.h"
#include "GParticleSystem.h"
#include "HeadlessWindow.h"
#include "KBatch.h"
#include "KGraphic.h"
#include "KQRN.h"
#include "LevelHost.h"

#include <GLES2/gl2.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 100;
constexpr int kRounds = 7;
constexpr int32_t kBalls = 150;
constexpr int32_t kExplosions = 10;
constexpr int32_t kLevel = 2;
constexpr int32_t kBar = 53;
constexpr double kTargetRatio = 1.5;
/** The pictures the level draws beyond those its start loads. */
constexpr int32_t kPictures[] = {11, 53, 111, 121, 122, 123, 124, 135, 136, 137, 138, 139, 140, 141, 142, 143};

/** One wave of 150 balls spread along the whole ball path, placed on the screen. */
void fillChain(GLevel &level) {
    GState &s = level.state();
    s._nWaveCount = 1;
    GWave &wave = s._wave[0];
    wave.nState = 3;
    wave.nPath = 0;
    wave.nBalls = kBalls;
    const double fLength = s.ballPath.getTotalLength(0);
    for (int32_t i = 0; i < kBalls; i++) {
        GBall &ball = wave.ball[i];
        ball.initialize();
        ball.nColor = i % 4;
        ball.fDistance = ball.fLastDistance = 40 + i * (fLength - 80) / kBalls;
        level.updateBallLocation(&ball);
    }
}

/** Explosions at every fifteenth ball; the number of particles they hold. */
int32_t explode(GLevel &level) {
    const GState &s = level.state();
    for (int32_t i = 0; i < kExplosions; i++) {
        const GBall &ball = s._wave[0].ball[i * (kBalls / kExplosions)];
        GLevelBursts::explodeBall(level._particles[1], GPoint(ball.pos), GLevel::_fBallBaseColor[ball.nColor], 1.0);
    }
    int32_t nParticles = 0;
    for (GParticleSystem *lp = level._particles[1]._lpHead; lp; lp = static_cast<GParticleSystem *>(lp->_lpNext))
        nParticles += lp->getCount();
    return nParticles;
}

/** The back end asked for on the command line; 0: both. */
int32_t g_nOnlyVersion = 0;

long pageFaults() {
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

/** The mean microseconds and page faults of one frame over a round. */
struct Cost {
    double fMicros = 0, fFaults = 0;
};

template <typename Draw> Cost timeFrames(Draw draw) {
    const long nFaults = pageFaults();
    const auto start = std::chrono::steady_clock::now();
    draw();
    return {std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kFrames,
            static_cast<double>(pageFaults() - nFaults) / kFrames};
}

void levelFrames(KWindow &window, GLevel &level) {
    KGraphic *lpBackground = GGame::_lpGfx[level.state().nBackground + 60];
    KGraphic *lpBar = GGame::_lpGfx[kBar];
    for (int f = 0; f < kFrames; f++) {
        window.setWorldView(0, 0, 0, 1, true);
        lpBackground->blitSplicedRectFxF(0, 0, 800, 600, 0, 0, 0, 1, false, false);
        level.drawFrame();
        lpBar->blitAlphaRectFxF(0, 0, lpBar->getWidth(), lpBar->getHeight(), 0, 600 - lpBar->getHeight(), 0, 1, 1);
        glFinish();
    }
}

struct Round {
    Cost level, reference;
    double ratio() const { return level.fMicros / reference.fMicros; }
};

bool measure(int32_t nVersion) {
    if (g_nOnlyVersion != 0 && nVersion != g_nOnlyVersion)
        return true;
    orvtest::HeadlessWindow headless(nVersion, {.bDepthStencil = false});
    if (!headless.isReady()) {
        printf("ES %d: no window\n", nVersion);
        return false;
    }
    KWindow *lpWindow = headless.window();
    GGame::_lpKWindow = lpWindow;
    GGame::_lpBatch = KQRN::createKBatch();
    GGame::_lpBatch->allocateVertexBuffer(1000, K_BATCH_COLORED_QUADS);
    for (int32_t nId : kPictures)
        GGame::load(nId, false);
    GParticleSystem::initialize();

    auto level = std::make_unique<GLevel>(lpWindow);
    level->_nActiveState = 1;
    level->resetState(1);
    level->state().nLevel = kLevel;
    level->beginLevel();
    fillChain(*level);
    level->_input[0].x = 400;
    level->moveLauncherAndFriendlyBall(0);
    const int32_t nParticles = explode(*level);
    // The quads of the frame: the balls, the particles, the launcher's base, front and two
    // balls, the cannon, its base and the exit, and the bar.
    const int32_t nQuads = kBalls + nParticles + 4 + 3 + 1;

    std::vector<DrawSprite> sprites;
    const std::vector<DrawSprite> pattern = makeSprites();
    for (int32_t i = 0; i < nQuads; i++)
        sprites.push_back(pattern[size_t(i) % pattern.size()]);
    std::vector<Round> rounds;
    {
        // The hand-written loop's pictures stay alive until the rounds are over: freeing a block
        // that large would raise the heap's adaptive thresholds, and the level frames would be
        // measured with a heap that the level's own set-up did not leave.
        const std::vector<uint32_t> background = makeBackgroundPixels();
        DrawReference reference(nVersion, *lpWindow, background, makeSpritePixels(), sprites);
        levelFrames(*lpWindow, *level); // warm-up
        reference.run(kFrames);
        for (int round = 0; round < kRounds; round++) {
            const Cost fLevel = timeFrames([&] { levelFrames(*lpWindow, *level); });
            rounds.push_back(Round{fLevel, timeFrames([&] { reference.run(kFrames); })});
        }
    }
    std::sort(rounds.begin(), rounds.end(), [](const Round &a, const Round &b) { return a.ratio() < b.ratio(); });
    const Round &median = rounds[rounds.size() / 2];
    printf("ES %d: level frame (%d balls, %d particles, %d quads) %.1f us, hand-written %.1f us, ratio %.3f "
           "(target <= %.1f; median of %d rounds, %.3f to %.3f); page faults per frame %.1f, hand-written %.1f\n",
           nVersion, kBalls, nParticles, nQuads, median.level.fMicros, median.reference.fMicros, median.ratio(),
           kTargetRatio, kRounds, rounds.front().ratio(), rounds.back().ratio(), median.level.fFaults,
           median.reference.fFaults);

    level->endLevel();
    level.reset();
    GParticleSystem::_lpBatch = nullptr;
    GParticleSystem::_lpParticleGraphics = nullptr;
    GGame::unload(-1);
    delete GGame::_lpBatch;
    GGame::_lpBatch = nullptr;
    GGame::_lpKWindow = nullptr;
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 1)
        g_nOnlyVersion = atoi(argv[1]);
    if (g_nOnlyVersion != 0 && g_nOnlyVersion != 1 && g_nOnlyVersion != 2) {
        fprintf(stderr, "usage: %s [1|2]\n", argv[0]);
        return 2;
    }
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::string szError;
    if (!levelplayer::mountBundle(ORV_BUNDLE_DIR, szError)) {
        fprintf(stderr, "%s\n", szError.c_str());
        return 1;
    }
    GOptions options;
    options.bSkipMenu = true;
    GGame::_lpOptions = &options;
    const int nStatus = orvtest::measureOnBothBackEnds(measure);
    GGame::_lpOptions = nullptr;
    return nStatus;
}
