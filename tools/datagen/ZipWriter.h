#pragma once
// Zip archives of stored entries, as the publisher library's zip reader takes them: flat, no
// compression, no comment, every size and offset in the classic 32-bit records.

#include "OutputFile.h"

#include <cstdint>
#include <vector>

namespace datagen {

/** The archive of the entries in their order (each entry's path is its name in the archive);
 *  empty, with a message, when it would not fit the classic records. */
std::vector<uint8_t> storedZip(const std::vector<OutputFile> &entries);

} // namespace datagen
