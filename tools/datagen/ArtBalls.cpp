// Balls and the things that look like balls: the rolling colour balls, the cursor ball,
// the launcher's special balls, the minigame's balloons and the bonus items.

#include "Paint.h"
#include "Palette.h"
#include "Pictures.h"
#include "Shapes.h"
#include "Sheet.h"

#include <cmath>

namespace datagen {
namespace {

// Paints the balls and ball-like pictures pixel by pixel from distance functions and registers
// each painter under its file name. A painter makes a Canvas, walks its cells and fills shapes
// from back to front, so later shapes cover earlier ones. In the distance functions a negative
// value is inside; the smaller of two joins shapes and the larger keeps their overlap.
// addBallPictures ties a painter to a size and, for most animated sheets, to a cell grid. Those
// grids repeat numbers used in the painters, so the two must change together.
constexpr int kBallFrames = 72;
// Fourteen cells of 36 pixels take 504 of the sheet's 512. Seventy-two frames then need six rows,
// the last holding two, so one colour's block is 6 * 36 = 216 pixels high and two fit below each
// other.
const SheetLayout kBallLayout{0, 0, 36, 36, 14};

void paintRollingColour(Canvas &c, int colour, int yOffset, bool metal) {
    SheetLayout layout = kBallLayout;
    layout.y0 = yOffset;
    forEachCell(layout, kBallFrames, [&](int f, int x, int y) {
        BallLook look;
        look.base = ballColor(colour);
        // A metal ball gets -1 in place of a colour index, so it carries no colour's mark.
        look.mark = metal ? -1 : colour;
        look.metal = metal;
        // Spin rises by 1/72 a frame and ends at 71/72. The value 1 is left out, so the sheet
        // divides one unit of spin evenly over its frames.
        look.spin = float(f) / kBallFrames;
        // Radius 17 around the middle of a 36 pixel cell leaves one pixel free on each side, so
        // neighbouring frames do not run into each other.
        paintBall(c, x + 18.0f, y + 18.0f, 17.0f, look);
    });
}

/** An icon of bonus kind k painted in a box of size s centred at (cx, cy); squash scales x. */
void paintBonusIcon(Canvas &c, int kind, float cx, float cy, float s, float squash) {
    const Color ink = hex(0xFFFFFF);
    // The filled box reaches s to each side of the centre, so s is half its width: 13 gives a 26
    // pixel icon. Parts of a shape beyond that box are not painted.
    auto shape = [&](const DistanceFn &d, const Color &col) { c.fillShape(cx - s, cy - s, cx + s, cy + s, d, col); };
    // Turns a pixel into icon units, where the box runs from -1 to 1 at full width. Dividing x by
    // the squash narrows the icon: with s = 13, a pixel 3.25 right of the centre has u = 0.25 at
    // squash 1 but 0.5 at squash 0.5. The floor of 0.08 prevents a division by zero. The shapes
    // below multiply their result by s to get back to pixels.
    auto uv = [=](float x, float y) { return std::pair<float, float>{(x - cx) / (s * std::max(squash, 0.08f)), (y - cy) / s}; };
    // The remainder wraps larger numbers round, so kind 16 draws the same icon as kind 0.
    switch (kind % 16) {
    case 0: // slow: a snail shell spiral
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return (std::hypot(u, v) - 0.6f) * s; }, hex(0xB8E0FF));
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return sdf::ring(u, v, 0.05f, 0.05f, 0.3f, 0.07f) * s; }, hex(0x2A5A9A));
        break;
    case 1: // stop: two bars
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return std::min(sdf::roundBox(u, v, -0.5f, -0.55f, -0.15f, 0.55f, 0.08f), sdf::roundBox(u, v, 0.15f, -0.55f, 0.5f, 0.55f, 0.08f)) * s; }, ink);
        break;
    case 2: // rewind: two left triangles
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return std::min(sdf::polygon(u, v, {-0.65f, 0, 0, -0.5f, 0, 0.5f}), sdf::polygon(u, v, {-0.05f, 0, 0.6f, -0.5f, 0.6f, 0.5f})) * s; }, ink);
        break;
    case 3: // chain scanner: radar arcs
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return std::min({sdf::ring(u, v, 0, 0, 0.55f, 0.07f), sdf::ring(u, v, 0, 0, 0.25f, 0.07f), sdf::segment(u, v, 0, 0, 0.5f, -0.45f, 0.07f)}) * s; }, hex(0xB8FFD8));
        break;
    case 4: // colour scanner: rainbow segments
        // Each pass paints one sixth of the ring, 1.0472 radians or 60 degrees, in its own ball
        // colour.
        for (int i = 0; i < 6; i++) {
            float a0 = float(i) * 1.0472f;
            shape([=](float x, float y) {
                auto [u, v] = uv(x, y);
                float a = std::atan2(v, u) + 3.14159f;
                // Measures how far the angle lies from the middle of the sector, less half the
                // sector's width, so it is negative inside. std::remainder takes the short way
                // round the circle: for sector 0 an angle of 6.2 counts as 0.61 away, not 5.68,
                // and falls just outside.
                float inSector = std::fabs(std::remainder(a - a0 - 0.5236f, 6.2832f)) - 0.5236f;
                // An angle is not a length. Halving it brings it near the arc length at the ring's
                // radius of 0.42, so that it can be compared with the ring's distance.
                return std::max(sdf::ring(u, v, 0, 0, 0.42f, 0.18f), inSector * 0.5f) * s;
            }, ballColor(i));
        }
        break;
    case 5: // speed shot: lightning
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return sdf::polygon(u, v, {0.15f, -0.7f, -0.4f, 0.1f, -0.02f, 0.1f, -0.2f, 0.7f, 0.4f, -0.15f, 0.02f, -0.15f}) * s; }, hex(0xFFF27A));
        break;
    case 6: // power ball: star
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return sdf::polygon(u, v, sdf::starPoints(0, 0.05f, 5, 0.7f, 0.3f)) * s; }, hex(0xFFE14A));
        break;
    case 7: // soul: a wisp
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return std::min(sdf::circle(u, v, 0, -0.15f, 0.38f), sdf::polygon(u, v, {-0.38f, -0.1f, 0.38f, -0.1f, 0.1f, 0.7f, -0.05f, 0.35f})) * s; }, hex(0xE8F4FF));
        break;
    case 8: // impact: bomb
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return std::min(sdf::circle(u, v, -0.05f, 0.1f, 0.45f), sdf::roundBox(u, v, 0.1f, -0.55f, 0.35f, -0.3f, 0.04f)) * s; }, hex(0x2A2A35));
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return sdf::circle(u, v, 0.35f, -0.62f, 0.12f) * s; }, hex(0xFF7A1A));
        break;
    case 9: // accuracy shot: crosshair
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return std::min({sdf::ring(u, v, 0, 0, 0.45f, 0.07f), sdf::segment(u, v, -0.7f, 0, -0.2f, 0, 0.06f), sdf::segment(u, v, 0.2f, 0, 0.7f, 0, 0.06f), sdf::segment(u, v, 0, -0.7f, 0, -0.2f, 0.06f), sdf::segment(u, v, 0, 0.2f, 0, 0.7f, 0.06f)}) * s; }, hex(0xFF5A5A));
        break;
    case 10: case 11: { // one coin / five coins
        // Kind 10 draws one large coin, kind 11 three smaller ones. Both discs of a coin are
        // painted before the next coin, so an overlapping coin covers its neighbour whole.
        int n = kind % 16 == 10 ? 1 : 3;
        for (int i = 0; i < n; i++) {
            float ox = n == 1 ? 0 : (i - 1) * 0.3f, oy = n == 1 ? 0 : (i == 1 ? -0.2f : 0.15f);
            shape([=](float x, float y) { auto [u, v] = uv(x, y); return sdf::circle(u, v, ox, oy, n == 1 ? 0.55f : 0.35f) * s; }, hex(0xE8B23A));
            shape([=](float x, float y) { auto [u, v] = uv(x, y); return sdf::circle(u, v, ox, oy, n == 1 ? 0.38f : 0.22f) * s; }, hex(0xFFE27A));
        }
        break;
    }
    case 12: case 13: { // rainbow hammer / impact hammer
        // The hammers share handle and head shape; the rainbow one differs in head colour and gets
        // three stripes on top.
        bool rainbow = kind % 16 == 12;
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return sdf::segment(u, v, -0.35f, 0.6f, 0.15f, -0.1f, 0.08f) * s; }, hex(0x8A5A2A));
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return sdf::polygon(u, v, {-0.15f, -0.55f, 0.55f, -0.05f, 0.35f, 0.25f, -0.35f, -0.25f}) * s; },
              rainbow ? hex(0xFF6AD5) : hex(0x5A6070));
        if (rainbow)
            for (int i = 0; i < 3; i++)
                shape([=](float x, float y) { auto [u, v] = uv(x, y); return sdf::segment(u, v, -0.05f + 0.2f * i, -0.45f + 0.14f * i, 0.12f + 0.2f * i, -0.3f + 0.14f * i, 0.045f) * s; }, ballColor(i * 2 + 1));
        break;
    }
    case 14: // heart
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return std::min({sdf::circle(u, v, -0.22f, -0.15f, 0.26f), sdf::circle(u, v, 0.22f, -0.15f, 0.26f), sdf::polygon(u, v, {-0.46f, -0.05f, 0.46f, -0.05f, 0, 0.55f})}) * s; }, hex(0xFF5A7A));
        break;
    // Kind 15 arrives here, the last of the sixteen that paintBonusAnim asks for.
    default: // clock
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return sdf::circle(u, v, 0, 0, 0.55f) * s; }, ink);
        shape([=](float x, float y) { auto [u, v] = uv(x, y); return std::min(sdf::segment(u, v, 0, 0, 0, -0.4f, 0.06f), sdf::segment(u, v, 0, 0, 0.28f, 0.1f, 0.06f)) * s; }, hex(0x2A3A6A));
        break;
    }
}

} // namespace

