#pragma once
// The WAV reader of the sound module: walks the RIFF chunks of an image in memory and returns
// its PCM samples as 8-bit unsigned or 16-bit signed little-endian frames. Every length read
// from the image is checked against the image before it is used.

#include <cstdint>
#include <vector>

struct KSoundPcm {
    std::vector<unsigned char> data;
    int32_t nChannels = 0;      // 1 or 2
    int32_t nBitsPerSample = 0; // 8 or 16 (24-bit files are reduced to 16)
    int32_t nFrequency = 0;
};

namespace KSoundWav {

/** Decodes a PCM WAV image (8, 16 or 24 bits, mono or stereo). False with a log line on bad,
 *  truncated or unsupported data; pcm is then unspecified. */
bool readWav(const unsigned char *lpImage, uint32_t nSize, KSoundPcm &pcm);

} // namespace KSoundWav
