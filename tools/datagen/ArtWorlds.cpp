// The ten worlds: the level backgrounds (four per world, one duel background per world),
// each with the track of the level file that plays on it, and the world map with its road.

#include "LevelDesigns.h"
#include "Noise.h"
#include "OverlaySheet.h"
#include "Paint.h"
#include "Palette.h"
#include "Pictures.h"
#include "Rng.h"
#include "Shapes.h"
#include "TrackArt.h"
#include "WorldMap.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace datagen {
namespace {


/** The ground of a world seen from above at (x, y), before scattered details. */
Color worldGround(const WorldPalette &p, float x, float y, uint32_t seed) {
    // The noise is a function of position and seed alone, so a pixel's ground colour doesn't
    // depend on painting order. The fixed additions to the seed below give each noise layer its
    // own pattern.
    float n = fbm(x, y, 170.0f, 4, seed);
    Color c = mix(p.groundDark, p.ground, 0.25f + 0.75f * n);
    float fine = fbm(x, y, 7.0f, 2, seed + 9) - 0.5f;
    // The same motif number also selects cases in scatterDetails, paintEdgeFeatures and
    // mapLandmark, so a new motif has to be considered in all four. Without a case of its own it
    // takes the default branch.
    switch (p.motif) {
    case 0: c = shade(c, 1.0f + fine * 0.25f); break;
    // Ripples run across the picture, about 44 pixels apart (2 pi times 7). The noise added to y
    // bends them so they don't look ruled.
    case 1: c = shade(c, 1.0f + 0.07f * std::sin((y + 40 * fbm(x, y, 90, 2, seed + 3)) / 7.0f) + fine * 0.06f); break;
    case 2: {
        float w = fbm(x, y, 60, 2, seed + 5) * 12;
        // The product is zero wherever either sine crosses zero, and the small power lifts
        // everything else close to 1, so the accent shows only as a thin net: a product of 0.5
        // gives 0.87, hence a mix of about 0.05 against 0.35 on the lines. fabs must come first,
        // because a negative base with a fractional power gives NaN.
        float caustic = std::pow(std::fabs(std::sin((x + w * 6) / 23.0f) * std::sin((y - w * 5) / 19.0f)), 0.2f);
        c = mix(c, p.accent, (1.0f - caustic) * 0.35f);
        break;
    }
    case 3: c = shade(c, 0.85f + fine * 0.4f); break;
    case 4: {
        // Folding the noise about 0.5 turns that level into a crest of value 1. The high power
        // then thins it to a vein: 0.9 falls to about 0.23, so the white fades quickly on both
        // sides.
        float ridge = 1.0f - std::fabs(fbm(x, y, 80, 3, seed + 7) * 2 - 1);
        c = mix(c, Color{1, 1, 1, 1}, std::pow(ridge, 14.0f) * 0.8f);
        break;
    }
    case 5: {
        float ridge = 1.0f - std::fabs(fbm(x, y, 110, 3, seed + 7) * 2 - 1);
        c = mix(shade(c, 0.9f + fine * 0.3f), p.accent, std::pow(ridge, 10.0f));
        break;
    }
    case 6: c = mix(c, p.accent, std::pow(fbm(x, y, 30, 3, seed + 11), 3.0f) * 0.5f); break;
    // This replaces the ground colour instead of tinting it. Noise up to 0.35 leaves plain sky,
    // and from about 0.8 the cloud is fully white.
    case 7: c = mix(p.skyTop, Color{1, 1, 1, 1}, clamp01((fbm(x, y, 120, 5, seed) - 0.35f) * 2.2f)); break;
    case 8: {
        float jx = fbm(x, y, 50, 2, seed) * 10;
        // Slabs are 80 pixels square and every other column is shifted down by 40. The column
        // number uses the same warped x as gx, so the shift changes exactly at a joint.
        float gx = std::fmod(x + jx, 80.0f), gy = std::fmod(y + (int((x + jx) / 80) % 2) * 40, 80.0f);
        float joint = std::min(std::min(gx, 80 - gx), std::min(gy, 80 - gy));
        c = shade(c, 0.95f + fine * 0.3f);
        // The factor rises from 0.55 in the middle of the joint to 1.0 at a distance of 3, so the
        // groove meets the slab without a visible step.
        if (joint < 3) c = shade(c, 0.55f + 0.15f * joint);
        break;
    }
    default: {
        float u = (x + y) / 60.0f, v = (x - y) / 60.0f;
        // Whole values of u and v are two sets of diagonals that cross as a lattice. Multiplying
        // by 60 returns the distance to units of x + y, so the limit of 1.8 is about 1.3 pixels
        // measured straight across a line.
        float line = std::min(std::fabs(u - std::round(u)), std::fabs(v - std::round(v))) * 60;
        c = shade(c, 0.9f + 0.3f * fbm(x, y, 25, 3, seed + 2));
        if (line < 1.8f) c = mix(c, p.accent, 0.6f);
        break;
    }
    }
    return c;
}

/** Scattered details of the motif: flowers, shells, coral, leaves, snow, embers, crystals... */
void scatterDetails(Canvas &c, const WorldPalette &p, Rng &rng, int count) {
    for (int i = 0; i < count; i++) {
        // Position, size and angle are drawn for every detail, even where a motif ignores the
        // angle. The caller goes on using the same generator for the edge features, so an extra
        // draw here would move those too.
        float x = float(rng.range(0, c.width())), y = float(rng.range(0, c.height()));
        float s = float(rng.range(3, 9));
        float a = float(rng.range(0, 2 * std::numbers::pi_v<float>));
        switch (p.motif) {
        case 0:
            for (int k = 0; k < 5; k++) {
                float pa = a + k * 2 * std::numbers::pi_v<float> / 5;
                c.fillShape(x - 8, y - 8, x + 8, y + 8, [=](float px, float py) { return sdf::circle(px, py, x + s * 0.5f * std::cos(pa), y + s * 0.5f * std::sin(pa), s * 0.4f); }, i % 3 ? Color{1, 1, 1, 0.9f} : p.accent);
            }
            c.fillShape(x - 3, y - 3, x + 3, y + 3, [=](float px, float py) { return sdf::circle(px, py, x, y, s * 0.22f); }, hex(0xF2B82A));
            break;
        case 3: case 1:
            c.fillShape(x - s * 1.5f, y - s * 1.5f, x + s * 1.5f, y + s * 1.5f, [=](float px, float py) {
                // The pixel is turned into the ellipse's own axes, which lets the ellipse stay
                // unrotated at the origin. The box of 1.5 s holds the long half-axis of 1.4 s at
                // any angle.
                float u = (px - x) * std::cos(a) + (py - y) * std::sin(a), v = -(px - x) * std::sin(a) + (py - y) * std::cos(a);
                return sdf::ellipse(u, v, 0, 0, s * 1.4f, s * 0.6f);
            }, withAlpha(i % 2 ? p.accent : shade(p.ground, 0.7f), 0.75f));
            break;
        case 2: case 6: {
            std::vector<float> pts = sdf::regularPoints(x, y, 6, s * 1.3f, a);
            c.fillShape(x - s * 2, y - s * 2, x + s * 2, y + s * 2, [=](float px, float py) { return sdf::polygon(px, py, pts); },
                        [=](float px, float py) { return mix(tint(p.accent, 0.3f), shade(p.accent, 0.5f), clamp01((px - x + py - y) / (4 * s) + 0.5f)); });
            break;
        }
        case 5: softGlow(c, x, y, s * 1.5f, withAlpha(p.accent, 0.8f)); break;
        case 4: case 7: softGlow(c, x, y, s, Color{1, 1, 1, 0.7f}); break;
        default: softGlow(c, x, y, s * 0.8f, withAlpha(p.accent, 0.5f)); break;
        }
    }
}

/** Whether a circle comes within reach of the track (its centre and eight points of its rim). */
bool nearTrack(const TrackField &track, float x, float y, float r) {
    for (int k = 0; k <= 8; k++) {
        // Steps of 45 degrees go round the rim, and the ninth sample has radius zero, which makes
        // it the centre.
        float a = float(k) * std::numbers::pi_v<float> / 4, rr = k == 8 ? 0.0f : r;
        if (track.at(int(x + rr * std::cos(a)), int(y + rr * std::sin(a))) < TrackField::kReach) return true;
    }
    return false;
}

/** Large features gathered near the picture's edges (so the middle stays calm for the
 *  chain): foliage, rocks, coral, ice, crystals or clouds, each with a soft shadow. */
void paintEdgeFeatures(Canvas &c, const WorldPalette &p, Rng &rng, int count, const TrackField *track) {
    const float w = float(c.width()), h = float(c.height());
    Color light = tint(p.ground, 0.25f), dark = shade(p.groundDark, 0.8f);
    switch (p.motif) {
    // Motifs without a case here keep the two tones derived from their palette.
    case 1: case 5: case 8: light = mix(p.ground, hex(0xB0A090), 0.5f); dark = shade(p.groundDark, 0.7f); break;
    case 2: light = hex(0xFF9A8A); dark = hex(0xA83A5A); break;
    case 4: light = hex(0xF4FCFF); dark = hex(0x8AB8D8); break;
    case 6: light = tint(p.accent, 0.3f); dark = shade(p.ground, 0.6f); break;
    case 7: light = hex(0xFFFFFF); dark = hex(0xC8DCF0); break;
    case 9: light = hex(0xE8E4FF); dark = hex(0x5A62A8); break;
    default: break;
    }
    const bool sharp = p.motif == 4 || p.motif == 6;
    for (int i = 0; i < count; i++) {
        // A point in the border band.
        float x, y;
        int side = int(rng.below(4));
        // Depth is measured inwards from the chosen side. A negative value puts the cluster's
        // middle just outside the picture, so only part of it shows.
        float along = float(rng.unit()), depth = float(rng.range(-20, 110));
        if (side == 0) { x = along * w; y = depth; }
        else if (side == 1) { x = along * w; y = h - depth; }
        else if (side == 2) { x = depth; y = along * h; }
        else { x = w - depth; y = along * h; }
        int blobs = 4 + int(rng.below(4));
        // All shadows of a cluster are painted before its blobs, otherwise one blob's shadow would
        // darken its neighbour.
        for (int pass = 0; pass < 2; pass++) {
            // Seeding again in each pass makes the second pass repeat the blobs of the first, so
            // each shadow matches its blob. The seed holds no variant: cluster i has the same blob
            // layout across a motif's pictures, and only its place and blob count differ.
            Rng shape(uint64_t(i) * 977 + uint64_t(p.motif));
            for (int b = 0; b < blobs; b++) {
                float ox = float(shape.range(-45, 45)), oy = float(shape.range(-45, 45)), r = float(shape.range(16, 42));
                float turn = float(shape.range(0, 6.3));
                float cx = x + ox + (pass == 0 ? 9.0f : 0.0f), cy = y + oy + (pass == 0 ? 12.0f : 0.0f);
                // The test uses the position without the shadow offset, so both passes skip the
                // same blobs and no shadow is left alone. It comes after the draws for this blob,
                // so skipping one leaves the following ones unchanged.
                if (track && nearTrack(*track, x + ox, y + oy, r + 12)) continue;
                std::vector<float> pts = sdf::regularPoints(cx, cy, sharp ? 5 : 8, r, turn);
                DistanceFn dist = sharp ? DistanceFn([pts](float px, float py) { return sdf::polygon(px, py, pts); })
                                        : DistanceFn([=](float px, float py) { return sdf::circle(px, py, cx, cy, r); });
                if (pass == 0) {
                    c.fillShape(cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2, dist, Color{0, 0, 0.05f, 0.22f});
                } else {
                    c.fillShape(cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2, dist, [=](float px, float py) {
                        // Light comes from the upper left: t is 0.5 at the centre and reaches 0
                        // and 1 before the rim along the diagonal.
                        float t = clamp01(((px - cx) + (py - cy)) / (2.2f * r) + 0.5f);
                        float grain = fbm(px, py, 9, 2, uint32_t(b)) - 0.5f;
                        return shade(mix(light, dark, t), 1.0f + grain * 0.3f);
                    });
                }
            }
        }
    }
}

} // namespace