Canvas paintBallSheet(int width, int height, int topColour, int bottomColour) {
    Canvas c(width, height);
    paintRollingColour(c, topColour, 0, false);
    // The second colour starts at 216, right below the six rows of the first. The second grid in
    // addBallPictures names the same offset.
    paintRollingColour(c, bottomColour, 216, false);
    return c;
}

Canvas paintMetalBallSheet(int width, int height) {
    Canvas c(width, height);
    // Both blocks hold the same metal ball, so this sheet has the same layout as the coloured ones
    // and can share their cell grids.
    paintRollingColour(c, 0, 0, true);
    paintRollingColour(c, 0, 216, true);
    return c;
}

Canvas paintLoadingBalls(int width, int height) {
    Canvas c(width, height);
    for (int b = 0; b < 6; b++) {
        BallLook look;
        look.base = ballColor(b);
        look.mark = b;
        look.spin = 0.02f * b;
        // Three balls a row: b = 4 falls in column 1, row 1 and is centred at (54, 54).
        paintBall(c, (b % 3) * 36 + 18.0f, (b / 3) * 36 + 18.0f, 17.0f, look);
    }
    return c;
}

Canvas paintLaunchBalls(int width, int height) {
    Canvas c(width, height);
    // Here cx and cy are the top left corner of a cell, not its centre; the 18 is added inside.
    // The details painted after each call use absolute sheet coordinates, so moving a ball to
    // another cell means moving them too.
    auto ball = [&](int cx, int cy, Color base, bool metal, int mark) {
        BallLook look;
        look.base = base;
        look.metal = metal;
        look.mark = mark;
        paintBall(c, cx + 18.0f, cy + 18.0f, 17.0f, look);
    };
    // Pusher (144, 0): an iron ball with a brass band and studs.
    ball(144, 0, hex(0x4A4F5C), true, -1);
    // Cuts a strip 3 pixels above and below the middle out of the ball's disc, so the band ends at
    // the ball's outline.
    c.fillShape(144, 14, 180, 22, [](float x, float y) { return std::max(sdf::circle(x, y, 162, 18, 17), std::fabs(y - 18) - 3.0f); }, withAlpha(palette::kBrass, 0.9f));
    for (int i = 0; i < 4; i++) paintRivet(c, 149.0f + i * 9.0f, 18.0f, 2.2f);
    // Joker (72, 36): a white ball ringed by the six colours.
    ball(72, 36, hex(0xF4F4FF), false, -1);
    for (int i = 0; i < 6; i++) {
        float a = float(i) * 1.0472f;
        // The dots lie 10 pixels from the centre with a radius of 4, so they reach 14 and stay
        // within the ball's 17.
        c.fillShape(72, 36, 108, 72, [=](float x, float y) { return sdf::circle(x, y, 90 + 10 * std::cos(a), 54 + 10 * std::sin(a), 4.0f); }, ballColor(i));
    }
    // Impact ball (36, 36): a black bomb with a glowing core.
    ball(36, 36, hex(0x30303A), false, -1);
    softGlow(c, 54, 54, 11, hex(0xFF6A1A), 1.2f);
    // Rainbow hammer (0, 36): a ball striped in the six colours.
    ball(0, 36, hex(0xF4F4FF), false, -1);
    for (int i = 0; i < 6; i++) {
        c.fillShape(0, 36, 36, 72, [=](float x, float y) {
            // The stripes are slanted lines where x + y / 2 equals 31, 37 and so on up to 61. They
            // are 6 apart and 3 to each side, so they meet without gaps, and the maximum trims
            // them to the ball.
            return std::max(sdf::circle(x, y, 18, 54, 17), std::fabs(x + y * 0.5f - 4.0f - 27.0f - i * 6.0f) - 3.0f);
        }, ballColor(i));
    }
    // The stripes hide the shading of the ball below them, so a white ball at a quarter opacity is
    // laid over to bring some of it back.
    BallLook gloss;
    gloss.base = Color{1, 1, 1, 1};
    gloss.opacity = 0.25f;
    paintBall(c, 18, 54, 17, gloss);
    // The other cells: a soul wisp, a charged ball and steel variants, so the sheet is full.
    ball(0, 0, hex(0xCFE8FF), false, -1);
    softGlow(c, 18, 18, 16, hex(0xFFFFFF), 0.8f);
    ball(36, 0, hex(0xFFD84A), false, 3);
    ball(72, 0, hex(0x9AA4B8), true, -1);
    ball(108, 0, hex(0xFF8AD8), false, 5);
    ball(108, 36, hex(0x6A7080), true, 4);
    ball(144, 36, hex(0x4AD8FF), false, 0);
    return c;
}

