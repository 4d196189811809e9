#pragma once
// The finished level files: each layout rounded into its paths, with its covers, switch,
// puzzles, bumpers and vents in place. Built once and shared by the writers, the painter of
// the backgrounds and the previews.

#include "LevelDesign.h"

#include <vector>

namespace datagen {

/** Every level file, in file order (index i holds file i + 1). */
const std::vector<LevelDesign> &levelDesigns();
/** The design of a level file 1..kLevelFileCount; null for any other number. */
const LevelDesign *findLevelDesign(int file);
/** The design whose track the background 1..50 shows (null when no level uses it). */
const LevelDesign *designOnBackground(int background);
/** The main menu's demonstration level ("menu.ini"): two separate paths, no switch. */
const LevelDesign &menuDesign();

} // namespace datagen
