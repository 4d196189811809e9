#pragma once
// What the full-screen screens between levels (map, story, shop, completion) share: the
// brightness that rises over 500 ms after entry and falls over 500 ms after an exit request,
// the fixed 10 ms steps of a frame, the loading text that fades out over the first frames, the
// buttons in the screens' style and the check of the widget tree at the end.

#include <cstdint>

class KWidget;
class KWidgetButton;

namespace GScreenFrame {

constexpr double kStepMillis = 10;
constexpr double kFadeMillis = 500;
/** The loading text's opacity lost in each step. */
constexpr float kLoadingTextStep = 0.017f;
/** The picture of the screens' large buttons. */
constexpr int32_t kGfxLargeButton = 21;

/** A screen's brightness and its exit request. */
struct GScreenFade {
    /** 0 black to 1 full. */
    float fBrightness = 0;
    bool bExitRequested = false;

    /** One frame of fFrameMillis: up by t/500 to 1, or down by t/500 to 0 after the request. */
    void advance(double fFrameMillis);
    /** The screen's loop ends: the exit was requested and the screen is black. */
    bool isOver() const { return bExitRequested && fBrightness <= 0; }
};

/** The frame loop of the map, the story page and the shop: each frame takes its time from the
 *  frame clock, raises or lowers the brightness, advances the screen's own clocks, runs the
 *  frame's 10 ms steps, draws and shows the frame, then reads the input; until the window quits
 *  or the screen has gone black after an exit request. */
class GScreenLoop {
public:
    virtual ~GScreenLoop() = default;

    /** Restarts the frame clock and runs the frames. */
    void run();

    GScreenFade fade;
    /** The exit goes back to the menu. */
    bool bToMenu = false;

protected:
    /** On the way to the menu the title music's fade volume follows the brightness. */
    bool _bTitleMusicFollows = false;

    /** The frame's own clocks, after the brightness. */
    virtual void advance(double fFrameMillis) { (void)fFrameMillis; }
    virtual void step() = 0;
    virtual void draw() = 0;
    virtual void handleInput() = 0;
};

/** How many 10 ms steps a frame of fFrameMillis runs: one for each 10 ms begun, none when the
 *  frame took no time. */
int32_t stepsOf(double fFrameMillis);

/** The level object's music cross-fade runs on behind the screen for a frame of fFrameMillis. */
void advanceLevelMusic(double fFrameMillis);

/** The loading text's opacity after one step: 0.017 less, not below 0. */
float fadeLoadingText(float fOpacity);

/** Message 1002 ("MAIN_LOADING") in the big font centred across the screen at y 251, at an
 *  opacity; nothing at 0 or less. */
void drawLoadingText(float fOpacity);
/** A cleared screen with the loading text, presented at once. */
void showLoadingFrame();

/** A 188 by 60 button of picture 21 under the root widget, with a message as its label in the
 *  small font (at 28 in the CJK languages, 30 otherwise) moved by (fTextOffsetX, 0). */
KWidgetButton *makeLargeButton(KWidget *lpParent, float x, float y, uint32_t nMessage, float fTextOffsetX);

/** A screen deleted its own widgets: the root widget must have no children left (an assertion
 *  names the screen otherwise). */
void checkRootIsEmpty(const char *lpszScreen);

} // namespace GScreenFrame
