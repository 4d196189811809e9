// The phase tests' set-up.

#include "PhaseFixture.h"

#include "GLevel.h"
#include "GVrxLib.h"
#include "KWidget.h"

namespace leveltest {

void FakeMusic::play(GMusicId nId) {
    _calls.push_back("play " + std::to_string(nId));
    _nPlaying = nId;
}

// Stopping a track that is not the latest one leaves _nPlaying alone: in a cross-fade "play 2"
// comes before "stop 1", and 2 must still count as playing.
void FakeMusic::stop(GMusicId nId) {
    _calls.push_back("stop " + std::to_string(nId));
    if (_nPlaying == nId)
        _nPlaying = -1;
}

void FakeMusic::setFadingVolume(GMusicId nId, int32_t nVolume) {
    _calls.push_back("volume " + std::to_string(nId) + " " + std::to_string(nVolume));
    // The call is recorded for any id, but only ids 0 to 7 have a volume slot.
    if (nId >= 0 && nId < 8)
        _nVolume[nId] = nVolume;
}

std::vector<std::string> FakeMusic::calls(const char *lpszPrefix) const {
    std::vector<std::string> result;
    // rfind from position 0 matches only at the start, and the empty default prefix matches every
    // call.
    for (const std::string &szCall : _calls)
        if (szCall.rfind(lpszPrefix, 0) == 0)
            result.push_back(szCall);
    return result;
}

void PhaseFixture::SetUp() {
    LoopFixture::SetUp();
    _options.bSkipMenu = false;
    GLevel::_lpMusicSink = &_music;
    GVrxLib::setBackend(&_publisher);
}

void PhaseFixture::TearDown() {
    // Both statics point at members of this fixture, so they are cleared before it is destroyed.
    GLevel::_lpMusicSink = nullptr;
    GVrxLib::setBackend(nullptr);
    LoopFixture::TearDown();
}

void PhaseFixture::step(double fMillis) {
    KWidget::_fElapsedMillis = fMillis;
    KWidget::blitAllWidgets(1);
    _level->_fElapsedMillis = fMillis;
    _level->updateInput();
    _level->moveTutorial();
    _level->movePhase();
    _level->moveInterface();
    _level->movePopupMenu();
    _level->_screenFade.update(fMillis);
    _level->updateMusicCrossFade();
}

// Runs no tick when the phase is already reached.
bool PhaseFixture::stepUntilPhase(int32_t nPhase, int32_t nMaxTicks) {
    for (int32_t i = 0; i < nMaxTicks && _level->_nPhase != nPhase; i++)
        step();
    return _level->_nPhase == nPhase;
}

void PhaseFixture::settle() {
    // Gives up silently after 500 ticks, 5 seconds on the fake clock.
    for (int32_t i = 0; i < 500 && KWidget::_nAnimCount != 0; i++)
        step();
}

} // namespace leveltest
