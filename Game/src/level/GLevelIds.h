#pragma once
// The pictures, music and particle lists that more than one of the level's files use.

#include "GResourceTables.h"

#include <cstdint>

namespace GLevelIds {

/** Background n (1 to 50) is picture n + 60; masks run from 0 to 10. */
inline constexpr int32_t kBackgroundBase = 60;
inline constexpr int32_t kBackgrounds = 50;
inline constexpr int32_t kMasks = 10;
/** The launcher bar, the masks' picture and the ball entry. */
inline constexpr int32_t kBarPicture = 53;
inline constexpr int32_t kMaskPicture = 111;
inline constexpr int32_t kEntryPicture = 138;

inline constexpr GMusicId kLevelMusic = 1;
inline constexpr GMusicId kBreakMusic = 4;

/** Two of the level's particle lists (GLevel::_particles): the explosions' and the upper one. */
inline constexpr int32_t kExplosionList = 1;
inline constexpr int32_t kUpperList = 2;

/** The ball colours in play. */
inline constexpr int32_t kPlayingColors = 6;

} // namespace GLevelIds
