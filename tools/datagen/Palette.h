#pragma once
// The colours of the game's look: deep night blues with brass trim and warm cream light,
// the six ball colours (the level's own ball colours, so particles and scanners match) and a
// palette per world.

#include "Color.h"

namespace datagen {

namespace palette {
inline const Color kNight = hex(0x141B3A);
inline const Color kDusk = hex(0x2B3270);
inline const Color kIndigo = hex(0x3B3F9E);
inline const Color kBrassDark = hex(0x6B4613);
inline const Color kBrass = hex(0xC18A2E);
inline const Color kBrassLight = hex(0xF6D77B);
inline const Color kCream = hex(0xFFF3D6);
inline const Color kInk = hex(0x0B0E1E);
inline const Color kTeal = hex(0x1E8C9A);
inline const Color kPanel = hex(0x23306B);
inline const Color kPanelLight = hex(0x4A63B5);
} // namespace palette

/** Colour of ball colour 0..5: orange, red, cyan, green, sand, violet. */
Color ballColor(int colour);

struct WorldPalette {
    Color skyTop, skyBottom;  // background gradient
    Color ground, groundDark; // main motif colours
    Color accent;             // highlights of the motif
    int motif;                // 0 meadow hills, 1 dunes, 2 reef, 3 forest, 4 ice, 5 volcano,
                              // 6 crystals, 7 sky isles, 8 ruins, 9 moon palace
};

/** The palette of world 0..9. */
const WorldPalette &worldPalette(int world);

} // namespace datagen
