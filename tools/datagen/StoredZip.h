#pragma once
// Zip archives as the publisher library's reader takes them: every entry stored (no
// compression), flat names, no comment, and a fixed date, so that the same files always give
// the same bytes.

#include "OutputFile.h"

#include <cstdint>
#include <vector>

namespace datagen {

/** The archive of the files, in their order; their paths are the entries' names. */
std::vector<uint8_t> makeStoredZip(const std::vector<OutputFile> &files);

} // namespace datagen
