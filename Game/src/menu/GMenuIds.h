#pragma once
// The pictures, music, sound and song-player status that more than one of the menu's files use.

#include "GResourceTables.h"

#include <cstdint>

namespace GMenuIds {

/** The interface pieces (picture 12), the large button strip (21), the inset screen (26) and the
 *  game service's pieces (150); the big screen is G_GFX_BIG_SCREEN_BLANK. */
inline constexpr int32_t kInterfacePicture = 12;
inline constexpr int32_t kLargeButtonStrip = 21;
inline constexpr int32_t kInsetPicture = 26;
inline constexpr int32_t kServicePicture = 150;

inline constexpr GSoundId kClickSound = 0;

/** The device's song player's status while it plays. */
inline constexpr int32_t kSongPickerPlaying = 1;

} // namespace GMenuIds