/** The minigame's mine, centred in its 98-pixel cell: a steel sphere with eight spikes, a band of
 *  rivets and a red light, so that it cannot be taken for a balloon at any turn. */
void paintMine(Canvas &c, float x0, float y0) {
    const float cx = x0 + 49, cy = y0 + 49, r = 28;
    const Color steel = hex(0x8A96A4), dark = hex(0x262C34);
    // Shades the spikes as one lit object, lighter towards the upper left and darker towards the
    // lower right, whichever way a spike points.
    auto metal = [=](float x, float y) {
        float nx = (x - cx) / (r + 20), ny = (y - cy) / (r + 20);
        return mix(tint(steel, 0.35f), shade(steel, 0.45f), clamp01(0.45f + 0.6f * (nx + ny) * 0.5f + 0.25f * std::hypot(nx, ny)));
    };
    for (int i = 0; i < 8; i++) {
        const float a = float(i) * 0.7853982f, ux = std::cos(a), uy = std::sin(a);
        // A spike starts 4 pixels inside the sphere, which is painted later and hides the joint.
        // Its tip lies 42 pixels out and the knob's edge 47.5, just within the 49 from the centre
        // to the cell's edge.
        const float b = r - 4, t = r + 14;
        c.fillShape(x0, y0, x0 + 98, y0 + 98, [=](float x, float y) {
            // (ux, uy) points outwards and (-uy, ux) across, so the four corners are 7 to each
            // side at the base and 2.5 at the tip. For i = 0 they are 24 right of the centre, 7 up
            // and down, and 42 right, 2.5 up and down.
            return std::min(sdf::polygon(x, y, {cx + b * ux - 7 * uy, cy + b * uy + 7 * ux, cx + t * ux - 2.5f * uy,
                                                cy + t * uy + 2.5f * ux, cx + t * ux + 2.5f * uy, cy + t * uy - 2.5f * ux,
                                                cx + b * ux + 7 * uy, cy + b * uy - 7 * ux}),
                            sdf::circle(x, y, cx + (t + 1) * ux, cy + (t + 1) * uy, 4.5f));
        }, metal);
        // Paints the knob again with its own gradient, which runs along the spike from light at 39
        // pixels from the centre to dark at 47.
        c.fillShape(x0, y0, x0 + 98, y0 + 98, [=](float x, float y) { return sdf::circle(x, y, cx + (t + 1) * ux, cy + (t + 1) * uy, 4.5f); },
                    [=](float x, float y) { return mix(hex(0xE8ECF0), hex(0x505862), clamp01(((x - cx) * ux + (y - cy) * uy - t + 3) / 8)); });
    }
    c.fillShape(x0, y0, x0 + 98, y0 + 98, [=](float x, float y) { return sdf::circle(x, y, cx, cy, r); }, [=](float x, float y) {
        float nx = (x - cx) / r, ny = (y - cy) / r;
        float d = std::hypot(nx, ny);
        Color col = shade(steel, 1.05f - 0.55f * d + 0.35f * (-nx - ny) * 0.5f);
        // The outer 8 percent of the radius, a little over 2 pixels, becomes a dark outline.
        return d > 0.92f ? dark : col;
    });
    // The band round its middle with its rivets.
    c.fillShape(x0, y0, x0 + 98, y0 + 98, [=](float x, float y) { return std::max(sdf::circle(x, y, cx, cy, r - 1.5f), std::fabs(y - cy) - 3.5f); },
                shade(steel, 0.55f));
    for (float dx : {-16.0f, -6.0f, 6.0f, 16.0f})
        c.fillShape(x0, y0, x0 + 98, y0 + 98, [=](float x, float y) { return sdf::circle(x, y, cx + dx, cy, 1.8f); }, hex(0xD0D8E0));
    c.fillShape(x0, y0, x0 + 98, y0 + 98, [=](float x, float y) { return sdf::ellipse(x, y, cx - 9, cy - 11, 6, 4); }, Color{1, 1, 1, 0.5f});
    // The warning light on top.
    softGlow(c, cx + 7, cy - 13, 9, withAlpha(hex(0xFF3020), 0.8f));
    c.fillShape(x0, y0, x0 + 98, y0 + 98, [=](float x, float y) { return sdf::circle(x, y, cx + 7, cy - 13, 3.5f); }, hex(0xFF5A3A));
}

