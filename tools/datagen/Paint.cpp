// Shared painting of balls, panels, buttons, glows and mechanical details.

#include "Paint.h"

#include "ArtLayout.h"
#include "Noise.h"
#include "Palette.h"
#include "Shapes.h"

#include <cmath>

namespace datagen {

// Paints the shared pieces as stacked shapes: each shape pairs a distance function, negative
// inside and measured in pixels, with a colour worked out from the position. The order of the
// fills matters, because shadows and rims must go down before the faces and highlights that cover
// them. Larger pieces build on smaller ones: buttons borrow the glow, rivets are small balls, and
// balls ask for their mark's distance. Coordinates grow downwards, so a smaller y is nearer the
// top and the light comes from the upper left.
void verticalGradient(Canvas &c, int x0, int y0, int x1, int y1, const Color &top, const Color &bottom) {
    // A rectangle without height would divide by zero, so the height counts as at least 1.
    float h = float(std::max(y1 - y0, 1));
    c.fillRect(x0, y0, x1, y1, [&](float, float y) { return mix(top, bottom, clamp01((y - y0) / h)); });
}

// Alpha falls with the square of the distance from the rim and multiplies the colour's own alpha.
// With strength 1, a point halfway out keeps 0.25 of it and the rim keeps none. r is a divisor and
// must be above zero.
void softGlow(Canvas &c, float cx, float cy, float r, const Color &colour, float strength) {
    c.fillShape(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return sdf::circle(x, y, cx, cy, r); },
                [=](float x, float y) {
                    float d = std::hypot(x - cx, y - cy) / r;
                    float a = std::pow(clamp01(1.0f - d), 2.0f) * strength;
                    return withAlpha(colour, colour.a * a);
                });
}

float markDistance(int mark, float u, float v) {
    switch (mark) {
    case 0: return sdf::ring(u, v, 0, 0, 0.62f, 0.2f);
    case 1: return sdf::polygon(u, v, sdf::regularPoints(0, 0.08f, 3, 0.95f));
    case 2: return sdf::roundBox(u, v, -0.66f, -0.66f, 0.66f, 0.66f, 0.12f);
    case 3: return sdf::polygon(u, v, sdf::starPoints(0, 0.05f, 5, 1.0f, 0.45f));
    // The smaller of two distances joins the shapes, so the two bars become one cross.
    case 4: return std::min(sdf::roundBox(u, v, -0.85f, -0.24f, 0.85f, 0.24f, 0.08f),
                            sdf::roundBox(u, v, -0.24f, -0.85f, 0.24f, 0.85f, 0.08f));
    // The larger of one distance and another negated cuts the second circle out of the first. At
    // (-0.5, 0) the two values are -0.35 and about -0.22, so the point stays inside the crescent.
    case 5: return std::max(sdf::circle(u, v, 0, 0, 0.85f), -sdf::circle(u, v, 0.38f, -0.2f, 0.68f));
    // An unknown mark lies far away everywhere, so no ink reaches the ball.
    default: return 1e9f;
    }
}

