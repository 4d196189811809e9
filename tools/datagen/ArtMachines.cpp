// The brass machinery of the game: the two launchers, the chain's entry cannons and exits,
// the main menu's machine with its animated side mechanisms, and the puzzle pieces.

#include "Noise.h"
#include "Paint.h"
#include "Palette.h"
#include "Pictures.h"
#include "Shapes.h"
#include "Sheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace datagen {
namespace {


// Paints metal machine parts, their animation sheets and the particle shapes from distance
// functions, which are negative inside a shape. addMachinePictures registers each painter with a
// file name, a size and, for most sheets, the grid of its cells. Within a painter later calls
// cover earlier ones, so the order of the calls matters. metalPart gives bodies a shared look
// through metalShade: brightness falls from 1.25 at the top of the given box to 0.70 at its
// bottom, with up to 0.15 more across the middle. Animated sheets turn the frame number into a
// phase or a time and repaint the part in each cell.
Color metalShade(const Color &metal, float x, float y, float x0, float y0, float x1, float y1) {
    float t = clamp01((y - y0) / std::max(y1 - y0, 1.0f));
    float s = clamp01((x - x0) / std::max(x1 - x0, 1.0f));
    return shade(metal, 1.25f - 0.55f * t + 0.15f * std::sin(s * std::numbers::pi_v<float>));
}

/** A rounded metal part with outline, shaded top to bottom. */
void metalPart(Canvas &c, const DistanceFn &dist, float x0, float y0, float x1, float y1, const Color &metal) {
    // Taking 1.2 from the distance grows the shape by that many pixels, so a dark copy painted
    // first shows as an outline once the metal covers its middle. The box grows by 2 to leave room
    // for it. The box also sets the span of the shading, so it should fit the part closely.
    c.fillShape(x0 - 2, y0 - 2, x1 + 2, y1 + 2, [&](float x, float y) { return dist(x, y) - 1.2f; }, shade(metal, 0.22f));
    c.fillShape(x0, y0, x1, y1, dist, [&](float x, float y) { return metalShade(metal, x, y, x0, y0, x1, y1); });
}

} // namespace

// The picture holds two separate pieces, the cradle below and the barrel above, at fixed pixel
// positions. Width and height size the canvas but do not scale the drawing, so another size would
// crop it or leave it with empty space.
Canvas paintLauncher(int width, int height, const Color &metal, const Color &glass) {
    Canvas c(width, height);
    // Body (5,85)-(195,169): a curved cradle with six ball sockets, drawn around its pivot.
    auto body = [](float x, float y) {
        // The larger of one distance and the negative of another cuts the second shape out of the
        // first: here a smaller ellipse is taken out of the top of the big one, which leaves the
        // hollow of the cradle.
        return std::max(sdf::ellipse(x, y, 100, 112, 94, 55), -sdf::ellipse(x, y, 100, 60, 60, 38));
    };
    // The big ellipse reaches up to y 57, but this box starts at 86, so the cradle's horns end
    // flat there, clear of the barrel piece that ends at 72.
    metalPart(c, body, 6, 86, 194, 168, metal);
    for (int i = 0; i < 5; i++) {
        // The angles run from 0.15 to 0.85 of a half turn, which spreads the sockets along a
        // shallow arc. For i = 0 the socket lies near (32, 124), for i = 2 at (100, 134), the
        // lowest point.
        float a = std::numbers::pi_v<float> * (0.15f + 0.175f * i);
        float sx = 100 - 76 * std::cos(a), sy = 116 + 30 * std::sin(a) * 0.6f;
        c.fillShape(sx - 12, sy - 12, sx + 12, sy + 12, [=](float x, float y) { return sdf::circle(x, y, sx, sy, 10); }, shade(metal, 0.35f));
        paintRivet(c, sx, sy - 13, 2.4f);
    }
    // The glow goes under the glass ball, so that just its halo shows round the edge. The ball's
    // gradient spans its 26 pixels of height from y 129 and leans with x, which puts the light at
    // the top left.
    softGlow(c, 100, 140, 30, withAlpha(glass, 0.6f));
    c.fillShape(84, 126, 116, 160, [](float x, float y) { return sdf::circle(x, y, 100, 142, 13); },
                [=](float x, float y) { return mix(tint(glass, 0.5f), shade(glass, 0.5f), clamp01((y - 129) / 26 + (x - 100) / 60)); });
    // Top (77,0)-(129,72): the barrel, drawn over the loaded and the next ball, which show
    // through its glass window.
    auto window = [](float x, float y) { return sdf::roundBox(x, y, 90, 6, 116, 62, 6); };
    // The smaller of the two box distances joins the tube and its collar, then the window is cut
    // out of both. The window's pixels stay transparent that way, where painting glass over solid
    // metal would hide the balls.
    auto barrel = [=](float x, float y) {
        return std::max(std::min(sdf::roundBox(x, y, 86, 2, 120, 64, 8), sdf::roundBox(x, y, 80, 50, 126, 71, 6)),
                        -window(x, y));
    };
    metalPart(c, barrel, 79, 1, 127, 72, metal);
    // The glass has an alpha of just 0.12 at the left to 0.22 at the right, enough for a sheen
    // while the ball behind stays visible.
    c.fillShape(88, 4, 118, 64, window, [=](float x, float) { return withAlpha(tint(glass, 0.5f), 0.12f + 0.1f * clamp01((x - 90) / 26)); });
    for (float x : {83.0f, 123.0f})
        paintRivet(c, x, 59, 2.0f);
    return c;
}

