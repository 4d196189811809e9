#pragma once
// The music that the game's flow plays between its screens.

#include "GResourceTables.h"

namespace GFlowMusic {

/** The title music: row 0 of the music table. */
inline constexpr GMusicId kTitle = 0;

} // namespace GFlowMusic
