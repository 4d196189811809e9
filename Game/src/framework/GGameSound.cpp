// Sound effects by sound id and the background music by music id, scaled by the player's
// volume options and the tables' volumes. While the player's own music plays, the music calls
// only keep track of the id the game would play.

#include "GGame.h"
#include "GMusicPlayeriOS.h"
#include "GOptions.h"

#include "KSound.h"
#include "KSysDebug.h"

namespace {

bool isMusicId(GMusicId nId) {
    if (nId >= 0 && nId < GResources::kMusicCount)
        return true;
    KAssert(false);
    return false;
}

} // namespace

void GGame::playSfx(GSoundId nId, bool bAgain, int32_t nVolume) {
    if (nId < 0 || nId >= GResources::kSfxCount) {
        KAssert(false);
        return;
    }
    KSound *lpSound = _lpSfx[nId];
    if (!_lpOptions || _lpOptions->nSoundVolume <= 0 || !lpSound)
        return;
    bool bPlaying = lpSound->isPlaying();
    if (!bAgain && bPlaying)
        return;
    if (!bPlaying)
        lpSound->setVolume(_sfx[nId].nVolume * GOptions::clampPercent(_lpOptions->nSoundVolume) * nVolume / 10000);
    lpSound->playSample();
}

void GGame::onButtonClick() {
    _fIdleMillis = 0;
    playSfx(0, true, 100);
}

int32_t GGame::getMusicVolume(GMusicId nId) {
    if (!isMusicId(nId))
        return 0;
    int32_t nOption = _lpOptions ? GOptions::clampPercent(_lpOptions->nMusicVolume) : 100;
    return (_nMusicFadingVolume[nId] * nOption) / 100 * _mus[nId].nVolume / 100;
}

void GGame::playMusic(GMusicId nId) {
    if (!isMusicId(nId) || nId == _nCurMusic)
        return;
    if (!_bOS3MusicPlayerActivated &&
        !GMusicPlayeriOS::playBackgroundMusic(getPath(_mus[nId].lpszFileName, G_PATH_MUSIC), getMusicVolume(nId),
                                              true)) {
        // Nothing plays: the music is not current, so the next call tries again.
        GMusicPlayeriOS::stopBackgroundMusic();
        _nCurMusic = -1;
        return;
    }
    _nCurMusic = nId;
}

void GGame::stopMusic(GMusicId nId) {
    if (!isMusicId(nId) || nId != _nCurMusic || _bOS3MusicPlayerActivated)
        return;
    GMusicPlayeriOS::stopBackgroundMusic();
    _nCurMusic = -1;
}

void GGame::setMusicFadingVolume(GMusicId nId, int32_t nVolume) {
    if (!isMusicId(nId))
        return;
    if (nVolume < 0 || nVolume > 100)
        KAssert(false);
    _nMusicFadingVolume[nId] = nVolume;
    if (nId == _nCurMusic && !_bOS3MusicPlayerActivated)
        GMusicPlayeriOS::setBackgroundMusicVolume(getMusicVolume(nId));
}

bool GGame::isMusicPlaying(GMusicId nId) {
    if (nId < 0 || nId >= GResources::kMusicCount) {
        KAssert(false);
        return false;
    }
    return nId == _nCurMusic;
}