// A riveted plate with a dark oval hole, laid out in shares of the size except for the 4 pixel
// margin and the rivets. At 50 by 70 the hole is centred at (25, 29.4) with radii 15 and 16.8. Its
// gradient is measured against the horizontal radius alone, so the clamp is needed above and below
// the centre.
Canvas paintCannonBase(int width, int height, const Color &metal) {
    Canvas c(width, height);
    float w = float(width), h = float(height);
    metalPart(c, [=](float x, float y) { return sdf::roundBox(x, y, 4, 4, w - 4, h - 4, 10); }, 4, 4, w - 4, h - 4, metal);
    c.fillShape(0, 0, w, h, [=](float x, float y) { return sdf::ellipse(x, y, w / 2, h * 0.42f, w * 0.3f, h * 0.24f); },
                [=](float x, float y) { return mix(hex(0x000000), hex(0x2A2040), clamp01(std::hypot(x - w / 2, y - h * 0.42f) / (w * 0.3f))); });
    paintRivet(c, 10, 10, 3);
    paintRivet(c, w - 10, 10, 3);
    paintRivet(c, 10, h - 10, 3);
    paintRivet(c, w - 10, h - 10, 3);
    return c;
}

// Paints 71 frames in rows of 11, which needs 7 rows: 11 x 43 = 473 wide and 7 x 61 = 427 high,
// the size registered below.
Canvas paintCannonAnim(int width, int height, const Color &metal, const Color &glow) {
    Canvas c(width, height);
    forEachCell(SheetLayout{0, 0, 43, 61, 11}, 71, [&](int f, int x, int y) {
        // Dividing by 71 and not 70 makes frame 71 the same as frame 0, so the loop closes without
        // showing one pose twice. The gear turns exactly once over that span and so joins up as
        // well.
        float p = float(f) / 71.0f * 2 * std::numbers::pi_v<float>;
        float pump = 0.5f + 0.5f * std::sin(p);
        // The top edge moves between y + 6 and y + 14 while the bottom stays at y + 56, so the
        // body is shortest when pump is 1, which is also when the lamp is widest and brightest.
        float cx = x + 21.5f;
        // Bellows that pump, a gear that turns and a lamp that glows.
        float top = y + 6 + 8 * pump;
        metalPart(c, [=](float px, float py) { return sdf::roundBox(px, py, cx - 15, top, cx + 15, y + 56.0f, 6); }, cx - 15, top, cx + 15, y + 56.0f, metal);
        for (int k = 0; k < 4; k++) {
            // The folds close up with the body: their spacing is 48 / 4.5, about 10.7 pixels, at
            // full height and 40 / 4.5, about 8.9, when pressed down.
            float ly = top + 8 + k * (48 - 8 * pump) / 4.5f;
            c.fillRect(x + 8, int(ly), x + 35, int(ly) + 1, [=](float, float) { return shade(metal, 0.4f); });
        }
        paintGear(c, cx, y + 44.0f, 9.0f, 8, p, shade(palette::kBrass, 0.9f));
        softGlow(c, cx, top + 2, 9 + 3 * pump, withAlpha(glow, 0.5f + 0.5f * pump));
    });
    return c;
}

