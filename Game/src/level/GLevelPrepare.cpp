// Before and after a level's frame loop: the physics world, the level table and file (or, for a
// level restored from a saved game, its overlays again), the first waves, the pictures, the
// level's widgets and music, the settling of the bodies, the texture warm-up and the opening
// phase; afterwards the clean-up. A level object made without a window plays without pictures:
// nothing is loaded, warmed up or drawn (tests and benchmarks drive it so).

#include "GLevel.h"

#include "GBody.h"
#include "GGame.h"
#include "GLevelIds.h"
#include "GLevelLoopRules.h"
#include "GOptions.h"
#include "GOverlayRules.h"
#include "GVrxLib.h"
#include "KDebug.h"
#include "KGraphic.h"
#include "KIniReader.h"
#include "KMultiInput.h"
#include "KWidget.h"
#include "KWindow.h"

#include <cstdio>

namespace {


/** Draws a picture once at the top-left so that its texture is ready before play. */
void warm(int32_t nId, float sx2, float sy2, float fAlpha) {
    if (KGraphic *lpPicture = GGame::_lpGfx[nId])
        lpPicture->blitAlphaRectFx(0, 0, sx2, sy2, 0, 0, 0, 1, fAlpha);
}

// Without an options object the menu is not skipped.
bool skipsMenu() { return GGame::_lpOptions && GGame::_lpOptions->bSkipMenu; }

} // namespace

// True from the end of beginLevel until endLevel starts.
bool g_bPlaying = false;

void GLevel::levelFileName(char *lpszName, size_t nSize) { levelFileName(state().nLevelFile, lpszName, nSize); }

// File number 12 gives "level12.ini"; a name too long for nSize is cut but still terminated.
void GLevel::levelFileName(int32_t nLevelFile, char *lpszName, size_t nSize) {
    snprintf(lpszName, nSize, "level%ld.ini", static_cast<long>(nLevelFile));
}

// Each step feeds the next: the level number selects the table values, these give the file number,
// and the file fills a slot that setup has just cleared. A restored slot skips the table and the
// wave queue, because its saved values must survive.
void GLevel::beginLevel() {
    GBody::initializeAll();
    _nLastLevel = GLevelLoopRules::kLastLevel;
    GState &s = state();
    // Clamped before the table look-up and _nStartLevel use it.
    s.nLevel = GLevelLoopRules::playableLevel(s.nLevel);
    const bool bRestored = s.bInProgress != 0;
    // Reading the table first applies defaults to the slot, which would overwrite a restored
    // game's values.
    if (!bRestored)
        readLevelTable();
    char szName[256];
    // The name depends on nLevelFile, which readLevelTable sets for a new level, so it cannot be
    // built earlier.
    levelFileName(szName, sizeof(szName));
    // For a new level setup empties waves, switches and overlays, so it must run before the level
    // file is read. It also parks the launchers' shot bodies.
    setup();
    _lpExplosionParticles = &_particles[1];
    _nStartLevel = s.nLevel;
    if (!bRestored) {
        readLevel(szName);
    } else {
        KIniReader reader;
        if (!reader.setIni(GGame::getPath(szName, G_PATH_CONFIG)))
            KDebug::abort(1000, szName);
        if (!readLevelOverlays(&reader, szName))
            KDebug::abort(1001, szName);
        // A restored record names its background itself: it must be one that exists.
        if (s.nBackground < 1 || s.nBackground > GLevelIds::kBackgrounds)
            KDebug::abort(1001, szName);
    }
    moveOverlays();

    // setPhase returns at once when asked for the current phase; starting from none makes the
    // opening phase's entry actions run even if the last level ended in that phase.
    _nPhase = G_PHASE_NONE;
    _bInterfaceFlag = false;
    _bPaused = false;
    _bEscapeReq = false;
    _nResult = -1;
    _fTutorialClock = 0;
    // The danger warning belongs to a level in play, never to the menu's or help's demonstration.
    _bWarningAllowed = true;
    for (double &fPull : _fHeadPull)
        fPull = 0;
    if (bRestored) {
        for (int32_t i = 0; i < 2; i++)
            if (s.launcher[i].nState != -1)
                updateCursor(i);
    } else if (!s.bTutorial) {
        // A tutorial level queues nothing here: moveTutorial adds these waves once play begins.
        addFirstWaves();
    }
    KMultiInput::initialize();
    g_bTouchFire = false;
    updateInput();

    if (_lpKWindow) {
        GGame::load(s.nBackground + GLevelIds::kBackgroundBase, false);
        forEachOverlayPicture([](int32_t nId) { GGame::load(nId, false); });
        GGame::load(GLevelIds::kMaskPicture, false);
    }
    createStartupCard();
    createCompletionCard();
    createGameOverCard();
    createPopupMenu();
    createInterface();
    createTutorial();
    _musicFade.initialize();
    // Only the break track is changed through startMusicCrossFade; otherwise level music that is
    // already playing carries on without a restart.
    if (_nMusicCurrent == GLevelIds::kBreakMusic)
        startMusicCrossFade(GLevelIds::kLevelMusic);
    else
        resetMusicCrossFade();
    for (int32_t i = 0; i < GLevelLoopRules::kSettleSteps; i++)
        GBody::moveAll();
    if (_lpKWindow)
        warmTextures();

    s.bStarted = 1;
    GVrxLib::mustGoToMainMenu();
    GGame::resetFrameClock();
    _fElapsedMillis = 0;
    // Must precede openLevel, which may start these fades to hide the launchers.
    for (GFade &fade : _launcherFade)
        fade.initialize();
    s.bLevelCompleted = 0;
    openLevel(bRestored);
    g_bPlaying = true;
}

