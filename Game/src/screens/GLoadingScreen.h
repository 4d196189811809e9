#pragma once
// The loading screen's arithmetic, apart from its frame loop so that it can be checked alone.

#include <cstdint>

namespace GLoadingScreen {

constexpr int32_t kBalls = 6;

/** Balls of progress shown for the next id to load and the next id to finish (at most 6). */
int32_t ballCount(int32_t nNextLoad, int32_t nNextFinish);

/** The y of the loading text: a little lower for the languages with CJK pages. */
float textY(const char *lpszLanguage);

} // namespace GLoadingScreen