// Treats each pixel as a point on a unit sphere facing the viewer. The pattern and mark are looked
// up at the turned point (px, py, pz), while light, highlight and rim use the unturned normal (nx,
// ny, nz), so the ball rolls under a light that stays put.
void paintBall(Canvas &c, float cx, float cy, float r, const BallLook &look) {
    // Direction towards the light, with a length very close to 1, so the dot products below need
    // no normalising.
    const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
    const float theta = look.spin * 6.2831853f;
    const float cs = std::cos(theta), sn = std::sin(theta);
    // Metal swaps the given base for a fixed steel grey, which also tints the mark, rim and
    // outline.
    Color base = look.metal ? hex(0x9AA4B8) : look.base;
    c.fillShape(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return sdf::circle(x, y, cx, cy, r); },
                [=](float x, float y) {
                    float nx = (x - cx) / r, ny = (y - cy) / r;
                    // Pixels on the soft outer edge can lie slightly beyond the unit circle; the
                    // clamp keeps the square root from going negative there.
                    float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
                    // Surface point turned with the roll (about the vertical axis).
                    float px = nx * cs - nz * sn, py = ny, pz = nx * sn + nz * cs;
                    Color surf = base;
                    float swirl = std::sin(px * 5.0f + py * 3.0f + pz * 4.0f) * 0.06f;
                    surf = shade(surf, 1.0f + swirl);
                    if (look.metal) surf = shade(surf, 0.85f + 0.3f * std::fabs(std::sin(py * 9.0f + px * 2.0f)));
                    if (look.mark >= 0) {
                        // The mark sits on both the front and the back of the ball, and the sign
                        // keeps the back one from appearing mirrored. At spin 0.5, px and pz both
                        // change sign, so s * px is nx again and the mark looks as it does at spin
                        // 0.
                        float s = pz >= 0 ? 1.0f : -1.0f;
                        // Dividing by 0.5 makes the mark half the ball's radius; multiplying by
                        // 0.5 * r turns the result back into pixels, which the one-pixel edges
                        // below rely on.
                        float md = markDistance(look.mark, s * px / 0.5f, py / 0.5f) * 0.5f * r;
                        float facing = std::fabs(pz);
                        // Marks near the turning edge would be squeezed into slivers, so they
                        // fade: nothing up to a facing of 0.3, full strength from 0.55.
                        if (facing > 0.3f) {
                            float ink = clamp01(0.5f - md) * clamp01((facing - 0.3f) * 4.0f);
                            // A thin dark line centred 0.6 pixels inside the mark's border sets it
                            // off from the ball.
                            float edge = clamp01(0.5f - std::fabs(md + 0.6f)) * clamp01((facing - 0.3f) * 4.0f);
                            surf = mix(surf, tint(base, 0.75f), ink * 0.9f);
                            surf = mix(surf, shade(base, 0.45f), edge * 0.6f);
                        }
                    }
                    float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
                    float light = 0.35f + 0.8f * diffuse;
                    Color col = shade(surf, light);
                    // Specular highlight (reflection of the light towards the viewer).
                    float rz = 2.0f * (nx * lx + ny * ly + nz * lz) * nz - lz;
                    // The z part of the reflected light is its share towards the viewer. The lower
                    // power for metal spreads the highlight wider.
                    float spec = std::pow(std::max(0.0f, rz), look.metal ? 18.0f : 30.0f);
                    col = mix(col, Color{1, 1, 1, 1}, clamp01(spec * (look.metal ? 0.9f : 0.85f)));
                    // Soft bounce light at the lower rim and a darker outline.
                    float rim = std::pow(1.0f - nz, 3.0f);
                    // Only the lower half gets this light, since ny is negative above the centre.
                    col = mix(col, tint(base, 0.3f), clamp01(rim * 0.5f * std::max(0.0f, ny)));
                    float edge = std::hypot(x - cx, y - cy);
                    // The outline darkens over the last 1.6 pixels, reaching 85 percent at the
                    // radius.
                    col = mix(col, shade(base, 0.25f), clamp01((edge - (r - 1.6f)) / 1.6f) * 0.85f);
                    // Set last, because the mixes above may have changed the alpha.
                    col.a = look.opacity;
                    return col;
                });
}

