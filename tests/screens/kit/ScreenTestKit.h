#pragma once
// The screens between levels run for real: a headless game window (SDL offscreen, Mesa), the
// generated data set of the build's bundle folder, the English texts and fonts (or those of the
// language a test names), the widget tree,
// the shared batch and the level object, with a clock that moves 10 ms a frame (or as much as a
// test sets). A script runs at the end of every frame, before it is shown: it reads the frame
// back and presses buttons.

#include "GGameFixture.h"
#include "GfxWindow.h"
#include "HeadlessWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "GGeometry.h"
#include "GMapAirship.h"

class GLevel;
struct GState;

namespace screentest {

/** A frame read back at game pixel (x, y) of the 800 x 600 screen. */
uint32_t gamePixel(const gfxtest::Frame &frame, double x, double y);
/** Mean channel difference (0 to 255) of two frames over a game rectangle. */
double meanDifference(const gfxtest::Frame &a, const gfxtest::Frame &b, double x1, double y1, double x2, double y2);
/** Mean brightness (0 to 255) of a game rectangle of a frame. */
double meanBrightness(const gfxtest::Frame &frame, double x1, double y1, double x2, double y2);

/** The world map of a screen that built its paths: the map point of a level's marker (and the
 *  path's tangent there), the view over a level's world at a zoom, and the airship over a
 *  level's marker at zoom 1. */
GPoint markerPoint(int32_t nLevel, GVector *lpTangent = nullptr);
GRectangle viewOfLevel(int32_t nLevel, float fZoom);
GMapAirship::GAirshipPose airshipOver(int32_t nLevel);

class ScreenTest : public ggametest::GGameFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    /** The game's language for the test: its texts, fonts and layouts. */
    virtual const char *language() const { return "english"; }

    /** The level object's game slot. */
    GState &game();
    /** Loads a picture of the data set at once. */
    void loadPicture(int32_t nId);

    /** Called with the frame number (from 1) at the end of each frame, before it is shown. */
    std::function<void(int32_t)> onFrame;
    /** The frame being drawn, read back. */
    gfxtest::Frame grab();
    /** Writes the frame being drawn as "<name>.png" into $ORV_SCREEN_DUMP when that is set. */
    void dump(const std::string &szName);

    /** A press (bDown) or a release of the pointer at a game point. */
    void pointer(bool bDown, double x, double y);
    /** A press now and its release on the next frame. */
    void tap(double x, double y);
    /** The desktop's mouse moved to a game point with no button held. */
    void hover(double x, double y);
    /** A key of the desktop (an SDL key code) pressed and released. */
    void key(int32_t nKey);

    int32_t frames() const { return _nFrames; }
    /** Milliseconds the frame clock has run. */
    uint32_t clockMillis() const;
    /** Milliseconds the clock moves a frame (10 unless set). */
    static void setFrameMillis(uint32_t nMillis);

    std::unique_ptr<orvtest::HeadlessWindow> _lpWindow;
    int32_t _nAssertionsBefore = 0;

private:
    static void frameOverlay();
    int32_t _nFrames = 0;
    bool _bReleasePending = false;
    double _fReleaseX = 0, _fReleaseY = 0;
};

} // namespace screentest
