#pragma once
// The publisher library's files in the bundle folder, beside Info.plist.

#include "OutputFile.h"

#include <string>
#include <vector>

namespace datagen {

/** "vrxads_default_settings.json": the first values of the library's settings. No publisher's
 *  server and no affiliate host (the network parts stay idle), a dummy analytics key, and the
 *  install id kept on the machine until the player allows it to be sent. */
std::string makeVrxDefaultSettings();

/** "vrxrating.vrxstrings": the rating prompt's figures (3 days, more than 5 uses and 2 levels
 *  played to their end; 2 days after "later"), its texts in the languages the game ships, and
 *  the game's review page on the publisher's store, a web page. */
std::string makeVrxRatingStrings();

/** "vrxsplash.vrxstrings": the newsletter prompt's English texts (the no-mail alert, the
 *  newsletter's and the feedback's mails, the nag's bubble), in the bundle and in the splash's
 *  zip alike. */
std::string makeVrxSplashStrings();

/** "default_userprofile.json": what a new player profile of the library starts as. */
std::string makeVrxDefaultUserProfile();

/** All of them, at their places in the bundle. */
std::vector<OutputFile> makeVrxLibFiles();

} // namespace datagen
