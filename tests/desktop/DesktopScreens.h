#pragma once
// The game's screens as a player tells them apart on the frames read back, whatever the
// language (by the places of their buttons and panels), and the ways through them a player
// takes with the mouse: past the publisher's dashboard to the main menu, from Play to the first
// level, past the tutorial, the workshop's rows and its requester for too few coins.

#include "DesktopGame.h"

#include <initializer_list>

namespace desktoptest {

/** The main menu: Play, Settings and Help stacked in the middle of its machine. */
bool isMainMenu(const Frame &frame);
/** The resume panel ("Welcome back") over the menu: its three buttons on the TV's left. */
bool isResumePanel(const Frame &frame);
/** A story page: newspaper paper across the top and its button at the bottom right. */
bool isStoryPage(const Frame &frame);
/** The world map: its Menu and Play buttons under the map. */
bool isWorldMap(const Frame &frame);
/** A level: its bar along the bottom with the pause button. */
bool isLevel(const Frame &frame);
/** A level's start card at its place in the middle of the playfield: the dark blue strip of its
 *  panel above the level's number. */
bool isStartCard(const Frame &frame);
inline constexpr Box kStartCardStrip{215, 180, 585, 220};
/** The options panel: the menu machine's dial shows a teal face (the main menu's is dark). */
bool isOptions(const Frame &frame);
/** A requester over the menu: a dark blue panel with one button in its middle. */
bool isRequester(const Frame &frame);
/** The workshop (upgrade shop): its Menu and Continue buttons and the description screen. */
bool isWorkshop(const Frame &frame);
/** The publisher's full-screen dashboard: brass along the window's edge, the teal play button on
 *  its title panel. */
bool isDashboard(const Frame &frame);
/** The player's music panel: its pick-songs and OK buttons side by side under the player's. */
bool isMusicPanel(const Frame &frame);
/** The song picker: its big screen alone on black. */
bool isSongPicker(const Frame &frame);
/** A level's pause menu: its three buttons stacked in the middle of its panel. */
bool isPauseMenu(const Frame &frame);

/** Places a player presses. */
inline constexpr Point kMenuPlay{404, 244};
inline constexpr Point kMenuSettings{404, 305};
/** The options' tell-a-friend mail. */
inline constexpr Point kTellAFriend{260, 133};
inline constexpr Point kResumeContinue{276, 269};
inline constexpr Point kResumeNewGame{276, 322};
inline constexpr Point kStoryContinue{699, 566};
inline constexpr Point kMapPlay{613, 517};
inline constexpr Point kWorkshopContinue{643, 508};
/** The dashboard's play button, left of its title. */
inline constexpr Point kDashboardPlay{211, 348};
inline constexpr Box kDashboardPlayButton{95, 315, 327, 381};
/** The rating button's stars at the top right, and its panel's close. */
inline constexpr Point kRatingStars{716, 44};
inline constexpr Point kRatingClose{713, 562};
/** The options' player's music and OK; the music panel's pick-songs and OK. */
inline constexpr Point kOptionsMyMusic{458, 337};
inline constexpr Point kOptionsOk{400, 386};
inline constexpr Point kMusicPick{269, 405};
inline constexpr Point kMusicOk{530, 405};
/** The song picker's Cancel under a list. */
inline constexpr Point kPickerCancel{499, 469};
/** The workshop's offered rows (1 to 4), top to bottom: a row's name, picture, "-" and "+". */
inline constexpr int32_t kFirstWorkshopRow = 1, kWorkshopRows = 5;
Point workshopRowTitle(int32_t k);
Point workshopRowPicture(int32_t k);
Point workshopRowMinus(int32_t k);
Point workshopRowPlus(int32_t k);
/** The workshop's description screen, where a row's description or the TV noise shows. */
inline constexpr Box kWorkshopDescription{500, 270, 740, 410};
/** A place of a level's playfield where nothing but the chain's track lies. */
inline constexpr Point kPlayfield{400, 300};
/** The pause menu's continue button, and the band under its buttons where the lines that tell
 *  whether the journey is saved stand. */
inline constexpr Point kPauseContinue{400, 201};
inline constexpr Box kPauseLines{255, 372, 545, 470};

/** Waits for the main menu of a program that is starting, a click skipping the publisher's
 *  picture. */
bool toMainMenu(DesktopGame &game, Frame *lpMenu = nullptr);
/** Starts the program and waits for its main menu. */
bool startToMainMenu(DesktopGame &game, Frame *lpMenu = nullptr);
/** From the main menu of a fresh game: Play, the story page, the map's Play, level 1's start
 *  card, until the tutorial's first bubble shows. */
bool playFreshGameToFirstBubble(DesktopGame &game);
/** From the tutorial's first bubble: skipped, and its last one closed: the workshop. */
bool skipTutorialToWorkshop(DesktopGame &game);
/** Both. */
bool playFreshGameToWorkshop(DesktopGame &game);
/** A frame where nothing passes over the boxes (a coin dropping into the launcher, a score text,
 *  a shot's flash, a panel fading in): two frames read a moment apart agree there. Kept as
 *  "<name>.png"; when none came within 10 seconds, the test fails, naming the step and the last
 *  frame read (kept as "<name>-never.png", and returned). */
Frame steadyOver(DesktopGame &game, const std::string &szName, std::initializer_list<Box> boxes);
/** Waits (10 s at most) until two frames read back one after the other agree over a game
 *  rectangle (a description screen with no TV noise, a panel faded in), the second one also
 *  passing lpWhich when given. That frame in frame (the last one read when none came), kept as
 *  "<name>.png"; false when none came. */
bool showsAtRest(DesktopGame &game, const std::string &szName, const Box &box, Frame &frame,
                 const DesktopGame::Condition &lpWhich = nullptr);
/** Waits (10 s at most) until two frames read back one after the other differ over a game
 *  rectangle by more than fLeast (mean channel difference): TV noise there. The second in
 *  frame, kept as "<name>.png"; false when none came. */
bool showsNoise(DesktopGame &game, const std::string &szName, const Box &box, double fLeast, Frame &frame);
/** A requester's panel, its text lines and its button. */
inline constexpr Box kRequesterBox{200, 160, 600, 340};
/** A key (its X name) that closes the requester that shows, pressed once it has faded in (the
 *  screen under it shows through until then, and it takes a key only then), and again should it
 *  still show a few seconds later (two frames read back alike may be one frame of the game's
 *  in the middle of its fade), each time counted and printed; false, with the reason in
 *  failure(), when lpUnder never showed without it. The requester at rest in *lpAtRest, kept as
 *  "<what>-requester-at-rest.png". */
bool closeRequesterByKey(DesktopGame &game, const std::string &szWhat, const std::string &szKey,
                         const DesktopGame::Condition &lpUnder, Frame *lpAtRest = nullptr);
/** The keys that close a requester: Return and the keypad's Enter its default button, Esc its
 *  cancel. */
inline constexpr const char *kRequesterKeys[] = {"Return", "KP_Enter", "Escape"};
/** In the workshop with too few coins: from a row's name onto its "+" and a click at once,
 *  while the name's description fades in; the requester for more coins opens, and the key (its
 *  X name) closes it. False, with the reason in failure(), when either did not show. */
bool coinsRequesterClosesOnKey(DesktopGame &game, const std::string &szKey);

} // namespace desktoptest
