// The level's music cross-fade: the incoming track rises from silence over a second while the
// current one falls, then the current one stops. The game plays one track at a time, so in
// effect the new track cuts in and fades up.

#include "GLevel.h"

#include "GGame.h"
#include "GLevelIds.h"
#include "GLevelMusicSink.h"

#include <initializer_list>

namespace {

constexpr uint32_t kCrossFadeMillis = 1000;

/** The game's music player. */
class GGameMusic : public GLevelMusicSink {
public:
    void play(GMusicId nId) override { GGame::playMusic(nId); }
    void stop(GMusicId nId) override { GGame::stopMusic(nId); }
    void setFadingVolume(GMusicId nId, int32_t nVolume) override { GGame::setMusicFadingVolume(nId, nVolume); }
    bool isPlaying(GMusicId nId) override { return GGame::isMusicPlaying(nId); }
};

GLevelMusicSink &music() {
    static GGameMusic g_gameMusic;
    return GLevel::_lpMusicSink ? *GLevel::_lpMusicSink : g_gameMusic;
}

bool isTrack(GMusicId nId) { return nId >= 0 && nId < GResources::kMusicCount; }

} // namespace

void GLevel::startMusicCrossFade(GMusicId nMusic) {
    if (!isTrack(nMusic))
        return;
    if (isTrack(_nMusicNext) && _nMusicNext != _nMusicCurrent)
        music().stop(_nMusicNext);
    if (nMusic == _nMusicCurrent) {
        // Back to the track that plays: it comes back to its full volume.
        _nMusicNext = nMusic;
        _musicFade.initialize();
        music().setFadingVolume(nMusic, 100);
        if (!music().isPlaying(nMusic))
            music().play(nMusic);
        return;
    }
    _nMusicNext = nMusic;
    _musicFade.startFade(0, 1, 0, kCrossFadeMillis);
    // It starts silent, whatever volume it last faded to.
    music().setFadingVolume(nMusic, 0);
    music().play(nMusic);
}

void GLevel::updateMusicCrossFade() {
    _musicFade.update(_fElapsedMillis);
    if (_nMusicNext == _nMusicCurrent)
        return;
    // A finished fade is at its end, though the fade's value lags one step behind.
    float v = _musicFade._bFadeDone ? 1.0f : _musicFade._fFadeValue;
    if (isTrack(_nMusicCurrent))
        music().setFadingVolume(_nMusicCurrent, static_cast<int32_t>((1 - v) * 100));
    if (isTrack(_nMusicNext))
        music().setFadingVolume(_nMusicNext, static_cast<int32_t>(v * 100));
    if (_musicFade._bFadeDone) {
        if (isTrack(_nMusicCurrent))
            music().stop(_nMusicCurrent);
        _nMusicCurrent = _nMusicNext;
    }
}

void GLevel::resetMusicCrossFade() {
    _nMusicCurrent = _nMusicNext = GLevelIds::kLevelMusic;
    for (GMusicId nId : {2, 3, 4})
        music().stop(nId);
    music().setFadingVolume(GLevelIds::kLevelMusic, 100);
    if (!music().isPlaying(GLevelIds::kLevelMusic))
        music().play(GLevelIds::kLevelMusic);
}

void GLevel::setMusicVolumeWithBrightness() {
    if (!isTrack(_nMusicCurrent))
        return;
    int32_t nVolume = static_cast<int32_t>(_screenFade._fFadeValue * 200);
    music().setFadingVolume(_nMusicCurrent, nVolume > 100 ? 100 : nVolume < 0 ? 0 : nVolume);
}
