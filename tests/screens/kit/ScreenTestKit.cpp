// The screens' headless set-up.

#include "ScreenTestKit.h"

#include "GApp.h"
#include "GBezier.h"
#include "GMapMarkers.h"
#include "GMapView.h"
#include "GGameFlow.h"
#include "GLevel.h"
#include "GParticleSystem.h"
#include "GResourceArchiveManagerVRX.h"
#include "KBatch.h"
#include "KEventClock.h"
#include "KGraphic.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KResource.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWindow.h"
#include "SoundTestKit.h"
#include "TestSupport.h"

#include <cstdio>
#include <cstring>
#include <thread>

namespace screentest {

namespace {

// Sets up the game's global state around a headless window so that real screens can run in a test,
// and offers pixel probes, world map geometry and scripted input. SetUp fills the GGame, KResource
// and KEventClock globals and hooks frameOverlay, which finds the running test through g_lpTest,
// sends a pending release and then calls the test's onFrame. TearDown takes the hook and the
// objects away again, so one fixture lives at a time. Probes and input take points of the 800 x
// 600 game and scale them by kScale. The audio driver is chosen by this static initializer, before
// a test body runs.
const bool g_bNullDevice = (soundtest::useOpenAlDriver("null"), true);
uint32_t g_nFrameMillis = 10;
// One factor serves both axes, as 768 / 600 is 1.28 too: game x 400 is drawable x 512.
constexpr double kScale = 1024.0 / 800.0;

ScreenTest *g_lpTest = nullptr;
// Moved on by steppingClock alone; the event clock set in SetUp reads it without advancing it, so
// event times don't add to a frame's length.
uint32_t g_nNow = 0;

/** The frame clock: 10 ms further at every reading (a screen reads it once a frame). */
uint32_t steppingClock() { return g_nNow += g_nFrameMillis; }

void noSleep(int32_t) {}

int32_t windowCoordinate(double v) { return static_cast<int32_t>(v * kScale); }

} // namespace

uint32_t gamePixel(const gfxtest::Frame &frame, double x, double y) {
    return frame.at(static_cast<int32_t>(x * kScale), static_cast<int32_t>(y * kScale));
}

// Samples whole game pixels with the right and bottom edges left out; an empty rectangle gives 0
// instead of a division by zero.
double meanDifference(const gfxtest::Frame &a, const gfxtest::Frame &b, double x1, double y1, double x2, double y2) {
    double fSum = 0;
    int32_t nCount = 0;
    for (double y = y1; y < y2; y += 1)
        for (double x = x1; x < x2; x += 1) {
            fSum += gfxtest::channelDistance(gamePixel(a, x, y), gamePixel(b, x, y));
            nCount++;
        }
    return nCount ? fSum / nCount : 0;
}

double meanBrightness(const gfxtest::Frame &frame, double x1, double y1, double x2, double y2) {
    double fSum = 0;
    int32_t nCount = 0;
    // Every second point both ways is enough for a mean: a 100 x 100 rectangle takes 2500 samples.
    for (double y = y1; y < y2; y += 2)
        for (double x = x1; x < x2; x += 2) {
            const uint32_t p = gamePixel(frame, x, y);
            // The mean of the three low bytes; the top byte is left out.
            fSum += ((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) / 3.0;
            nCount++;
        }
    return nCount ? fSum / nCount : 0;
}

GPoint markerPoint(int32_t nLevel, GVector *lpTangent) {
    double fLengths[10];
    for (int32_t k = 0; k < 10; k++)
        fLengths[k] = GGame::_mapBezier[k].getTotalLength(0);
    const std::vector<GMapMarkers::GMapMarker> markers = GMapMarkers::layout(fLengths, 10);
    // Levels count from 1. Level 0 would wrap to a huge index, which at() answers with an
    // exception.
    const GMapMarkers::GMapMarker &m = markers.at(static_cast<size_t>(nLevel - 1));
    GPoint point;
    GVector tangent;
    int32_t nSegment = 0;
    GGame::_mapBezier[m.nWorld].computeFromLength(point, tangent, nSegment, 0, m.fLength);
    if (lpTangent)
        *lpTangent = tangent;
    return point;
}

GRectangle viewOfLevel(int32_t nLevel, float fZoom) {
    int32_t nWorld = 0, nInWorld = 0;
    GGame::getLocation(nLevel, nWorld, nInWorld);
    // getLocation's world number counts from 1, the array from 0.
    const GMapWorld &world = GGame::_mapWorld[nWorld - 1];
    return GMapView::viewOf(world.fXMapCenter, world.fYMapCenter, fZoom);
}

GMapAirship::GAirshipPose airshipOver(int32_t nLevel) {
    GVector tangent;
    const GPoint point = markerPoint(nLevel, &tangent);
    return GMapAirship::place(point, tangent, viewOfLevel(nLevel, 1), 1);
}

void ScreenTest::SetUp() {
    GGameFixture::SetUp();
    ASSERT_TRUE(g_bNullDevice);
    _lpWindow = std::make_unique<orvtest::HeadlessWindow>(2);
    ASSERT_TRUE(_lpWindow->isReady());
    KWindow *lpWindow = _lpWindow->window();
    lpWindow->setMaxFrameRate(-1);
    // These globals outlive a test, so both are set again here; a step chosen with setFrameMillis
    // doesn't reach the next test.
    g_nNow = 1000;
    g_nFrameMillis = 10;
    KEventClock::setClock([] { return g_nNow; });
    KEventClock::setSleep([](int64_t) {});
    GGame::_lpClockSource = steppingClock;
    GGame::_lpSleepFunction = noSleep;

    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    KResource::cleanup();
    KResource::initialize();
    KResource::addArchiveManager(new GResourceArchiveManagerVRX());
    // A failed assertion leaves SetUp at once; GoogleTest then skips the test body but still calls
    // TearDown.
    ASSERT_EQ(KResource::addArchive(ORV_BUNDLE_DIR "/data_ipad.gpk", 0, nullptr), K_RES_OK);
    GApp::setLanguage(language());
    snprintf(_options.szLanguage, sizeof(_options.szLanguage), "%s", language());
    GGame::readWorlds();

    GGame::_lpKWindow = lpWindow;
    GGame::_lpWidRoot = new KWidget(lpWindow);
    lpWindow->setQRNCallBack(KWidget::dispatchEvent);
    GGame::_lpBatch = KQRN::createKBatch();
    GGame::_lpBatch->allocateVertexBuffer(1000, K_BATCH_COLORED_QUADS);
    GGame::_lpGammaGraphics = KQRN::createKGraphic();
    GGame::_lpModeNoiseGraphics = GGame::createTvNoiseGraphics(256, 236);
    for (int32_t nId = 0; nId < GResources::kFirstLoadingId; nId++)
        if (GResources::isPictureId(nId) && GGame::_gfx[nId].bStart)
            loadPicture(nId);
    // Pictures wanted besides the start set; loadPicture passes over an id that is already loaded,
    // so the lists may overlap.
    for (int32_t nId : {12, 21, 24, 32, 33, 34, 37, 55, 57})
        loadPicture(nId);
    if (strcmp(language(), "japanese") == 0)
        for (int32_t nId : {1, 2, 38})
            loadPicture(nId);
    GParticleSystem::initialize();
    GGame::_lpFontSmall = GFlow::makeFont(GFlow::kFontSmall, language());
    GGame::_lpFontBig = GFlow::makeFont(GFlow::kFontBig, language());
    GGame::_lpFontSmallNews = GFlow::makeFont(GFlow::kFontSmallNews, language());
    GGame::_lpFontBigNews = GFlow::makeFont(GFlow::kFontBigNews, language());
    GGame::_lpLevel = new GLevel(lpWindow);
    GGame::_lpLevel->_nActiveState = 1;
    GGame::_lpLevel->resetState(1);

    g_lpTest = this;
    _nFrames = 0;
    GGame::_lpFrameOverlay = frameOverlay;
    // Taken last, as the baseline for TearDown: with 3 such lines logged by now, a fourth during
    // the test fails it, while earlier ones don't count against it.
    _nAssertionsBefore = ggametest::logLinesWith("System: assertion failed");
}

void ScreenTest::TearDown() {
    EXPECT_EQ(ggametest::logLinesWith("System: assertion failed"), _nAssertionsBefore) << "a screen broke an invariant";
    // The hook goes before the objects are deleted, so no script can run on a half-dismantled
    // game.
    GGame::_lpFrameOverlay = nullptr;
    g_lpTest = nullptr;
    delete GGame::_lpLevel;
    GGame::_lpLevel = nullptr;
    GFlow::deleteFont(GGame::_lpFontSmall);
    GFlow::deleteFont(GGame::_lpFontBig);
    GFlow::deleteFont(GGame::_lpFontSmallNews);
    GFlow::deleteFont(GGame::_lpFontBigNews);
    for (KList<GParticleSystem> &list : GGame::_lSystems)
        GParticleSystem::destroyList(list);
    GParticleSystem::_lpBatch = nullptr;
    GParticleSystem::_lpParticleGraphics = nullptr;
    delete GGame::_lpWidRoot;
    GGame::_lpWidRoot = nullptr;
    GGame::unload(-1);
    delete GGame::_lpGammaGraphics;
    GGame::_lpGammaGraphics = nullptr;
    delete GGame::_lpModeNoiseGraphics;
    GGame::_lpModeNoiseGraphics = nullptr;
    delete GGame::_lpBatch;
    GGame::_lpBatch = nullptr;
    GGame::_lpKWindow = nullptr;
    // The window goes after the fonts, pictures and batch, since freeing graphics can need its
    // live GL context.
    _lpWindow.reset();
    KEventClock::setClock(nullptr);
    KEventClock::setSleep(nullptr);
    GGameFixture::TearDown();
}

GState &ScreenTest::game() { return GGame::_lpLevel->state(); }

void ScreenTest::loadPicture(int32_t nId) {
    if (!GGame::_lpGfx[nId])
        GGame::load(nId, false);
}

gfxtest::Frame ScreenTest::grab() { return gfxtest::grabView(_lpWindow->view()); }

void ScreenTest::dump(const std::string &szName) {
    const char *lpszFolder = getenv("ORV_SCREEN_DUMP");
    // An unset and an empty variable both mean no dump, and the frame isn't read back at all.
    if (!lpszFolder || !*lpszFolder)
        return;
    const gfxtest::Frame frame = grab();
    const std::vector<unsigned char> png = gfxtest::encodePng(frame.pixels, frame.nWidth, frame.nHeight, false);
    orvtest::writeFile(std::string(lpszFolder) + "/" + szName + ".png", png.data(), png.size());
}

void ScreenTest::pointer(bool bDown, double x, double y) {
    _lpWindow->events().pushMouseButton(bDown, windowCoordinate(x), windowCoordinate(y));
}

void ScreenTest::hover(double x, double y) {
    _lpWindow->events().pushMouseMotion(windowCoordinate(x), windowCoordinate(y), 0);
}

void ScreenTest::key(int32_t nKey) { _lpWindow->events().pushKey(nKey); }

// The press is queued now and frameOverlay sends the release. There is room for one pending
// release, so two taps need a frame between them.
void ScreenTest::tap(double x, double y) {
    pointer(true, x, y);
    _bReleasePending = true;
    _fReleaseX = x;
    _fReleaseY = y;
}

uint32_t ScreenTest::clockMillis() const { return g_nNow; }

void ScreenTest::setFrameMillis(uint32_t nMillis) { g_nFrameMillis = nMillis; }

void ScreenTest::frameOverlay() {
    ScreenTest *lpTest = g_lpTest;
    if (!lpTest)
        return;
    lpTest->_nFrames++;
    if (lpTest->_bReleasePending) {
        // Cleared before onFrame runs, so a tap made by the script in frame 5 keeps its own
        // release for frame 6.
        lpTest->_bReleasePending = false;
        lpTest->pointer(false, lpTest->_fReleaseX, lpTest->_fReleaseY);
    }
    if (lpTest->onFrame)
        lpTest->onFrame(lpTest->_nFrames);
}

} // namespace screentest
