#pragma once
// State that the source files of the sound module share: the device, the two sound lists and
// the lock that guards them. Not for use outside tessel/src/sound/openal.

#include "KList.h"
#include "KSound.h"
#include "KSysLock.h"

#include <atomic>

namespace KSoundInternal {

/** Guards both sound lists, the stream flags and every sound's audio objects, so that the
 *  loader thread may create sounds while the main thread suspends them and the stream thread
 *  feeds streams. Recursive; never destroyed, so that sounds deleted late can still take it. */
KSysLock &soundLock();

/** Every sound that is not a playing stream / the playing streams. Guarded by soundLock(). */
KList<KSound> &sounds();
KList<KSound> &streams();

extern std::atomic<bool> g_bSoundInitialized;
extern std::atomic<bool> g_bSoundSuspended;
extern std::atomic<bool> g_bSoundDisabled;
/** Only the sound module's own volume knobs; nothing changes them. */
constexpr int32_t g_nGlobalSampleVolume = 100;
constexpr int32_t g_nGlobalStreamVolume = 100;

/** Clears any pending OpenAL error; returns true when one was pending. */
bool clearAlError();

} // namespace KSoundInternal
