// The whole test program plays on OpenAL Soft's null device: chosen before any test opens
// OpenAL, whichever file's tests run.

#include "SoundTestKit.h"

namespace {

const bool g_bNullDevice = (soundtest::useOpenAlDriver("null"), true);

} // namespace