// The radius comes from the shorter side less a margin of 3, so for 131 by 130 it is 62. The dark
// disc, the brass ring and the rivets are shares of it.
Canvas paintExit(int width, int height, const Color &swirl) {
    Canvas c(width, height);
    float cx = width / 2.0f, cy = height / 2.0f, r = std::min(cx, cy) - 3;
    softGlow(c, cx, cy, r + 2, withAlpha(swirl, 0.7f));
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return sdf::circle(x, y, cx, cy, r * 0.82f); },
                [=](float x, float y) {
                    float dx = x - cx, dy = y - cy, d = std::hypot(dx, dy) / (r * 0.82f);
                    // Adding five radians from the centre to the edge winds the arms into a
                    // spiral. The factor 4 below gives four arms; it has to be a whole number, or
                    // a seam would show at the left where atan2 jumps by a full turn.
                    float a = std::atan2(dy, dx) + d * 5.0f;
                    float arms = 0.5f + 0.5f * std::sin(a * 4.0f);
                    // The colour stays near black at the centre and brightens outwards. Between
                    // the arms it keeps 45 percent of its strength, so the gaps do not go fully
                    // dark.
                    Color col = mix(hex(0x05030C), swirl, clamp01(d * 0.9f) * (0.45f + 0.55f * arms));
                    return col;
                });
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return sdf::ring(x, y, cx, cy, r * 0.86f, r * 0.08f); },
                [=](float, float y) { return mix(palette::kBrassLight, palette::kBrassDark, clamp01((y - cy + r) / (2 * r))); });
    for (int i = 0; i < 8; i++) {
        float a = i * std::numbers::pi_v<float> / 4;
        paintRivet(c, cx + r * 0.86f * std::cos(a), cy + r * 0.86f * std::sin(a), 3.5f);
    }
    return c;
}

// Each 1 in the map is a tile of 50 by 53 pixels, 11 columns by 8 rows making the 550 by 424
// machine. The map has 66 of them, the count registered with the picture, so the two must change
// together. The zeros in the middle rows sit over the round opening.
Canvas paintMenuMachine(int width, int height) {
    // The whole machine is painted once (550 x 424) and cut into the tiles of the menu's map.
    static const char *const kMap[8] = {"00111111100", "11111111111", "11110001111", "11110001111",
                                        "11110001111", "11110001111", "01111111110", "00111111100"};
    Canvas machine(550, 424);
    // The hull follows the map: a wide middle and narrower rows above and below it.
    auto hull = [](float x, float y) {
        // The smallest of the four distances joins the boxes into one outline, so metalPart shades
        // them as a single body with no lines where they overlap.
        return std::min({sdf::roundBox(x, y, 104, 8, 446, 110, 24), sdf::roundBox(x, y, 8, 56, 542, 338, 30),
                         sdf::roundBox(x, y, 54, 300, 496, 368, 24), sdf::roundBox(x, y, 104, 330, 446, 416, 24)});
    };
    metalPart(machine, hull, 8, 8, 542, 416, hex(0x5A4A8A));
    PanelLook rim;
    rim.face = hex(0x2A2660);
    rim.radius = 40;
    paintPanel(machine, 112, 40, 438, 80, rim);
    paintPanel(machine, 112, 344, 438, 388, rim);
    for (int i = 0; i < 7; i++) {
        paintRivet(machine, 125.0f + i * 50, 24, 4);
        paintRivet(machine, 125.0f + i * 50, 402, 4);
    }
    paintGear(machine, 110, 200, 40, 12, 0.2f, palette::kBrass);
    paintGear(machine, 440, 200, 40, 12, 0.5f, palette::kBrass);
    paintGear(machine, 110, 282, 26, 9, 0.0f, shade(palette::kBrass, 0.8f));
    paintGear(machine, 440, 282, 26, 9, 0.3f, shade(palette::kBrass, 0.8f));
    // Each ball on the upper panel has a lamp of the same colour straight below it on the lower
    // one, as both use the same x and index.
    for (int i = 0; i < 6; i++) {
        BallLook ball;
        ball.base = ballColor(i);
        ball.mark = i;
        paintBall(machine, 140.0f + i * 54, 60, 14, ball);
        softGlow(machine, 140.0f + i * 54, 366, 12, withAlpha(ballColor(i), 0.8f));
    }
    // The round opening the menu's disc shows through (the disc's centre is at (404, 300) on the
    // screen, the machine's corner at (130, 88)), with a brass ring around it.
    const float cx = 274, cy = 212, radius = 128;
    // The centre is the disc's screen position less the machine's corner: 404 - 130 = 274 and 300
    // - 88 = 212. If the machine is moved on the screen, the opening has to move with it.
    machine.fillShape(cx - radius - 12, cy - radius - 12, cx + radius + 12, cy + radius + 12, [=](float x, float y) { return sdf::ring(x, y, cx, cy, radius + 4, 5); }, palette::kBrass);
    // Alpha is 0 up to the radius and rises to 1 over the next pixel, which smooths the edge. This
    // has to follow the painting above, since anything drawn later could fill the hole again.
    machine.maskAlpha([=](float x, float y) { return clamp01(std::hypot(x - cx, y - cy) - radius); });
    // Each tile takes 2 pixels of its neighbours into the atlas's gutter, so that a tile drawn
    // scaled does not blend its edge with the gutter.
    Canvas c(width, height);
    // Counts the tiles kept, not the map's cells, so the atlas is packed row by row without gaps.
    // The first 1 of the map, at column 2, is tile 0.
    int k = 0;
    for (int r = 0; r < 8; r++)
        for (int col = 0; col < 11; col++) {
            if (kMap[r][col] != '1') continue;
            // Tiles lie 56 by 59 apart, nine to a row. The piece is cut 2 pixels early and placed
            // at 1, so the tile proper starts at 3, as the registered grid says. Tile 9, for
            // example, goes to (1, 60) with its borders.
            c.draw(machine.crop(50 * col - 2, 53 * r - 2, 54, 57), 1 + 56 * (k % 9), 1 + 59 * (k / 9));
            k++;
        }
    return c;
}

