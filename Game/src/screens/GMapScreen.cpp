// The world map screen: its set-up, its frame loop, its steps and its buttons.

#include "GMapScreen.h"

#include "GBezier.h"
#include "GBody.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMessageIds.h"
#include "GParticleSystem.h"
#include "GVrxLib.h"
#include "KGraphic.h"
#include "KQRN.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWindow.h"

#include <algorithm>

// Takes the player from a wide view of the map in to the current world and returns the choice of
// menu or start. showMapScreen makes the buttons, builds the paths and markers and reads the level
// record before GScreenLoop::run, which then calls the state's advance, step, draw and handleInput
// in that order each frame. These share one GMapState, while the curves live in this static array,
// so buildPaths has to run before placeAirship measures along them. finish deletes the buttons and
// clears the particles once the loop has ended.
GBezier GGame::_mapBezier[GResources::kWorldCount - 1];

namespace GMapScreen {

namespace {

// From 0 the labels need 118 steps of 0.0085 to reach 1, about 1.2 seconds at 10 ms a step.
constexpr float kLabelStep = 0.0085f;
// 59 times 0.0085 is 0.5015, so the flight begins on the 59th label step.
constexpr float kAdvanceLabelOpacity = 0.5f;

/** The marker of a level number, null when the map has none. */
const GMapMarkers::GMapMarker *markerOf(const GMapState &state, int32_t nLevel, size_t &nIndex) {
    for (size_t i = 0; i < state.markers.size(); i++) {
        if (state.markers[i].nLevel == nLevel) {
            nIndex = i;
            return &state.markers[i];
        }
    }
    return nullptr;
}

// Counts worlds only up to the first without levels, so the paths in use are numbered from 0
// without a gap. The cap keeps the count within _mapBezier.
int32_t pathCount() {
    int32_t nPaths = 0;
    while (nPaths < GResources::kWorldCount - 1 && GGame::_mapWorld[nPaths].nLevels > 0)
        nPaths++;
    return nPaths;
}

/** Set-up: the level record's values, the intro, the view's centre. */
void start(GMapState &state) {
    GState &s = GGame::_lpLevel->state();
    state.nLevel = std::clamp(s.nLevel, 1, kLevelCount);
    state.nBestLevel = std::clamp(s.nBestLevel, 1, kLevelCount);
    state.nDisplayedLevel = state.nLevel;
    // The airship starts one marker back and flies to the current one: for level 8 the displayed
    // level is 7 until the flight's last step.
    if (state.nLevel > 1 && s.bAdvanceMap) {
        state.nDisplayedLevel = state.nLevel - 1;
        state.bAdvancePending = true;
    }
    // Cleared even when no flight follows, so that a later visit doesn't replay this one.
    s.bAdvanceMap = 0;
    int32_t nWorld = 1, nInWorld = 1;
    GGame::getLocation(state.nLevel, nWorld, nInWorld);
    const GMapWorld &world = GGame::_mapWorld[std::clamp(nWorld, 1, GResources::kWorldCount) - 1];
    state.centre = GPoint{world.fXMapCenter, world.fYMapCenter};
    state.bIntro = state.nLevel == 1;
    state.fIntroDelay = state.bIntro ? kIntroMillis : 0;
    state.fIntroPause = state.bIntro ? kIntroPauseMillis : 0;
}

void makeButtons(GMapState &state) {
    state.lpMenuButton = GScreenFrame::makeLargeButton(GGame::_lpWidRoot, 90, 487, G_MSG_MAP_MENU, 1);
    state.lpStartButton = GScreenFrame::makeLargeButton(GGame::_lpWidRoot, 519, 487, G_MSG_MAP_START, 1);
}

/** The map, the overview and the frame drawn once so that their textures are ready, then hidden. */
void warmUp() {
    if (!GGame::_lpKWindow)
        return;
    GGame::_lpKWindow->setWorldView(0, 0, 0, 1, true);
    const struct {
        int32_t nId;
        float x2, y2;
    } kParts[] = {{kGfxMap, 720, 464}, {kGfxOverview, 256, 128}, {kGfxFrame, 420, 320}};
    for (const auto &part : kParts)
        if (KGraphic *lpPicture = GGame::_lpGfx[part.nId])
            lpPicture->blitAlphaRectFxF(0, 0, part.x2, part.y2, 0, 0, 0, 1, 1);
    GGame::setGamma(0);
    GScreenFrame::drawLoadingText(1);
    GGame::_lpKWindow->flipBackBuffer(true);
}

/** The intro's delays count down once the screen is fully bright. */
void advanceIntro(GMapState &state, double fMillis) {
    if (state.fade.fBrightness < 1)
        return;
    // The pause starts on the frame after the delay reaches 0, and time left over isn't carried: a
    // 16 ms frame with 5 ms of delay left still leaves the pause at 250.
    if (state.fIntroDelay > 0)
        state.fIntroDelay = std::max(state.fIntroDelay - fMillis, 0.0);
    else if (state.fIntroPause > 0)
        state.fIntroPause = std::max(state.fIntroPause - fMillis, 0.0);
}

void finish(GMapState &state) {
    for (KList<GParticleSystem> &list : GGame::_lSystems)
        GParticleSystem::destroyList(list);
    GGame::_lpLevel->cleanup();
    GBody::cleanupAll();
    // The buttons must go before the root check, which asserts that the root has no children.
    delete state.lpMenuButton;
    delete state.lpStartButton;
    state.lpMenuButton = state.lpStartButton = nullptr;
    GScreenFrame::checkRootIsEmpty("map");
}

} // namespace

void GMapState::advance(double fMillis) {
    fFrameMillis = fMillis;
    fClockMillis += fMillis;
    GScreenFrame::advanceLevelMusic(fMillis);
    advanceIntro(*this, fMillis);
}

// The namespace is spelled out because a plain step here would name this member.
void GMapState::step() { GMapScreen::step(*this); }

void GMapState::draw() { drawFrame(*this); }

void GMapState::handleInput() {
    // While the screen darkens, further clicks are ignored so that the chosen exit stands.
    if (fade.bExitRequested)
        return;
    const bool bMenu = GVrxLib::mustGoToMainMenu() || lpMenuButton->isClicked();
    const bool bStart = !bMenu && lpStartButton->isClicked();
    if (!bMenu && !bStart)
        return;
    lpMenuButton->_bActive = false;
    lpStartButton->_bActive = false;
    fade.bExitRequested = true;
    bToMenu = bMenu;
}

void buildPaths(GMapState &state) {
    const int32_t nPaths = pathCount();
    double fLengths[GResources::kWorldCount - 1] = {};
    for (int32_t k = 0; k < nPaths; k++) {
        const GMapWorld &world = GGame::_mapWorld[k];
        GSegment segment;
        segment._p[0] = GPoint{world.fXPathStart, world.fYPathStart};
        segment._p[1] = GPoint{world.fXPathCtrl1, world.fYPathCtrl1};
        segment._p[2] = GPoint{world.fXPathCtrl2, world.fYPathCtrl2};
        segment._p[3] = GPoint{world.fXPathEnd, world.fYPathEnd};
        // The array outlives the screen, so a curve from an earlier visit is replaced by a fresh
        // one.
        GGame::_mapBezier[k] = GBezier();
        GGame::_mapBezier[k].setSegments(0, 1, &segment, false);
        fLengths[k] = GGame::_mapBezier[k].getTotalLength(0);
    }
    state.markers = GMapMarkers::layout(fLengths, nPaths);
    state.markerPoints.clear();
    for (const GMapMarkers::GMapMarker &marker : state.markers) {
        GPoint point;
        GVector tangent;
        int32_t nSegment = 0;
        GGame::_mapBezier[marker.nWorld].computeFromLength(point, tangent, nSegment, 0, marker.fLength);
        state.markerPoints.push_back(point);
    }
}

void step(GMapState &state) {
    state.fLoadingOpacity = GScreenFrame::fadeLoadingText(state.fLoadingOpacity);
    if (state.fIntroDelay <= 0 && state.fIntroPause <= 0)
        state.fZoom = GMapView::zoomStep(state.fZoom);
    if (state.fZoom >= GMapView::kMaxZoom) {
        state.fLabelOpacity = std::min(state.fLabelOpacity + kLabelStep, 1.0f);
        if (state.bAdvancePending && state.fLabelOpacity > kAdvanceLabelOpacity) {
            // The count is 0 only on the flight's first step, so a flight asks for one burst.
            if (state.nAdvanceSteps == 0)
                state.bBurstDue = true;
            state.nAdvanceSteps++;
            if (state.nAdvanceSteps >= kAdvanceSteps) {
                // The level and the flag change in the same step: with the flag still set,
                // placeAirship would add the whole distance again beyond the new marker.
                state.nDisplayedLevel = state.nLevel;
                state.bAdvancePending = false;
            }
        }
    }
    state.fPhase1 += 1;
    state.fPhase2 += 2;
    const GPoint origin{0, 0};
    GParticleSystem::moveList(GGame::_lSystems[0], origin);
    GParticleSystem::moveList(GGame::_lSystems[1], origin);
}

// Works from state.view and state.fZoom, so the frame's view has to be set before the call.
void placeAirship(GMapState &state) {
    // Once the advance has ended the displayed level is the current one: the airship stays at the
    // marker it flew to.
    size_t nIndex = 0;
    const GMapMarkers::GMapMarker *lpMarker = markerOf(state, state.nDisplayedLevel, nIndex);
    if (!lpMarker)
        return;
    const float fProgress = state.bAdvancePending ? state.advanceProgress() : 0;
    int32_t nWorld = lpMarker->nWorld;
    double fLength = lpMarker->fLength;
    const double fOwnLength = GGame::_mapBezier[nWorld].getTotalLength(0);
    // From a path's last marker the flight goes on along the next path from its start: after 50 of
    // the 200 steps the airship is a quarter of the marker distance into it.
    if (lpMarker->bPathEnd && fProgress > 0 && nWorld + 1 < pathCount()) {
        nWorld++;
        fLength = 0;
    }
    const double fPathLength = nWorld == lpMarker->nWorld ? fOwnLength : GGame::_mapBezier[nWorld].getTotalLength(0);
    fLength += fProgress * GMapMarkers::stepOf(nWorld, GGame::_mapWorld[nWorld], fPathLength);
    GPoint point;
    GVector tangent;
    int32_t nSegment = 0;
    GGame::_mapBezier[nWorld].computeFromLength(point, tangent, nSegment, 0, fLength);
    state.airship = GMapAirship::place(point, tangent, state.view, state.fZoom);
}

} // namespace GMapScreen

int32_t GGame::showMapScreen() {
    using namespace GMapScreen;
    if (!_lpLevel || !_lpWidRoot) {
        KQRN::logMessage("Game: the map needs the level object and the widget tree");
        return 1;
    }
    GScreenFrame::showLoadingFrame();
    GMapState state;
    makeButtons(state);
    buildPaths(state);
    start(state);
    setCursor(3);
    warmUp();
    state.run();
    finish(state);
    // A window that quits before an exit is chosen also gives 1, as bToMenu is still false.
    return state.bToMenu ? 0 : 1;
}

void GGame::debugMapScreen(float, float, float) {
    // The developer overlay (path points marked with crosses) has no switch on this platform: the
    // debug keys that turned it on do not exist here, so it draws nothing.
}