Canvas paintBalloons(int width, int height) {
    Canvas c(width, height);
    for (int t = 0; t < 6; t++) {
        // Cells are 98 pixels but stand 110 apart across and 104 down, after a margin of 13 and 3.
        // The last one ends at 331 by 205, inside the 336 by 208 picture.
        float x0 = float((t % 3) * 110 + 13), y0 = float((t / 3) * 104 + 3);
        // The sixth cell is the mine, so the balloons use ball colours 0 to 4 and colour 5 has
        // none.
        if (t == 5) {
            paintMine(c, x0, y0);
            continue;
        }
        // The balloon's centre sits 7 pixels above the cell's middle. Its body ends at 83 of the
        // 98 pixels, which leaves room for the knot and string.
        float cx = x0 + 49, cy = y0 + 42;
        Color base = ballColor(t);
        // The string's lower end shifts sideways with the row being painted, which bends the line.
        // String and knot come before the body, so the body covers their upper ends.
        c.fillShape(x0, y0, x0 + 98, y0 + 98, [=](float x, float y) { return sdf::segment(x, y, cx, cy + 40, cx + 4 * std::sin((y - cy) * 0.2f), y0 + 97, 1.0f); }, hex(0xE8E0D0));
        c.fillShape(x0, y0, x0 + 98, y0 + 98, [=](float x, float y) { return sdf::polygon(x, y, {cx - 6, cy + 45, cx + 6, cy + 45, cx, cy + 37}); }, shade(base, 0.6f));
        c.fillShape(x0, y0, x0 + 98, y0 + 98, [=](float x, float y) { return sdf::ellipse(x, y, cx, cy, 36, 41); },
                    [=](float x, float y) {
                        float nx = (x - cx) / 36, ny = (y - cy) / 41;
                        float d = std::hypot(nx, ny);
                        Color col = shade(base, 1.1f - 0.45f * d + 0.3f * (-nx - ny) * 0.5f);
                        if (d > 0.93f) col = shade(base, 0.45f);
                        return col;
                    });
        c.fillShape(x0, y0, x0 + 98, y0 + 98, [=](float x, float y) { return sdf::ellipse(x, y, cx - 13, cy - 17, 8, 12); }, Color{1, 1, 1, 0.55f});
        // The mark is worked out in units of 13 pixels, then multiplied by 13 to become a pixel
        // distance again. It is the ball colour's own mark, set 6 pixels below the centre.
        c.fillShape(x0, y0, x0 + 98, y0 + 98, [=](float x, float y) { return markDistance(t, (x - cx) / 13, (y - cy - 6) / 13) * 13; }, Color{1, 1, 1, 0.45f});
    }
    return c;
}

