// The word-free emblems (see Emblems.h): shapes by their distance functions, outlined in the
// dark ink the buttons' old labels had, filled in the game's cream and brass.

#include "Emblems.h"

#include "Palette.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace datagen {

namespace {

// Paints small emblems by handing distance functions to the canvas, which fills where they are
// negative. Shapes are combined in the same terms: min joins two, max keeps their overlap, and max
// with a negated distance cuts one out of another. Most measures are fractions of s around the
// centre, while outlines and some fine strokes are fixed in pixels and so weigh more at small
// sizes. Within an emblem the order of calls matters, as each later shape covers the earlier ones.
const Color kOutline = hex(0x1A1030);
constexpr float kOutlineWidth = 2.0f;

/** A shape filled with a shader over an outline of its own; the shape's box is given to limit
 *  the work. */
void outlined(Canvas &c, float x0, float y0, float x1, float y1, const DistanceFn &dist, const ShaderFn &fill) {
    // The box grows by the outline's 2 pixels and 2 more, so the rim is not cut off at the box's
    // edge.
    const float m = kOutlineWidth + 2;
    // Subtracting from a distance grows the shape: a point 1.5 pixels outside becomes -0.5 and is
    // inked. The fill then covers all but this rim.
    c.fillShape(x0 - m, y0 - m, x1 + m, y1 + m, [&](float x, float y) { return dist(x, y) - kOutlineWidth; }, kOutline);
    c.fillShape(x0 - 2, y0 - 2, x1 + 2, y1 + 2, dist, fill);
}

void outlined(Canvas &c, float x0, float y0, float x1, float y1, const DistanceFn &dist, const Color &fill) {
    outlined(c, x0, y0, x1, y1, dist, [&](float, float) { return fill; });
}

/** A cog: its teeth as a star of square-cut spikes, a hole in its middle. */
void cog(Canvas &c, float cx, float cy, float r, int teeth, float turn, const Color &face) {
    // Each tooth a spike of a star, its tip cut flat by a circle.
    const std::vector<float> pts = sdf::starPoints(cx, cy, teeth, r * 1.25f, r * 0.66f, turn);
    const float hole = r * 0.28f;
    // The circle of radius r trims spikes that reach 1.25 r, which leaves blunt teeth. The negated
    // circle then opens the hole: a point 0.1 r from the centre is 0.18 r inside that circle, so
    // it counts as 0.18 r outside the cog. The face darkens outwards from the hole's edge, by
    // about a quarter at the rim (0.72 x 0.35).
    outlined(c, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) {
        const float body = std::max(sdf::polygon(x, y, pts), sdf::circle(x, y, cx, cy, r));
        return std::max(body, -sdf::circle(x, y, cx, cy, hole));
    }, [=](float x, float y) { return mix(face, palette::kBrassDark, clamp01((std::hypot(x - cx, y - cy) - hole) / r) * 0.35f); });
}

/** A five-pointed star, brass shading from light at the top. */
void star(Canvas &c, float cx, float cy, float r) {
    const std::vector<float> pts = sdf::starPoints(cx, cy, 5, r, r * 0.45f);
    outlined(c, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return sdf::polygon(x, y, pts); },
             [=](float, float y) { return mix(palette::kBrassLight, palette::kBrass, clamp01((y - cy + r) / (2 * r))); });
}

} // namespace

