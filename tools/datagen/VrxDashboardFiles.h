#pragma once
// The promotion dashboard's two zips in the bundle folder: "vrxpromodashboard_resources.zip"
// (the library's pictures, its layouts "vrxpromodashboard-ipad.json" and
// "vrxpromodashboardSkinned-ipad.json", the string tables "vrxpromodashboard.vrxstrings" and
// "vrxmoregames.vrxstrings") and "vrxpromodashboard_gamespecific.zip" (the game's title,
// background and skinned pictures, "vrxpromodashboard_maintitle.vrxstrings").

#include "OutputFile.h"

#include <string>
#include <vector>

namespace datagen {

/** The savings values the weekly deals of the bundled ad package use; one tag picture each. */
const std::vector<int> &dashboardSavingsValues();

/** The dashboard's layouts: the full-screen one and the skinned windowed one. */
std::string makeDashboardLayout(bool bSkinned);
std::string makeDashboardStrings();
std::string makeMoreGamesStrings();
std::string makeDashboardTitleStrings();

OutputFile makeDashboardResourcesZip();
OutputFile makeDashboardGameSpecificZip();

} // namespace datagen
