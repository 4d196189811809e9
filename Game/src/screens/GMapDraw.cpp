// The world map's frame: the map window, the markers on the map and on the overview, the frame
// picture, the airship with its beam and labels, the particles, the widgets and the fade.

#include "GMapScreen.h"

#include "GApp.h"
#include "GBezier.h"
#include "GGame.h"
#include "GLevelUi.h"
#include "GParticleSystem.h"
#include "GText.h"
#include "KBatch.h"
#include "KGraphic.h"
#include "KWidget.h"
#include "KWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace GMapScreen {

namespace {

// Multiplies the phases, which are kept in degrees, before they go to std::sin.
constexpr double kDegrees = 3.14159265358979323846 / 180;
// The name's message id is this base plus the highest level reached, so level 1 reads message
// 1249.
constexpr int32_t kNameMessageBase = 1248;
/** The level text's kerning: -1, as the name's (at -2 its words ran together). */
constexpr float kLevelTextKerning = -1;

/** A marker picture on picture 12 and the point of it that sits on the path. */
struct GSprite {
    // The picture's corners on picture 12; px and py below count from its top-left, not from the
    // sheet's.
    float x1, y1, x2, y2;
    float px, py;
};

// The values are row indices into both sprite tables, so a change of order here must be made in
// the tables too.
enum GMarkerKind : int32_t { kOrdinary = 0, kMiddle = 1, kEnd = 2 };

/** By kind, then not completed (0) and completed (1). */
constexpr GSprite kMapSprites[3][2] = {
    {{328, 210, 355, 237, 16, 14}, {365, 209, 392, 237, 16, 14}},
    {{468, 169, 496, 210, 16, 32}, {418, 169, 463, 210, 15, 32}},
    {{282, 190, 324, 246, 20, 44}, {260, 246, 341, 308, 42, 44}},
};
// Same indexing as kMapSprites: kindOf() picks the row and the completed flag, as 0 or 1, the
// column.
constexpr GSprite kOverviewSprites[3][2] = {
    {{353, 331, 363, 339, 5, 4}, {340, 331, 350, 339, 5, 4}},
    {{381, 188, 389, 202, 5, 10}, {361, 186, 375, 202, 6, 11}},
    {{283, 321, 297, 342, 8, 15}, {302, 319, 335, 341, 18, 17}},
};
// Must stay the size of GMapAirship's kWidth and kHeight (501 - 395 = 106, 299 - 247 = 52),
// because the pose and the label placement are worked out from those. The zero point is not read:
// drawAirship() places the picture by its top-left.
constexpr GSprite kAirship = {395, 247, 501, 299, 0, 0};

// The middle test comes before the end, so a big marker that is both takes the middle picture.
GMarkerKind kindOf(const GMapMarkers::GMapMarker &marker) {
    return !marker.bBig ? kOrdinary : marker.bMiddle ? kMiddle : kEnd;
}

/** Adds a sprite to the running batch with its point at (x, y), zoomed about that point. */
void blitSprite(KBatch *lpBatch, const GSprite &sprite, double x, double y, float fZoom, float fOpacity) {
    // The blit takes its pivot as an offset from the picture's centre. For the ordinary marker, 27
    // by 27 with its point at (16, 14), that is (2.5, 0.5); with it the point stays on the path at
    // any zoom.
    const float w = sprite.x2 - sprite.x1, h = sprite.y2 - sprite.y1;
    lpBatch->blitAlphaRectFx(sprite.x1, sprite.y1, sprite.x2, sprite.y2, static_cast<float>(x) - sprite.px,
                             static_cast<float>(y) - sprite.py, 0, fZoom, fOpacity, false, false, sprite.px - w / 2,
                             sprite.py - h / 2);
}

/** A marker's opacity: revealed one by one during the intro, else fully shown. */
float markerOpacity(const GMapState &state, int32_t nLevel) {
    if (!state.bIntro || state.fIntroDelay <= 0)
        return 1;
    // During the intro fIntroDelay is the time left, so it falls as markers appear.
    return GMapMarkers::revealOpacity(nLevel, state.fIntroDelay);
}

/** The intro starts a marker's sparkle on the first frame it shows. */
void revealMarkers(GMapState &state) {
    // Past the intro nothing is left to reveal, and markers then appear without a sparkle.
    if (!state.bIntro || state.fIntroDelay <= 0)
        return;
    for (size_t i = 0; i < state.markers.size(); i++) {
        const int32_t nLevel = state.markers[i].nLevel;
        // hasLevelFlag() has to be tested first: the goal marker is numbered past the last level
        // and would index beyond the flags.
        if (!GMapMarkers::hasLevelFlag(nLevel) || state.bRevealed[nLevel - 1] || !(markerOpacity(state, nLevel) > 0))
            continue;
        // Set before the sparkle is added, so that later frames pass this marker over.
        state.bRevealed[nLevel - 1] = true;
        int32_t nWorld = 0, nInWorld = 0;
        GGame::getLocation(nLevel, nWorld, nInWorld);
        const GPoint &point = state.markerPoints[i];
        // Uses the view and zoom of this frame, so drawFrame() must have set them already. A
        // world's first level gets the wider sparkle.
        addMarkerSparkle(GMapView::toScreen(state.view, state.fZoom, point.x, point.y), nInWorld == 1);
    }
}

void drawMap(const GMapState &state) {
    KGraphic *lpMap = GGame::_lpGfx[kGfxMap];
    if (!lpMap)
        return;
    const GRectangle &v = state.view;
    // The source size in map units, before zooming; half of it, negated, moves the pivot from the
    // centre to the top-left.
    const float w = static_cast<float>(v.x2 - v.x1), h = static_cast<float>(v.y2 - v.y1);
    // Zoomed about the window's top-left corner.
    lpMap->blitSplicedRectFxF(static_cast<float>(v.x1), static_cast<float>(v.y1), static_cast<float>(v.x2),
                              static_cast<float>(v.y2), GMapView::kWindowX, GMapView::kWindowY, 0, state.fZoom, false,
                              false, -w / 2, -h / 2);
}

/** The markers on the map: the ordinary ones, then the big ones, in one batch. */
void drawMapMarkers(const GMapState &state, KBatch *lpBatch) {
    // Runs from 0 to 0.125 and is scaled by the overview's opacity: with the overview fully shown
    // and a zoom of 1, the marker swells between 1 and 1.125.
    const float fPulse = static_cast<float>((0.125 * std::sin(state.fPhase2 * kDegrees) + 0.125) * state.fOverview * 0.5);
    // Two passes over the same list, so that a big marker is added after the ordinary ones it may
    // overlap.
    for (int32_t nPass = 0; nPass < 2; nPass++) {
        for (size_t i = 0; i < state.markers.size(); i++) {
            const GMapMarkers::GMapMarker &marker = state.markers[i];
            if (marker.bBig != (nPass == 1))
                continue;
            const GPoint &point = state.markerPoints[i];
            // The test below leaves a margin of 100 pixels because a picture reaches well beyond
            // its point (the widest is 81 pixels at zoom 1) and may still show inside the window.
            const GPoint screen = GMapView::toScreen(state.view, state.fZoom, point.x, point.y);
            // Outside the window the frame covers it.
            if (screen.x < GMapView::kWindowX - 100 || screen.y < GMapView::kWindowY - 100 ||
                screen.x > GMapView::kWindowX + GMapView::kWindowWidth + 100 ||
                screen.y > GMapView::kWindowY + GMapView::kWindowHeight + 100)
                continue;
            const bool bDone = GMapMarkers::isCompleted(marker.nLevel, state.nBestLevel, state.bAdvancePending,
                                                        state.fLabelOpacity);
            // Only the highest level reached pulses; the others keep the map's zoom.
            const float fZoom = marker.nLevel == state.nBestLevel ? state.fZoom + fPulse : state.fZoom;
            blitSprite(lpBatch, kMapSprites[kindOf(marker)][bDone], screen.x, screen.y, fZoom,
                       markerOpacity(state, marker.nLevel));
        }
    }
}

// Turns map coordinates into screen coordinates within the overview; the outline and the markers
// share it, so they stay aligned.
GPoint overviewPoint(const GPoint &corner, double mx, double my) {
    return GPoint{corner.x + GMapView::kOverviewInset + mx * GMapView::kOverviewScale,
                  corner.y + GMapView::kOverviewInset + my * GMapView::kOverviewScale};
}

/** The overview with its red view outline and its markers. */
void drawOverview(const GMapState &state, KBatch *lpBatch, const GPoint &corner) {
    const float q = state.fOverview;
    KGraphic *lpOverview = GGame::_lpGfx[kGfxOverview];
    KGraphic *lpInterface = GGame::_lpGfx[kGfxInterface];
    // At zero opacity the whole overview is skipped, glow included.
    if (!(q > 0) || !lpOverview || !lpInterface)
        return;
    lpOverview->blitAlphaRectFxF(0, 0, lpOverview->getWidth(), lpOverview->getHeight(), static_cast<float>(corner.x),
                                 static_cast<float>(corner.y), 0, 1, q);
    // The view's opposite corners; the four lines below join them into the outline.
    const GPoint a = overviewPoint(corner, state.view.x1, state.view.y1);
    const GPoint b = overviewPoint(corner, state.view.x2, state.view.y2);
    const float ax = static_cast<float>(a.x), ay = static_cast<float>(a.y);
    const float bx = static_cast<float>(b.x), by = static_cast<float>(b.y);
    const float fLine = q * 0.85f;
    lpInterface->drawLine(ax, ay, bx, ay, 1, 0, 0, fLine);
    lpInterface->drawLine(bx, ay, bx, by, 1, 0, 0, fLine);
    lpInterface->drawLine(bx, by, ax, by, 1, 0, 0, fLine);
    lpInterface->drawLine(ax, by, ax, ay, 1, 0, 0, fLine);

    lpBatch->beginBatch(lpInterface);
    // The list's size stands for "not found"; the glow below is left out if no marker carries the
    // displayed level.
    size_t nDisplayed = state.markers.size();
    for (int32_t nPass = 0; nPass < 2; nPass++) {
        for (size_t i = 0; i < state.markers.size(); i++) {
            const GMapMarkers::GMapMarker &marker = state.markers[i];
            if (marker.bBig != (nPass == 1))
                continue;
            if (marker.nLevel == state.nDisplayedLevel)
                nDisplayed = i;
            const GPoint p = overviewPoint(corner, state.markerPoints[i].x, state.markerPoints[i].y);
            const bool bDone = GMapMarkers::isCompleted(marker.nLevel, state.nBestLevel, state.bAdvancePending,
                                                        state.fLabelOpacity);
            blitSprite(lpBatch, kOverviewSprites[kindOf(marker)][bDone], p.x, p.y, 1,
                       q * markerOpacity(state, marker.nLevel));
        }
    }
    lpBatch->endBatch();
    // While an advance is pending no marker glows. This also keeps the index below within the
    // list.
    if (state.bAdvancePending || nDisplayed >= state.markers.size())
        return;
    // The displayed level's marker glows.
    const GMapMarkers::GMapMarker &marker = state.markers[nDisplayed];
    const GPoint p = overviewPoint(corner, state.markerPoints[nDisplayed].x, state.markerPoints[nDisplayed].y);
    const bool bDone =
        GMapMarkers::isCompleted(marker.nLevel, state.nBestLevel, state.bAdvancePending, state.fLabelOpacity);
    // The alpha mode is changed outside the batch and put back to 1 afterwards, because the
    // airship is drawn from the same graphic later in the frame.
    lpInterface->setAlphaMode(0);
    lpBatch->beginBatch(lpInterface);
    // The same sprite again over the marker, its opacity swinging from 0 at a phase of 270 degrees
    // to q at 90.
    blitSprite(lpBatch, kOverviewSprites[kindOf(marker)][bDone], p.x, p.y, 1,
               static_cast<float>(q * (std::sin(state.fPhase2 * kDegrees) + 1) / 2));
    lpBatch->endBatch();
    lpInterface->setAlphaMode(1);
}

/** The two labels: "Level n of 111" and the name of the highest level reached. */
struct GLabels {
    char szLevel[256] = {};
    char szName[256] = {};
    float fLevelWidth = 0;
    float fNameWidth = 0;
};

// The texts are made before anything is placed, since their widths decide the label origin, the
// overview's corner and the plate's size.
GLabels makeLabels(const GMapState &state) {
    GLabels labels;
    // The message serves as the format and receives two integers, the level and the level count. A
    // longer text is cut to 255 characters.
    snprintf(labels.szLevel, sizeof(labels.szLevel), GLevelUi::message(G_MSG_MAP_LEVEL), state.nLevel, kLevelCount);
    GApp::strToLower(labels.szName, GLevelUi::message(static_cast<uint32_t>(kNameMessageBase + state.nBestLevel)),
                     sizeof(labels.szName));
    // Measured with the kerning that drawLabels() uses; if the two differed, the plate and the
    // right-hand limit would not fit the text.
    labels.fLevelWidth = GLevelUi::textWidth(GGame::_lpFontSmall, labels.szLevel, kLevelTextKerning);
    labels.fNameWidth = GLevelUi::textWidth(GGame::_lpFontSmall, labels.szName, -1);
    return labels;
}

/** The plate reaches this far beyond the labels' boxes, which leaves room for their bobbing. */
constexpr float kPlateMarginX = 8, kPlateMarginY = 4, kPlateEdge = 2;

/** The labels' plate: a dark panel edged in brass under both lines, so that the white text reads
 *  over whatever the map shows there (pale beads, flags, castles). */
void drawLabelPlate(const GLabels &labels, const GPoint &origin, float fOpacity) {
    KGraphic *lpPlate = GGame::_lpGammaGraphics;
    if (!lpPlate)
        return;
    const float x1 = static_cast<float>(origin.x) - kPlateMarginX, y1 = static_cast<float>(origin.y) - kPlateMarginY;
    // The wider line sets the width. With the origin at (100, 200) and widths of 120 and 90, the
    // plate runs from (92, 196) to (228, 260).
    const float x2 = static_cast<float>(origin.x) + std::max(labels.fLevelWidth, labels.fNameWidth) + kPlateMarginX;
    const float y2 = static_cast<float>(origin.y + 2 * GMapAirship::kLabelLineHeight) + kPlateMarginY;
    lpPlate->drawRect(x1, y1, x2, y2, 0.05f, 0.07f, 0.18f, 0.82f * fOpacity);
    const float fEdge = 0.9f * fOpacity;
    // The top and bottom edges include the corners and the side edges stop at y1 and y2, so no
    // translucent corner is blended twice.
    lpPlate->drawRect(x1 - kPlateEdge, y1 - kPlateEdge, x2 + kPlateEdge, y1, 0.85f, 0.65f, 0.25f, fEdge);
    lpPlate->drawRect(x1 - kPlateEdge, y2, x2 + kPlateEdge, y2 + kPlateEdge, 0.85f, 0.65f, 0.25f, fEdge);
    lpPlate->drawRect(x1 - kPlateEdge, y1, x1, y2, 0.85f, 0.65f, 0.25f, fEdge);
    lpPlate->drawRect(x2, y1, x2 + kPlateEdge, y2, 0.85f, 0.65f, 0.25f, fEdge);
}

void drawLabels(const GMapState &state, const GLabels &labels, const GPoint &origin) {
    GText *lpFont = GGame::_lpFontSmall;
    if (!lpFont)
        return;
    float fOpacity = state.fLabelOpacity;
    // During an advance the labels and their plate also follow its progress.
    if (state.bAdvancePending)
        fOpacity *= state.advanceProgress();
    drawLabelPlate(labels, origin, fOpacity);
    // The lines bob by one pixel at most, a quarter turn apart: at phase 0 the first is at rest
    // and the second one pixel down. The plate's margin of 4 covers this.
    const double fBob1 = std::sin(state.fPhase1 * kDegrees), fBob2 = std::sin((state.fPhase1 + 90) * kDegrees);
    // The font is shared, so its blend is put back to 1 after both lines.
    lpFont->setBlend(fOpacity);
    lpFont->drawStringFromLeft(labels.szLevel, static_cast<float>(origin.x), static_cast<float>(origin.y + fBob1),
                               kLevelTextKerning, 1, false);
    lpFont->drawStringFromLeft(labels.szName, static_cast<float>(origin.x),
                               static_cast<float>(origin.y + GMapAirship::kLabelLineHeight + fBob2), -1, 1, false);
    lpFont->setBlend(1);
}

void drawAirship(const GMapState &state) {
    KGraphic *lpInterface = GGame::_lpGfx[kGfxInterface];
    if (!lpInterface)
        return;
    // The corner of the unturned picture; the heading is passed to the blit separately.
    const GPoint corner = state.airship.topLeft();
    lpInterface->blitAlphaRectFxF(kAirship.x1, kAirship.y1, kAirship.x2, kAirship.y2, static_cast<float>(corner.x),
                                  static_cast<float>(corner.y), static_cast<float>(state.airship.fHeading), 1,
                                  state.fLabelOpacity);
}

/** The frame picture over the whole screen, drawn in four strips around the map window: inside
 *  the window's rounded edge the picture is clear, and leaving that part out spares more than
 *  half the pixels the frame would blend. */
void drawFramePicture(KGraphic *lpFrame) {
    constexpr float kClearInset = static_cast<float>(GMapView::kFrameClearInset);
    constexpr float x1 = static_cast<float>(GMapView::kWindowX) + kClearInset;
    constexpr float y1 = static_cast<float>(GMapView::kWindowY) + kClearInset;
    constexpr float x2 = static_cast<float>(GMapView::kWindowX + GMapView::kWindowWidth) - kClearInset;
    constexpr float y2 = static_cast<float>(GMapView::kWindowY + GMapView::kWindowHeight) - kClearInset;
    // Top and bottom strips take the full width and the side strips only the height between them,
    // so they don't overlap and no pixel is blended twice.
    constexpr float kStrips[4][4] = {{0, 0, 800, y1}, {0, y2, 800, 600}, {0, y1, x1, y2}, {x2, y1, 800, y2}};
    // Source and destination corners are the same, because the picture is laid out in screen
    // coordinates.
    for (const float *lpStrip : kStrips)
        lpFrame->blitAlphaRectFxF(lpStrip[0], lpStrip[1], lpStrip[2], lpStrip[3], lpStrip[0], lpStrip[1], 0, 1, 1);
}

} // namespace