// Without a design no track is drawn, and the edge features have nothing to keep clear of.
Canvas paintWorldBackground(int width, int height, int world, int variant) { return paintLevelBackground(width, height, world, variant, nullptr); }

// Paints from back to front: ground, small details, track, edge features, vignette. The track
// covers the details under it, while the large features are kept off it. The same arguments give
// the same picture, since all randomness starts from world and variant.
Canvas paintLevelBackground(int width, int height, int world, int variant, const LevelDesign *design) {
    Canvas c(width, height);
    const WorldPalette &p = worldPalette(world);
    // World 2 with variant 3 gives 262 + 51 + 5 = 318. The variants used here, 0 to 4, add at most
    // 68, less than the 131 between worlds, so no two pictures share a seed.
    uint32_t seed = uint32_t(world * 131 + variant * 17 + 5);
    // This is a factor for shade(): 0.92, 0.97, 1.02 and 1.07 for variants 0 to 3, and variant 4
    // starts again at 0.92.
    float hueShift = 0.92f + 0.05f * float(variant % 4);
    c.fillRect(0, 0, width, height, [&](float x, float y) { return shade(worldGround(p, x, y, seed), hueShift); });
    Rng rng(seed);
    scatterDetails(c, p, rng, 70);
    std::unique_ptr<TrackField> track;
    // paintTrack both draws on the canvas and returns the field that nearTrack reads, so it has to
    // run before the edge features. With no design the pointer stays null.
    if (design) track = std::make_unique<TrackField>(paintTrack(c, *design, p));
    paintEdgeFeatures(c, p, rng, 9 + variant % 3, track.get());
    vignette(c, 0.75f);
    return c;
}

