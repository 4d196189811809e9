#pragma once
// The texts of the language the game has loaded, for the check that a screen speaks it
// (LanguageTexts.h): its language file's messages and the achievements' texts the game service
// gives in the device's language; the players' names and the credits' lines as names.

#include "LanguageTexts.h"

namespace textfit {

LanguageTexts gameLanguageTexts();

} // namespace textfit
