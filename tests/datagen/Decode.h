#pragma once
// Decoders the data-set tests use to look at what the generator wrote.

#include <cstdint>
#include <vector>

namespace datagentest {

struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved
};

/** Decodes an Ogg Vorbis file in memory; channels 0 on failure. */
Pcm decodeOgg(const std::vector<uint8_t> &bytes);
/** Decodes an MP3 file in memory (gapless); channels 0 on failure. */
Pcm decodeMp3(const std::vector<uint8_t> &bytes);
/** Width and height of a JPEG in memory; false when it does not decode. */
bool jpegSize(const std::vector<uint8_t> &bytes, int &width, int &height);

/** Root-mean-square level of the samples. */
double rms(const std::vector<float> &s);

} // namespace datagentest
