#pragma once
// Ogg Vorbis encoding of the synthesised effects, entirely in memory.

#include "Synth.h"

#include <cstdint>
#include <vector>

namespace datagen {

/** Encodes mono samples at kSampleRate; serial is the stream's fixed serial number.
 *  Empty on failure. */
std::vector<uint8_t> encodeOggVorbis(const Samples &mono, int serial, float quality = 0.5f);

} // namespace datagen
