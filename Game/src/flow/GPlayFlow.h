#pragma once
// The game flow between levels: from the main menu's choice to the next time the menu is due.
// It restores the player's game into level slot 1 (or starts a new one), then runs minigames,
// story pages, the world map, levels, the upgrade shop and the completion screen, through the
// table of screens (GFlowScreens.h), saving the game and the players after every level,
// minigame and shop visit.

#include "GFlowScreens.h"

#include <cstdint>

namespace GFlow {

/** Plays from the menu's choice; true when the menu is to be shown again (the flow ended with
 *  result 1), false when the game ends (the window quits). */
bool playGame(const GMenuChoice &choice);

/** A minigame comes before level nLevelInWorld of world nWorld (of nWorldLevels levels): the
 *  game is not finished, the world is 1 to 9, and the level is the world's first or the one
 *  after its middle. */
bool isMinigameDue(bool bGameFinished, int32_t nWorld, int32_t nLevelInWorld, int32_t nWorldLevels);

/** One frame of the "MAIN_LOADING" text on a cleared screen, presented at once; nothing
 *  without a window. */
void showLoadingFrame();

} // namespace GFlow
