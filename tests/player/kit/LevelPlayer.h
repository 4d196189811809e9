#pragma once
// The headless player: a test tool that plays a running level as a quick human would. Once a
// frame it reads the level record and moves its fingers: it aims where a shot of the launcher's
// colour completes a run of three or more (else where it breaks a puzzle cell of its colour,
// makes a pair, or meets the ball nearest the exit), swaps the launcher's two balls when the
// other one does better, moves the launcher under falling bonus items, presses the tutorial's
// buttons once it has read them, and fires no faster than the launcher is ready and a finger
// can tap.
//
// Its fingers are the level's own input: touch events as the device sends them (one finger
// aims and fires when it lifts, a second finger swaps) and taps on the level's buttons.

#include <cstdint>

class GLevel;
struct GState;
class KWidgetButton;

namespace levelplayer {

/** Where the player's fingers go. */
class Fingers {
public:
    virtual ~Fingers() = default;
    /** One touch event: its phase (K_TOUCH_BEGAN, _MOVED, _ENDED), the point of the game screen,
     *  the fingers on the screen and the fingers that changed. */
    virtual void touch(int32_t nPhase, double x, double y, int32_t nCount, int32_t nChanged) = 0;
    /** A tap on one of the level's buttons. */
    virtual void press(KWidgetButton *lpButton) = 0;
};

struct PlayerRules {
    /** The least time between two shots, in milliseconds: about three taps a second, what a
     *  quick player keeps up. The launcher must also be ready (no shot of it in flight). */
    uint32_t nShotInterval = 300;
    /** The time a tutorial bubble is read before its OK button is pressed, in milliseconds. */
    uint32_t nReadMillis = 1500;
    /** The launcher goes under falling bonus items when no better shot waits. */
    bool bCatchItems = true;
};

class LevelPlayer {
public:
    explicit LevelPlayer(const PlayerRules &rules = {});

    /** Looks at the level before one of its frames and moves the fingers; nNow is the game
     *  clock in milliseconds. */
    void look(GLevel &level, uint32_t nNow, Fingers &fingers);

    int32_t shots() const { return _nShots; }
    int32_t swaps() const { return _nSwaps; }
    int32_t presses() const { return _nPresses; }
    /** Shots fired by what the player expected of them (indexed by ShotKind). */
    int32_t shotsOfKind(int32_t nKind) const { return nKind >= 0 && nKind < 6 ? _nShotsOfKind[nKind] : 0; }

private:
    void pressTutorialButtons(GLevel &level, uint32_t nNow, Fingers &fingers);
    void measureShot(const GState &s, uint32_t nNow);
    /** True when the launcher went under a falling item instead of shooting. */
    bool followItem(GLevel &level, Fingers &fingers, bool bUrgent);
    void swap(Fingers &fingers);
    void fire(double x, int32_t nKind, uint32_t nNow, Fingers &fingers);

    PlayerRules _rules;
    uint32_t _nLastShot = 0;
    bool _bShotBefore = false;
    /** The best shot would do no good, since then. */
    bool _bWaiting = false;
    uint32_t _nWaitingSince = 0;
    /** When each tutorial bubble was first seen ready to be pressed (0 not seen). */
    uint32_t _nBubbleSeen[2] = {};
    bool _bFingerDown = false;
    double _fFingerX = 400;
    /** How fast shots climb, pixels per 10 ms tick, as measured from the launcher's shot. */
    double _fShotSpeed = 7;
    double _fLastShotY = -1;
    uint32_t _nLastShotTime = 0;
    int32_t _nShots = 0;
    int32_t _nSwaps = 0;
    int32_t _nPresses = 0;
    int32_t _nShotsOfKind[6] = {};
};

} // namespace levelplayer