// Both sides are the same drawing; the right one runs the phase backwards, so its gears turn the
// other way and its piston starts off in the opposite direction. The grid here repeats the one in
// addMachinePictures and has to match it.
Canvas paintMenuMechanism(int width, int height, bool right) {
    Canvas c(width, height);
    forEachCell(SheetLayout{1, 1, 33, 93, 14, 35, 95}, 71, [&](int f, int x, int y) {
        float p = float(f) / 71.0f * 2 * std::numbers::pi_v<float> * (right ? -1.0f : 1.0f);
        float cx = x + 16.5f;
        metalPart(c, [=](float px, float py) { return sdf::roundBox(px, py, x + 3.0f, y + 2.0f, x + 30.0f, y + 91.0f, 8); }, x + 3.0f, y + 2.0f, x + 30.0f, y + 91.0f, hex(0x4A4080));
        // The piston's middle travels from y + 16 to y + 44. With its head reaching 6 lower, it
        // stops at y + 50, just above the gear whose top is near y + 52.
        float piston = y + 30 + 14 * std::sin(p);
        c.fillShape(x, y, x + 33, y + 93, [=](float px, float py) { return sdf::roundBox(px, py, cx - 3, y + 10.0f, cx + 3, piston, 2); }, hex(0xC8CCD8));
        metalPart(c, [=](float px, float py) { return sdf::roundBox(px, py, cx - 10, piston - 6, cx + 10, piston + 6, 3); }, cx - 10, piston - 6, cx + 10, piston + 6, palette::kBrass);
        paintGear(c, cx, y + 64.0f, 12, 10, p, palette::kBrass);
        // The small gear turns against the large one and twice as fast. A whole multiple of the
        // phase is needed for it to be back in place when the loop restarts.
        paintGear(c, cx + 6, y + 82.0f, 6, 7, -p * 2, shade(palette::kBrass, 0.8f));
        // The lamp holds each colour for 12 frames; frames 60 to 70 show the sixth, one frame
        // shorter than the others.
        softGlow(c, cx, y + 8.0f, 5, withAlpha(ballColor((f / 12) % 6), 0.9f));
    });
    return c;
}