// Lays four layers from back to front: shadow, rim, face and highlight. The body stops 3 pixels
// short of y1 so that the shadow shows beneath it. With y from 0 to 100 and a rim of 7, the body
// ends at 97, the face runs from 7 to 90 and the shadow from 4 to 100.
void paintPanel(Canvas &c, float x0, float y0, float x1, float y1, const PanelLook &look) {
    const float r = look.radius, w = look.rimWidth, op = look.opacity;
    // Drop shadow.
    c.fillShape(x0, y0, x1, y1 + 4,
                [=](float x, float y) { return sdf::roundBox(x, y, x0 + 2, y0 + 4, x1 - 2, y1, r) + 0.0f; },
                [=](float, float) { return Color{0, 0, 0, 0.35f * op}; });
    // Outline and rim.
    c.fillShape(x0, y0, x1, y1, [=](float x, float y) { return sdf::roundBox(x, y, x0, y0, x1 - 1, y1 - 3, r); },
                [=](float x, float y) {
                    float t = clamp01((y - y0) / std::max(y1 - y0, 1.0f));
                    // The negated distance is the depth in pixels below the shape's edge; the
                    // outermost 1.5 pixels become the dark outline.
                    float d = -sdf::roundBox(x, y, x0, y0, x1 - 1, y1 - 3, r);
                    Color rim = mix(tint(look.rim, 0.45f), shade(look.rim, 0.55f), t);
                    if (d < 1.5f) rim = shade(look.rim, 0.25f);
                    rim.a = op;
                    return rim;
                });
    // Face with a bevel ring.
    float fx0 = x0 + w, fy0 = y0 + w, fx1 = x1 - 1 - w, fy1 = y1 - 3 - w, fr = std::max(r - w, 2.0f);
    c.fillShape(fx0, fy0, fx1, fy1, [=](float x, float y) { return sdf::roundBox(x, y, fx0, fy0, fx1, fy1, fr); },
                [=](float x, float y) {
                    float t = clamp01((y - fy0) / std::max(fy1 - fy0, 1.0f));
                    Color face = mix(tint(look.face, 0.18f), shade(look.face, 0.7f), t);
                    // A noise value of 0.5 leaves the face unchanged; other values lighten or
                    // darken it slightly.
                    float grain = fbm(x, y, 40.0f, 3, 77) - 0.5f;
                    face = shade(face, 1.0f + grain * 0.12f);
                    float d = -sdf::roundBox(x, y, fx0, fy0, fx1, fy1, fr);
                    // The bevel runs from 45 percent brightness at the face's edge to the full
                    // colour 3 pixels in.
                    if (d < 3.0f) face = mix(shade(face, 0.45f), face, d / 3.0f);
                    face.a = look.opacity * look.face.a;
                    return face;
                });
    // Inner highlight along the top edge.
    c.fillShape(fx0 + fr * 0.5f, fy0 + 2, fx1 - fr * 0.5f, fy0 + 5,
                [=](float x, float y) { return sdf::segment(x, y, fx0 + fr, fy0 + 3.5f, fx1 - fr, fy0 + 3.5f, 1.0f); },
                Color{1, 1, 1, 0.25f * op});
}

