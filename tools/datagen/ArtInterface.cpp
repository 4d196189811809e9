// "interface.tga": the 512 x 512 atlas of small interface pieces. Every piece sits at the
// rectangle the game reads it from: slider, knob, option wheels, gauges, HUD icons, number
// frames, toggles, map markers, the airship and the upgrade icons.

#include "ArtLayout.h"
#include "Paint.h"
#include "Palette.h"
#include "Pictures.h"
#include "Shapes.h"

#include <cmath>

namespace datagen {
namespace {

struct Rect {
    float x0, y0, x1, y1;
    float cx() const { return (x0 + x1) / 2; }
    float cy() const { return (y0 + y1) / 2; }
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
};

void wheel(Canvas &c, Rect r, int teeth, float turn) {
    paintGear(c, r.cx(), r.cy(), std::min(r.w(), r.h()) / 2 - 1, teeth, turn, palette::kBrass);
}

void gaugeBar(Canvas &c, Rect r, bool lit) {
    c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::roundBox(x, y, r.x0, r.y0, r.x1, r.y1, r.h() / 2); },
                [=](float, float y) {
                    float t = clamp01((y - r.y0) / r.h());
                    return lit ? mix(hex(0xBFFFEF), hex(0x18A088), t) : mix(hex(0x0A0E22), hex(0x2A3060), t);
                });
    c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return std::fabs(sdf::roundBox(x, y, r.x0, r.y0, r.x1, r.y1, r.h() / 2)) - 0.8f; },
                lit ? hex(0xE8FFF8) : palette::kBrass);
}

/** A number frame 37 high: rounded ends, uniform from x0 + 20 to x1 - 18. */
void numberBox(Canvas &c, Rect r) {
    c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::roundBox(x, y, r.x0 + 1, r.y0 + 1, r.x1 - 1, r.y1 - 1, 12); },
                [=](float, float y) { return mix(palette::kBrassLight, palette::kBrassDark, clamp01((y - r.y0) / r.h())); });
    c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::roundBox(x, y, r.x0 + 5, r.y0 + 5, r.x1 - 5, r.y1 - 5, 8); },
                [=](float, float y) { return mix(hex(0x05081A), hex(0x1A2250), clamp01((y - r.y0) / r.h())); });
}

void marker(Canvas &c, Rect r, int kind, bool done, bool small) {
    const Color lit = palette::kBrassLight, dull = hex(0x8A8FA8);
    const Color body = done ? lit : dull;
    float s = small ? 0.35f : 1.0f;
    if (kind == 0) { // ordinary: a round stud with a gem
        float rad = std::min(r.w(), r.h()) / 2 - 0.5f;
        c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::circle(x, y, r.cx(), r.cy(), rad); }, shade(body, 0.5f));
        c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::circle(x, y, r.cx(), r.cy(), rad - 2 * s - 0.6f); },
                    [=](float, float y) { return mix(tint(body, 0.4f), body, clamp01((y - r.y0) / r.h())); });
        if (done && !small) softGlow(c, r.cx(), r.cy(), rad * 0.6f, Color{1, 1, 1, 1}, 0.9f);
        return;
    }
    if (kind == 1) { // middle of a world: a flag on a pole
        c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::segment(x, y, r.x0 + r.w() * 0.35f, r.y0 + 2 * s, r.x0 + r.w() * 0.35f, r.y1 - 1, 1.4f * s + 0.3f); }, hex(0x4A3418));
        c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::polygon(x, y, {r.x0 + r.w() * 0.35f, r.y0 + 3 * s, r.x1 - 1, r.y0 + r.h() * 0.28f, r.x0 + r.w() * 0.35f, r.y0 + r.h() * 0.55f}); },
                    done ? hex(0xE83A2A) : dull);
        c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::ellipse(x, y, r.x0 + r.w() * 0.35f, r.y1 - 2 * s, r.w() * 0.3f, 2.5f * s + 0.5f); }, shade(body, 0.6f));
        return;
    }
    // End of a world: a tower with a pointed roof.
    float tx0 = r.x0 + r.w() * 0.22f, tx1 = r.x1 - r.w() * 0.22f;
    c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::roundBox(x, y, tx0, r.y0 + r.h() * 0.38f, tx1, r.y1 - 1, 2 * s); },
                [=](float x, float) { return shade(done ? hex(0xE8D8B0) : hex(0xA0A0B0), 0.7f + 0.5f * (x - tx0) / (tx1 - tx0)); });
    c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::polygon(x, y, {r.cx(), r.y0 + 1, tx1 + 3 * s, r.y0 + r.h() * 0.4f, tx0 - 3 * s, r.y0 + r.h() * 0.4f}); },
                done ? hex(0x2A6AD8) : hex(0x5A6070));
    c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::roundBox(x, y, r.cx() - 3 * s, r.y0 + r.h() * 0.6f, r.cx() + 3 * s, r.y0 + r.h() * 0.78f, 2 * s); },
                done ? hex(0xFFE08A) : hex(0x30303A));
    if (done && !small) softGlow(c, r.cx(), r.y0 + r.h() * 0.7f, r.w() * 0.3f, withAlpha(hex(0xFFE08A), 0.7f));
}

