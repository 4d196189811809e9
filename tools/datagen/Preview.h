#pragma once
// Contact sheets for people: every picture as a PNG over a checkerboard (so transparency
// shows), a picture of every level, and a text table of the sounds and tracks with their
// lengths.

#include "OutputFile.h"

#include <string>
#include <vector>

namespace datagen {

/** Preview files, at paths relative to the preview folder. */
std::vector<OutputFile> makePreviews(const std::string &languageDir);

} // namespace datagen
