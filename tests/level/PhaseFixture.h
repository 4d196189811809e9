#pragma once
// The level's phases under test: a level begun without a window, the per-tick logic that the
// loop runs whatever the phase (tutorial, phases, interface, pause menu, fades, music) stepped
// on a fake clock, and the music and the publisher's events recorded.

#include "GLevelMusicSink.h"
#include "GVrxLibBackend.h"
#include "LoopFixture.h"

#include <string>
#include <vector>

namespace leveltest {

/** The level's music calls, each as "play 1", "stop 2" or "volume 3 40". */
class FakeMusic : public GLevelMusicSink {
public:
    void play(GMusicId nId) override;
    void stop(GMusicId nId) override;
    void setFadingVolume(GMusicId nId, int32_t nVolume) override;
    bool isPlaying(GMusicId nId) override { return nId == _nPlaying; }
    /** The calls since the last clear, those starting with lpszPrefix only when given. */
    std::vector<std::string> calls(const char *lpszPrefix = "") const;

    std::vector<std::string> _calls;
    GMusicId _nPlaying = -1;
    int32_t _nVolume[8] = {};
};

/** The publisher library's events, as "event name" or "event name key=value". */
class FakePublisher : public GVrxLibBackend {
public:
    void initAds() override {}
    void logAnalyticsEvent(const char *lpszEvent) override { _events.push_back(lpszEvent); }
    void logAnalyticsEvent1Param(const char *lpszEvent, const char *lpszKey, const char *lpszValue) override {
        _events.push_back(std::string(lpszEvent) + " " + lpszKey + "=" + lpszValue);
    }
    void signalSignificantRatingEvent() override { _nRatingEvents++; }
    bool mustGoToMainMenu() override {
        bool bRequest = _bMainMenu;
        _bMainMenu = false;
        return bRequest;
    }
    std::vector<std::string> _events;
    int32_t _nRatingEvents = 0;
    bool _bMainMenu = false;
};

class PhaseFixture : public LoopFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /** One tick of the logic that runs whatever the phase, with the widget animations. */
    void step(double fMillis = 10);
    /** Ticks until the phase is reached, at most nMaxTicks; true when it was. */
    bool stepUntilPhase(int32_t nPhase, int32_t nMaxTicks = 2000);
    /** Ticks until no widget animation runs. */
    void settle();

    FakeMusic _music;
    FakePublisher _publisher;
};

} // namespace leveltest
