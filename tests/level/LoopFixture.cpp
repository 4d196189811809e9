// The windowless level loop's fixture.

#include "LoopFixture.h"

#include "ShotPlanner.h"

#include "GGame.h"
#include "GOptions.h"
#include "GRandom.h"
#include "KEvent.h"
#include "KWidgetButton.h"

#include <cstdio>
#include <string>

namespace leveltest {

// Drives a level without a window by making time a plain counter. SetUp hands GGame a clock and a
// sleep function that use g_nNow and writes the level files; TearDown takes them back. Each frame
// moves the clock, gives at most one tap or click and then runs the level, so a run depends on its
// seed and not on the machine's speed.
uint32_t g_nNow = 0;

namespace {

uint32_t clock() { return g_nNow; }
// A negative wait adds nothing; converted to unsigned it would throw the clock far ahead.
void sleepFor(int32_t nMillis) { g_nNow += nMillis > 0 ? uint32_t(nMillis) : 0; }

} // namespace

std::string serpentine() {
    std::string szText = "*V2,1\n*P,#ff0000\nM,0,100,100\n";
    char szLine[160];
    for (int32_t nRow = 0; nRow < 4; nRow++) {
        // Even rows run from x 100 to 700 and odd rows back. Control points at the thirds make
        // each cubic curve a straight line.
        const double y = 100 + 80 * nRow, x1 = nRow % 2 ? 700 : 100, x2 = nRow % 2 ? 100 : 700;
        snprintf(szLine, sizeof(szLine), "C,0,%g,%g,%g,%g,%g,%g\n", x1 + (x2 - x1) / 3, y, x1 + 2 * (x2 - x1) / 3, y, x2, y);
        szText += szLine;
        if (nRow < 3) {
            // The turn bulges 40 outwards, to the right after even rows and to the left after odd
            // ones.
            const double dx = nRow % 2 ? -40 : 40;
            snprintf(szLine, sizeof(szLine), "C,0,%g,%g,%g,%g,%g,%g\n", x2 + dx, y, x2 + dx, y + 80, x2, y + 80);
            szText += szLine;
        }
    }
    return szText;
}

void LoopFixture::SetUp() {
    InterfaceFixture::SetUp();
    g_nNow = 1000;
    GGame::_lpClockSource = clock;
    GGame::_lpSleepFunction = sleepFor;
    _options.bSkipMenu = true;
    GGame::_lpOptions = &_options;
    writeConfig("leveltable.ini", "[leveltable]\nlevel1=1\nlevel2=2\nlevel33=1\nlevel34=1\nlevel111=1\n"
                                  "[difficulty]\ntutorial1=2,2,1\n");
    writeLevel("[entry]\nxscreen=20\nyscreen=70\n[exit]\nxscreen=700\nyscreen=340\n");
    writeConfig("ball.fpt", serpentine());
    writeConfig("level2.ini", "[assets]\nbackground=1\npath=ball.fpt\n");
    _level->_nActiveState = 1;
}

void LoopFixture::TearDown() {
    // These pointers are static and one points into this fixture, so they must not outlive it.
    GGame::_lpClockSource = nullptr;
    GGame::_lpSleepFunction = nullptr;
    GGame::_lpOptions = nullptr;
    InterfaceFixture::TearDown();
}

void LoopFixture::begin(int32_t nLevel) {
    _level->resetState(1);
    s().nLevel = nLevel;
    _level->beginLevel();
}

void LoopFixture::frame(double &fLag) {
    g_nNow += 16;
    // The click waits until no widget is animating.
    if (_level->_nPhase == G_PHASE_RESULT_CARD && KWidget::_nAnimCount == 0)
        click(s().bWon[0] ? _level->_lpCompletionOk : _level->_lpGameOverReplay);
    else if (g_nNow / 400 != (g_nNow - 16) / 400)
        tapAtTheChain();
    _level->runFrame(fLag);
}

void LoopFixture::tapAtTheChain() {
    const double x = levelplayer::plainAim(s(), false, 1e9);
    tapAt(x, 300);
}

void LoopFixture::tapAt(double x, double y) {
    KEvent event = makeKEvent(K_EVENT_TOUCH);
    event.nTouchPhase = K_TOUCH_ENDED;
    event.nTouchPosX = int32_t(x);
    event.nTouchPosY = int32_t(y);
    event.nTouchCount = event.nTouchChanged = 1;
    _level->handleDeviceEvent(&event);
}

int32_t LoopFixture::playByScript(uint32_t nSeed) {
    _level = std::make_unique<GLevel>(nullptr);
    _level->_nActiveState = 1;
    g_nNow = 1000;
    // These flags are globals that a new level object does not replace; left over from an earlier
    // run they could change this one.
    g_bTouchFire = g_bColorSwap = g_bWaitTouchEnd = false;
    // Seeding comes before begin so that random draws made while the level opens repeat too.
    GRandom::seed(nSeed);
    begin(1);
    double fLag = 0;
    int32_t nFrames = 0;
    while (!(_level->_nResult != -1 && _level->_screenFade._bFadeDone) && nFrames < 75000) {
        frame(fLag);
        nFrames++;
    }
    _level->endLevel();
    return nFrames;
}

} // namespace leveltest
