// Whether SDL's video driver is a fallback that shows nothing: offscreen or dummy without
// SDL_VIDEODRIVER naming it. (The program started without a display: tests/flow.)

#include "KDisplayCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayCheck, AHeadlessDriverNobodyAskedForMeansNoDisplay) {
    const struct {
        const char *lpszDriver;
        const char *lpszAsked;
        bool bNoDisplay;
    } cases[] = {
        {"offscreen", nullptr, true},
        {"offscreen", "", true},
        {"dummy", nullptr, true},
        {"offscreen", "x11", true},
        {"offscreen", "x11,wayland", true},
        {"offscreen", "offscreenx", true},
        {"offscreen", "offscreen", false},
        {"offscreen", "OFFSCREEN", false},
        {"offscreen", "x11,offscreen", false},
        {"dummy", "wayland,dummy,", false},
        {"x11", nullptr, false},
        {"wayland", "x11", false},
        {"KMSDRM", nullptr, false},
        {nullptr, nullptr, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kIsUnaskedHeadlessDriver(c.lpszDriver, c.lpszAsked), c.bNoDisplay)
            << (c.lpszDriver ? c.lpszDriver : "no driver") << " asked " << (c.lpszAsked ? c.lpszAsked : "nothing");
}

} // namespace
