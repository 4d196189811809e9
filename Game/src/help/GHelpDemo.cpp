// The help demonstration: its restart and one frame, which runs the five squares in order.

#include "GHelpDemo.h"

#include "GGame.h"
#include "GParticleSystem.h"
#include "KWidgetButton.h"

#include <cmath>

namespace {

/** Set once the demonstration has been set up: a frame before any restart sets it up first. */
bool g_bReady = false;

} // namespace

const int32_t GHelpDemo::_nHelpPuzzleColor[kPuzzleColumns * kPuzzleRows] = {4, 1, 2, 0, 3, 3, 0, 3};

GHelpDemo &helpDemo() {
    static GHelpDemo g_demo;
    return g_demo;
}

void GGame::resetHelp() {
    GHelpDemo &demo = helpDemo();
    demo.fHelpMillis = 0;
    demo.fHelpXDstShot = -1;
    demo.bHelpEntryExploded = false;
    demo.nHelpEntryExplosions = 0;
    demo.fHelpEntryExplosionDelay = 0;
    GHelpSquares::resetPuzzle(demo);
    GHelpSquares::resetChains(demo);
    GParticleSystem::destroyList(_lSystems[3]);
    g_bReady = true;
}

bool GGame::doHelp(float fPanelY, double fElapsedMillis, float fBlend, KList<GParticleSystem> &behind,
                   KList<GParticleSystem> &front) {
    if (!g_bReady)
        resetHelp();
    GHelpDemo &demo = helpDemo();
    const double fElapsed = std::isfinite(fElapsedMillis) && fElapsedMillis > 0 ? fElapsedMillis : 0;
    // The demonstration stands still while the panel slides.
    if (fPanelY <= 0)
        demo.fHelpMillis += fElapsed;
    const GHelpFrame frame{demo.fHelpMillis, fElapsed, fPanelY, fBlend, behind, front};
    GHelpSquares::launcher(demo, frame);
    GHelpSquares::puzzle(demo, frame);
    GHelpSquares::chain(demo, frame);
    GHelpSquares::bonus(demo, frame);
    GHelpSquares::exit(demo, frame);
    return _lpWidHelpDoneButton && _lpWidHelpDoneButton->isClicked();
}
