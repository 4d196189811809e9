// Palette tables.

#include "Palette.h"

namespace datagen {

// Looks up fixed colour tables that are built on first use and then kept for the whole run. An
// index outside a table falls back to entry 0, so callers always get a valid colour or palette.
Color ballColor(int colour) {
    static const Color colours[6] = {rgb(245, 112, 4), rgb(252, 30, 4), rgb(4, 211, 243),
                                     rgb(81, 245, 4), rgb(225, 206, 125), rgb(209, 93, 248)};
    return colours[colour >= 0 && colour < 6 ? colour : 0];
}

// The reference points into the static table, so it may be kept. Each row's last value is its
// motif number and equals the row's index; keep both in step when rows are moved.
const WorldPalette &worldPalette(int world) {
    static const WorldPalette worlds[10] = {
        {hex(0x8FD3F0), hex(0xE8F6D0), hex(0x5DAA3C), hex(0x2F6B25), hex(0xFFE07A), 0},
        {hex(0xF3B65A), hex(0xFCE3AE), hex(0xD89B4A), hex(0x9A5A25), hex(0xFFF1C4), 1},
        {hex(0x0E5E7E), hex(0x2AB3B8), hex(0x1C8F8C), hex(0x0A4656), hex(0xFF8A7A), 2},
        {hex(0x1F4A2A), hex(0x6E9B4C), hex(0x2F6B33), hex(0x12331A), hex(0xD8F08A), 3},
        {hex(0xA9D8F2), hex(0xF2FBFF), hex(0xBFE6F7), hex(0x6FA8C9), hex(0xFFFFFF), 4},
        {hex(0x2A0E0A), hex(0x8E2E12), hex(0x4A1E16), hex(0x1E0A08), hex(0xFF9C2A), 5},
        {hex(0x241048), hex(0x5E3A9A), hex(0x7B4FD1), hex(0x36205F), hex(0xE9B8FF), 6},
        {hex(0x5CA8F0), hex(0xD6EEFF), hex(0xFFFFFF), hex(0xA8C8E8), hex(0xFFE9A8), 7},
        {hex(0x6E5A46), hex(0xC9B393), hex(0x9C8B73), hex(0x5A4C3D), hex(0xE6C85A), 8},
        {hex(0x0C1030), hex(0x2C3578), hex(0x8C94D8), hex(0x3A4180), hex(0xF4F0FF), 9},
    };
    return worlds[world >= 0 && world < 10 ? world : 0];
}

} // namespace datagen
