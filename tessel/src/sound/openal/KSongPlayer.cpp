// The desktop's player of the player's own songs (see KSongPlayer.h).

#include "KSongPlayer.h"

#include "KSound.h"

KSongPlayer &KSongPlayer::getDefault() {
    // Made once and never deleted: it outlives every static that may still name it at exit.
    static KSongPlayer *lpPlayer = new KSongPlayer();
    return *lpPlayer;
}

bool KSongPlayer::isAvailable() { return KSound::initializeSound(); }

bool KSongPlayer::open(const char *lpszPath) {
    _player.setNumberOfLoops(0);
    return _player.open(lpszPath);
}

bool KSongPlayer::play() { return _player.play(); }

void KSongPlayer::pause() { _player.pause(); }

void KSongPlayer::stop() { _player.stop(); }

bool KSongPlayer::hasEnded() { return _player.hasFinished(); }

void KSongPlayer::setVolume(float fVolume) { _player.setVolume(fVolume); }

float KSongPlayer::getVolume() { return _player.getVolume(); }

KSongTags KSongPlayer::getTags() {
    KSongTags tags;
    _player.getTags(tags.szTitle, tags.szArtist, tags.szAlbum);
    return tags;
}
