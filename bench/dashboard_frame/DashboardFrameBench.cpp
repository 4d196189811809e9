// dashboard_frame: what the promotion dashboard costs a frame, and its layout.
//
// Headless on each back end, a game frame stands for the game (the draw benchmark's hand-written
// loop: its background and sprites, filtered bilinearly) and the dashboard of the data set's zips
// is drawn over it by the view kit, as the window draws it at each flip: first the full-screen
// dashboard, then the windowed one over the dimmed picture of the game. Rounds of frames with and
// without the dashboard alternate, each frame waited for; the median round's ratio stands
// (target: the dashboard adds at most 50%, a ratio of at most 1.5).
//
// Then the view kit's layout of the dashboard, off the GL: the layout file read into its view
// tree with its panels and floored to whole points, its pictures already decoded (target: under
// 5 ms); and, for information, the whole controller made and loaded as the manager makes it (the
// zips opened, the layout read with its pictures decoded, the panels set up).

#include "DrawReference.h"
#include "HeadlessWindow.h"
#include "KMiscTools.h"
#include "KRunLoop.h"
#include "KWindow.h"
#include "DashboardBench.h"
#include "TestSupport.h"
#include "vrxScreen.h"
#include "vrxView.h"
#include "vrxpromodashboardManager.h"
#include "vrxpromodashboardViewController.h"
#include "vrxsettings.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kFrames = 60;
constexpr int kRounds = 7;
constexpr double kTargetRatio = 1.5;

using dashboardbench::Clock;
using dashboardbench::median;
using dashboardbench::micros;

/** Ends the fade-in of a view and its subviews: each shown at its own alpha. */
void showFadedIn(vrxView &view) {
    view.cancelAnimations();
    for (const std::shared_ptr<vrxView> &lpSub : view.subviews())
        showFadedIn(*lpSub);
}

/** The mean frame of a round: the game frame, the dashboard over it or not, waited for. */
double round(DrawReference &game, KWindow &window, bool bDashboard) {
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; f++) {
        game.run(1);
        if (bDashboard)
            vrxScreen::draw(window);
        glFinish();
    }
    return micros(start) / kFrames;
}

/** The median ratio of rounds with the dashboard up to rounds without it. */
void measureDashboard(const char *lpszWhat, int32_t nVersion, DrawReference &game, KWindow &window) {
    auto lpController = std::make_shared<vrxpromodashboardViewController>();
    vrxScreen::presentModal(lpController->view(), false);
    // The panels as they stand once faded in; the pictures become the window's on the first frame.
    showFadedIn(*lpController->view());
    round(game, window, true);
    std::vector<double> with, without, ratios;
    for (int r = 0; r < kRounds; r++) {
        without.push_back(round(game, window, false));
        with.push_back(round(game, window, true));
        ratios.push_back(with.back() / without.back());
    }
    const double fRatio = median(ratios);
    printf("ES %d %-22s game frame %7.0f us, with the dashboard %7.0f us, ratio %.2f (target <= %.1f) %s\n", nVersion,
           lpszWhat, median(without), median(with), fRatio, kTargetRatio, fRatio <= kTargetRatio ? "ok" : "OVER");
    vrxScreen::dismissModal(false);
    KRunLoop::runPass();
}

bool measureFrames(int32_t nVersion) {
    orvtest::HeadlessWindow headless(nVersion);
    if (!headless.isReady()) {
        printf("ES %d: no window\n", nVersion);
        return false;
    }
    KWindow &window = *headless.window();
    DrawReference game(nVersion, window, makeBackgroundPixels(), makeSpritePixels(), makeSprites(), true);
    vrxpromodashboardManager::reset();
    measureDashboard("full screen", nVersion, game, window);
    // Later activations: the windowed dashboard over the picture of the game's frame.
    vrxpromodashboardManager::sendContinueMessage();
    game.run(1);
    vrxpromodashboardManager::captureGameScreenShot(*std::make_shared<vrxView>());
    measureDashboard("windowed over the game", nVersion, game, window);
    vrxScreen::reset();
    vrxpromodashboardManager::reset();
    return true;
}

} // namespace

int main() {
    orvtest::TempDir state;
    orvtest::setEnv("XDG_DATA_HOME", state.path());
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    vrxsettings::resetSharedInstance();
    KRunLoop::claimMainThread();
    const int nStatus = orvtest::measureOnBothBackEnds(measureFrames);
    dashboardbench::measureLayout();
    return nStatus;
}