Canvas paintBonusBase(int width, int height) {
    Canvas c(width, height);
    // Fits the emblem to the shorter side with a pixel to spare: 60 by 60 gives r = 29, and the
    // ring and inner disc are sized from it.
    float cx = width / 2.0f, cy = height / 2.0f, r = std::min(cx, cy) - 1;
    softGlow(c, cx, cy, r, hex(0x7AC8FF), 0.7f);
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return sdf::ring(x, y, cx, cy, r - 5, 3.5f); },
                [=](float, float y) { return mix(palette::kBrassLight, palette::kBrassDark, clamp01((y - cy + r) / (2 * r))); });
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return sdf::circle(x, y, cx, cy, r - 9); },
                [=](float x, float y) { return withAlpha(mix(hex(0x3A6AD8), hex(0x101A40), clamp01(std::hypot(x - cx, y - cy) / r)), 0.75f); });
    return c;
}

Canvas paintBonusAnim(int width, int height, int sheet) {
    Canvas c(width, height);
    SheetLayout layout{0, 0, 42, 42, 12};
    forEachCell(layout, 144, [&](int f, int x, int y) {
        // A sheet holds four animations of 36 frames, three rows of twelve each. On sheet 2, cell
        // 50 is frame 14 of animation 1 and shows kind 2 * 4 + 1 = 9.
        int anim = f / 36, frame = f % 36;
        int kind = sheet * 4 + anim;
        float phase = float(frame) / 36.0f * 6.2831853f;
        float cx = x + 21.0f, cy = y + 21.0f;
        float pulse = 0.5f + 0.5f * std::sin(phase);
        softGlow(c, cx, cy, 20.5f, withAlpha(hex(0xA8D8FF), 0.6f + 0.3f * pulse));
        BallLook orb;
        orb.base = mix(hex(0x2A4AB8), hex(0x5A2AB8), float(anim) / 3.0f);
        orb.opacity = 0.85f;
        paintBall(c, cx, cy, 15.5f, orb);
        // The absolute cosine of half the phase falls from 1 to 0 at frame 18 and climbs back, so
        // the icon seems to turn and the loop closes without a jump. The floor of 0.15 keeps a
        // sliver visible when it is edge on.
        paintBonusIcon(c, kind, cx, cy, 13.0f, std::max(std::fabs(std::cos(phase * 0.5f)), 0.15f));
        // The spark circles twice in one loop. Keep this factor a whole number, or the spark will
        // jump between the last frame and the first.
        float sa = phase * 2.0f;
        softGlow(c, cx + 13 * std::cos(sa), cy + 13 * std::sin(sa), 4.0f, Color{1, 1, 1, 1}, 1.5f);
    });
    return c;
}