void paintNewsletterEmblem(Canvas &c, float cx, float cy, float s) {
    // The sheet first, its lower part then hidden by the envelope's front.
    const float sx0 = cx - 0.34f * s, sx1 = cx + 0.34f * s, sy0 = cy - 0.48f * s, sy1 = cy + 0.1f * s;
    outlined(c, sx0, sy0, sx1, sy1, [=](float x, float y) { return sdf::roundBox(x, y, sx0, sy0, sx1, sy1, 2); }, palette::kCream);
    const float lx0 = sx0 + 0.08f * s, lx1 = sx1 - 0.08f * s;
    c.fillShape(lx0 - 3, sy0, lx1 + 3, sy0 + 0.2f * s,
                [=](float x, float y) { return sdf::segment(x, y, lx0, sy0 + 0.11f * s, lx1, sy0 + 0.11f * s, 0.04f * s); }, kOutline);
    // Two thinner text lines under the heading bar, the second cut short like the end of a
    // paragraph. Both stay above the envelope's top edge.
    for (int k = 0; k < 2; k++) {
        const float y = sy0 + (0.22f + 0.09f * k) * s, x1 = k ? lx1 - 0.12f * s : lx1;
        c.fillShape(lx0 - 2, y - 3, x1 + 2, y + 3, [=](float px, float py) { return sdf::segment(px, py, lx0, y, x1, y, 0.018f * s); },
                    withAlpha(kOutline, 0.8f));
    }
    const float ex0 = cx - 0.5f * s, ex1 = cx + 0.5f * s, ey0 = cy - 0.1f * s, ey1 = cy + 0.42f * s;
    outlined(c, ex0, ey0, ex1, ey1, [=](float x, float y) { return sdf::roundBox(x, y, ex0, ey0, ex1, ey1, 3); },
             [=](float, float y) { return mix(palette::kCream, palette::kBrassLight, clamp01((y - ey0) / (ey1 - ey0))); });
    // The envelope's folds: from the top corners down to the middle.
    const float my = cy + 0.17f * s;
    // The fold lines start 2 pixels inside the corners and meet at one point; min joins them into
    // a single shape.
    c.fillShape(ex0, ey0, ex1, ey1, [=](float x, float y) {
        return std::min(sdf::segment(x, y, ex0 + 2, ey0 + 2, cx, my, 1.2f), sdf::segment(x, y, ex1 - 2, ey0 + 2, cx, my, 1.2f));
    }, kOutline);
}

void paintScoresEmblem(Canvas &c, float cx, float cy, float s) {
    const float bottom = cy + 0.45f * s, w = 0.36f * s;
    // With y down, the smallest value is the tallest bar: the middle one stands highest, then the
    // left, then the right.
    const float tops[3] = {cy + 0.02f * s, cy - 0.16f * s, cy + 0.16f * s};
    for (int i = 0; i < 3; i++) {
        const float x0 = cx - 1.5f * w + i * w, x1 = x0 + w, y0 = tops[i];
        outlined(c, x0, y0, x1, bottom, [=](float x, float y) { return sdf::roundBox(x, y, x0 + 0.5f, y0, x1 - 0.5f, bottom, 2); },
                 i == 1 ? palette::kBrassLight : palette::kCream);
    }
    // The star's circle ends at 0.18 s above the centre, just clear of the middle bar's top at
    // 0.16 s.
    star(c, cx, cy - 0.34f * s, 0.16f * s);
}

void paintSupportEmblem(Canvas &c, float cx, float cy, float s) {
    const float r = 0.32f * s, t = 0.12f * s;
    const Color red = hex(0xD8402A);
    outlined(c, cx - r - t, cy - r - t, cx + r + t, cy + r + t, [=](float x, float y) { return sdf::ring(x, y, cx, cy, r, t); },
             [=](float x, float y) {
                 // Four red bands between four white ones, the bands across the diagonals.
                 const float a = std::atan2(y - cy, x - cx) + float(M_PI) / 4;
                 // Adding 45 degrees puts the changes of colour on the diagonals, one band per 90
                 // degrees. Right (angle 0) gives band 0 and left gives 2 or -2, all even and red;
                 // down gives 1 and up gives -1, both odd and cream. The test on the lowest bit
                 // also holds for negative bands, where % 2 would give -1.
                 const int band = int(std::floor(a / (float(M_PI) / 2)));
                 return (band & 1) ? palette::kCream : red;
             });
}

// Here s is not the row's width: the centres span 1.6 s, and with the outer stars' radii the row
// is 1.92 s wide. The middle star is larger and slightly raised.
void paintRatingEmblem(Canvas &c, float cx, float cy, float s) {
    const float step = 0.4f * s;
    for (int i = 0; i < 5; i++) {
        const float r = (i == 2 ? 0.2f : 0.16f) * s;
        star(c, cx + (i - 2) * step, cy + (i == 2 ? -0.03f * s : 0.0f), r);
    }
}

