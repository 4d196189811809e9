#pragma once
// The game's screens as a player tells them apart on the frames read back, whatever the
// language (by the places of their buttons and panels), and the ways through them a player
// takes with the mouse: to the main menu, from Play to the first level, past the tutorial.

#include "DesktopGame.h"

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
/** The options panel: the menu machine's dial shows a teal face (the main menu's is dark). */
bool isOptions(const Frame &frame);
/** A requester over the menu: a dark blue panel with one button in its middle. */
bool isRequester(const Frame &frame);
/** The workshop (upgrade shop): its Menu and Continue buttons and the description screen. */
bool isWorkshop(const Frame &frame);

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
/** A place of a level's playfield where nothing but the chain's track lies. */
inline constexpr Point kPlayfield{400, 300};

/** Starts the program and waits for its main menu, a click skipping the publisher's picture. */
bool startToMainMenu(DesktopGame &game, Frame *lpMenu = nullptr);
/** From the main menu of a fresh game: Play, the story page, the map's Play, level 1's start
 *  card; then the tutorial's first bubble skipped and its last one closed: the workshop. */
bool playFreshGameToWorkshop(DesktopGame &game);

} // namespace desktoptest