namespace {

/** A small landmark of a world's motif for the map, standing on (x, y). */
void mapLandmark(Canvas &c, int motif, float x, float y, float s, const WorldPalette &p) {
    c.fillShape(x - s, y - 4, x + s, y + 4, [=](float px, float py) { return sdf::ellipse(px, py, x + 2, y + 1, s * 0.8f, 3.5f); }, Color{0, 0, 0, 0.3f});
    // Fills a shape with a vertical gradient, from the top colour at 2 s above the foot to the
    // bottom colour at the foot. The box reaches 3 s up and 2 s to each side; a shape going beyond
    // it would be cut off.
    auto fill = [&](const DistanceFn &d, const Color &top, const Color &bottom) {
        c.fillShape(x - 2 * s, y - 3 * s, x + 2 * s, y + s, d, [=](float, float py) { return mix(top, bottom, clamp01((py - y + 2 * s) / (2 * s))); });
    };
    switch (motif) {
    case 0: case 3: // round trees / pines
        fill([=](float px, float py) { return sdf::roundBox(px, py, x - 1.5f, y - s * 0.6f, x + 1.5f, y, 1); }, hex(0x6A4A2A), hex(0x4A3018));
        if (motif == 0) fill([=](float px, float py) { return sdf::circle(px, py, x, y - s, s * 0.7f); }, tint(p.ground, 0.25f), shade(p.groundDark, 0.8f));
        else fill([=](float px, float py) { return sdf::polygon(px, py, {x, y - 2.2f * s, x + s * 0.7f, y - s * 0.4f, x - s * 0.7f, y - s * 0.4f}); }, tint(p.ground, 0.15f), p.groundDark);
        break;
    // The maximum of one distance and the negative of another keeps what is inside the first
    // circle but outside the second, which leaves a crescent.
    case 1: fill([=](float px, float py) { return std::max(sdf::circle(px, py, x, y + s * 0.3f, s), -sdf::circle(px, py, x + s * 0.5f, y + s * 0.7f, s)); }, tint(p.ground, 0.3f), shade(p.ground, 0.7f)); break;
    case 2: for (int k = 0; k < 3; k++) fill([=](float px, float py) { return sdf::segment(px, py, x, y, x + (k - 1) * s * 0.6f, y - s * 1.2f, 2.2f); }, hex(0xFF9A8A), hex(0xD85A6A)); break;
    case 4: fill([=](float px, float py) { return sdf::polygon(px, py, {x, y - 1.8f * s, x + s, y, x - s, y}); }, hex(0xFFFFFF), hex(0x8AB0C8)); break;
    case 5: fill([=](float px, float py) { return sdf::polygon(px, py, {x - s * 0.3f, y - 1.5f * s, x + s * 0.3f, y - 1.5f * s, x + s, y, x - s, y}); }, hex(0x5A2A1A), hex(0x2A1008));
            softGlow(c, x, y - 1.5f * s, s * 0.6f, p.accent, 1.2f); break;
    case 6: fill([=](float px, float py) { return sdf::polygon(px, py, {x, y - 2 * s, x + s * 0.45f, y - s * 0.6f, x, y, x - s * 0.45f, y - s * 0.6f}); }, tint(p.accent, 0.3f), p.ground); break;
    case 7: for (int k = 0; k < 3; k++) fill([=](float px, float py) { return sdf::circle(px, py, x + (k - 1) * s * 0.6f, y - s * (k == 1 ? 0.9f : 0.6f), s * 0.55f); }, hex(0xFFFFFF), hex(0xD0E4F8)); break;
    case 8: fill([=](float px, float py) { return sdf::roundBox(px, py, x - s * 0.25f, y - 1.6f * s, x + s * 0.25f, y, 1); }, hex(0xE8E0D0), hex(0x9A9080)); break;
    // The minimum of two distances joins the shaft and its pointed top into one shape, so a single
    // gradient runs over both.
    default: fill([=](float px, float py) { return std::min(sdf::roundBox(px, py, x - s * 0.3f, y - 1.4f * s, x + s * 0.3f, y, 1), sdf::polygon(px, py, {x, y - 2.2f * s, x + s * 0.45f, y - 1.3f * s, x - s * 0.45f, y - 1.3f * s})); }, hex(0xC8C8F8), hex(0x3A4180)); break;
    }
}

} // namespace

