#pragma once
// Level and minigame records of a game under way, made from a seed: every count, index and
// name in range where the record is read, and random bytes everywhere the checks do not look
// (waves, overlays and puzzles beyond their counts, padding, reserved words), so that a round
// trip that loses or moves one byte shows.

#include "GMinigameState.h"
#include "GStateFormat.h"

#include <cstdint>

namespace persisttest {

void makeLevel(GState &state, uint32_t nSeed);
void makeMinigame(GMinigameState &state, uint32_t nSeed);

} // namespace persisttest
