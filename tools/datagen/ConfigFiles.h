#pragma once
// The small text files of the bundle: the bundle switches, the channel name, the worlds of
// the map and the upgrade prices.

#include "OutputFile.h"

#include <vector>

namespace datagen {

std::string makeInfoPlist();
std::string makeWorldsIni();
std::string makeUpgradesIni();
std::string makeChannelDat();

/** All four, at their places in the bundle. */
std::vector<OutputFile> makeConfigFiles();

} // namespace datagen