// Distances to the roads decide nearly everything here: where land ends, which world's colours
// apply and where landmarks may stand. The roads are drawn after the landmarks, so they stay on
// top.
Canvas paintWorldMap(int width, int height) {
    // A coarse field of each world's distance to its road, sampled bilinearly below.
    const int step = 4, gw = width / step + 2, gh = height / step + 2;
    // Each road becomes 49 points, both ends included. The field measures to the nearest of these
    // points, not to the lines between them.
    std::vector<std::vector<MapPoint>> roads(kWorldCount);
    for (int w = 0; w < kWorldCount; w++)
        for (int i = 0; i <= 48; i++) roads[size_t(w)].push_back(worldPathPoint(worldPaths()[size_t(w)], i / 48.0f));
    // Stored world by world, then row by row. The two extra columns and rows carry the grid past
    // the right and bottom edges: a width of 1278 gives 321 columns, the last at x = 1280.
    std::vector<float> field(size_t(kWorldCount) * gw * gh);
    for (int w = 0; w < kWorldCount; w++)
        for (int j = 0; j < gh; j++)
            for (int i = 0; i < gw; i++) {
                float best = 1e9f;
                for (const MapPoint &p : roads[size_t(w)]) best = std::min(best, std::hypot(i * step - p.x, j * step - p.y));
                field[(size_t(w) * gh + j) * gw + i] = best;
            }
    // Expects x and y that are not negative. The indices stop at the last but one column and row,
    // so the neighbours at i + 1 and j + 1 exist.
    auto distance = [&](int w, float x, float y) {
        float fx = x / step, fy = y / step;
        int i = std::min(int(fx), gw - 2), j = std::min(int(fy), gh - 2);
        float tx = fx - i, ty = fy - j;
        const float *f = &field[size_t(w) * gh * gw];
        float a = f[size_t(j) * gw + i], b = f[size_t(j) * gw + i + 1], c0 = f[size_t(j + 1) * gw + i], d = f[size_t(j + 1) * gw + i + 1];
        return (a + (b - a) * tx) + ((c0 + (d - c0) * tx) - (a + (b - a) * tx)) * ty;
    };
    Canvas c(width, height);
    c.fillRect(0, 0, width, height, [&](float x, float y) {
        float dmin = 1e9f, dist[kWorldCount];
        // The assignment inside the call also fills dist, which the land blending below needs for
        // every world.
        for (int w = 0; w < kWorldCount; w++) dmin = std::min(dmin, dist[w] = distance(w, x, y));
        // Noise moves the shoreline, so land reaches at least 105 pixels from a road where the
        // noise is zero and further where it is higher; 0.5 gives 127.5.
        float coast = 105.0f + 45.0f * fbm(x, y, 90, 4, 21);
        if (dmin > coast) {
            // The wave depends only on the distance from the shore, so its crests follow the coast
            // about 38 pixels apart. They fade out within 40 pixels.
            float wave = 0.5f + 0.5f * std::sin((dmin - coast) / 6.0f);
            Color sea = mix(hex(0x2F6FA8), hex(0x173E70), clamp01((dmin - coast) / 140));
            return mix(sea, hex(0x5FA0D0), wave * clamp01(1 - (dmin - coast) / 40) * 0.5f);
        }
        Color land{0, 0, 0, 0};
        float total = 0;
        for (int w = 0; w < kWorldCount; w++) {
            // The nearest world has weight 1 and one 18 pixels further away about 0.37, so colours
            // blend at borders. Subtracting dmin also keeps the total at 1 or more, so the
            // division below can't meet zero.
            float k = std::exp(-(dist[w] - dmin) / 18.0f);
            const WorldPalette &p = worldPalette(w);
            Color g = mix(p.ground, p.groundDark, fbm(x, y, 40, 3, 8) * 0.6f);
            land.r += g.r * k; land.g += g.g * k; land.b += g.b * k;
            total += k;
        }
        land = Color{land.r / total, land.g / total, land.b / total, 1};
        land = mix(land, hex(0xE8D6A8), 0.2f);
        // The last 5 pixels before the shoreline turn into a pale beach.
        if (dmin > coast - 5) land = mix(land, hex(0xF2E2B0), 0.7f);
        return land;
    });
    // Landmarks of each world beside its road.
    Rng rng(2024);
    for (int w = 0; w < kWorldCount; w++) {
        const WorldPalette &p = worldPalette(w);
        // Sixteen places are tried per world. A rejected one isn't replaced, so a world may show
        // fewer.
        for (int k = 0; k < 16; k++) {
            MapPoint at = worldPathPoint(worldPaths()[size_t(w)], float(rng.range(0.05, 0.95)));
            float a = float(rng.range(0, 2 * std::numbers::pi_v<float>)), r = float(rng.range(32, 80));
            float x = at.x + r * std::cos(a), y = at.y + r * std::sin(a);
            // Besides keeping landmarks whole, this limits the coordinates to the range that
            // distance() can sample.
            if (x < 20 || y < 30 || x > width - 20 || y > height - 10) continue;
            float dmin = 1e9f;
            // All roads are checked, because a point at least 32 pixels from its own starting
            // point may still lie beside another bend or another world's road.
            for (int o = 0; o < kWorldCount; o++) dmin = std::min(dmin, distance(o, x, y));
            if (dmin < 22) continue; // keep the road clear
            mapLandmark(c, p.motif, x, y, float(rng.range(7, 11)), p);
        }
    }
    // The road: an outline, a cream track and dashes.
    for (const WorldPath &w : worldPaths()) {
        // The whole outline goes down before the track. Piece by piece, each new outline would
        // cover the end of the track before it.
        for (int pass = 0; pass < 2; pass++) {
            // The curve is cut into 120 short segments. The two creams change every 4 segments,
            // which makes the dashes.
            for (int i = 0; i < 120; i++) {
                MapPoint a = worldPathPoint(w, i / 120.0f), b = worldPathPoint(w, (i + 1) / 120.0f);
                float r = pass == 0 ? 6.5f : 4.0f;
                c.fillShape(std::min(a.x, b.x) - 8, std::min(a.y, b.y) - 8, std::max(a.x, b.x) + 8, std::max(a.y, b.y) + 8,
                            [=](float x, float y) { return sdf::segment(x, y, a.x, a.y, b.x, b.y, r); },
                            pass == 0 ? hex(0x4A3418) : ((i / 4) % 2 ? hex(0xFFF1C8) : hex(0xE8C882)));
            }
        }
    }
    // A compass rose in the open sea.
    float cx = 1190, cy = 320;
    // The centre is in fixed pixels and doesn't follow the width and height, so a different map
    // size needs a new position. Opposite quadrants share a tone, which gives the star its folded
    // look.
    c.fillShape(cx - 60, cy - 60, cx + 60, cy + 60, [=](float x, float y) { return sdf::polygon(x, y, sdf::starPoints(cx, cy, 4, 52, 12)); },
                [=](float x, float y) { return (x - cx) * (y - cy) > 0 ? palette::kBrassLight : palette::kBrassDark; });
    c.fillShape(cx - 60, cy - 60, cx + 60, cy + 60, [=](float x, float y) { return sdf::ring(x, y, cx, cy, 36, 2); }, palette::kBrassLight);
    vignette(c, 0.45f);
    return c;
}

