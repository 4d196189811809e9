#pragma once
// Values of the zip format that the zip archive code tests.

#include <cstdint>
#include <unzip.h>

namespace KZipFormat {

constexpr uLong kMethodStored = 0;
constexpr uLong kMethodDeflated = 8;
constexpr uLong kFlagEncrypted = 1;
/** The entry's sizes and CRC follow its data, so the cipher header checks the time instead. */
constexpr uLong kFlagDataDescriptor = 8;

} // namespace KZipFormat

using namespace KZipFormat;
