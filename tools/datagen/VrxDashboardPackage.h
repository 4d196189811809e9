#pragma once
// The promotion dashboard's part of the bundled ad package: "icons.json" (the strip of the
// publisher's other games: the ad games and one not released yet, each with its icon),
// "weeklyspecial.json" (a default offer and two offers of a week, in English, French, German,
// Spanish and Japanese) and the icons' pictures, drawn in the game's look.

#include "OutputFile.h"

#include <string>
#include <vector>

namespace datagen {

/** The savings figures the dated offers carry; the dashboard's resources hold a tag for each. */
const std::vector<int> &dashboardOfferSavings();

std::string makeDashboardIcons();
std::string makeWeeklySpecial();

/** "icons.json", "weeklyspecial.json" and the icons ("promo_icon_<game>.png", 96 by 96). */
std::vector<OutputFile> dashboardPackageEntries();

} // namespace datagen