// Paints the full map again and shrinks it, so the small picture follows any change to the large
// one.
Canvas paintMapOverview(int width, int height) {
    Canvas map = paintWorldMap(kMapWidth, kMapHeight);
    Canvas c(width, height);
    PanelLook look;
    look.radius = 10;
    look.rimWidth = 6;
    paintPanel(c, 0, 0, float(width), float(height), look);
    // One overview pixel spans 5 1/3 map pixels, so the blocks are 5 or 6 wide: pixel 1 takes
    // columns 5 to 9 and pixel 2 takes 10 to 15. A block ends where the next begins, so no map
    // pixel between them is lost or counted twice.
    const float scale = 0.1875f;
    const int w = int(kMapWidth * scale), h = int(kMapHeight * scale);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Box filter of the map pixels under this overview pixel.
            Color sum{0, 0, 0, 0};
            int n = 0;
            for (int sy = int(y / scale); sy < int((y + 1) / scale); sy++)
                for (int sx = int(x / scale); sx < int((x + 1) / scale); sx++, n++) {
                    Color m = map.get(sx, sy);
                    sum.r += m.r; sum.g += m.g; sum.b += m.b;
                }
            // The offset of 8 leaves the panel's rim visible around the map.
            if (n) c.set(8 + x, 8 + y, Color{sum.r / n, sum.g / n, sum.b / n, 1});
        }
    return c;
}