Canvas paintPuzzleItems(int width, int height) {
    // One column per item; whole pieces at y 0, hit pieces at y 120; the crater at (0, 40).
    Canvas c(width, height);
    // Columns are 40 wide, so the registered width of 240 gives six items. Height is not used for
    // the layout: the hit row ends at 160, which the picture must reach.
    const int items = width / 40;
    for (int i = 0; i < items; i++) {
        float x0 = i * 40.0f;
        for (int hit = 0; hit < 2; hit++) {
            float y0 = hit ? 120.0f : 0.0f;
            Color stone = i % 2 ? hex(0x8A7AB8) : hex(0x6A8AB8);
            metalPart(c, [=](float x, float y) { return sdf::roundBox(x, y, x0 + 2, y0 + 2, x0 + 38, y0 + 38, 7); }, x0 + 2, y0 + 2, x0 + 38, y0 + 38, stone);
            softGlow(c, x0 + 20, y0 + 20, 12, withAlpha(ballColor(i % 6), 0.9f));
            // Dividing by 9 brings the pixel position into the mark's own units, and multiplying
            // the result by 9 turns the distance back into pixels, which keeps the edge as sharp
            // as on the other shapes.
            c.fillShape(x0, y0, x0 + 40, y0 + 40, [=](float x, float y) { return markDistance(i % 6, (x - x0 - 20) / 9, (y - y0 - 20) / 9) * 9; }, Color{1, 1, 1, 0.8f});
            if (hit) {
                // The crack is two segments meeting at (22, 22) of the piece, painted last so that
                // it runs over the mark as well as the stone.
                c.fillShape(x0, y0, x0 + 40, y0 + 40, [=](float x, float y) {
                    return std::min(sdf::segment(x, y, x0 + 8, y0 + 6, x0 + 22, y0 + 22, 0.8f), sdf::segment(x, y, x0 + 22, y0 + 22, x0 + 31, y0 + 35, 0.8f));
                }, hex(0x1A1020));
            }
        }
    }
    // Crater left by a broken piece.
    c.fillShape(0, 40, 40, 80, [](float x, float y) { return sdf::circle(x, y, 20, 60, 17); },
                [](float x, float y) { return withAlpha(mix(hex(0x1A1420), hex(0x4A3A50), clamp01(std::hypot(x - 20, y - 60) / 17)), 0.85f); });
    return c;
}

// Paints one of two animations in the same grid of 36 frames, seven to a row: a burst that spreads
// and fades, or a star that turns in a pulsing glow.
Canvas paintPuzzleAnim(int width, int height, bool burst) {
    Canvas c(width, height);
    forEachCell(SheetLayout{0, 0, 36, 36, 7}, 36, [&](int f, int x, int y) {
        // Dividing by 35 makes the last frame reach exactly 1, so the burst ends fully faded. Its
        // sparks are then 14 pixels out with a radius of 3, which keeps them inside the 18 pixels
        // from a cell's middle to its edge.
        float t = float(f) / 35.0f;
        float cx = x + 18.0f, cy = y + 18.0f;
        if (burst) {
            softGlow(c, cx, cy, 4 + 14 * t, withAlpha(hex(0xFFF08C), 1.0f - t));
            for (int k = 0; k < 6; k++) {
                float a = k * std::numbers::pi_v<float> / 3 + t;
                softGlow(c, cx + 14 * t * std::cos(a), cy + 14 * t * std::sin(a), 3.0f, withAlpha(ballColor(k), 1.0f - t), 1.5f);
            }
        } else {
            float a = t * 2 * std::numbers::pi_v<float>;
            softGlow(c, cx, cy, 16, withAlpha(hex(0x9AD8FF), 0.4f + 0.3f * std::sin(a)));
            c.fillShape(x, y, x + 36.0f, y + 36.0f, [=](float px, float py) { return sdf::polygon(px, py, sdf::starPoints(cx, cy, 4, 15, 4, a)); }, Color{1, 1, 1, 0.85f});
        }
    });
    return c;
}

