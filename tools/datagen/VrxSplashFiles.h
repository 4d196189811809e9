#pragma once
// The publisher library's newsletter prompt and branding splash files: "vrxsplash_resources.zip"
// (the splash's string table, the same one the bundle carries for the no-mail alert, Brimmel,
// his bubble and the mail's picture), the bundle's "vrxsplash_gamespecific.vrxstrings" and
// "vrxbranding_resources.zip" (the list file and two full-screen cards).

#include "OutputFile.h"

#include <string>

namespace datagen {

/** "vrxsplash_gamespecific.vrxstrings": the game's title and its update page on the
 *  publisher's store (https). */
std::string makeVrxSplashGameStrings();
/** "branding.json": the tablet's two cards in landscape, and the same for a phone. */
std::string makeBrandingList();

OutputFile makeSplashResourcesZip();
OutputFile makeBrandingResourcesZip();

} // namespace datagen