void paintHelpEmblem(Canvas &c, float cx, float cy, float s) {
    const float r = 0.46f * s;
    outlined(c, cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return sdf::circle(x, y, cx, cy, r); },
             [=](float, float y) { return mix(palette::kCream, palette::kBrassLight, clamp01((y - cy + r) / (2 * r))); });
    // The mark: a hook from the left over the top and down the right to the middle, a short
    // stem under it, and its dot.
    const float hx = cx, hy = cy - 0.12f * s, hr = 0.16f * s, t = 0.055f * s;
    c.fillShape(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) {
        // Removes the ring's lower left quarter. There x - hx and hy - y are both negative, so the
        // negated maximum is positive and wins: 3 pixels left and 3 below gives +3, outside. The
        // remaining arc ends at the bottom of the ring, exactly where the stem starts.
        const float hook = std::max(sdf::ring(x, y, hx, hy, hr, t), -std::max(x - hx, hy - y));
        const float stem = sdf::segment(x, y, hx, hy + hr, hx, hy + hr + 0.1f * s, t);
        // The stem's round end reaches 0.195 s below the centre and the dot begins at about 0.231
        // s, so a gap stays between them.
        const float dot = sdf::circle(x, y, hx, cy + 0.3f * s, 1.25f * t);
        return std::min({hook, stem, dot});
    }, palette::kPanel);
}

void paintCreditsEmblem(Canvas &c, float cx, float cy, float s) {
    // The sheet, rolled at its top and bottom.
    const float x0 = cx - 0.3f * s, x1 = cx + 0.22f * s, y0 = cy - 0.36f * s, y1 = cy + 0.36f * s, roll = 0.07f * s;
    // Sheet and rolls are joined before outlining, so no outline runs between them.
    outlined(c, x0, y0 - roll, x1, y1 + roll, [=](float x, float y) {
        return std::min({sdf::roundBox(x, y, x0, y0, x1, y1, 1), sdf::segment(x, y, x0 - roll, y0, x1 + roll, y0, roll),
                         sdf::segment(x, y, x0 - roll, y1, x1 + roll, y1, roll)});
    }, [=](float, float y) { return mix(palette::kCream, palette::kBrassLight, clamp01((y - y0) / (y1 - y0))); });
    for (int k = 0; k < 3; k++) {
        const float y = cy - 0.16f * s + 0.13f * k * s, lx1 = k == 2 ? x1 - 0.2f * s : x1 - 0.08f * s;
        c.fillShape(x0, y - 3, x1, y + 3, [=](float px, float py) { return sdf::segment(px, py, x0 + 0.08f * s, y, lx1, y, 0.02f * s); },
                    withAlpha(kOutline, 0.7f));
    }
    // The quill across it, its tip at the bottom left.
    const float ax = cx - 0.16f * s, ay = cy + 0.44f * s, bx = cx + 0.44f * s, by = cy - 0.44f * s;
    // The unit vector from the tip to the top of the shaft; the vane and its shading both use it
    // as their axis.
    const float ux = (bx - ax) / std::hypot(bx - ax, by - ay), uy = (by - ay) / std::hypot(bx - ax, by - ay);
    outlined(c, std::min(ax, bx) - 0.12f * s, by, std::max(ax, bx) + 0.12f * s, ay, [=](float x, float y) {
        // The vane: an ellipse along the shaft's upper part.
        const float u = (x - ax) * ux + (y - ay) * uy, v = -(x - ax) * uy + (y - ay) * ux;
        const float len = std::hypot(bx - ax, by - ay);
        // Centred at 62 % of the shaft with a half-length of 40 %, the vane leaves the lower 22 %
        // bare as the pen's stem. The shading runs across the shaft over the vane's full width of
        // 0.2 s.
        const float vane = sdf::ellipse(u, v, len * 0.62f, 0.02f * s, len * 0.4f, 0.1f * s);
        return std::min(vane, sdf::segment(x, y, ax, ay, bx, by, 0.025f * s));
    }, [=](float x, float y) { return mix(hex(0xF4F0FF), hex(0x8A9AD8), clamp01(((x - ax) * uy - (y - ay) * ux) / (0.2f * s) + 0.5f)); });
}

void paintWorkshopEmblem(Canvas &c, float cx, float cy, float s) {
    // The centres lie about 0.533 s apart and the radii add up to 0.54 s, so the cogs just touch.
    // The small one is painted last and its outline lies over the big one.
    const float big = 0.34f * s, small = 0.2f * s;
    cog(c, cx - 0.14f * s, cy + 0.06f * s, big, 8, 0, palette::kBrassLight);
    cog(c, cx + 0.3f * s, cy - 0.24f * s, small, 6, 0.26f, palette::kCream);
}

