#pragma once
// The millisecond clock and the microsecond sleep that the event translation, the gestures and
// the frame loop read. They default to KMiscTools' clock and nanosleep; tests replace them to
// drive double taps, wheel gestures and frame pacing without waiting.

#include <cstdint>
#include <functional>

class KEventClock {
public:
    static uint32_t getMilliseconds();
    static void sleepMicroseconds(int64_t nMicroseconds);

    /** Replaces the clock; null restores KMiscTools::getMilliseconds. */
    static void setClock(std::function<uint32_t()> lpClock);
    /** Replaces the sleep; null restores nanosleep. */
    static void setSleep(std::function<void(int64_t)> lpSleep);
};
