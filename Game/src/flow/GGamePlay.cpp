// GGame::play: the start-up in its order, the game, and the shutdown. A quit during the
// start-up goes straight to the shutdown, so that everything made so far is released; the
// options are written only by a game that got past its start-up.

#include "GGameFlow.h"

#include "GApp.h"
#include "GBackgroundSave.h"
#include "GGCNotification.h"
#include "GGame.h"
#include "GOptions.h"
#include "GSongPicker.h"
#include "GStoredFile.h"
#include "GVrxLib.h"
#include "KBatch.h"
#include "KGraphic.h"
#include "KQRN.h"
#include "KSysiPhone.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWindow.h"

namespace {

constexpr int32_t kBatchVertices = 1000;
constexpr int32_t kNoiseSize = 256;
constexpr int32_t kNoiseVisibleWidth = 236;
constexpr int32_t kSongPickerPlaying = 1;

/** Over every frame: the first save of the session that could not be written is told by a
 *  banner (the game goes on; the old files stay whole), then the banners are drawn. */
void blitFrameOverlay() {
    if (GStoredFile::failedSaveToTell())
        GGCNotification::notify(GApp::getMessage(G_MSG_SAVE_FAILED_CAPTION), GApp::getMessage(G_MSG_SAVE_FAILED_MESSAGE));
    GGCNotification::blitOverlay();
}

/** The registry, the widget tree, the event callback, the batch and the plain pictures. */
void openRegistry(KWindow *lpWindow, GOptions *lpOptions) {
    GGame::_lpKWindow = lpWindow;
    GGame::_lpOptions = lpOptions;
    for (KWidget *&lpContainer : GGame::_lpWidHelpTextContainer)
        lpContainer = nullptr;
    GGame::_lpWidRoot = new KWidget(lpWindow);
    lpWindow->setQRNCallBack(KWidget::dispatchEvent);
    GFlow::installEventHandler(true);
    lpWindow->displayMouse(false);
    lpWindow->enableMultiTouch(true);
    GVrxLib::initAds();
    GGame::_lpBatch = KQRN::createKBatch();
    if (GGame::_lpBatch)
        GGame::_lpBatch->allocateVertexBuffer(kBatchVertices, K_BATCH_COLORED_QUADS);
    GGame::_lpGammaGraphics = KQRN::createKGraphic();
    GGame::_lpModeNoiseGraphics = GGame::createTvNoiseGraphics(kNoiseSize, kNoiseVisibleWidth);
    KWidgetButton::_lpOnClick = GGame::onButtonClick;
    // The achievement banners are drawn over every frame, and so is the one that tells of a save
    // that failed.
    GGCNotification::reset();
    GStoredFile::resetFailedSaves();
    GGame::_lpFrameOverlay = blitFrameOverlay;
    GGame::_lpSaveAll = GBackgroundSave::saveAll;
}

/** Both buffers cleared, then the window's own gamma at 1. */
void clearBothBuffers(KWindow *lpWindow) {
    for (int32_t i = 0; i < 2; i++) {
        lpWindow->setWorldView(0, 0, 0, 1, true);
        lpWindow->flipBackBuffer(true);
    }
    lpWindow->setGamma(1);
}

/** Whether the player's own music plays (its songs picked in the game's own picker), then the
 *  title music. */
void startMusic() {
    KSysiPhone::setSongPickerView(&GSongPicker::getDefault());
    GGame::_bOS3MediaFrameworkAvailable = KSysiPhone::isSongPickerAvailable();
    if (GGame::_bOS3MediaFrameworkAvailable) {
        // The first answer of the song picker is not reliable.
        KSysiPhone::songPickerGetStatus();
        if (KSysiPhone::songPickerGetStatus() == kSongPickerPlaying)
            GGame::_bOS3MusicPlayerActivated = true;
    }
    GGame::setMusicFadingVolume(GResources::kTitleMusic, 100);
    GGame::playMusic(GResources::kTitleMusic);
}

bool quitDuringStartUp(KWindow *lpWindow) {
    if (!lpWindow->isQuit())
        return false;
    KQRN::logMessage("Game: quit during the start-up");
    return true;
}

} // namespace

void GGame::play(KWindow *lpWindow, GOptions *lpOptions) {
    if (!lpWindow || !lpOptions) {
        KQRN::logMessage("Game: the game needs its window and its options");
        return;
    }
    openRegistry(lpWindow, lpOptions);
    GFlow::mountGameData();
    GFlow::loadTexts(lpOptions->szLanguage);
    GFlow::followLoadedLanguage(*lpOptions);
    const char *lpszLanguage = lpOptions->szLanguage;
    GFlow::loadStartPictures(lpszLanguage);
    _lpFontSmall = GFlow::makeFont(GFlow::kFontSmall, lpszLanguage);
    _lpFontBig = GFlow::makeFont(GFlow::kFontBig, lpszLanguage);

    bool bStarted = false;
    if (!quitDuringStartUp(lpWindow)) {
        clearBothBuffers(lpWindow);
        startMusic();
        readWorlds();
        showLoadingScreen();
        if (!quitDuringStartUp(lpWindow)) {
            _lpFontSmallNews = GFlow::makeFont(GFlow::kFontSmallNews, lpszLanguage);
            _lpFontBigNews = GFlow::makeFont(GFlow::kFontBigNews, lpszLanguage);
            bStarted = true;
            GFlow::runGame();
        }
    }
    GFlow::shutdown(bStarted);
}
