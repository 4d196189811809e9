// Fuzz target of the sound samples, one format per program (ORV_FUZZ_SAMPLE_FORMAT: KSound's
// load format, WAV or Ogg Vorbis): the input decoded whole and handed to OpenAL Soft's null
// device, then played, as the game loads its sound effects.

#include "FuzzSupport.h"
#include "KSound.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    static const bool g_bDevice = [] {
        setenv("ALSOFT_DRIVERS", "null", 1);
        return KSound::initializeSound();
    }();
    (void)g_bDevice;
    if (nSize > UINT32_MAX)
        return 0;
    KSound sound;
    if (sound.loadSampleFromPtr(lpData, static_cast<uint32_t>(nSize), ORV_FUZZ_SAMPLE_FORMAT, 100, false, 2)) {
        sound.playSample();
        sound.setVolume(50);
    }
    return 0;
}
