#pragma once
// The world map screen's state and its parts, one role a file: the frame loop, the steps and
// the input (GMapScreen.cpp), the drawing (GMapDraw.cpp), the particle effects and the beam
// (GMapEffects.cpp). GGame::showMapScreen runs it.

#include "GGeometry.h"
#include "GMapAirship.h"
#include "GMapMarkers.h"
#include "GMapView.h"
#include "GResourceTables.h"
#include "GScreenFrame.h"

#include <cstdint>
#include <vector>

class KWidgetButton;

namespace GMapScreen {

/** Picture ids of the map. */
enum : int32_t { kGfxInterface = 12, kGfxFrame = 32, kGfxMap = 33, kGfxOverview = 34 };

constexpr int32_t kLevelCount = GResources::kLevelCount;
constexpr double kIntroMillis = 2000;
constexpr double kIntroPauseMillis = 250;
/** The airship flies from one marker to the next in this many steps. */
constexpr int32_t kAdvanceSteps = 200;

struct GMapState : GScreenFrame::GScreenLoop {
    GMapState() { _bTitleMusicFollows = true; }

    float fLoadingOpacity = 1;
    float fZoom = GMapView::kMinZoom;
    /** The intro's two delays (level 1 only): markers appear during the first. */
    double fIntroDelay = 0;
    double fIntroPause = 0;
    bool bIntro = false;
    float fLabelOpacity = 0;
    /** Steps flown, 0 to 200: the advance progress is this over 200. */
    int32_t nAdvanceSteps = 0;
    bool bAdvancePending = false;
    bool bBurstDue = false;
    int32_t nLevel = 1;
    int32_t nBestLevel = 1;
    int32_t nDisplayedLevel = 1;
    /** The two bobbing phases in degrees. */
    double fPhase1 = 0, fPhase2 = 0;
    double fBeamTimer = 0;
    /** Milliseconds since the screen started (the beam's flicker). */
    double fClockMillis = 0;
    bool bRevealed[kLevelCount] = {};
    GPoint centre;
    std::vector<GMapMarkers::GMapMarker> markers;
    /** Each marker's map point. */
    std::vector<GPoint> markerPoints;
    GMapAirship::GAirshipPose airship;
    KWidgetButton *lpMenuButton = nullptr;
    KWidgetButton *lpStartButton = nullptr;

    // Worked out for the frame being drawn.
    GRectangle view;
    float fOverview = 0;
    double fFrameMillis = 0;

    float advanceProgress() const { return static_cast<float>(nAdvanceSteps) / kAdvanceSteps; }

protected:
    void advance(double fFrameMillis) override;
    void step() override;
    void draw() override;
    void handleInput() override;
};

// GMapScreen.cpp
/** Builds the world paths into GGame::_mapBezier and the markers along them. */
void buildPaths(GMapState &state);
/** One 10 ms step of the screen's animation. */
void step(GMapState &state);
/** Places the airship for the displayed level and the advance (unless it is parked). */
void placeAirship(GMapState &state);

// GMapDraw.cpp
/** Draws one whole frame (up to the frame's end). */
void drawFrame(GMapState &state);

// GMapEffects.cpp
/** Starts the sparkle of a marker that begins to show (list 0). */
void addMarkerSparkle(const GPoint &screenPoint, bool bWorldFirstLevel);
/** The beam under the airship and its sparkles. */
void drawBeam(GMapState &state);
/** The arrival burst at the airship's path point (list 0). */
void addArrivalBurst(const GMapState &state);

} // namespace GMapScreen