void addWorldPictures(std::vector<PictureSpec> &t) {
    addPicture(t, "map.jpg", 1278, 755, paintWorldMap);
    addPicture(t, "mapsmall.tga", 256, 158, paintMapOverview);
    // File numbers start at 1, worlds and variants at 0: background7 is world 1, variant 2. The
    // number is captured by value, so each painter keeps its own.
    for (int i = 1; i <= 40; i++)
        addPicture(t, "background" + std::to_string(i) + ".jpg", 800, 600,
                   [i](int w, int h) { return paintLevelBackground(w, h, (i - 1) / 4, (i - 1) % 4, designOnBackground(i)); });
    // Variant 4 follows the four level variants, which gives the duel picture its own seed. Its
    // designs are numbers 41 to 50, directly after those of the levels.
    for (int i = 1; i <= 10; i++)
        addPicture(t, "backgroundpvp" + std::to_string(i) + ".jpg", 800, 600,
                   [i](int w, int h) { return paintLevelBackground(w, h, i - 1, 4, designOnBackground(40 + i)); });
    for (int i = 1; i <= 10; i++)
        addPicture(t, "mask" + std::to_string(i) + ".tga", 512, 512, [i](int w, int h) { return paintOverlaySheet(w, h, i - 1); });
}

} // namespace datagen
