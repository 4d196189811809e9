#pragma once
// Contact sheets for people: every picture as a PNG over a checkerboard (so transparency
// shows), a picture of every level, and a text table of the sounds and tracks with their
// lengths. Given the headless player's table of played levels, each level's picture also says
// how it was played, and "levels/difficulty.txt" and "levels/difficulty.png" show the
// difficulty curve across the worlds.

#include "OutputFile.h"
#include "PlayedLevels.h"

#include <string>
#include <vector>

namespace datagen {

/** Preview files, at paths relative to the preview folder; played: the player's rows (may be
 *  empty). */
std::vector<OutputFile> makePreviews(const std::string &languageDir, const std::vector<PlayedLevel> &played = {});

} // namespace datagen
