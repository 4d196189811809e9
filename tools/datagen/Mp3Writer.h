#pragma once
// MP3 encoding of the music with LAME, in memory, with the encoder's gapless tag so that a
// decoder can drop the encoder's delay and padding and the loop stays seamless.

#include "Instruments.h"

#include <cstdint>
#include <vector>

namespace datagen {

/** Encodes a stereo loop at kSampleRate; empty on failure. */
std::vector<uint8_t> encodeMp3(const StereoLoop &loop, int kbps = 128);

} // namespace datagen
