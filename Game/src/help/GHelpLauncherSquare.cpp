// The help demonstration's upper left square: the launcher swings, fires its loaded ball and
// swaps its two balls, while text blocks 0 and 1 take turns telling how.

#include "GHelpDemo.h"

#include "GGame.h"
#include "GHelpRules.h"

#include <cmath>

namespace {

constexpr int32_t kLauncherPicture = 136;
constexpr float kLauncherY = 172;
/** The launcher's top: its source starts on the picture's first row and is drawn one row
 *  lower, so that it lands where a rectangle from the row above the picture would have put
 *  it without reading outside the picture. */
constexpr float kTopSourceY = 0, kTopY = kLauncherY + 1;
constexpr double kBallOffsetX = 97.5;
constexpr double kLoadedY = 190, kNextY = 218;
constexpr int32_t kLoadedColor = 0, kNextColor = 5;

} // namespace

namespace GHelpSquares {

void launcher(GHelpDemo &demo, const GHelpFrame &frame) {
    const double e = std::fmod(frame.t, GHelpRules::kLauncherCycle);
    const double X = GHelpRules::launcherX(frame.t);
    const double fFirst = GHelpRules::launcherBlockFactor(e);
    GHelpDraw::setBlockFactor(0, fFirst);
    GHelpDraw::setBlockFactor(1, 1 - fFirst);

    const double c = GHelpRules::swapOffset(e);
    double fLoadedX = X + kBallOffsetX, fLoadedY = kLoadedY + c, fLoadedAlpha = 1;
    const double fNextY = kNextY - c;
    double fRise = 0;
    const bool bShot = GHelpRules::launcherShot(e, fLoadedAlpha, fRise);
    if (bShot) {
        if (demo.fHelpXDstShot < 0)
            demo.fHelpXDstShot = fLoadedX;
        fLoadedX = demo.fHelpXDstShot;
        fLoadedY -= fRise;
    } else {
        demo.fHelpXDstShot = -1;
        fLoadedAlpha = 1;
    }

    const float y0 = frame.fPanelY, a = frame.fAlpha;
    const auto x = static_cast<float>(X);
    GHelpDraw::sprite(kLauncherPicture, 5, 85, 195, 169, x, y0 + kLauncherY, 0, 1, a);
    auto drawLoaded = [&] {
        GHelpDraw::ball(kLoadedColor, 0, static_cast<float>(fLoadedX), y0 + static_cast<float>(fLoadedY), 0,
                        a * static_cast<float>(fLoadedAlpha));
    };
    if (!bShot)
        drawLoaded();
    GHelpDraw::ball(kNextColor, 0, static_cast<float>(X + kBallOffsetX), y0 + static_cast<float>(fNextY), 0, a);
    GHelpDraw::sprite(kLauncherPicture, 77, kTopSourceY, 129, 72, x + 72, y0 + kTopY, 0, 1, a);
    if (bShot)
        drawLoaded();
}

} // namespace GHelpSquares
