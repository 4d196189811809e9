// Drawing the entries and exits: the entry cannon's animation and its base, the wreck of an
// entry blown open, and the exit.

#include "GLevel.h"

#include "GGame.h"
#include "GGateRules.h"
#include "GLevelIds.h"
#include "KGraphic.h"

#include <cmath>
#include <numbers>

namespace {


double gateRadians(double fDegrees) { return fDegrees * std::numbers::pi / 180; }

} // namespace

// Draws back to front for each path: cannon, base, wreck, exit. It only reads the state that
// moveGates advances, so drawing twice in one tick gives the same picture.
void GLevel::blitGates() {
    const GState &s = state();
    for (int32_t k = 0; k < 2; k++) {
        const GArea &area = s.areas[k];
        // Three pictures in a row for each path: 138 to 140 for path 0, 141 to 143 for path 1.
        // Without its base picture a path shows neither cannon nor exit.
        KGraphic *lpBase = GGame::_lpGfx[138 + 3 * k];
        KGraphic *lpAnim = GGame::_lpGfx[139 + 3 * k];
        KGraphic *lpExit = GGame::_lpGfx[140 + 3 * k];
        if (!area.bValid || !lpBase)
            continue;
        const double a = area.fEntryAngle;
        const double w = lpBase->getWidth(), h = lpBase->getHeight();
        const GPoint entry{area.fEntryX, area.fEntryY};
        // explodeEntryGate sets the hits and the broken flag together, and moveGates counts the
        // hits down, so the wreck appears only after the last burst.
        const bool bWreck = s.bGateBroken[k] && s.nGateHits[k] == 0;

        // The cannon: behind a complete wreck its first frame stands still.
        if (lpAnim) {
            GGateRules::GCannonFrame frame = GGateRules::cannonFrame(area.fPhase);
            // The blast grows by 0.085 a tick and is held at 1, which it reaches on the 12th tick.
            // The zero share here also skips the blended frame below.
            if (bWreck && s.fGateBlast[k] >= 1)
                frame = GGateRules::GCannonFrame{0, 0, 0, 0};
            const GPoint at = GGateRules::cannonPoint(entry, a, w, h, area.fOpening);
            lpAnim->blitAlphaRectFxF(float(frame.sx), float(frame.sy), float(frame.sx + 42), float(frame.sy + 61),
                                     float(at.x), float(at.y), float(-a), 1, 1, false, false, -21, 0);
            // The next cell goes over the current one at the same place with the share as its
            // alpha, which smooths the step between frames.
            if (frame.fNextShare != 0) {
                const GPoint next = GGateRules::cannonCell(frame.nFrame + 1);
                lpAnim->blitAlphaRectFxF(float(next.x), float(next.y), float(next.x + 42), float(next.y + 61), float(at.x),
                                         float(at.y), float(-a), 1, float(frame.fNextShare), false, false, -21, 0);
            }
        }
        lpBase->blitAlphaRectFxF(0, 0, float(w), float(h), float(entry.x), float(entry.y), float(-a), 1, 1, false, false,
                                 float(-w / 2), 0);

        if (bWreck) {
            if (KGraphic *lpMask = GGame::_lpGfx[GLevelIds::kMaskPicture]) {
                const GGateRules::GWreckPlacement place = GGateRules::wreckPlacement(a, s.nLevel);
                const double r = gateRadians(a), r90 = gateRadians(a + 90);
                // Along and across are turned into screen offsets: at angle 0 along moves x and
                // across moves y; at 90 along moves y and across moves -x.
                const double x = entry.x + place.fAlong * std::cos(r) + place.fAcross * std::cos(r90);
                const double y = entry.y + place.fAlong * std::sin(r) + place.fAcross * std::sin(r90);
                const float sx1 = k == 0 ? 363 : 203;
                // The blast serves as alpha, so the wreck fades in over the base.
                lpMask->blitAlphaRectFxF(sx1, 408, sx1 + 148, 499, float(x), float(y), float(-a), 1, float(s.fGateBlast[k]),
                                         true, true, float(place.cx), float(place.cy));
            }
        }

        if (lpExit) {
            const bool bMirrored = s.bMirror != 0;
            // Mirroring flips the picture, so its angle changes sign too.
            lpExit->blitAlphaRectFxF(0, 0, lpExit->getWidth(), lpExit->getHeight(), float(area.fExitX), float(area.fExitY),
                                     float(bMirrored ? area.fExitAngle : -area.fExitAngle), 1, 1, bMirrored, false, 0, 0);
        }
    }
}