void paintPlayersEmblem(Canvas &c, float cx, float cy, float s) {
    // The right figure is painted second and so stands in front where the shoulders overlap.
    for (int k = 0; k < 2; k++) {
        const float fx = cx + (k ? 0.22f : -0.2f) * s, head = 0.13f * s, top = cy - 0.3f * s;
        const Color face = k ? palette::kBrassLight : palette::kCream;
        // The head ends at two head radii below the top, so the shoulders begin a fifth of a
        // radius lower and the two stay separate shapes.
        const float sy0 = top + 2.2f * head, sy1 = cy + 0.44f * s;
        outlined(c, fx - 0.24f * s, top, fx + 0.24f * s, sy1, [=](float x, float y) {
            // The ellipse is centred on the bottom edge and cut off there, which leaves its upper
            // half as shoulders.
            const float shoulders = std::max(sdf::ellipse(x, y, fx, sy1, 0.22f * s, sy1 - sy0), y - sy1);
            return std::min(shoulders, sdf::circle(x, y, fx, top + head, head));
        }, face);
    }
}

// The wings need room: x0 and x1 should each lie more than 1.22 s from the middle (0.5 s ring,
// 0.12 s gap, 0.6 s shortening), or the outer strokes turn back towards the ring.
void paintMastheadEmblem(Canvas &c, float x0, float x1, float cy, float s, const Color &ink) {
    const float cx = (x0 + x1) / 2, r = 0.5f * s;
    // The ring, the crescent moon and its ball.
    c.fillShape(cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2, [=](float x, float y) { return sdf::ring(x, y, cx, cy, r - 2, 1.6f); }, ink);
    const float mr = 0.34f * s;
    // A smaller circle, shifted right and up, is cut from the moon's disc, which leaves the
    // crescent thickest at the lower left. The ball then goes at the lower right.
    c.fillShape(cx - mr, cy - mr, cx + mr, cy + mr, [=](float x, float y) {
        return std::max(sdf::circle(x, y, cx - 0.05f * s, cy, mr), -sdf::circle(x, y, cx + 0.12f * s, cy - 0.08f * s, mr * 0.8f));
    }, ink);
    c.fillShape(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return sdf::circle(x, y, cx + 0.22f * s, cy + 0.2f * s, 0.08f * s); }, ink);
    // Wings: three strokes a side, thinning towards the page's edges, the middle one longest.
    for (int side : {-1, 1}) {
        const float inner = cx + side * (r + 0.12f * s), outer = side < 0 ? x0 : x1;
        for (int k = -1; k <= 1; k++) {
            const float y = cy + k * 0.22f * s, end = outer - side * std::fabs(k) * 0.6f * s;
            // On the left side the stroke runs from inner down to a smaller x, so the ends are
            // sorted for the box and the cut-offs.
            const float lo = std::min(inner, end), hi = std::max(inner, end);
            c.fillShape(lo - 2, y - 4, hi + 2, y + 4, [=](float x, float py) {
                // Works for both sides because the two differences share their sign: inner 100,
                // end 40 and x 70 give 0.5. The half-thickness falls from 2.4 pixels at the ring
                // to 0.5 at the tip.
                const float along = clamp01((x - inner) / (end - inner));
                return std::max(std::fabs(py - y) - (2.4f - 1.9f * along), std::max(lo - x, x - hi));
            }, ink);
        }
    }
}

void paintCoinEmblem(Canvas &c, float cx, float cy, float s, const Color &ink) {
    const float r = 0.5f * s;
    c.fillShape(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1, [=](float x, float y) { return sdf::ring(x, y, cx, cy, r - 1, 0.9f); }, ink);
    const std::vector<float> pts = sdf::starPoints(cx, cy, 5, 0.55f * r, 0.25f * r);
    c.fillShape(cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return sdf::polygon(x, y, pts); }, ink);
}

void paintWorldPips(Canvas &c, float cx, float cy, int nFilled, const Color &ink) {
    constexpr float kStep = 11, kRadius = 3.2f;
    for (int i = 0; i < 10; i++) {
        // Subtracting 4.5 centres the ten pips on cx, from -49.5 to +49.5 pixels.
        const float x = cx + (i - 4.5f) * kStep;
        c.fillShape(x - 5, cy - 5, x + 5, cy + 5, [=](float px, float py) {
            // A count of 0 or less leaves ten rings, and 10 or more fills them all. The ring's
            // radius is reduced by half a pixel so that, with its stroke, it looks about as large
            // as a filled pip.
            return i < nFilled ? sdf::circle(px, py, x, cy, kRadius) : sdf::ring(px, py, x, cy, kRadius - 0.5f, 0.7f);
        }, ink);
    }
}

} // namespace datagen
