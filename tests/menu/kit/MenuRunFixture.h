#pragma once
// Whole runs of the program through the main menu, headless: the real shell and game on SDL's
// offscreen driver and OpenAL Soft's null device, a clock of the test's own that steps the game
// time on each read (and that the window's events and the run loop's timers follow), a finger
// scripted at moments of menu time or at the moment a condition holds, and frames read back
// from the drawable in game coordinates and compared with the data set's own pictures.

#include "DataPictures.h"
#include "FlowFixture.h"
#include "KEventSources.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class KImage;

namespace menutest {

/** A frame read back from the drawable, sampled in game coordinates (800 by 600). */
struct Frame {
    int32_t nWidth = 0, nHeight = 0;
    std::vector<uint32_t> pixels; // drawable pixels, rows top first, bytes red, green, blue, alpha
    /** The drawable pixel under game pixel (x, y). */
    uint32_t at(int32_t x, int32_t y) const;
};

/** One channel of a read-back pixel: red at shift 0, green at 8, blue at 16. */
uint32_t channel(uint32_t nPixel, int32_t nShift);
/** Reads the drawable of the current GL context. */
Frame grabFrame();
/** Mean difference of one channel over a game-screen rectangle between two frames. */
double distance(const Frame &a, const Frame &b, int32_t x, int32_t y, int32_t w, int32_t h);
/** The same against a picture of the data set drawn at (px, py) of the screen. */
double distance(const Frame &frame, const KImage &picture, int32_t px, int32_t py, int32_t x, int32_t y, int32_t w,
                int32_t h);
/** The correlation (-1 to 1) of the brightness of a frame and a picture drawn at (px, py) over
 *  a rectangle: near 1 when the frame shows the picture, even dimmed. */
double correlation(const Frame &frame, const KImage &picture, int32_t px, int32_t py, int32_t x, int32_t y, int32_t w,
                   int32_t h);
/** A picture of the data set, decoded from the mounted archive; null when it cannot be read. */
inline std::unique_ptr<KImage> loadPicture(const char *lpszName) { return textfit::loadDataPicture(lpszName); }

class MenuRunFixture : public flowtest::FlowFixture {
public:
    /** Game milliseconds added on each read of the clock. */
    uint32_t _nClockStep = 50;

protected:
    void SetUp() override;
    void TearDown() override;

    /** Runs the program; each read of the clock steps the game time and, once the menu has
     *  started, runs the due steps of the script. Returns the exit status. */
    int runProgram();

    /** A step of the script at a moment of menu time (milliseconds from the menu's start). */
    void at(uint32_t nMenuMillis, std::function<void()> lpStep);
    /** A step that waits for what it needs: from nFromMillis on, the condition is asked at each
     *  read of the clock, and the step runs with the menu time of the first read at which it
     *  holds. By nUntilMillis without it the test fails and the program quits. */
    void when(uint32_t nFromMillis, uint32_t nUntilMillis, std::function<bool()> lpCondition,
              std::function<void(uint32_t nMenuMillis)> lpStep);
    /** The menu time now. */
    static uint32_t menuMillis();
    /** A tap of the finger at a game-screen point, starting now and lifted nHoldMillis later. */
    void tap(uint32_t nMenuMillis, float x, float y, uint32_t nHoldMillis = 100);
    /** A press at one point, moves to another in steps, and the lift. */
    void drag(uint32_t nMenuMillis, float x1, float y1, float x2, float y2, uint32_t nMillis);
    /** A touchpad's tap at a game-screen point: the mouse button's press and release arrive
     *  together, between two frames. */
    void touchpadTap(uint32_t nMenuMillis, float x, float y);
    /** The Esc key pressed (and released). */
    void escape(uint32_t nMenuMillis);
    /** A key of the desktop (an SDL key code) pressed and released. */
    void pressKey(uint32_t nMenuMillis, int32_t nKey);
    /** The desktop's mouse moved to a game-screen point with no button held. */
    void hover(uint32_t nMenuMillis, float x, float y);

    /** Reads the frame back at a moment of menu time and keeps it by name; with the environment
     *  variable ORV_MENU_FRAMES naming a folder, also writes it there as a PNG file. */
    void grab(uint32_t nMenuMillis, const std::string &szName);
    /** The same at once, from a step of the script. */
    void grabNow(const std::string &szName);

    void fingerDown(float x, float y);
    void fingerMove(float x, float y);
    void fingerUp(float x, float y);
    /** The desktop mouse's left button pressed, or released, at a game-screen point. */
    void mouseDown(float x, float y);
    void mouseUp(float x, float y);

    KScriptedEventSource _script;
    std::map<std::string, Frame> _frames;

private:
    void poll(uint32_t nUntilMillis, std::function<bool()> lpCondition, std::function<void(uint32_t)> lpStep);
};

} // namespace menutest
