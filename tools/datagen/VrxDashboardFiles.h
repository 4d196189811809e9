#pragma once
// The promotion dashboard's two zips in the bundle folder: "vrxpromodashboard_resources.zip"
// (the library's pictures with a savings tag for each figure of the ad package's offers, its
// layouts "vrxpromodashboard-ipad.json", "vrxpromodashboardSkinned-ipad.json" and the more-games
// screen's "vrxpromodashboardMoreGames-ipad.json", the string
// tables "vrxpromodashboard.vrxstrings" and "vrxmoregames.vrxstrings") and
// "vrxpromodashboard_gamespecific.zip" (the game's title, background and skinned pictures,
// "vrxpromodashboard_maintitle.vrxstrings").

#include "OutputFile.h"

#include <string>
#include <vector>

namespace datagen {

/** The dashboard's layouts: the full-screen one and the skinned windowed one. */
std::string makeDashboardLayout(bool bSkinned);
/** The more-games screen's layout: the dashboard's panels beside the promotion. */
std::string makeMoreGamesLayout();
std::string makeDashboardStrings();
std::string makeMoreGamesStrings();
std::string makeDashboardTitleStrings();

OutputFile makeDashboardResourcesZip();
OutputFile makeDashboardGameSpecificZip();

} // namespace datagen
