#pragma once
// The pictures that more than one of the minigame's files draw, and the fade its screen and
// its pause menu share.

#include <cstdint>

namespace GMinigameIds {

/** The pause menu's picture (the cards are the big screens of GPictureId). */
inline constexpr int32_t kPauseMenuPicture = 59;
/** The balloons' sheet. */
inline constexpr int32_t kBalloonSheet = 148;
/** A fade of the screen's dimming and of the pause menu's slide. */
inline constexpr uint32_t kFadeMillis = 400;

} // namespace GMinigameIds
