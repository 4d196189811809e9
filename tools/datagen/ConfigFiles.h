#pragma once
// The small text files of the bundle: the bundle switches, the channel name, the worlds of
// the map, the upgrade prices, the achievement descriptions of the local game service and the
// credits' pages.

#include "OutputFile.h"

#include <vector>

namespace datagen {

std::string makeInfoPlist();
std::string makeWorldsIni();
std::string makeUpgradesIni();
std::string makeChannelDat();
/** "credits.txt": the main menu's twenty credits pages, one a line, rows separated by "^". */
std::string makeCreditsTxt();

/** All of them, at their places in the bundle, with the achievement descriptions of every
 *  language (Achievements.h). */
std::vector<OutputFile> makeConfigFiles();

} // namespace datagen