// The state first picks the face colour and inset, then glow, rim, face and gloss are painted in
// that order. State 1, like a state outside 0 to 4, uses the face colour as given.
void paintButton(Canvas &c, float x0, float y0, float x1, float y1, int state, const Color &face) {
    Color f = face;
    float inset = 0.0f;
    if (state == 0) f = mix(face, hex(0x7A7F8C), 0.75f);
    if (state == 2) f = tint(face, 0.2f);
    if (state == 3) { f = shade(face, 0.75f); inset = 1.5f; }
    if (state == 4) f = mix(face, palette::kBrassLight, 0.45f);
    // Half the height gives fully round ends up to a height of 44: a button 40 high gets radius
    // 20, one 60 high gets 22.
    float r = std::min((y1 - y0) * 0.5f, 22.0f);
    // Must come before the rim, so the glow is seen only around the button.
    if (state == 4) softGlow(c, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) * 0.55f, withAlpha(palette::kBrassLight, 0.5f));
    c.fillShape(x0, y0, x1, y1, [=](float x, float y) { return sdf::roundBox(x, y, x0, y0, x1, y1, r); },
                [=](float, float y) {
                    float t = clamp01((y - y0) / (y1 - y0));
                    Color rim = mix(palette::kBrassLight, palette::kBrassDark, t);
                    return state == 0 ? mix(rim, hex(0x8C8C8C), 0.7f) : rim;
                });
    float b = artlayout::buttonRim(y1 - y0);
    // When pressed, the face's top moves down by 1.5 pixels but its bottom by only 0.45, so the
    // face looks sunk within an unmoved rim.
    float ix0 = x0 + b, iy0 = y0 + b + inset, ix1 = x1 - b, iy1 = y1 - b + inset * 0.3f, ir = std::max(r - b, 1.0f);
    c.fillShape(ix0, iy0, ix1, iy1, [=](float x, float y) { return sdf::roundBox(x, y, ix0, iy0, ix1, iy1, ir); },
                [=](float, float y) {
                    float t = clamp01((y - iy0) / (iy1 - iy0));
                    Color col = mix(tint(f, 0.25f), shade(f, 0.6f), t);
                    // The pressed gradient runs from dark to light instead, as if the upper rim
                    // cast a shadow on the face.
                    if (state == 3) col = mix(shade(f, 0.55f), f, t);
                    return col;
                });
    // Gloss on the upper half.
    float gy1 = (iy0 + iy1) * 0.5f;
    c.fillShape(ix0 + 2, iy0 + 1, ix1 - 2, gy1,
                [=](float x, float y) { return sdf::roundBox(x, y, ix0 + 2, iy0 + 1, ix1 - 2, gy1, std::max(ir - 2, 1.0f)); },
                [=](float, float y) {
                    float t = clamp01((y - iy0) / std::max(gy1 - iy0, 1.0f));
                    return Color{1, 1, 1, (state == 3 ? 0.12f : 0.32f) * (1.0f - t)};
                });
}

void paintRivet(Canvas &c, float cx, float cy, float r) {
    BallLook look;
    look.metal = true;
    look.base = palette::kBrass;
    paintBall(c, cx, cy, r, look);
}

// Cuts the teeth by angle: the outer radius is r where the cosine exceeds 0.2 and 0.84 * r
// elsewhere. With 12 teeth each period is 30 degrees, of which a tooth takes about 13.
void paintGear(Canvas &c, float cx, float cy, float r, int teeth, float turn, const Color &metal) {
    auto dist = [=](float x, float y) {
        float a = std::atan2(y - cy, x - cx) - turn;
        float tooth = std::cos(a * teeth) > 0.2f ? 1.0f : 0.0f;
        float outer = r * (0.84f + 0.16f * tooth);
        float d = std::hypot(x - cx, y - cy);
        // Taking the larger value also removes the axle hole, a circle of 0.22 * r.
        return std::max(d - outer, -(d - r * 0.22f));
    };
    c.fillShape(cx - r, cy - r, cx + r, cy + r, dist, [=](float x, float y) {
        float d = std::hypot(x - cx, y - cy) / r;
        // Brightness runs diagonally, from about 1.1 at the upper left rim to 0.4 at the lower
        // right.
        float l = 0.75f + 0.35f * (-(x - cx) - (y - cy)) / (r * 1.4f);
        Color col = shade(metal, l);
        if (d > 0.5f && d < 0.62f) col = shade(col, 0.7f);
        return col;
    });
}

void vignette(Canvas &c, float strength) {
    const float w = float(c.width()), h = float(c.height());
    c.fillRect(0, 0, c.width(), c.height(), [=](float x, float y) {
        float dx = (x / w - 0.5f) * 2.0f, dy = (y / h - 0.5f) * 2.0f;
        // This is 0 in the centre, 0.5 in the middle of a side and 1 in a corner. Squared below,
        // it gives the side's middle a quarter of the strength and the corner all of it.
        float d = clamp01((dx * dx + dy * dy) * 0.5f);
        return Color{0, 0, 0.05f, d * d * strength};
    });
}

} // namespace datagen