Canvas paintBonusCoin(int width, int height) {
    Canvas c(width, height);
    auto coin = [&](float cx, float cy, float r, int frame) {
        // Over 36 frames the coin goes through a full turn and is edge on at frames 9 and 27,
        // where the floor of 0.08 keeps it from vanishing.
        float squash = std::max(std::fabs(std::cos(float(frame) / 36.0f * 6.2831853f)), 0.08f);
        c.fillShape(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return sdf::ellipse(x, y, cx, cy, r * squash + 1.5f, r); },
                    [=](float, float y) { return mix(hex(0xB0761E), hex(0x6A4210), clamp01((y - cy + r) / (2 * r))); });
        c.fillShape(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return sdf::ellipse(x, y, cx, cy, r * squash, r - 1.5f); },
                    [=](float x, float y) {
                        // u and v run from -1 to 1 over the squashed face, so the star and the
                        // darker border narrow together with the coin. The lower bound keeps the
                        // divisor from getting near zero.
                        float u = (x - cx) / std::max(r * squash, 1.0f), v = (y - cy) / r;
                        Color col = mix(hex(0xFFE68A), hex(0xD89A2A), clamp01((v + 1) * 0.5f + u * 0.2f));
                        float star = sdf::polygon(u, v, sdf::starPoints(0, 0.04f, 5, 0.55f, 0.24f));
                        if (std::hypot(u, v) > 0.78f) col = shade(col, 0.8f);
                        if (star < 0) col = mix(col, hex(0xFFF6C8), 0.8f);
                        return col;
                    });
        // Lights a glint at frames 3, 15 and 27, evenly spaced through the turn.
        if (frame % 12 == 3) softGlow(c, cx - r * 0.3f, cy - r * 0.4f, r * 0.5f, Color{1, 1, 1, 1}, 1.0f);
    };
    // Thirty-six coins at ten a row take four rows of 50 pixels, so the smaller set below starts
    // at y = 200. Its three rows of 42 end at 326, within the height of 328.
    forEachCell(SheetLayout{0, 0, 50, 50, 10}, 36, [&](int f, int x, int y) { coin(x + 25.0f, y + 25.0f, 22.0f, f); });
    forEachCell(SheetLayout{0, 200, 42, 42, 12}, 36, [&](int f, int x, int y) { coin(x + 21.0f, y + 21.0f, 18.5f, f); });
    return c;
}

