#pragma once
// The pictures of the publisher library's newsletter prompt and branding splash, in the game's
// look: the mascot Brimmel, his speech bubble, the newsletter mail's banner, and the two
// full-screen branding cards (the publisher's and the game's).

#include "Canvas.h"

namespace datagen {

/** Brimmel: a round brass-hatted ball creature with big eyes, waving. */
Canvas paintBrimmel(int width, int height);
/** A cream speech bubble with a brass rim and its tail at the bottom left. */
Canvas paintSpeechBubble(int width, int height);
/** The newsletter mail's banner: the game's logo over a night sky with balls. */
Canvas paintMailBanner(int width, int height);
/** The publisher's branding card: "Quillmoor Games" over a gear on a night sky. */
Canvas paintPublisherCard(int width, int height);
/** The game's branding card: its logo over one of its worlds. */
Canvas paintGameCard(int width, int height);

} // namespace datagen
