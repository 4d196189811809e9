#pragma once
// A player for whole levels of the real program, driven from the frame clock: every time the
// game reads its clock, the script looks at the level (as a player looks at the screen) and
// pushes the desktop's mouse events into the scripted event source: it presses the main menu's
// Play, the bubbles' and cards' buttons, shoots where the level player aims (the puzzle cells
// and the chain), and swaps the launcher's balls with a second finger when the tutorial asks.
// It reads back the frames it is asked for just before they are shown, and keeps what each
// level ended with and how the level after it first showed.

#include "KEventSources.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GLevel;
class KWidget;

namespace flowtest {

/** A frame read back from the 1024 x 768 drawable, (0, 0) at the top left, bytes RGBA. */
struct Frame {
    int32_t nWidth = 0, nHeight = 0;
    std::vector<uint32_t> pixels;
    bool empty() const { return pixels.empty(); }
    uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * nWidth + x]; }
};

/** Writes a frame as a PNG file; false when it cannot. */
bool writeFrame(const Frame &frame, const std::string &szPath);
/** The centre of a widget on the game screen. */
void centreOf(const KWidget *lpWidget, double &x, double &y);
/** The share of pixels of a game-screen rectangle within nTolerance (per channel) of a colour. */
double shareNear(const Frame &frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t nColor,
                 int32_t nTolerance);
/** The most common colour of a picture of the mounted data set (its opaque pixels, in steps of
 *  8); 0 when it cannot be read. */
uint32_t commonColorOf(const char *lpszPicture);

/** What a level of the run ended with. */
struct LevelEnd {
    int32_t nLevel = 0;
    int32_t nResult = -1;
    /** The card on the screen when the level ended: "completion", "game over" or "". */
    std::string szCard;
    /** The card's buttons that could be pressed once it stood in its place, by their message
     *  names. */
    std::vector<std::string> buttons;
    /** The frame with the card (or the last bubble) in place, and one from the play before. */
    Frame cardFrame, playFrame;
    /** The tutorial's messages in the order they showed. */
    std::vector<int32_t> bubbles;
    /** Balls and shots the level's records held with something to draw when it ended,
     *  left-overs of earlier waves too: what a later level would show were they kept. */
    int32_t nLeftovers = 0;
};

/** How the level after the last one ended first showed: its start card in place. */
struct NextStart {
    int32_t nLevel = 0;
    Frame frame;
    /** The chain's own drawing of that frame alone (both path layers over black), read back,
     *  and where its path-head markers stand (drawn there, in the entry). */
    Frame chain;
    std::vector<std::pair<double, double>> heads;
    /** Balls that the drawing of the chain would show although their wave is not on the path
     *  (queued or waiting at the entry), and shots in flight: none in a level that has not
     *  begun. */
    int32_t nBallsOffThePath = 0;
    int32_t nShotsInFlight = 0;
};

/** Where a level stood when the script looked at it for the last time. */
struct LevelStand {
    int32_t nLevel = 0;
    int32_t nPhase = 0;
    int32_t nScore = 0;
    /** A widget animation was running (a card on its way). */
    bool bMoving = false;
    /** The record holds the achievement of a level played to its end. */
    bool bPlayedThrough = false;
};

class LevelScript {
public:
    enum Plan : int32_t {
        kPlayTutorial,   // play the tutorial through to its completion card, then stop
        kSkipThenLaterLevel, // skip the tutorial; lose level 2, try again and win it, then stop
        kWinThenNextLevel,   // skip the tutorial; win level 2, firing on through its result card,
                             // then go on to level 3 and stop at its start card
        kToTheFirstLevel,    // from the main menu (continuing a saved game) through the screens
                             // between levels to the first level that shows, then stop
    };
    /** When the window is closed after the level is won, in place of the card's button; with
     *  any of them the player keeps still from the win on, so that each is the same play. */
    enum Close : int32_t {
        kNoClose,
        kCloseInPayoff,        // while the payoff runs
        kCloseAsCardSlidesIn,  // while the completion card comes in
        kCloseAtCardAtRest,    // once the completion card's buttons can be pressed
        kCloseInPausedPayoff,  // in the pause menu, opened with Esc while the payoff runs
    };

    LevelScript(KScriptedEventSource &events, Plan plan, Close close = kNoClose)
        : _events(events), _plan(plan), _close(close) {}

    /** Called each time the game reads its clock. */
    void onClock();
    /** Called over each frame just before it is shown. */
    void onFrame();

    const std::vector<LevelEnd> &ends() const { return _ends; }
    /** A frame of the start card in place, when one showed. */
    const Frame &startCardFrame() const { return _startCard; }
    /** The start of the level after the last one that ended (kWinThenNextLevel). */
    const NextStart &nextStart() const { return _nextStart; }
    /** Where the won level stood when the script closed the window (kClose...). */
    const LevelStand &closedAt() const { return _closedAt; }
    /** The first level that showed, at its start card in place or its pause menu for a level
     *  under way (kToTheFirstLevel); nLevel 0 when none showed within the script's bound. */
    const LevelStand &firstLevel() const { return _firstLevel; }
    int32_t clockReads() const { return _nReads; }
    int32_t shots() const { return _nShots; }
    int32_t swaps() const { return _nSwaps; }

private:
    void act();
    /** Closes the window at the plan's moment after the win; true once closed. */
    bool closeAfterWin();
    /** Stops at the first level that shows (kToTheFirstLevel); true once stopped. */
    bool stopAtFirstLevel();
    void stop();
    /** A log line on how the level stands. */
    void logStatus();
    void track();
    /** The ball and shot records of the level with something to draw. */
    static int32_t drawableRecords(GLevel &level);
    void keepNextStart();
    void pressButtonAt(double x, double y);
    void shootAt(double x);
    void swap();
    /** The game-screen point to mouse units of the 1024 x 768 window. */
    static int32_t toWindow(double f) { return static_cast<int32_t>(f * 1.28 + 0.5); }

    KScriptedEventSource &_events;
    Plan _plan;
    Close _close;
    LevelStand _closedAt, _firstLevel;
    int32_t _nCardReads = 0;
    bool _bEscPressed = false;
    std::vector<std::function<void()>> _queue;
    int32_t _nReads = 0;
    int32_t _nWait = 0;
    int32_t _nShots = 0, _nSwaps = 0;
    int32_t _nLosses = 0;
    int32_t _nCardShots = 0;
    NextStart _nextStart;
    bool _bGrab = false;
    Frame _startCard, _cardFrame, _lastPlay;
    int32_t _nLastResult = -1;
    std::vector<int32_t> _bubbles;
    std::vector<std::string> _cardButtons;
    std::vector<LevelEnd> _ends;
    bool _bStopped = false;
};

} // namespace flowtest
