#pragma once
// Which picture cell draws a ball: the rolling frame of a chain ball, the cell of each colour
// and special ball, and how visible a launcher is. Plain arithmetic, kept apart from drawing.

#include <cstdint>

namespace GBallSprites {

/** Ball pictures: 121 colours 0 (top) and 1 (bottom), 122 colours 2 and 3, 123 colours 5 and 4;
 *  124 the path-head marker; 135 the special balls; 136 and 137 the two launchers. */
enum : int32_t {
    kBalls01 = 121,
    kBalls23 = 122,
    kBalls54 = 123,
    kBallMetal = 124,
    kLaunchBall = 135,
    kLauncher0 = 136,
    kLauncher1 = 137,
};

constexpr double kBallSize = 36;
constexpr double kBallHalf = 18;
constexpr int32_t kFrames = 72;
constexpr int32_t kFramesPerRow = 14;
/** The second colour of a ball picture starts this far down. */
constexpr double kSecondColorY = 216;
/** A chain ball closer than this to the start of its own sub-path is still in the entry. */
constexpr double kEntryHidden = 20;

/** A picture cell: its picture id and the top-left of its 36 by 36 source; nPicture -1 when
 *  nothing is drawn. */
struct GSprite {
    int32_t nPicture = -1;
    double sx = 0;
    double sy = 0;
};

/** The rolling frame (0 to 71) of a ball from its rolled distances, and the fraction of the
 *  way to the next frame (0 to 1). */
int32_t rollingFrame(double fRolled, double fRollPhase);
double rollingFraction(double fRolled, double fRollPhase);

/** The picture and the top-left of colour nColor's frame (colours 0 to 5). */
GSprite colorFrame(int32_t nColor, int32_t nFrame);
/** A ball of the chain: a pusher (kind 5), the power ball (colour 6) or a colour at its frame. */
GSprite chainBall(int32_t nKind, int32_t nColor, int32_t nFrame);
/** A ball on the launcher by its kind (-1 empty, 0 to 5 colours, 6 to 10 the special balls);
 *  the soul (7) shows no ball. */
GSprite launcherBall(int32_t nKind);

/** True when a chain ball is drawn: not hidden in its sub-path's entry. */
bool isPastEntry(bool bOnOwnPath, double fDistance);

/** How visible a launcher is: full in the pause phases (8, 9); else follows the screen's fade,
 *  nothing below half brightness, times the launcher's own fade. */
double launcherAlpha(int32_t nPhase, double fScreenFade, double fLauncherFade);

}  // namespace GBallSprites