Canvas paintNozzle(int width, int height) {
    Canvas c(width, height);
    float cx = width / 2.0f, cy = height / 2.0f;
    softGlow(c, cx, cy, cx, hex(0xBFE8FF), 1.0f);
    // The barrel reaches from the left edge to just past the middle, and the white spot painted
    // after it covers its right end.
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return sdf::roundBox(x, y, 1, cy - 6, cx + 2, cy + 6, 2); },
                [=](float, float y) { return mix(palette::kBrassLight, palette::kBrassDark, clamp01((y - cy + 6) / 12)); });
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return sdf::circle(x, y, cx + 2, cy, 4); }, Color{1, 1, 1, 1});
    return c;
}

void addBallPictures(std::vector<PictureSpec> &t) {
    // One grid for each half of a ball sheet. They restate kBallLayout and the 216 offset, so a
    // change to either must be made here as well.
    const std::vector<CellGrid> ballCells = {{{0, 0, 36, 36, 14}, 72}, {{0, 216, 36, 36, 14}, 72}};
    addPicture(t, "loadingballs.tga", 108, 72, paintLoadingBalls, {{{0, 0, 36, 36, 3}, 6}});
    addPicture(t, "ball12.tga", 512, 512, [](int w, int h) { return paintBallSheet(w, h, 0, 1); }, ballCells);
    addPicture(t, "ball34.tga", 512, 512, [](int w, int h) { return paintBallSheet(w, h, 2, 3); }, ballCells);
    // The order is reversed on this sheet: colour 5 is on top and colour 4 below, unlike the two
    // sheets before it.
    addPicture(t, "ball56.tga", 512, 512, [](int w, int h) { return paintBallSheet(w, h, 5, 4); }, ballCells);
    addPicture(t, "ballmetal.tga", 512, 512, paintMetalBallSheet, ballCells);
    addPicture(t, "bonusbase.tga", 60, 60, paintBonusBase);
    for (int i = 1; i <= 4; i++)
        addPicture(t, "bonusanim" + std::to_string(i) + ".tga", 512, 512, [i](int w, int h) { return paintBonusAnim(w, h, i - 1); }, {{{0, 0, 42, 42, 12}, 144}});
    // The two grids match the large and small coins of paintBonusCoin, 36 frames each.
    addPicture(t, "bonuscoin.tga", 512, 328, paintBonusCoin, {{{0, 0, 50, 50, 10}, 36}, {{0, 200, 42, 42, 12}, 36}});
    addPicture(t, "buse.tga", 19, 19, paintNozzle);
    addPicture(t, "launchball.tga", 180, 72, paintLaunchBalls, {{{0, 0, 36, 36, 5}, 10}});
    addPicture(t, "ballons.tga", 336, 208, paintBalloons);
}

} // namespace datagen
