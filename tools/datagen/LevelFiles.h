#pragma once
// The level data of the bundle's configuration folder: "leveltable.ini", every
// "level%d.ini" with its path file, "menu.ini" with "menu.fpt", and the launcher paths
// "launcherdef.fpt" and "launcherdefpvp2.fpt".

#include "LevelDesign.h"
#include "OutputFile.h"

#include <string>
#include <vector>

namespace datagen {

/** A path file: the "*V2,n" header, then per sub-path its "*P,#rrggbb" tag, an "M" line and
 *  one "C" line per segment. */
std::string pathFileText(const std::vector<Curve> &paths);
/** A level file for a design. */
std::string levelFileText(const LevelDesign &design);
/** The player's launcher path (along the bottom, left to right) or the second player's
 *  (along the top, right to left, so that it shoots downwards). */
std::vector<Curve> launcherPaths(bool second);

/** Every level file and path file, the table, the menu level and the launcher paths. */
std::vector<OutputFile> makeLevelFiles();

} // namespace datagen
