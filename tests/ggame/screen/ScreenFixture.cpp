// The headless window and data set of the loading tests.

#include "ScreenFixture.h"

#include "GResourceArchiveManagerVRX.h"
#include "KGraphic.h"
#include "KImage.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KResource.h"
#include "KSound.h"
#include "SoundTestKit.h"

#include <thread>

namespace ggametest {

namespace {

// Adds a headless window, null-device sound and a sleep that returns at once to the plain registry
// fixture, and supplies test pictures encoded in memory. The driver is chosen during static
// initialisation, before any test can open the sound device.
const bool g_bNullDevice = (soundtest::useOpenAlDriver("null"), true);

void yieldOnly(int32_t) { std::this_thread::yield(); }

} // namespace

void ScreenFixture::SetUp() {
    GGameFixture::SetUp();
    ASSERT_TRUE(g_bNullDevice);
    KSound::initializeSound();
    _lpWindow = std::make_unique<orvtest::HeadlessWindow>(2);
    ASSERT_TRUE(_lpWindow->isReady());
    // These pointers are set after the base set-up, whose registry reset clears them.
    GGame::_lpKWindow = _lpWindow->window();
    GGame::_lpGammaGraphics = KQRN::createKGraphic();
    GGame::_lpSleepFunction = yieldOnly;
}

void ScreenFixture::TearDown() {
    // Pictures are unloaded while the window still exists; it is destroyed further down.
    resetRegistry(_options);
    delete GGame::_lpGammaGraphics;
    GGame::_lpGammaGraphics = nullptr;
    GGame::_lpKWindow = nullptr;
    _lpWindow.reset();
    GGameFixture::TearDown();
}

void ScreenFixture::mountBundle() {
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    // The base set-up has already initialised resources for the temporary folder, so they are
    // restarted for the new one. The archive manager is registered before the archive it has to
    // open.
    KResource::cleanup();
    KResource::initialize();
    KResource::addArchiveManager(new GResourceArchiveManagerVRX());
    ASSERT_EQ(KResource::addArchive(ORV_BUNDLE_DIR "/data_ipad.gpk", 0, nullptr), K_RES_OK);
}

std::string encodedPicture(int32_t nFormat, uint32_t nWidth, uint32_t nHeight) {
    KImage image;
    auto *lpPixels = new uint32_t[nWidth * nHeight];
    // The shift leaves 24 bits, so the colour never touches the opaque alpha byte: pixel 0 is
    // 0xFF000000 and pixel 1 is 0xFF9E3779.
    for (uint32_t i = 0; i < nWidth * nHeight; i++)
        lpPixels[i] = 0xFF000000u | (i * 2654435761u >> 8);
    image.setPixels(nWidth, nHeight, true, lpPixels, false);
    unsigned char *lpBuffer = nullptr;
    uint32_t nSize = 0;
    std::string szData;
    if (image.encodeImage(nFormat, lpBuffer, nSize, 90))
        szData.assign(reinterpret_cast<char *>(lpBuffer), nSize);
    // The bytes were copied into the string above. If encoding fails, the result is empty, which
    // callers can test.
    delete[] lpBuffer;
    return szData;
}

} // namespace ggametest
