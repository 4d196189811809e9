#pragma once
// The achievement banner: a small panel with a title and a message that slides down from the top
// of the screen, stays a moment and slides back, drawn by the game over its frame (the game's
// start-up makes blitOverlay part of the frame clock's overlay). Banners queue and show one after
// the other; the game tells its own notices the same way (a save that failed). Main thread.

#include <cstdint>

class GGCNotification {
public:
    /** The most banners waiting; more are dropped with a log line. */
    static constexpr int32_t kMaxQueued = 8;
    static constexpr double kSlideMillis = 300;
    static constexpr double kShowMillis = 3000;
    /** The banner's panel, centred across the screen and this far below its top once down. */
    static constexpr float kWidth = 420;
    static constexpr float kHeight = 58;
    static constexpr float kTop = 8;

    /** Queues a banner (texts cut to 255 bytes). */
    static void notify(const char *lpszTitle, const char *lpszMessage);
    /** Advances the shown banner by the frame time and draws it. */
    static void blitOverlay();
    /** Banners shown or waiting. */
    static int32_t count();
    /** The title of the banner shown, "" when none. */
    static const char *currentTitle();
    /** Forgets every banner. */
    static void reset();
};
