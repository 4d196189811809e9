#pragma once
// The texts of the publisher library's dashboard screens in one language, for the check that a
// screen speaks it (LanguageTexts.h): the texts of the dashboard's string tables and of the weekly
// deals of the bundle's ad package in that language (a text they give only in English is not the
// language's), the day counts of the countdown, and the games' names as names.

#include "LanguageTexts.h"

#include <string>

namespace vrxtextfit {

/** From the bundle folder's dashboard zips and ad package, in the language of a device code ("fr"). */
textfit::LanguageTexts dashboardLanguageTexts(const std::string &szBundle, const std::string &szCode);

} // namespace vrxtextfit