// The shapes are pure white and differ in alpha alone. Cells are numbered along the rows, two to a
// row at the registered width, and the default case paints any cell from 7 on, so a taller sheet
// would just repeat the smoke.
Canvas paintParticles(int width, int height) {
    Canvas c(width, height);
    const Color white{1, 1, 1, 1};
    forEachCell(SheetLayout{0, 0, 64, 64, 2}, (width / 64) * (height / 64), [&](int cell, int x, int y) {
        float cx = x + 32.0f, cy = y + 32.0f;
        switch (cell) {
        case 0: softGlow(c, cx, cy, 31, white, 1.0f); break;                       // soft dot
        case 1: softGlow(c, cx, cy, 31, white, 0.6f); softGlow(c, cx, cy, 10, white, 1.5f);
                c.fillShape(x, y, x + 64.0f, y + 64.0f, [=](float px, float py) { return sdf::polygon(px, py, sdf::starPoints(cx, cy, 4, 30, 3)); }, Color{1, 1, 1, 0.7f});
                break;                                                             // sparkle
        case 2: c.fillShape(x, y, x + 64.0f, y + 64.0f, [=](float px, float py) { return sdf::ring(px, py, cx, cy, 24, 4); },
                            [=](float px, float py) { return withAlpha(white, clamp01(1.0f - std::fabs(std::hypot(px - cx, py - cy) - 24) / 5)); });
                break;                                                             // ring
        case 3: c.fillRect(x, y, x + 64, y + 64, [=](float px, float py) {         // wisp
                    // Distance 1 lies 31 pixels out, a pixel short of the cell's edge, so nothing
                    // spills into the next cell. The factor 1.6 holds full strength up to 0.375 of
                    // the way before the fade begins.
                    float d = std::hypot(px - cx, py - cy) / 31;
                    float n = fbm(px, py, 14, 3, 5);
                    return withAlpha(white, clamp01((1 - d) * 1.6f) * n * 0.9f);
                });
                break;
        case 4: c.fillShape(x, y, x + 64.0f, y + 64.0f, [=](float px, float py) { return sdf::ellipse(px, py, cx, cy, 30, 5); },
                            [=](float px, float) { return withAlpha(white, 1.0f - std::fabs(px - cx) / 30); });
                break;                                                             // streak
        case 5: c.fillShape(x, y, x + 64.0f, y + 64.0f, [=](float px, float py) { return sdf::polygon(px, py, sdf::starPoints(cx, cy, 5, 28, 12)); }, white);
                break;                                                             // star
        case 6: softGlow(c, cx, cy, 31, white, 0.5f);
                c.fillShape(x, y, x + 64.0f, y + 64.0f, [=](float px, float py) { return sdf::circle(px, py, cx, cy, 8); }, white);
                break;                                                             // flare
        default: c.fillRect(x, y, x + 64, y + 64, [=](float px, float py) {       // smoke
                    float d = std::hypot(px - cx, py - cy) / 31;
                    return withAlpha(white, clamp01(1 - d) * (0.5f + 0.5f * fbm(px, py, 10, 3, 9)) * 0.8f);
                });
        }
    });
    return c;
}

// The grids given here repeat the ones the painters use, with the number of cells after them. A
// change of cell size, columns or frame count has to be made in both places. The lambdas fix the
// extra colours or flags, which lets one painter serve several pictures.
void addMachinePictures(std::vector<PictureSpec> &t) {
    addPicture(t, "particles.tga", 128, 256, paintParticles, {{{0, 0, 64, 64, 2}, 8}});
    addPicture(t, "menumachine.tga", 512, 480, paintMenuMachine, {{{3, 3, 50, 53, 9, 56, 59}, 66}});
    addPicture(t, "menumecaanimg.tga", 490, 570, [](int w, int h) { return paintMenuMechanism(w, h, false); }, {{{1, 1, 33, 93, 14, 35, 95}, 71}});
    addPicture(t, "menumecaanimd.tga", 490, 570, [](int w, int h) { return paintMenuMechanism(w, h, true); }, {{{1, 1, 33, 93, 14, 35, 95}, 71}});
    addPicture(t, "puzzleitems.tga", 240, 160, paintPuzzleItems);
    addPicture(t, "puzzleanim.tga", 252, 216, [](int w, int h) { return paintPuzzleAnim(w, h, false); }, {{{0, 0, 36, 36, 7}, 36}});
    addPicture(t, "puzzleanim2.tga", 252, 216, [](int w, int h) { return paintPuzzleAnim(w, h, true); }, {{{0, 0, 36, 36, 7}, 36}});
    addPicture(t, "lanceur.tga", 200, 170, [](int w, int h) { return paintLauncher(w, h, palette::kBrass, hex(0x3AB8FF)); });
    addPicture(t, "lanceur2.tga", 200, 170, [](int w, int h) { return paintLauncher(w, h, hex(0xA8B0C8), hex(0xFF5A4A)); });
    addPicture(t, "canonbase.tga", 50, 70, [](int w, int h) { return paintCannonBase(w, h, palette::kBrass); });
    addPicture(t, "canonanim.tga", 473, 427, [](int w, int h) { return paintCannonAnim(w, h, palette::kBrass, hex(0x7AD8FF)); }, {{{0, 0, 43, 61, 11}, 71}});
    addPicture(t, "exit.tga", 131, 130, [](int w, int h) { return paintExit(w, h, hex(0x7A4AE8)); });
    addPicture(t, "canonbase2.tga", 50, 70, [](int w, int h) { return paintCannonBase(w, h, hex(0xA8B0C8)); });
    addPicture(t, "canonanim2.tga", 473, 427, [](int w, int h) { return paintCannonAnim(w, h, hex(0xA8B0C8), hex(0xFF7A5A)); }, {{{0, 0, 43, 61, 11}, 71}});
    addPicture(t, "exit2.tga", 131, 130, [](int w, int h) { return paintExit(w, h, hex(0xE84A6A)); });
}

} // namespace datagen
