// The headless level's home: data, registry, widgets, fonts, music and clock set up once; levels
// begun, framed and ended; touches and presses delivered as the device and the window would.

#include "LevelHost.h"

#include "FakeBatch.h"
#include "FakeGraphic.h"
#include "FakeWindow.h"
#include "GApp.h"
#include "GBody.h"
#include "GFont.h"
#include "GGame.h"
#include "GLevel.h"
#include "GLevelMusicSink.h"
#include "GOptions.h"
#include "GRandom.h"
#include "GResourceArchiveManagerVRX.h"
#include "GText.h"
#include "KDebug.h"
#include "KEvent.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KResource.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "TestSupport.h"

#include <fstream>

namespace levelplayer {

namespace {

uint32_t g_nNow = 0;

uint32_t clockNow() { return g_nNow; }
/** The game sleeps to pace its frames: the host's clock moves on instead. */
void sleepFor(int32_t nMillis) { g_nNow += nMillis > 0 ? uint32_t(nMillis) : 0; }

/** The game's error box ends the game: here it ends the level. */
struct GameStopped {
    int32_t nStatus;
};
void stopGame(int32_t nStatus) { throw GameStopped{nStatus}; }

/** Music that plays nothing: the level's cross-fades run on without a sound. */
class SilentMusic : public GLevelMusicSink {
public:
    void play(GMusicId nId) override { _nPlaying = nId; }
    void stop(GMusicId nId) override {
        if (_nPlaying == nId)
            _nPlaying = -1;
    }
    void setFadingVolume(GMusicId, int32_t) override {}
    bool isPlaying(GMusicId nId) override { return nId == _nPlaying; }

private:
    GMusicId _nPlaying = -1;
};

/** The log lines with a text, counted from the start of the file. */
int32_t countLines(const std::string &szPath, const char *lpszText) {
    std::ifstream in(szPath);
    std::string szLine;
    int32_t n = 0;
    while (std::getline(in, szLine))
        n += szLine.find(lpszText) != std::string::npos;
    return n;
}

/** The text after the last "fatal error" mark of the log. */
std::string lastFatalError(const std::string &szPath) {
    static const std::string kMark = "Game: fatal error: ";
    std::ifstream in(szPath);
    std::string szLine, szText;
    while (std::getline(in, szLine))
        if (size_t nAt = szLine.find(kMark); nAt != std::string::npos)
            szText = szLine.substr(nAt + kMark.size());
    return szText.empty() ? "the game stopped" : szText;
}

} // namespace

bool mountBundle(const std::string &szBundleDir, std::string &szError) {
    KMiscTools::setGameFolder(szBundleDir.c_str());
    KResource::cleanup();
    KResource::initialize();
    KResource::addArchiveManager(new GResourceArchiveManagerVRX());
    const std::string szArchive = szBundleDir + "/data_ipad.gpk";
    if (KResource::addArchive(szArchive.c_str(), 0, nullptr) == K_RES_OK)
        return true;
    szError = "cannot open " + szArchive;
    return false;
}

/** What the host owns besides the level; the page and batch draw nothing and forget every call
 *  at each frame. */
struct LevelHost::Parts {
    orvtest::TempDir logDir;
    std::string szLog = logDir.file("player.log");
    GOptions options;
    FakeWindow window;
    std::unique_ptr<KWidget> lpRoot;
    FakeGraphic page;
    FakeBatch batch;
    GText small, big;
    SilentMusic music;
};

LevelHost::LevelHost(const std::string &szBundleDir) : _lpParts(std::make_unique<Parts>()) {
    Parts &p = *_lpParts;
    KQRN::enableLog(p.szLog.c_str(), "player", "1", false);
    KDebug::setExitHandler(stopGame);
    if (!mountBundle(szBundleDir, _szError))
        return;
    try {
        GApp::setLanguage("english");
    } catch (const GameStopped &) {
        _szError = "cannot read the texts: " + lastFatalError(p.szLog);
        return;
    }
    // A player who skips the start card and swaps with a second finger.
    p.options.bSkipMenu = true;
    p.options.bTwoFingerSwap = true;
    GGame::_lpOptions = &p.options;
    GGame::_lpClockSource = clockNow;
    GGame::_lpSleepFunction = sleepFor;
    g_nNow = 1000;
    p.lpRoot = std::make_unique<KWidget>(&p.window);
    GGame::_lpWidRoot = p.lpRoot.get();
    p.small.setFontTable(g_fontSmallData);
    p.small.setKGraphic(&p.page, 0);
    p.big.setFontTable(g_fontBigData);
    p.big.setKGraphic(&p.page, 0);
    GGame::_lpFontSmall = &p.small;
    GGame::_lpFontBig = &p.big;
    GGame::_lpBatch = &p.batch;
    GLevel::_lpMusicSink = &p.music;
    _lpLevel = std::make_unique<GLevel>(nullptr);
    _lpLevel->_lpWidRoot = p.lpRoot.get();
    _lpLevel->_nActiveState = 1;
}

LevelHost::~LevelHost() {
    _lpLevel.reset();
    GBody::cleanupAll();
    GLevel::_lpMusicSink = nullptr;
    GGame::_lpFontSmall = GGame::_lpFontBig = nullptr;
    GGame::_lpBatch = nullptr;
    if (_lpParts->lpRoot) {
        _lpParts->lpRoot.reset();
        GGame::_lpWidRoot = nullptr;
    }
    GGame::_lpClockSource = nullptr;
    GGame::_lpSleepFunction = nullptr;
    GGame::_lpOptions = nullptr;
    KDebug::setExitHandler(nullptr);
    KResource::cleanup();
    KQRN::disableLog();
}

void LevelHost::begin(int32_t nLevel, uint32_t nSeed) {
    _szAborted.clear();
    _fLag = 0;
    g_bTouchFire = g_bColorSwap = g_bWaitTouchEnd = false;
    GRandom::seed(nSeed);
    GLevel &level = *_lpLevel;
    level.resetState(1);
    level.state().nLevel = nLevel;
    try {
        level.beginLevel();
    } catch (const GameStopped &) {
        _szAborted = lastFatalError(_lpParts->szLog);
    }
}

void LevelHost::frame() {
    if (!_szAborted.empty())
        return;
    g_nNow += kFrameMillis;
    try {
        _lpLevel->runFrame(_fLag);
    } catch (const GameStopped &) {
        _szAborted = lastFatalError(_lpParts->szLog);
    }
    _lpParts->page.clear();
    _lpParts->batch.clear();
}

void LevelHost::end() {
    try {
        _lpLevel->endLevel();
    } catch (const GameStopped &) {
        if (_szAborted.empty())
            _szAborted = lastFatalError(_lpParts->szLog);
    }
}

uint32_t LevelHost::now() const { return g_nNow; }

int32_t LevelHost::assertions() const { return countLines(_lpParts->szLog, "assertion failed"); }

void LevelHost::touch(int32_t nPhase, double x, double y, int32_t nCount, int32_t nChanged) {
    KEvent event = makeKEvent(K_EVENT_TOUCH);
    event.nTouchPhase = nPhase;
    event.nTouchPosX = int32_t(x);
    event.nTouchPosY = int32_t(y);
    event.nTouchCount = nCount;
    event.nTouchChanged = nChanged;
    _lpLevel->handleDeviceEvent(&event);
}

void LevelHost::press(KWidgetButton *lpButton) {
    if (!lpButton)
        return;
    float x = lpButton->_fWidth / 2, y = lpButton->_fHeight / 2;
    for (KWidget *w = lpButton; w; w = w->_lpParent) {
        x += w->_fX;
        y += w->_fY;
    }
    // The window turns a finger into the pointer: it moves there, presses and lifts; then the
    // finger is gone and the pointer with it.
    auto send = [](int32_t nType, int32_t nX, int32_t nY) {
        KEvent event = makeKEvent(nType);
        event.nMouseX = nX;
        event.nMouseY = nY;
        KWidget::dispatchEvent(&event);
    };
    for (int32_t nType : {K_EVENT_MOUSEMOVE, K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP})
        send(nType, int32_t(x), int32_t(y));
    send(K_EVENT_MOUSEMOVE, KWidget::kPointerLeft, KWidget::kPointerLeft);
}

} // namespace levelplayer
