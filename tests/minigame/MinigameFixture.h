#pragma once
// The minigame under test: the level's interface fixture (a widget root on a fake window, fake
// pictures and fonts, every message its name) with the minigame's own pictures as recording
// fakes, ten worlds of ten levels, the level and minigame objects in the registry, the level's
// game slot active, a replaceable clock, and a spy behind the publisher library's bridge.

#include "GMinigame.h"
#include "GVrxLibBackend.h"
#include "InterfaceFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace minigametest {

/** The bridge's calls, counted. */
class SpyVrxLib : public GVrxLibBackend {
public:
    void initAds() override {}
    void logAnalyticsEvent(const char *lpszEvent) override { _events.push_back(lpszEvent); }
    void logAnalyticsEvent1Param(const char *lpszEvent, const char *lpszKey, const char *lpszValue) override {
        _events.push_back(std::string(lpszEvent) + " " + lpszKey + "=" + lpszValue);
    }
    bool mustGoToMainMenu() override {
        const bool bAsked = _bMainMenu;
        _bMainMenu = false;
        return bAsked;
    }
    void signalSignificantRatingEvent() override { _nRatingEvents++; }

    std::vector<std::string> _events;
    int _nRatingEvents = 0;
    bool _bMainMenu = false;
};

class MinigameFixture : public leveltest::InterfaceFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    GState &level() { return _level->state(); }
    GMinigameState &balloons() { return _minigame->state(); }
    /** The game's level number becomes the first level of a world. */
    void setWorld(int32_t nWorld);
    /** A balloon of a type made floating at a place, still, at scale fScale; its index. */
    int32_t addBalloon(int32_t nType, double x, double y, float fScale = 1);
    /** Launcher 0's shot in flight at a point. */
    void flyShotAt(double x, double y);
    /** One frame of nMillis on the fake clock. */
    void frame(double &fLag, uint32_t nMillis = 16);
    /** Frames until the widget animations have ended (at most 5 seconds). */
    void settle(double &fLag);
    /** A press and release at the middle of a widget, through the widget tree. */
    static void click(KWidget *lpWidget);
    /** A finger lifted at (x, 300): the launcher goes there and fires. */
    void fireAt(double x);

    std::unique_ptr<GMinigame> _minigame;
    SpyVrxLib _spy;
};

/** The fake clock's time in milliseconds. */
extern uint32_t g_nNow;

} // namespace minigametest
