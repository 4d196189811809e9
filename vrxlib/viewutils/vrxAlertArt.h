#pragma once
// The pictures of the library's alerts, painted in memory in the game's look: a cream panel in
// a dark frame and golden buttons with a dark outline (the default button teal), each a rounded
// box with a soft vertical gradient, its edge smoothed. One pixel a point.

#include "vrxColor.h"

#include <cstdint>
#include <memory>

class vrxImage;

namespace vrxAlertArt {

/** How wide the dark outline round the panel's and the buttons' faces is, in pixels. */
constexpr float kPanelOutline = 4, kButtonOutline = 2;

/** The panel behind the alert's texts and buttons. */
std::shared_ptr<vrxImage> panel(int32_t nWidth, int32_t nHeight);
/** A button's picture; bDefault: the button that Return presses. */
std::shared_ptr<vrxImage> button(int32_t nWidth, int32_t nHeight, bool bDefault);

/** The colours of the title, the message and a button's title. */
vrxColor titleColor();
vrxColor messageColor();
vrxColor buttonTitleColor(bool bDefault);

} // namespace vrxAlertArt
