#pragma once
// The main menu's arithmetic, apart from the menu so that tables can check it: the channel
// picture's zoom, the scene's brightness, the tell-a-friend button's zoom, the options panel's
// ring of wheels, a requester's button places, the machine's tiles and mechanism frames, the
// shake preview's swap value, the TV noise's strength and the song display's capitals.

#include "GGeometry.h"

#include <cstdint>
#include <functional>
#include <string>

namespace GMenuRules {

/** The logic tick of the menu, in milliseconds. */
constexpr double kTickMillis = 10.0;
/** Idle milliseconds after which the credits open by themselves. */
constexpr double kIdleCreditsMillis = 24000.0;
/** The channel-picture transition's length, in units of 500 ms. */
constexpr double kChannelTransition = 6.0;
/** The disc's turn per tick and its end. */
constexpr double kTurnStep = 1.5;
constexpr double kTurnEnd = 110.0;
constexpr int32_t kWheels = 18;

/** A random value from 0 to 1 in steps of 1/1000, as the menu's formulas draw them. */
double unit();

/** Zoom of the channel picture with t units of the transition left: 1 from the start, growing
 *  to 1.3 as t falls to 0. */
double channelZoom(double t);

/** The scene's brightness after a frame: p is the frame's time over 500 ms. Leaving, it falls
 *  by p (p / 2 under a dialog) to 0; otherwise it falls to 0.5 under a dialog and rises to 1
 *  without one. */
double stepBrightness(double g, double p, bool bLeaving, bool bDialog);

/** The tell-a-friend button's picture zoom at its x: 1 below 185, 0.6 from 225 on. */
float tellAFriendZoom(float x);

/** The picture of "interface.tga" (0 to 4) wheel i of the options panel shows. */
int32_t wheelSource(int32_t nWheel);
/** The centre of wheel i on its ring of radius 135 about (405, 301). */
GPoint wheelCentre(int32_t nWheel);
/** How far wheel i turns each tick, in degrees. */
double wheelTurn(int32_t nWheel);

/** The x of a requester's button in a box nBoxWidth wide: one button centred, or button 0 or 1
 *  of a centred pair (144 + 20 + 144 pixels). */
float requesterButtonX(float fBoxWidth, int32_t nButtons, int32_t nButton);

/** The machine's map cells in drawing order: the k-th tile's source corner in "menumachine.tga"
 *  and its place on the screen. */
struct GMachineTile {
    int32_t nSourceX, nSourceY;
    int32_t x, y;
};
/** Fills up to nMax tiles in map order; returns how many the map holds. */
int32_t machineTiles(GMachineTile *lpTiles, int32_t nMax);

/** A rectangle of the resume panel's picture ("ecranbigvierge.tga") whose pixels are all
 *  opaque: its face within the rounded corners. */
constexpr GRectangle kTvFace{12, 12, 576, 402};
/** How far a filtered screen pixel may read beyond the picture's pixels it lies on, in game
 *  pixels; what relies on the face being opaque keeps this far inside it. */
constexpr double kFilterMargin = 2;
/** The face kept that far inside: what is drawn without blending and what hides the scene. */
constexpr GRectangle kTvOpaqueFace{kTvFace.x1 + kFilterMargin, kTvFace.y1 + kFilterMargin, kTvFace.x2 - kFilterMargin,
                                   kTvFace.y2 - kFilterMargin};

/** The frame of a side mechanism at a position in frames, the one after it and the blend of
 *  the one after (0: drawn alone). */
struct GMechanismFrame {
    int32_t nFrame;
    int32_t nNext;
    double fNextBlend;
};
GMechanismFrame mechanismFrame(double fPosition);
/** Top-left corner of mechanism frame n (its image inset by one pixel in a 35 by 95 cell). */
void mechanismSource(int32_t nFrame, int32_t &x, int32_t &y);

/** One frame of the shake preview's swap value (0 to 250): it moves by the frame's time in the
 *  swap direction; a swap request while the panel is enabled flips the direction when the
 *  value is at most 0 or at least 100. True when the flip happened (its sound plays). A request
 *  that comes while the balls move is dropped. */
bool stepSwap(double &fSwap, bool &bDirection, double fElapsed, bool bPanelEnabled, bool bRequest);
/** How far the two preview balls have moved towards each other (0 to 28). */
double swapOffset(double fSwap);

/** The TV noise's strength: u a random value 0 to 1; nHovered the resume button under the
 *  pointer (-1 none) and fDescriptionBlend its description's blending factor; fConfirmBlend
 *  the confirmation requester's blending factor (0 while hidden). */
double noiseStrength(double u, int32_t nHovered, double fDescriptionBlend, double fConfirmBlend);

/** A song's title, album or artist as the music panel shows it: each letter in capitals where
 *  the game's case rule has a capital for it (the ASCII and the accented Latin letters: é gives
 *  É, ü gives Ü) and the font draws that capital (bDrawable, asked with the capital as a UTF-8
 *  string); every other character as it is, ß and the scripts without capitals included; null
 *  gives "". */
std::string songCapitals(const char *lpszText, const std::function<bool(const char *lpszCapital)> &bDrawable);

} // namespace GMenuRules
