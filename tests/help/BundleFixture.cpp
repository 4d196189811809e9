// The help tests on the generated data set (see BundleFixture.h).

#include "BundleFixture.h"

#include "GApp.h"
#include "GGameFlow.h"
#include "GParticleSystem.h"
#include "GResourceArchiveManagerVRX.h"
#include "KBatch.h"
#include "KGraphic.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KResource.h"
#include "KWidget.h"
#include "KWidgetGraphic.h"
#include "SoundTestKit.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <thread>

namespace helptest {

namespace {

// Runs during static initialisation, before the first test starts. The comma makes the value true
// whatever the call returns.
const bool g_bNullDevice = (soundtest::useOpenAlDriver("null"), true);

// Stands in for the engine's sleep, so waits only give up the time slice and the tests run at full
// speed.
void yieldOnly(int32_t) { std::this_thread::yield(); }

/** The font page, the particles and every picture the help panel draws. */
constexpr int32_t kPictures[] = {0,   11,  21,  30,  111, 121, 122, 123, 125, 126, 127,
                                 128, 129, 130, 132, 133, 136, 138, 139, 140};

} // namespace

void BundleFixture::SetUp() {
    GGameFixture::SetUp();
    ASSERT_TRUE(g_bNullDevice);
    GGame::_lpSleepFunction = yieldOnly;
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    // Starts the resource system afresh, so archives added by an earlier test are not searched.
    KResource::cleanup();
    KResource::initialize();
    // The manager has to be registered before addArchive, which needs one that can read the .gpk
    // file.
    KResource::addArchiveManager(new GResourceArchiveManagerVRX());
    ASSERT_EQ(KResource::addArchive(ORV_BUNDLE_DIR "/data_ipad.gpk", 0, nullptr), K_RES_OK);
    snprintf(_options.szLanguage, sizeof(_options.szLanguage), "%s", language());
    GApp::setLanguage(language());
    // The help squares are static and outlive the test, so TearDown copies these values back.
    std::copy(std::begin(GGame::_helpSquare), std::end(GGame::_helpSquare), _savedSquares);
}

void BundleFixture::TearDown() {
    std::copy(std::begin(_savedSquares), std::end(_savedSquares), GGame::_helpSquare);
    // The help widgets go before the root they hang under, and the font is deleted only after
    // both.
    GGame::destroyHelpWidgets();
    _lpRoot.reset();
    GGame::_lpWidRoot = nullptr;
    GParticleSystem::destroyList(_listA);
    GParticleSystem::destroyList(_listB);
    GFlow::deleteFont(_lpSmall);
    GGame::_lpFontSmall = nullptr;
    if (_lpWindow) {
        // Pictures and batch hold GL objects, so they are released while the window still exists.
        GGame::unload(-1);
        delete GGame::_lpBatch;
        GGame::_lpBatch = nullptr;
        // The particle system's static pointers are cleared too, so the next test does not find
        // ones left over from this window.
        GParticleSystem::_lpBatch = nullptr;
        GParticleSystem::_lpParticleGraphics = nullptr;
        GGame::_lpKWindow = nullptr;
        _lpWindow.reset();
    }
    ggametest::resetRegistry(_options);
    GGameFixture::TearDown();
}

bool BundleFixture::openWindow() {
    // The drawable is made 800 x 600 to match the default game screen, so the picture is not
    // scaled.
    orvtest::HeadlessOptions options;
    options.nDrawableWidth = 800;
    options.nDrawableHeight = 600;
    _lpWindow = std::make_unique<orvtest::HeadlessWindow>(2, options);
    if (!_lpWindow->isReady())
        return false;
    GGame::_lpKWindow = _lpWindow->window();
    // The particle picture is in this list, so the loop runs before GParticleSystem::initialize.
    for (int32_t nId : kPictures)
        GGame::load(nId, false);
    GGame::_lpBatch = KQRN::createKBatch();
    GGame::_lpBatch->allocateVertexBuffer(1000, K_BATCH_COLORED_QUADS);
    GParticleSystem::initialize();
    return true;
}

// Call this after openWindow: the root widget needs GGame::_lpKWindow, and the panel draws picture
// 30, which is loaded there.
void BundleFixture::buildPanel() {
    _lpSmall = GFlow::makeFont(GFlow::kFontSmall, language());
    GGame::_lpFontSmall = _lpSmall;
    _lpRoot = std::make_unique<KWidget>(GGame::_lpKWindow);
    GGame::_lpWidRoot = _lpRoot.get();
    // Created under the root widget and not deleted separately in TearDown, which only resets the
    // root.
    _lpPanel = new KWidgetGraphic(_lpRoot.get(), 0, 0, 800, 600, 1.0f);
    _lpPanel->setGraphic(GGame::_lpGfx[30], 0, 0, 0, 0);
    _lpPanel->_bSpliced = true;
    _lpPanel->setLayer(3);
    // The call receives only the panel, so the small font and the root are stored in GGame
    // beforehand.
    GGame::createHelpWidgets(_lpPanel);
}

} // namespace helptest
