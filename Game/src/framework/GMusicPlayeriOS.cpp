// The background music player over the sound module's MP3 player. The audio-session categories
// of the tablet (other audio stops while the game's music plays) have no meaning here.

#include "GMusicPlayeriOS.h"

#include "KAudioPlayer.h"
#include "KQRN.h"

namespace {

float gainOf(int32_t nVolume) {
    float fGain = static_cast<float>(nVolume) / 100.0f;
    return fGain < 0 ? 0 : (fGain > 1 ? 1 : fGain);
}

} // namespace

bool GMusicPlayeriOS::playBackgroundMusic(const char *lpszPath, int32_t nVolume, bool bLoop) {
    stopBackgroundMusic();
    auto *lpPlayer = new KAudioPlayer();
    if (!lpszPath || !lpPlayer->open(lpszPath)) {
        KQRN::logMessage("Game: cannot play the music %s", lpszPath ? lpszPath : "(null)");
        delete lpPlayer;
        return false;
    }
    _lpPlayer = lpPlayer;
    _lpPlayer->setVolume(gainOf(nVolume));
    _lpPlayer->setNumberOfLoops(bLoop ? -1 : 0);
    _lpPlayer->play();
    return true;
}

void GMusicPlayeriOS::stopBackgroundMusic() {
    if (!_lpPlayer)
        return;
    _lpPlayer->stop();
    delete _lpPlayer;
    _lpPlayer = nullptr;
}

void GMusicPlayeriOS::setBackgroundMusicVolume(int32_t nVolume) {
    if (_lpPlayer)
        _lpPlayer->setVolume(gainOf(nVolume));
}

bool GMusicPlayeriOS::hasPlayer() { return _lpPlayer != nullptr; }

float GMusicPlayeriOS::getVolume() { return _lpPlayer ? _lpPlayer->getVolume() : 0.0f; }
