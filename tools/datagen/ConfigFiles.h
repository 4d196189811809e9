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
/** "achievements.txt" beside Info.plist: one line an achievement, identifier, title, text
 *  before and after it is earned, separated by tabs. */
std::string makeAchievementsTxt();

/** "credits.txt": the main menu's twenty credits pages, one a line, rows separated by "^". */
std::string makeCreditsTxt();

/** All of them, at their places in the bundle. */
std::vector<OutputFile> makeConfigFiles();

} // namespace datagen