void airship(Canvas &c, Rect r) {
    // Faces right, upright at heading 0: the map turns it counter-clockwise with its road, and it
    // hangs below the road with its envelope towards it.
    c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::polygon(x, y, {r.x0 + 14, r.cy(), r.x0 + 1, r.y0 + 4, r.x0 + 1, r.y1 - 4}); }, hex(0xB83A2A));
    c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::ellipse(x, y, r.cx() + 4, r.cy(), 44, 19); },
                [=](float x, float y) {
                    float t = clamp01((y - r.cy() + 19) / 38);
                    Color col = mix(hex(0xFFE9B8), hex(0xC8802A), t);
                    if (std::fmod(r.x1 - x, 14.0f) < 1.5f) col = shade(col, 0.75f);
                    return col;
                });
    c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::roundBox(x, y, r.cx() - 10, r.cy() + 15, r.cx() + 16, r.cy() + 24, 3); }, hex(0x5A3A1A));
    c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return sdf::ellipse(x, y, r.cx() + 18, r.cy() - 8, 12, 5); }, Color{1, 1, 1, 0.5f});
}

} // namespace

Canvas paintInterfaceAtlas(int width, int height) {
    Canvas c(width, height);
    // Slider track, slider button and knob.
    c.fillShape(3, 4, 152, 18, [](float x, float y) { return sdf::roundBox(x, y, 3.5f, 4.5f, 151.5f, 17.5f, 6.5f); },
                [](float, float y) { return mix(hex(0x05081A), hex(0x2A3470), clamp01((y - 4) / 14)); });
    c.fillShape(3, 4, 152, 18, [](float x, float y) { return std::fabs(sdf::roundBox(x, y, 3.5f, 4.5f, 151.5f, 17.5f, 6.5f)) - 0.8f; }, palette::kBrass);
    BallLook knobBall;
    knobBall.base = palette::kBrass;
    knobBall.metal = true;
    // The slider's button and the knob that turns over it, as high as the button's middle
    // (the knob is placed at the button's top-left): no taller than the bar and its rims, so
    // that the volume labels above and below a slider stay clear of them.
    paintBall(c, 19.5f, 42.5f, 10.0f, knobBall);
    paintGear(c, 59.5f, 37.5f, 10, 10, 0.1f, palette::kBrassLight);
    c.fillShape(40, 24, 79, 62, [](float x, float y) { return sdf::circle(x, y, 59.5f, 37.5f, 4); }, palette::kTeal);
    // Toggles: off (86,32) and on (110,32).
    for (int on = 0; on < 2; on++) {
        float x0 = on ? 110.0f : 86.0f;
        c.fillShape(x0, 32, x0 + 21, 53, [=](float x, float y) { return sdf::roundBox(x, y, x0 + 1, 33, x0 + 20, 52, 5); },
                    [](float, float y) { return mix(palette::kBrassLight, palette::kBrassDark, (y - 32) / 21); });
        c.fillShape(x0, 32, x0 + 21, 53, [=](float x, float y) { return sdf::roundBox(x, y, x0 + 4, 36, x0 + 17, 49, 3); }, hex(0x0A1030));
        if (on)
            c.fillShape(x0, 32, x0 + 21, 53, [=](float x, float y) { return std::min(sdf::segment(x, y, x0 + 5, 42, x0 + 9, 47, 1.6f), sdf::segment(x, y, x0 + 9, 47, x0 + 17, 35, 1.6f)); }, hex(0x7AFFB8));
    }
    // The five option wheels.
    wheel(c, {6, 68, 72, 134}, 10, 0.0f);
    wheel(c, {85, 72, 164, 151}, 12, 0.1f);
    wheel(c, {184, 61, 284, 161}, 16, 0.05f);
    wheel(c, {294, 61, 395, 160}, 14, 0.2f);
    wheel(c, {404, 60, 504, 161}, 18, 0.0f);
    // Level markers on the map and on the overview.
    marker(c, {365, 209, 392, 237}, 0, true, false);
    marker(c, {328, 210, 355, 237}, 0, false, false);
    marker(c, {418, 169, 463, 210}, 1, true, false);
    marker(c, {468, 169, 496, 210}, 1, false, false);
    marker(c, {260, 246, 341, 308}, 2, true, false);
    marker(c, {282, 190, 324, 246}, 2, false, false);
    marker(c, {340, 331, 350, 339}, 0, true, true);
    marker(c, {353, 331, 363, 339}, 0, false, true);
    marker(c, {361, 186, 375, 202}, 1, true, true);
    marker(c, {381, 188, 389, 202}, 1, false, true);
    marker(c, {302, 319, 335, 341}, 2, true, true);
    marker(c, {283, 321, 297, 342}, 2, false, true);
    airship(c, {395, 247, 501, 299});
    // Gauges: lit (264,365)-(414,386), empty (264,393)-(414,413).
    gaugeBar(c, {264, 365, 414, 386}, true);
    gaugeBar(c, {264, 393, 414, 413}, false);
    // Number frame row at y 439 and the level pips.
    numberBox(c, {artlayout::kNumberBox.x1, artlayout::kNumberBox.y1, artlayout::kNumberBox.x2, artlayout::kNumberBox.y2});
    for (int filled = 0; filled < 2; filled++) {
        float x0 = filled ? 368.0f : 382.0f;
        c.fillShape(x0, 444, x0 + 13, 473, [=](float x, float y) { return sdf::roundBox(x, y, x0 + 1, 445, x0 + 12, 472, 3); },
                    [=](float, float y) { return filled ? mix(hex(0xBFFFEF), hex(0x18A088), (y - 444) / 29) : mix(hex(0x1A2250), hex(0x05081A), (y - 444) / 29); });
    }
    // Upgrade icons (50 x 50) and the HUD / minigame icons.
    const Rect icons[5] = {{458, 435, 508, 486}, {458, 312, 508, 362}, {458, 374, 508, 425}, {56, 253, 106, 303}, {55, 204, 105, 253}};
    const Color iconColours[5] = {hex(0xE84A3A), hex(0xF2D23A), hex(0x3AB8E8), hex(0x7AD84A), hex(0xB86AF2)};
    for (int k = 0; k < 5; k++) {
        Rect r = icons[k];
        BallLook orb;
        orb.base = iconColours[k];
        paintBall(c, r.cx(), r.cy(), r.w() / 2 - 1.5f, orb);
        c.fillShape(r.x0, r.y0, r.x1, r.y1, [=](float x, float y) { return markDistance(k == 4 ? 3 : k, (x - r.cx()) / 11, (y - r.cy()) / 11) * 11; }, Color{1, 1, 1, 0.85f});
    }
    BallLook hudOrb;
    hudOrb.base = hex(0x3AD8C8);
    paintBall(c, 433, 467, 17.5f, hudOrb);
    return c;
}

void addInterfacePictures(std::vector<PictureSpec> &t) {
    addPicture(t, "interface.tga", 512, 512, paintInterfaceAtlas);
}

} // namespace datagen
