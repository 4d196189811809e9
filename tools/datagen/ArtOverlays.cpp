// The overlay sheets: tunnels, bridge decks, bumpers, steam vents, the switch plate and its
// arrow, and a canopy, in each world's stone and colours; the first sheet also holds the
// wrecks of exploded entries. Pieces the game turns or mirrors are painted symmetric top to
// bottom and lit from their middle, so that a turned piece still looks lit the same way.

#include "Noise.h"
#include "OverlaySheet.h"
#include "Paint.h"
#include "Palette.h"
#include "Rng.h"
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace datagen {

namespace {


// Paints the pieces that lie over or beside the track and sets them into one sheet per world.
// paintOverlaySheet looks up the world's palette, has each piece painted on a small canvas of its
// own with its corner at (0, 0), and copies it to its rectangle from the sheet's layout. The
// straight tunnel and the bridge deck are painted once and used twice, the second time through
// placeTurned. Stone, wood and accents take their tone from the palette, while brass and steam
// parts look the same in each world. The wrecks are painted straight into the sheet, for world 0
// alone.
Color stoneOf(const WorldPalette &p) { return mix(p.groundDark, hex(0x8A8070), 0.5f); }

/** A covered stretch running left to right over w x h: a vaulted roof with ribs and dark
 *  mouths at both ends. */
Canvas paintTunnelAcross(int w, int h, const WorldPalette &p) {
    Canvas c(w, h);
    const Color stone = stoneOf(p);
    const float fw = float(w), fh = float(h), mid = fh / 2;
    // The darker box is 2 pixels larger on each side than the roof painted next, and what is left
    // of it forms the outline.
    c.fillShape(0, 0, fw, fh, [=](float x, float y) { return sdf::roundBox(x, y, 1, 2, fw - 1, fh - 2, 12); }, shade(stone, 0.3f));
    c.fillShape(0, 0, fw, fh, [=](float x, float y) { return sdf::roundBox(x, y, 3, 4, fw - 3, fh - 4, 10); }, [=](float x, float y) {
        float across = std::fabs(y - mid) / (mid - 4);                 // 0 on the ridge, 1 at the eaves
        // The height of a half circle over the roof's width gives the shading: brightness goes
        // from 1.10 on the ridge to 0.55 at the eaves. Smoothed edge pixels can lie just past the
        // eaves, where the square root would get a negative number without the max.
        float vault = std::sqrt(std::max(0.0f, 1.0f - across * across));
        // The first 4 of each 28 pixels are darker, which makes the ribs. The rivets further down
        // step by 56 from x 28 and so sit at every second rib.
        float rib = std::fmod(x, 28.0f) < 4 ? -0.18f : 0.0f;
        return shade(stone, 0.55f + 0.55f * vault + rib + 0.25f * (fbm(x, y, 9, 3, 5) - 0.5f));
    });
    for (float x : {10.0f, fw - 10.0f}) {
        // The mouths: dark arches the balls roll into.
        c.fillShape(x - 10, 6, x + 10, fh - 6, [=](float px, float py) { return sdf::ellipse(px, py, x, mid, 8, mid - 10); },
                    [=](float px, float) { return mix(hex(0x050308), shade(stone, 0.4f), std::fabs(px - x) / 10); });
    }
    for (float x = 28; x < fw - 20; x += 56) {
        paintRivet(c, x, 9, 2.5f);
        paintRivet(c, x, fh - 9, 2.5f);
    }
    return c;
}

/** The quarter turn: the roof follows a circle of radius 70 about the piece's bottom-left
 *  corner, from the middle of the left edge to the middle of the bottom edge. */
Canvas paintTunnelBend(int w, int h, const WorldPalette &p) {
    Canvas c(w, h);
    const Color stone = stoneOf(p);
    const float cx = 0, cy = float(h), r = 70, half = 34;
    // The band covers the radii from 36 to 104 about the corner. The other two terms cut it off a
    // pixel inside the left and bottom edges, where the neighbouring pieces join on.
    auto band = [=](float x, float y) {
        float d = std::hypot(x - cx, y - cy);
        float inside = std::fabs(d - r) - half;
        return std::max({inside, -x + 1, y - float(h) + 1});
    };
    c.fillShape(0, 0, float(w), float(h), [=](float x, float y) { return band(x, y) - 2; }, shade(stone, 0.3f));
    c.fillShape(0, 0, float(w), float(h), band, [=](float x, float y) {
        float d = std::hypot(x - cx, y - cy), across = std::fabs(d - r) / half;
        float vault = std::sqrt(std::max(0.0f, 1.0f - across * across));
        // The angle is 0 along the bottom edge and a quarter turn along the left one; y is flipped
        // because it grows downwards. Times the radius it becomes the length along the roof's
        // middle, about 110 pixels in total, so the ribs keep the 28 pixel spacing of the straight
        // tunnel.
        float a = std::atan2(cy - y, x - cx);
        float rib = std::fmod(a * r, 28.0f) < 4 ? -0.18f : 0.0f;
        return shade(stone, 0.55f + 0.55f * vault + rib + 0.25f * (fbm(x, y, 9, 3, 6) - 0.5f));
    });
    // The mouth's fixed y of 70 matches the roof's middle, which meets this edge 70 above the
    // bottom, for a piece 140 high. The mouth on the bottom edge follows the height by itself.
    c.fillShape(0, 38, 12, 102, [](float x, float y) { return sdf::ellipse(x, y, 2, 70, 8, 26); }, hex(0x050308));
    c.fillShape(38, float(h) - 12, 102, float(h), [=](float x, float y) { return sdf::ellipse(x, y, 70, float(h) - 2, 26, 8); }, hex(0x050308));
    return c;
}

/** A deck carrying a track left to right: planks across, a rail along each side. */
Canvas paintBridgeAcross(int w, int h, const WorldPalette &p) {
    Canvas c(w, h);
    // A fifth of the world's ground colour is mixed into the wood, so the deck suits its world but
    // still reads as wood.
    const Color wood = mix(hex(0x8A5A2E), p.ground, 0.2f);
    const float fw = float(w), fh = float(h), mid = fh / 2;
    c.fillShape(0, 0, fw, fh, [=](float x, float y) { return sdf::roundBox(x, y, 2, 3, fw - 2, fh - 3, 6); }, Color{0, 0, 0, 0.35f});
    c.fillShape(0, 0, fw, fh, [=](float x, float y) { return sdf::roundBox(x, y, 4, 8, fw - 4, fh - 8, 3); }, [=](float x, float y) {
        // A gap of 1.5 pixels every 16 separates the planks. The noise below is sampled slowly
        // along x and quickly along y, which draws it out into streaks along the track.
        float plank = std::fmod(x, 16.0f) < 1.5f ? 0.6f : 1.0f;
        return shade(wood, plank * (0.85f + 0.3f * fbm(x * 0.3f, y * 2, 8, 2, 9)));
    });
    // A shallow groove for the balls down the middle of the deck.
    c.fillRect(4, int(mid - 17), w - 4, int(mid + 17), [=](float x, float y) {
        // The darkening is strongest on the middle line, at an alpha of 0.28, and fades to nothing
        // 17 pixels away, so the groove has no hard edge. The gaps get slightly more, to remain
        // visible in it.
        return withAlpha(hex(0x1A120A), 0.28f * (1.0f - std::fabs(y - mid) / 17) + (std::fmod(x, 16.0f) < 1.5f ? 0.05f : 0.0f));
    });
    for (float y : {5.0f, fh - 5.0f}) {
        c.fillShape(0, y - 5, fw, y + 5, [=](float px, float py) { return sdf::roundBox(px, py, 2, y - 3.5f, fw - 2, y + 3.5f, 3); },
                    [=](float, float py) { return mix(palette::kBrassLight, palette::kBrassDark, std::fabs(py - y) / 4); });
        for (float x = 12; x < fw; x += 34) paintRivet(c, x, y, 2.2f);
    }
    return c;
}

// Built from the back to the front: a shadow 2 pixels lower, a brass disc, a cap in the world's
// accent colour and a highlight. The rivets sit at r - 1, within the brass left showing between r
// - 5 and r + 2.
Canvas paintBumper(int w, int h, const WorldPalette &p) {
    Canvas c(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f, r = 0.4f * float(w);
    c.fillShape(0, 0, float(w), float(h), [=](float x, float y) { return sdf::circle(x, y, cx, cy + 2, r + 4); }, Color{0, 0, 0, 0.35f});
    c.fillShape(0, 0, float(w), float(h), [=](float x, float y) { return sdf::circle(x, y, cx, cy, r + 2); },
                [=](float x, float y) { return mix(palette::kBrassLight, palette::kBrassDark, clamp01(std::hypot(x - cx, y - cy) / (r + 2))); });
    c.fillShape(0, 0, float(w), float(h), [=](float x, float y) { return sdf::circle(x, y, cx, cy, r - 5); },
                [=](float x, float y) { return mix(tint(p.accent, 0.5f), shade(p.accent, 0.45f), clamp01(std::hypot(x - cx, y - cy) / (r - 5))); });
    softGlow(c, cx, cy, r * 0.6f, Color{1, 1, 1, 0.5f});
    for (int i = 0; i < 8; i++) paintRivet(c, cx + (r - 1) * std::cos(i * std::numbers::pi_v<float> / 4), cy + (r - 1) * std::sin(i * std::numbers::pi_v<float> / 4), 2.2f);
    return c;
}

/** A vent whose nozzle blows to the right; the mouth is at the right edge's middle. */
Canvas paintSteamVent(int w, int h) {
    Canvas c(w, h);
    const float mid = h / 2.0f;
    c.fillShape(0, 0, float(w), float(h), [=](float x, float y) { return sdf::circle(x, y, 18, mid, 16); },
                [=](float x, float y) { return mix(hex(0xD0D4E0), hex(0x50586A), clamp01(std::hypot(x - 18, y - mid) / 16)); });
    c.fillShape(0, 0, float(w), float(h), [=](float x, float y) {
        // The nozzle widens from 16 pixels at its root to 26 at the mouth. It starts at x 26,
        // inside the round base that reaches to 34, so no gap shows between them.
        return sdf::polygon(x, y, {26, mid - 8, float(w) - 2, mid - 13, float(w) - 2, mid + 13, 26, mid + 8});
    }, [=](float, float y) { return mix(palette::kBrassLight, palette::kBrassDark, std::fabs(y - mid) / 13); });
    c.fillShape(float(w) - 8, mid - 11, float(w), mid + 11, [=](float x, float y) { return sdf::ellipse(x, y, float(w) - 3, mid, 3, 10); }, hex(0x101018));
    paintRivet(c, 18, mid, 4);
    return c;
}

// The radius leaves 3 pixels at the sides, of which the shadow takes 2. The inner face ends at r -
// 6, and the rivets sit at r - 3, in the middle of the brass rim, turned 45 degrees off the axes.
Canvas paintSwitchPlate(int w, int h, const WorldPalette &p) {
    Canvas c(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f, r = w / 2.0f - 3;
    c.fillShape(0, 0, float(w), float(h), [=](float x, float y) { return sdf::circle(x, y, cx, cy, r + 2); }, Color{0, 0, 0, 0.4f});
    c.fillShape(0, 0, float(w), float(h), [=](float x, float y) { return sdf::circle(x, y, cx, cy, r); },
                [=](float x, float y) { return mix(palette::kBrassLight, palette::kBrassDark, clamp01(std::hypot(x - cx, y - cy) / r)); });
    c.fillShape(0, 0, float(w), float(h), [=](float x, float y) { return sdf::circle(x, y, cx, cy, r - 6); },
                [=](float x, float y) { return mix(shade(p.groundDark, 0.6f), hex(0x101020), clamp01(std::hypot(x - cx, y - cy) / r)); });
    for (int i = 0; i < 4; i++) paintRivet(c, cx + (r - 3) * std::cos(i * std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> / 4), cy + (r - 3) * std::sin(i * std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> / 4), 2);
    return c;
}

Canvas paintSwitchArrow(int w, int h) {
    Canvas c(w, h);
    const float mid = h / 2.0f, fw = float(w);
    auto arrow = [=](float x, float y) {
        // The shaft runs to 16 pixels from the right edge and the head starts at 20, so they
        // overlap by 4 and merge into one outline. The tip points right.
        return std::min(sdf::roundBox(x, y, 3, mid - 4, fw - 16, mid + 4, 2), sdf::polygon(x, y, {fw - 20, 1, fw - 1, mid, fw - 20, float(h) - 1}));
    };
    c.fillShape(0, 0, fw, float(h), [=](float x, float y) { return arrow(x, y) - 1.5f; }, hex(0x201008));
    c.fillShape(0, 0, fw, float(h), arrow, [=](float x, float y) { return mix(hex(0xFFF2A0), hex(0xF0A020), clamp01(std::fabs(y - mid) / mid + x / fw * 0.3f)); });
    return c;
}

/** Leaves, rock or cloud over a stretch of track, in the world's motif. */
Canvas paintCanopy(int w, int h, const WorldPalette &p, int world) {
    Canvas c(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f;
    Color light = tint(p.ground, 0.25f), dark = shade(p.groundDark, 0.8f);
    // Motifs 4 and 7 get white and pale blue, motifs 1, 5 and 8 a greyed ground colour; any other
    // motif keeps the tones of the ground set above.
    if (p.motif == 4 || p.motif == 7) light = hex(0xFFFFFF), dark = hex(0xB8D0E8);
    if (p.motif == 1 || p.motif == 5 || p.motif == 8) light = mix(p.ground, hex(0xB0A090), 0.5f), dark = shade(p.groundDark, 0.7f);
    for (int pass = 0; pass < 2; pass++) {
        // The generator is seeded afresh in each pass, so both draw the same seven positions and
        // sizes. The first pass lays down the shadows and the second the bodies; in a single pass
        // the shadow of a later clump would darken the ones before it. The seed depends on the
        // world alone, so a world gets the same canopy on each run.
        Rng shape(uint64_t(world) * 31 + 7);
        for (int k = 0; k < 7; k++) {
            float ox = float(shape.range(-40, 40)), oy = float(shape.range(0, 30)), r = float(shape.range(24, 34));
            // Each clump is painted at equal distances above and below the middle, which keeps the
            // outline symmetric top to bottom for pieces that are mirrored.
            for (float sy : {-1.0f, 1.0f}) {
                float bx = cx + ox, by = cy + sy * oy;
                if (pass == 0)
                    c.fillShape(bx - r - 4, by - r - 4, bx + r + 4, by + r + 4, [=](float x, float y) { return sdf::circle(x, y, bx, by, r + 3); }, Color{0, 0, 0.05f, 0.18f});
                else
                    c.fillShape(bx - r, by - r, bx + r, by + r, [=](float x, float y) { return sdf::circle(x, y, bx, by, r); }, [=](float x, float y) {
                        float d = std::hypot(x - bx, y - by) / r;
                        // Squaring the distance keeps the light tone over more of the clump:
                        // halfway out the colour is just a quarter of the way to the dark one.
                        return shade(mix(light, dark, d * d), 0.9f + 0.25f * (fbm(x, y, 7, 2, uint32_t(k)) - 0.5f));
                    });
            }
        }
    }
    return c;
}

/** Copies a piece into the sheet, turned a quarter (its x becomes the sheet's y). */
void placeTurned(Canvas &sheetCanvas, const Canvas &piece, int x0, int y0) {
    // Swapping x and y mirrors the piece about its diagonal, so the pixel at (10, 3) goes to (x0 +
    // 3, y0 + 10) and the left end becomes the top. For a piece symmetric top to bottom this looks
    // the same as a quarter turn; any other would come out mirrored. The target needs room for the
    // piece's height across and its width down.
    for (int y = 0; y < piece.height(); y++)
        for (int x = 0; x < piece.width(); x++) sheetCanvas.set(x0 + y, y0 + x, piece.get(x, y));
}

// Both wrecks have the same outline, 148 by 91 from the rectangle's corner. The grain and the
// plank lines use sheet positions, not positions in the piece, so they shift with where the wreck
// lies.
void paintWrecks(Canvas &c) {
    for (const SheetRect &r : {sheet::kWreckSecond, sheet::kWreckFirst}) {
        const float x0 = float(r.x0), y0 = float(r.y0);
        c.fillShape(x0, y0, x0 + 148, y0 + 91, [=](float x, float y) { return sdf::polygon(x, y, {x0 + 6, y0 + 12, x0 + 130, y0 + 4, x0 + 146, y0 + 46, x0 + 118, y0 + 88, x0 + 20, y0 + 84, x0 + 2, y0 + 52}); },
                    [=](float x, float y) { return shade(hex(0x7A5A3A), 0.7f + 0.4f * fbm(x, y, 8, 3, 12) + (std::fmod(y, 12.0f) < 1.5f ? -0.35f : 0.0f)); });
        c.fillShape(x0, y0, x0 + 148, y0 + 91, [=](float x, float y) { return sdf::ellipse(x, y, x0 + 74, y0 + 46, 30, 22); }, hex(0x0C0A08));
        paintRivet(c, x0 + 20, y0 + 22, 3);
        paintRivet(c, x0 + 128, y0 + 18, 3);
    }
}

} // namespace

Canvas paintOverlaySheet(int width, int height, int world) {
    Canvas c(width, height);
    const WorldPalette &p = worldPalette(world);
    using namespace sheet;
    // Kept in a variable because it is placed twice. The rectangle for the turned copy gives just
    // its corner here; its size must be the first one's with width and height swapped, or the copy
    // would run over its neighbours.
    Canvas tunnel = paintTunnelAcross(kTunnelAcross.width(), kTunnelAcross.height(), p);
    c.draw(tunnel, kTunnelAcross.x0, kTunnelAcross.y0);
    placeTurned(c, tunnel, kTunnelDown.x0, kTunnelDown.y0);
    c.draw(paintTunnelBend(kTunnelBend.width(), kTunnelBend.height(), p), kTunnelBend.x0, kTunnelBend.y0);
    Canvas deck = paintBridgeAcross(kBridgeAcross.width(), kBridgeAcross.height(), p);
    c.draw(deck, kBridgeAcross.x0, kBridgeAcross.y0);
    placeTurned(c, deck, kBridgeDown.x0, kBridgeDown.y0);
    c.draw(paintBumper(kBumper.width(), kBumper.height(), p), kBumper.x0, kBumper.y0);
    c.draw(paintSteamVent(kSteamVent.width(), kSteamVent.height()), kSteamVent.x0, kSteamVent.y0);
    c.draw(paintSwitchPlate(kSwitchPlate.width(), kSwitchPlate.height(), p), kSwitchPlate.x0, kSwitchPlate.y0);
    c.draw(paintSwitchArrow(kSwitchArrow.width(), kSwitchArrow.height()), kSwitchArrow.x0, kSwitchArrow.y0);
    c.draw(paintCanopy(kCanopy.width(), kCanopy.height(), p, world), kCanopy.x0, kCanopy.y0);
    if (world == 0) paintWrecks(c);
    return c;
}

} // namespace datagen
