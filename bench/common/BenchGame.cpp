// The game's registry for the frame benchmarks.

#include "BenchGame.h"

#include "GGame.h"
#include "GGameFlow.h"
#include "GParticleSystem.h"
#include "KBatch.h"
#include "KGraphic.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KWidget.h"

// Fills the static pointers of GGame with the caller's window, its own options and objects it
// allocates, then mounts the data and loads texts, pictures and fonts before starting the
// particles. The destructor takes this down and nulls the pointers. As that state is static, two
// instances must not overlap.
BenchGame::BenchGame(KWindow *lpWindow, std::span<const int32_t> pictures) {
    GGame::_lpKWindow = lpWindow;
    GGame::_lpOptions = &_options;
    GGame::_lpWidRoot = new KWidget(lpWindow);
    GGame::_lpBatch = KQRN::createKBatch();
    GGame::_lpBatch->allocateVertexBuffer(1000, K_BATCH_COLORED_QUADS);
    GGame::_lpGammaGraphics = KQRN::createKGraphic();
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    GFlow::mountGameData();
    GFlow::loadTexts("english");
    for (int32_t nId : pictures)
        GGame::load(nId, false);
    GGame::_lpFontSmall = GFlow::makeFont(GFlow::kFontSmall, "english");
    GGame::_lpFontBig = GFlow::makeFont(GFlow::kFontBig, "english");
    GParticleSystem::initialize();
}

BenchGame::~BenchGame() {
    // The particle systems go first, while the batch and the pictures still exist.
    for (KList<GParticleSystem> &list : GGame::_lSystems)
        GParticleSystem::destroyList(list);
    GFlow::deleteFont(GGame::_lpFontBig);
    GFlow::deleteFont(GGame::_lpFontSmall);
    GGame::unload(-1);
    delete GGame::_lpWidRoot;
    delete GGame::_lpGammaGraphics;
    delete GGame::_lpBatch;
    GGame::_lpWidRoot = nullptr;
    GGame::_lpGammaGraphics = nullptr;
    GGame::_lpBatch = nullptr;
    GParticleSystem::_lpBatch = nullptr;
    GParticleSystem::_lpParticleGraphics = nullptr;
    // The options are a member and the window belongs to the caller, so both pointers are cleared
    // without a delete.
    GGame::_lpOptions = nullptr;
    GGame::_lpKWindow = nullptr;
}