// Needs the speed, upgrades, switch count and main path in place, so it follows the level file.
// With speed 1, spacing upgrade 0 and no switches, waves of 13, 15 and 20 balls start at 0, 1400
// and 1600, each at speed 0.75.
void GLevel::addFirstWaves() {
    GState &s = state();
    for (const GLevelLoopRules::GFirstWave &wave : GLevelLoopRules::firstWaves(s.fSpeed, s.nUpgrade[4], s._nSwitchCount != 0))
        addWave(wave.fStart, wave.fSpeed, wave.nBalls, s._nMainPath);
}

void GLevel::forEachOverlayPicture(void (*lpFunction)(int32_t nId)) {
    const GState &s = state();
    // The count is held within the overlay array, so a bad count in the slot cannot send the loop
    // outside it.
    const int32_t nOverlays = s.nOverlays < 0 ? 0 : s.nOverlays > GState::kMaxOverlays ? GState::kMaxOverlays : s.nOverlays;
    for (int32_t i = 0; i < nOverlays; i++) {
        const int32_t nPicture = GOverlayRules::maskPicture(s.overlay[i].nMask);
        // Type 0 marks an unused overlay and a negative picture means there is none to pass on.
        // Overlays sharing a mask pass the same picture more than once.
        if (s.overlay[i].nType != 0 && nPicture >= 0)
            lpFunction(nPicture);
    }
}

void GLevel::warmTextures() {
    _lpKWindow->setWorldView(0, 0, 0, 1, true);
    warm(25, 592, 414, 0.5f);
    for (int32_t nId : {121, 122, 123, 111, 139, 130, 126, 127, 128, 129})
        warm(nId, 512, 512, 1);
    warm(131, 20, 20, 1);
    for (int32_t nId : {139, 133, 132, 59})
        warm(nId, 512, 512, 1);
    if (state().bTutorial)
        warm(60, 512, 512, 1);
    // The warm-up pictures lie on top of each other in the back buffer; brightness goes to 0
    // before the flip so that they are not seen.
    GGame::setGamma(0);
    _lpKWindow->flipBackBuffer(false);
}

// A restored level opens paused, with its launchers already placed; a new one goes straight into
// play or to the start-up card.
void GLevel::openLevel(bool bRestored) {
    GState &s = state();
    const bool bSecondLauncher = s.launcher[1].nState != -1;
    if (bRestored) {
        // A tutorial saved before step 3 had not yet shown its launchers, so they stay hidden.
        if (s.bTutorial && s._nTutorialStep < 3)
            hideLaunchers(bSecondLauncher);
        pointAtLaunchers();
        moveLauncherAndFriendlyBall(0);
        moveLauncherAndFriendlyBall(1);
        setPhase(G_PHASE_PAUSED);
        // setPhase only records the paused phase, so the flag is set by hand.
        _bPaused = true;
        if (_lpPopupMenu) {
            // The pause menu slides in over a half-dark screen.
            KGraphic *lpBar = GGame::_lpGfx[GLevelIds::kBarPicture];
            const float fBar = lpBar ? lpBar->getHeight() : 0;
            const float w = _lpPopupMenu->_fWidth, h = _lpPopupMenu->_fHeight;
            const float x = (800 - w) / 2;
            // Starts just above the screen and ends centred in the height left after a quarter of
            // the bar. A 400 by 300 menu with a bar 80 high stops at x 200, y (580 - 300) / 2 =
            // 140.
            _lpPopupMenu->animatePosition(x, -h, x, ((600 - 0.25f * fBar) - h) / 2, 0, 400);
            _lpPopupMenu->setVisibility(true);
        }
        _screenFade.startFade(0, 0.5f, 0, 400);
    } else {
        if (s.bTutorial)
            hideLaunchers(bSecondLauncher);
        if (skipsMenu()) {
            _screenFade.initialize();
            // Entering play also clears the pause flag and marks the game as in progress, so a
            // save from here on is restored rather than begun anew.
            setPhase(G_PHASE_PLAYING);
        } else {
            _screenFade.startFade(0, 0, 0, 0);
            setPhase(G_PHASE_STARTUP_CARD);
        }
    }
    // Checked at every opening, restored levels included, so completeAchievement is called again
    // on each level from 34 up.
    if (s.nLevel >= GLevelLoopRules::kDeepLevel)
        completeAchievement(GLevelLoopRules::kDeepLevelAchievement);
}

// A fade from 0 to 0 with no duration keeps a launcher invisible until moveTutorial fades it in.
void GLevel::hideLaunchers(bool bSecondLauncher) {
    _launcherFade[0].startFade(0, 0, 0, 0);
    if (bSecondLauncher)
        _launcherFade[1].startFade(0, 0, 0, 0);
}

void GLevel::endLevel() {
    g_bPlaying = false;
    _bWarningAllowed = false;
    // A level that ends through its result has faded to 0 and takes this branch; a window that is
    // quitting does not.
    if (_lpKWindow && !_lpKWindow->isQuit() && _screenFade._fFadeValue < 1) {
        for (int32_t i = 0; i < 2; i++) {
            _lpKWindow->setWorldView(0, 0, 0, 1, true);
            _lpKWindow->flipBackBuffer(true);
        }
    }
    // Overlay and launcher bodies are released one by one before the physics world itself is shut
    // down.
    cleanup();
    GBody::cleanupAll();
    // The widgets go in the reverse of the order in which beginLevel created them.
    destroyTutorial();
    destroyInterface();
    destroyPopupMenu();
    destroyGameOverCard();
    destroyCompletionCard();
    destroyStartupCard();
    if (_lpKWindow) {
        forEachOverlayPicture([](int32_t nId) {
            if (nId != GLevelIds::kMaskPicture)
                GGame::unload(nId);
        });
        GGame::unload(state().nBackground + GLevelIds::kBackgroundBase);
    }
}
