#pragma once
// A picture per level for a person to judge the set: the background as the level shows it,
// the overlays, cannon, exit and puzzles where the game puts them, the ball paths drawn over
// them with their direction, layers and danger zone, and a caption with the level's values.

#include "OutputFile.h"
#include "PlayedLevels.h"

#include <vector>

namespace datagen {

/** "levels/level001.png" to "levels/level111.png", "levels/menu.png" and the sheet of all courses
 *  "levels/courses.png"; with the player's rows
 *  each level's caption tells how it was played, and "levels/difficulty.txt" and
 *  "levels/difficulty.png" are added. */
std::vector<OutputFile> makeLevelPreviews(const std::vector<PlayedLevel> &played = {});

} // namespace datagen
