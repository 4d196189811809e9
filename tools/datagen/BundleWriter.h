#pragma once
// Writes generated files under a bundle folder, leaving files whose bytes did not change
// untouched so that later build steps see no needless change.

#include "OutputFile.h"

#include <string>
#include <vector>

namespace datagen {

/** Writes every file below root (making folders); false, with a message, on the first failure. */
bool writeBundle(const std::string &root, const std::vector<OutputFile> &files);

} // namespace datagen
