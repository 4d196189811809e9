// The end of GGame::play: the player's own songs, the objects that play, the music, the fonts, every picture and
// sound, the widget tree, the batch and the plain pictures are released; the options are
// written when the game got past its start-up; the registry is left empty. Anything the
// start-up did not get to make is skipped.

#include "GGameFlow.h"

#include "GGame.h"
#include "GParticleSystem.h"
#include "KBatch.h"
#include "KGraphic.h"
#include "KSysiPhone.h"
#include "KWidget.h"
#include "KWindow.h"

namespace {

template <class T> void deleteAndClear(T *&lpObject) {
    delete lpObject;
    lpObject = nullptr;
}

} // namespace

namespace GFlow {

void shutdown(bool bWriteOptions) {
    KSysiPhone::cleanupSongPlayer();
    KSysiPhone::setSongPickerView(nullptr);
    deletePlayObjects();
    if (GGame::_nCurMusic != -1)
        GGame::stopMusic(GGame::_nCurMusic);
    GGame::_lpFrameOverlay = nullptr;
    GGame::_lpSaveAll = nullptr;
    deleteFont(GGame::_lpFontBigNews);
    deleteFont(GGame::_lpFontSmallNews);
    deleteFont(GGame::_lpFontBig);
    deleteFont(GGame::_lpFontSmall);
    GGame::unload(-1);
    deleteAndClear(GGame::_lpWidRoot);
    deleteAndClear(GGame::_lpModeNoiseGraphics);
    deleteAndClear(GGame::_lpGammaGraphics);
    deleteAndClear(GGame::_lpBatch);
    GParticleSystem::_lpBatch = nullptr;
    GParticleSystem::_lpParticleGraphics = nullptr;
    installEventHandler(false);
    if (GGame::_lpKWindow)
        GGame::_lpKWindow->enableMultiTouch(false);
    // A quit during the start-up leaves the file as the player last had it.
    if (bWriteOptions)
        GGame::saveOptions();
    GGame::_lpOptions = nullptr;
    GGame::_lpKWindow = nullptr;
}

} // namespace GFlow
