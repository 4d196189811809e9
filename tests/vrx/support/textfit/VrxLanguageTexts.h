#pragma once
// The texts of the publisher library's screens in one language, for the check that a screen speaks
// it (LanguageTexts.h): for the dashboard, the texts of its string tables and of the weekly deals
// of the bundle's ad package in that language (a text they give only in English is not the
// language's), the day counts of the countdown, and the games' names and the close buttons' "X"
// as names; for the library's alerts, the texts of every string table the bundle holds (its own
// files and its zips') and the notices' "OK", which is the same in every language.

#include "LanguageTexts.h"

#include <string>

namespace vrxtextfit {

/** From the bundle folder's dashboard zips and ad package, in the language of a device code ("fr"). */
textfit::LanguageTexts dashboardLanguageTexts(const std::string &szBundle, const std::string &szCode);
/** From every string table of the bundle folder, in the language of a device code. */
textfit::LanguageTexts libraryLanguageTexts(const std::string &szBundle, const std::string &szCode);

} // namespace vrxtextfit
