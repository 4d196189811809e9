// Loading screen benchmark: the time from the loading screen's first frame to its last (frame
// pacing off) against the time the same pictures and sounds take to load in a plain loop with
// no screen, and the process's peak memory with every start resource loaded.

#include "GApp.h"
#include "GFont.h"
#include "GGame.h"
#include "GOptions.h"
#include "GResourceArchiveManagerVRX.h"
#include "GText.h"
#include "HeadlessWindow.h"
#include "KGraphic.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KResource.h"
#include "KSound.h"
#include "KWindow.h"
#include "TestSupport.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kTargetRatio = 1.3;
constexpr double kTargetPeakMiB = 256;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void loadStartUpPictures() {
    for (int32_t nId = 0; nId < GResources::kFirstLoadingId; nId++)
        if (GResources::isPictureId(nId) && GGame::_gfx[nId].bStart)
            GGame::load(nId, false);
}

/** The limit: every start resource decoded and uploaded one after the other, no screen. */
double plainLoop() {
    auto start = std::chrono::steady_clock::now();
    for (int32_t nId = GResources::kFirstLoadingId; nId <= GResources::kLastResourceId; nId++)
        if (GResources::isSoundId(nId) || (GResources::isPictureId(nId) && GGame::_gfx[nId].bStart))
            GGame::load(nId, false);
    return secondsSince(start);
}

void freeLoaded() {
    for (int32_t nId = GResources::kFirstLoadingId; nId <= GResources::kLastResourceId; nId++)
        GGame::unload(nId);
}

double peakMiB() {
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char **argv) {
    // The number of rounds may be given; one round measures the peak of a single load.
    int nRounds = argc > 1 ? atoi(argv[1]) : 3;
    nRounds = nRounds < 1 ? 1 : nRounds > 10 ? 10 : nRounds;
    orvtest::setEnv("ALSOFT_DRIVERS", "null");
    KSound::initializeSound();
    orvtest::HeadlessWindow window(2);
    if (!window.isReady()) {
        fprintf(stderr, "no headless window\n");
        return 1;
    }
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    KResource::addArchiveManager(new GResourceArchiveManagerVRX());
    if (KResource::addArchive(ORV_BUNDLE_DIR "/data_ipad.gpk", 0, nullptr) != K_RES_OK) {
        fprintf(stderr, "cannot mount %s/data_ipad.gpk\n", ORV_BUNDLE_DIR);
        return 1;
    }
    GOptions options;
    GGame::_lpOptions = &options;
    GGame::_lpKWindow = window.window();
    GGame::_lpKWindow->setMaxFrameRate(-1);
    GGame::_lpGammaGraphics = KQRN::createKGraphic();
    GApp::setLanguage("english");

    double fBestLimit = 1e9, fBestScreen = 1e9;
    GText font;
    for (int nRound = 0; nRound < nRounds; nRound++) {
        loadStartUpPictures();
        font.setKGraphic(GGame::_lpGfx[0], 0);
        font.setFontTable(g_fontSmallData);
        GGame::_lpFontSmall = &font;
        double fLimit = plainLoop();
        freeLoaded();
        auto start = std::chrono::steady_clock::now();
        GGame::showLoadingScreen();
        double fScreen = secondsSince(start);
        printf("round %d: loading screen %.3f s, plain loop %.3f s, ratio %.2f\n", nRound, fScreen, fLimit,
               fScreen / fLimit);
        fBestLimit = fLimit < fBestLimit ? fLimit : fBestLimit;
        fBestScreen = fScreen < fBestScreen ? fScreen : fBestScreen;
        if (nRound < nRounds - 1)
            GGame::unload(-1);
    }
    double fPeak = peakMiB();
    printf("loading screen (best) %.3f s, plain decode and upload (best) %.3f s: ratio %.2f (target at most %.1f)\n",
           fBestScreen, fBestLimit, fBestScreen / fBestLimit, kTargetRatio);
    printf("peak memory after loading %.1f MiB (target at most %.0f MiB)\n", fPeak, kTargetPeakMiB);
    GGame::_lpFontSmall = nullptr;
    GGame::unload(-1);
    delete GGame::_lpGammaGraphics;
    GGame::_lpGammaGraphics = nullptr;
    GGame::_lpKWindow = nullptr;
    return 0;
}