void drawFrame(GMapState &state) {
    KWindow *lpWindow = GGame::_lpKWindow;
    KBatch *lpBatch = GGame::_lpBatch;
    if (!lpWindow || !lpBatch)
        return;
    // The view comes first: the airship, the markers, the sparkles and the overview's outline are
    // all placed through it.
    state.view = GMapView::viewOf(state.centre.x, state.centre.y, state.fZoom);
    state.fOverview = GMapView::overviewOpacity(state.fZoom);
    placeAirship(state);
    const GLabels labels = makeLabels(state);
    // The origin is rounded to a whole pixel only when no advance is pending; during one it may
    // move by fractions.
    const GPoint labelOrigin =
        GMapAirship::labelOrigin(state.airship, labels.fLevelWidth, labels.fNameWidth, !state.bAdvancePending);
    // Needs the final label origin, since the corner is chosen to keep clear of the labels as well
    // as the airship.
    const GPoint corner = GMapAirship::cornerOrigin(
        GMapAirship::overviewCorner(state.airship, labelOrigin, labels.fLevelWidth, labels.fNameWidth));
    revealMarkers(state);

    lpWindow->setWorldView(0, 0, 0, 1, false);
    drawMap(state);
    if (KGraphic *lpInterface = GGame::_lpGfx[kGfxInterface]) {
        lpBatch->beginBatch(lpInterface);
        drawMapMarkers(state, lpBatch);
        lpBatch->endBatch();
    }
    drawOverview(state, lpBatch, corner);
    GGame::debugMapScreen(static_cast<float>(state.view.x1), static_cast<float>(state.view.y1), state.fZoom);
    // List 0 is drawn before the frame picture, which therefore covers its particles at the
    // window's edge; list 1 comes after the labels.
    GParticleSystem::blitList(GGame::_lSystems[0]);
    if (KGraphic *lpFrame = GGame::_lpGfx[kGfxFrame])
        drawFramePicture(lpFrame);
    // With the labels at zero the beam's timer also stands still, as drawBeam() advances it.
    if (state.fLabelOpacity > 0) {
        drawBeam(state);
        drawAirship(state);
        // A due burst waits until the labels show. It joins list 0, already drawn in this frame,
        // so it first appears in the next one.
        if (state.bBurstDue) {
            addArrivalBurst(state);
            state.bBurstDue = false;
        }
        drawLabels(state, labels, labelOrigin);
    }
    GParticleSystem::blitList(GGame::_lSystems[1]);
    KWidget::blitAllWidgets(0);
    GGame::setGamma(state.fade.fBrightness);
    GScreenFrame::drawLoadingText(state.fLoadingOpacity);
}

} // namespace GMapScreen
