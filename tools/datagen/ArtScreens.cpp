// The full-screen pictures: the publisher's card, the loading screen, the main menu and its
// panels, the score, credit, help and rating pages, story paper, the shop and the minigame
// backdrop. They share one night-sky scene with a moon over hills; panels leave room for
// the texts the game writes on them.

#include "ArtLayout.h"
#include "Emblems.h"
#include "Noise.h"
#include "Paint.h"
#include "Palette.h"
#include "Pictures.h"
#include "Rng.h"
#include "Shapes.h"
#include "TextPainter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace datagen {
namespace {

/** Night sky with stars, a moon and three ranges of hills. */
void paintNightScene(Canvas &c, uint32_t seed, const Color &glow) {
    const int w = c.width(), h = c.height();
    verticalGradient(c, 0, 0, w, h, hex(0x0A0E2A), mix(hex(0x3A2A6A), glow, 0.25f));
    Rng rng(seed);
    for (int i = 0; i < w * h / 2500; i++) {
        float x = float(rng.range(0, w)), y = float(rng.range(0, h * 0.7));
        softGlow(c, x, y, float(rng.range(1.5, 4.0)), Color{1, 1, 0.9f, float(rng.range(0.4, 1.0))}, 1.5f);
    }
    float mx = w * 0.78f, my = h * 0.22f, mr = h * 0.11f;
    softGlow(c, mx, my, mr * 3.0f, withAlpha(hex(0xBFD0FF), 0.45f));
    c.fillShape(mx - mr, my - mr, mx + mr, my + mr, [=](float x, float y) { return sdf::circle(x, y, mx, my, mr); },
                [=](float x, float y) { return shade(hex(0xFFF6DC), 0.85f + 0.2f * fbm(x, y, mr * 0.5f, 3, seed)); });
    for (int range = 0; range < 3; range++) {
        float base = h * (0.62f + 0.1f * range), amp = h * (0.07f - 0.015f * range);
        Color hill = mix(hex(0x2A2F6A), hex(0x0C0F26), range / 2.0f);
        c.fillRect(0, int(base - amp * 2), w, h, [=](float x, float y) {
            float top = base - amp * (std::sin(x * 0.006f + range * 2.1f) + 0.5f * std::sin(x * 0.017f + range)) - amp * fbm(x, 0, 60, 2, seed + range);
            return y >= top ? hill : Color{0, 0, 0, 0};
        });
    }
}

using Emblem = void (*)(Canvas &, float, float, float);

/** The night scene with a panel; the title plate on its top edge carries the emblem of what
 *  the panel is (the game writes no title on it, and the picture serves every language). */
Canvas sceneWithPanel(int w, int h, uint32_t seed, const Color &glow, float px0, float py0, float px1, float py1,
                      Emblem emblem) {
    Canvas c(w, h);
    paintNightScene(c, seed, glow);
    PanelLook look;
    look.face = withAlpha(palette::kPanel, 0.92f);
    paintPanel(c, px0, py0, px1, py1, look);
    // A title plate on the top edge and rivets in the corners.
    PanelLook plate;
    plate.face = palette::kTeal;
    plate.radius = 14;
    plate.rimWidth = 5;
    float cx = (px0 + px1) / 2;
    paintPanel(c, cx - 150, py0 - 18, cx + 150, py0 + 34, plate);
    emblem(c, cx, py0 + 8, 40);
    for (float x : {px0 + 18, px1 - 19})
        for (float y : {py0 + 18, py1 - 21}) paintRivet(c, x, y, 5);
    vignette(c, 0.6f);
    return c;
}

void title(Canvas &c, const char *text, float x, float y, int size) {
    FontFace face(dejavuPath("DejaVuSerif-Bold.ttf"), size);
    TextLook look;
    look.top = hex(0xFFF3C8);
    look.bottom = hex(0xE0A030);
    look.outline = hex(0x2A1606);
    look.outlineWidth = size / 18.0f;
    look.shadow = Color{0, 0, 0, 0.5f};
    paintText(c, face, text, x, y, look, true);
}

} // namespace

Canvas paintChannelCard(int width, int height) {
    Canvas c(width, height);
    verticalGradient(c, 0, 0, width, height, hex(0x1A1420), hex(0x05040A));
    softGlow(c, width / 2.0f, height * 0.42f, 260, withAlpha(hex(0xD8A048), 0.35f));
    // A quill crossing a crescent.
    float cx = width / 2.0f, cy = height * 0.38f;
    c.fillShape(cx - 90, cy - 90, cx + 90, cy + 90, [=](float x, float y) { return std::max(sdf::circle(x, y, cx, cy, 80), -sdf::circle(x, y, cx + 34, cy - 18, 70)); },
                [=](float, float y) { return mix(hex(0xFFE9B0), hex(0xC88A2A), clamp01((y - cy + 80) / 160)); });
    c.fillShape(cx - 100, cy - 110, cx + 100, cy + 100, [=](float x, float y) {
        float u = (x - cx) * 0.8f + (y - cy) * 0.6f, v = -(x - cx) * 0.6f + (y - cy) * 0.8f;
        return sdf::ellipse(u, v, 0, -10, 16, 95);
    }, [=](float x, float y) { return mix(hex(0xF4F0FF), hex(0x8A9AD8), clamp01((x - cx + 60) / 140 + 0.2f * std::sin(y * 0.6f))); });
    title(c, "Quillmoor Games", width / 2.0f, height * 0.72f, 54);
    return c;
}

Canvas paintLoadingScreen(int width, int height) {
    Canvas c(width, height);
    paintNightScene(c, 9, hex(0x6A4AD8));
    Canvas logo = paintLogo(325, 149);
    c.draw(logo, (width - 325) / 2, 120);
    // A glass plate behind the loading text and its six progress balls.
    PanelLook look;
    look.face = withAlpha(hex(0x141B3A), 0.8f);
    look.radius = 22;
    paintPanel(c, 250, 430, 550, 532, look);
    for (int b = 0; b < 6; b++) c.fillShape(300.0f + 32 * b, 482, 340.0f + 32 * b, 526, [=](float x, float y) { return sdf::circle(x, y, 320.0f + 32 * b, 504, 17); }, Color{0, 0, 0, 0.35f});
    vignette(c, 0.6f);
    return c;
}

Canvas paintMenuBackground(int width, int height) {
    Canvas c(width, height);
    paintNightScene(c, 13, hex(0x3A6AD8));
    // The recess the menu's machine and disc sit in: (258,163)-(544,454).
    c.fillShape(240, 145, 562, 472, [](float x, float y) { return sdf::roundBox(x, y, 250, 155, 552, 462, 30); }, withAlpha(palette::kBrassDark, 0.9f));
    c.fillShape(240, 145, 562, 472, [](float x, float y) { return sdf::roundBox(x, y, 258, 163, 544, 454, 24); },
                [](float x, float y) { return mix(hex(0x05060F), hex(0x1A1E48), clamp01(std::hypot(x - 401, y - 308) / 200)); });
    vignette(c, 0.5f);
    return c;
}

Canvas paintDisc(int width, int height, const Color &face) {
    Canvas c(width, height);
    float cx = width / 2.0f, cy = height / 2.0f, r = cx - 4;
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return sdf::circle(x, y, cx, cy + 3, r); }, Color{0, 0, 0, 0.4f});
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return sdf::circle(x, y, cx, cy, r); },
                [=](float, float y) { return mix(palette::kBrassLight, palette::kBrassDark, clamp01((y - cy + r) / (2 * r))); });
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return sdf::circle(x, y, cx, cy, r - 12); },
                [=](float x, float y) { return mix(tint(face, 0.2f), shade(face, 0.55f), clamp01(std::hypot(x - cx + 30, y - cy + 40) / (1.6f * r))); });
    for (int i = 0; i < 12; i++) {
        float a = i * 0.5236f;
        paintRivet(c, cx + (r - 6) * std::cos(a), cy + (r - 6) * std::sin(a), 3.2f);
    }
    return c;
}

Canvas paintDiscCover(int width, int height) {
    // The rim alone: the options panel's face shows through the middle.
    Canvas c = paintDisc(width, height, palette::kPanel);
    float cx = width / 2.0f, cy = height / 2.0f;
    c.maskAlpha([=](float x, float y) { return clamp01(std::hypot(x - cx, y - cy) - (cx - 17)); });
    return c;
}

Canvas paintPanelScreen(int width, int height, int kind) {
    static const Color glows[6] = {hex(0xD8A048), hex(0x4AD8A0), hex(0x4A8AD8), hex(0xD84A8A), hex(0x8A4AD8), hex(0x48C8D8)};
    // Players, scores, credits, help and rating.
    static const Emblem emblems[5] = {paintPlayersEmblem, paintScoresEmblem, paintCreditsEmblem, paintHelpEmblem,
                                      paintRatingEmblem};
    const artlayout::Rect &panel = artlayout::kPanels[kind].panel;
    return sceneWithPanel(width, height, uint32_t(20 + kind), glows[kind % 6], panel.x1, panel.y1, panel.x2, panel.y2,
                          emblems[kind % 5]);
}

Canvas paintStoryDesk(int width, int height) {
    Canvas c(width, height);
    c.fillRect(0, 0, width, height, [](float x, float y) {
        float grain = fbm(x * 0.15f, y * 2.0f, 12, 4, 31);
        return mix(hex(0x3A2212), hex(0x6A4222), grain);
    });
    vignette(c, 0.9f);
    return c;
}

namespace {

const Color kInk = {0.16f, 0.13f, 0.09f, 1};

void paperRule(Canvas &c, float x0, float x1, float y, float thickness) {
    c.fillRect(int(x0), int(y), int(x1), int(y + thickness), [](float, float) { return withAlpha(kInk, 0.85f); });
}

/** Lines of small print: strokes broken into words, the last line of a paragraph shorter. */
void bodyText(Canvas &c, float x0, float x1, float y0, float y1, uint32_t seed) {
    Rng rng(seed);
    for (float y = y0; y + 3 <= y1; y += 9) {
        const bool last = rng.range(0, 1) < 0.14;
        const float end = last ? x0 + (x1 - x0) * float(rng.range(0.3, 0.8)) : x1;
        for (float x = x0; x < end;) {
            const float word = std::min(float(rng.range(6, 26)), end - x);
            c.fillRect(int(x), int(y), int(x + word), int(y + 3), [](float, float) { return withAlpha(kInk, 0.55f); });
            x += word + 4;
        }
        if (last)
            y += 5;
    }
}

/** The page's photograph: the world's own scenery in sepia, in a thin frame. */
void photograph(Canvas &c, int page, int x0, int y0, int x1, int y1) {
    Canvas scene = paintWorldBackground(x1 - x0, y1 - y0, page, 0);
    for (int y = 0; y < scene.height(); y++)
        for (int x = 0; x < scene.width(); x++) {
            const Color p = scene.get(x, y);
            const float v = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            scene.set(x, y, Color{0.25f + 0.7f * v, 0.2f + 0.62f * v, 0.12f + 0.5f * v, 1});
        }
    c.draw(scene, x0, y0, 0.9f);
    paperRule(c, float(x0 - 2), float(x1 + 2), float(y0 - 2), 1.5f);
    paperRule(c, float(x0 - 2), float(x1 + 2), float(y1), 1.5f);
    c.fillRect(x0 - 2, y0 - 2, x0, y1 + 2, [](float, float) { return withAlpha(kInk, 0.85f); });
    c.fillRect(x1, y0 - 2, x1 + 2, y1 + 2, [](float, float) { return withAlpha(kInk, 0.85f); });
}

} // namespace

Canvas paintStoryPaper(int width, int height, int page) {
    // A newspaper front page. The game prints the world's three headlines on it: the big one
    // across the page under the masthead (y 148), a short column head at the top of the right
    // column (x 597, y 186) and the photograph's caption (x 177, y 493); those places are left
    // blank, and so is the bottom right corner under the continue button.
    Canvas c(width, height);
    uint32_t seed = uint32_t(40 + page);
    c.fillRect(0, 0, width, height, [=](float x, float y) {
        float n = fbm(x, y, 90, 4, seed);
        float edge = std::min(std::min(x, width - x), std::min(y, height - y));
        Color paper = mix(hex(0xF4E6C2), hex(0xD8BC88), n * 0.6f + clamp01(1 - edge / 60) * 0.5f);
        if (edge < 4 + 6 * fbm(x, y, 20, 2, seed + 1)) paper = shade(paper, 0.7f);
        return paper;
    });
    const float left = 24, right = width - 24.0f;
    // The page is the same in every language: its masthead, issue and price are emblems, not
    // words (the moon and its ball in a ring; the ten worlds with this one's filled; one coin).
    paintMastheadEmblem(c, left + 8, right - 8, 54, 60, kInk);
    paperRule(c, left, right, 88, 3);
    paperRule(c, left, right, 94, 1);
    paintWorldPips(c, left + 4 + 5 * 11, 107, page + 1, kInk);
    paintCoinEmblem(c, right - 12, 107, 14, kInk);
    paperRule(c, left, right, 120, 1);
    paperRule(c, left, right, 124, 2);
    // Under the headline (low enough for its letters' tails): the photograph and its caption, a
    // middle column and the right column.
    paperRule(c, left, right, 184, 1);
    photograph(c, page, 40, 194, 426, 474);
    bodyText(c, left, 226, 512, height - 18.0f, seed + 2);
    bodyText(c, 240, 430, 512, height - 18.0f, seed + 3);
    c.fillRect(434, 190, 435, height - 18, [](float, float) { return withAlpha(kInk, 0.6f); });
    bodyText(c, 442, 580, 192, height - 18.0f, seed + 4);
    // The right column and its rule end above the corner the game's continue button covers.
    const float columnEnd = artlayout::kStoryButton.y1 - artlayout::kStoryButtonRoom;
    c.fillRect(587, 190, 588, int(columnEnd), [](float, float) { return withAlpha(kInk, 0.6f); });
    paperRule(c, 597, right, 204, 1);
    bodyText(c, 597, right, 212, columnEnd, seed + 5);
    return c;
}

Canvas paintCelebration(int width, int height) {
    Canvas c(width, height);
    paintNightScene(c, 77, hex(0xD8A048));
    Rng rng(78);
    for (int burst = 0; burst < 7; burst++) {
        float cx = float(rng.range(100, width - 100)), cy = float(rng.range(60, 300));
        Color col = ballColor(burst % 6);
        for (int k = 0; k < 24; k++) {
            float a = k * 0.2618f, r = float(rng.range(40, 80));
            softGlow(c, cx + r * std::cos(a), cy + r * std::sin(a), 6, col, 1.4f);
        }
        softGlow(c, cx, cy, 30, withAlpha(col, 0.5f));
    }
    vignette(c, 0.5f);
    return c;
}

Canvas paintShopBackground(int width, int height) {
    Canvas c = sceneWithPanel(width, height, 61, hex(0xD8A048), 40, 100, 760, 560, paintWorkshopEmblem);
    PanelLook inset;
    inset.face = hex(0x0B1030);
    inset.radius = 10;
    inset.rimWidth = 4;
    for (int k = 1; k < 5; k++) paintPanel(c, 58, 160.0f + 60 * k, 480, 220.0f + 60 * k, inset);
    paintPanel(c, 488, 245, 754, 431, inset);
    return c;
}

Canvas paintSkyWithBalloons(int width, int height) {
    Canvas c(width, height);
    verticalGradient(c, 0, 0, width, height, hex(0x4A9AE8), hex(0xDFF2FF));
    c.fillRect(0, 0, width, height, [](float x, float y) { return Color{1, 1, 1, clamp01((fbm(x, y, 140, 5, 90) - 0.5f) * 2.5f)}; });
    c.fillRect(0, int(height * 0.82f), width, height, [=](float x, float y) {
        float top = height * 0.86f - 18 * std::sin(x * 0.01f) - 10 * fbm(x, 0, 40, 2, 91);
        return y >= top ? mix(hex(0x6ABA4A), hex(0x2F7A2A), clamp01((y - top) / 60)) : Color{0, 0, 0, 0};
    });
    return c;
}

Canvas paintArena(int width, int height) {
    Canvas c(width, height);
    c.fillRect(0, 0, width, height, [=](float x, float y) {
        const WorldPalette &p = worldPalette(x < width / 2 ? 2 : 5);
        return shade(mix(p.groundDark, p.ground, fbm(x, y, 120, 4, 95)), 0.8f);
    });
    c.fillRect(width / 2 - 4, 0, width / 2 + 4, height, [](float, float y) { return mix(palette::kBrassLight, palette::kBrassDark, std::fmod(y, 40.0f) / 40); });
    vignette(c, 0.7f);
    return c;
}

Canvas paintArenaMiniatures(int width, int height) {
    Canvas c(width, height);
    for (int i = 0; i < 4; i++) {
        Canvas bg = paintWorldBackground(128, 96, i * 3, 0);
        PanelLook look;
        look.radius = 8;
        look.rimWidth = 4;
        int x = (i % 2) * 128, y = (i / 2) * 128;
        paintPanel(c, float(x), float(y), x + 128.0f, y + 110.0f, look);
        c.draw(bg.crop(6, 6, 116, 92), x + 6, y + 6);
    }
    return c;
}

Canvas paintSmallScreen(int width, int height) {
    Canvas c(width, height);
    PanelLook look;
    look.face = hex(0x0A1226);
    look.radius = 14;
    paintPanel(c, 1, 1, width - 1.0f, height - 1.0f, look);
    const artlayout::Rect face = artlayout::insetFace(artlayout::Inset{"", width, height});
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return sdf::roundBox(x, y, face.x1, face.y1, face.x2, face.y2, 10); },
                [=](float x, float y) { return mix(hex(0x1A3A5A), hex(0x050A14), clamp01(std::hypot(x - width / 2.0f, y - height / 2.0f) / (width * 0.6f))); });
    return c;
}

void addScreenPictures(std::vector<PictureSpec> &t) {
    addPicture(t, "channel.jpg", 800, 600, paintChannelCard);
    for (const char *lang : {"french", "german", "italian", "japanese", "spanish", "swedish", "dutch"})
        addPicture(t, std::string("channel_") + lang + ".jpg", 800, 600, paintChannelCard);
    addPicture(t, "loading.jpg", 800, 600, paintLoadingScreen);
    addPicture(t, "menubg_device.jpg", 800, 600, paintMenuBackground);
    addPicture(t, "menumain.tga", 270, 270, [](int w, int h) { return paintDisc(w, h, palette::kIndigo); });
    addPicture(t, "menuoptionsfnd.tga", 270, 270, [](int w, int h) { return paintDisc(w, h, palette::kTeal); });
    addPicture(t, "menuoptionscache.tga", 270, 270, paintDiscCover);
    addPicture(t, "ecraninsert.tga", 242, 155, paintSmallScreen);
    for (int kind = 0; kind < int(std::size(artlayout::kPanels)); kind++)
        addPicture(t, artlayout::kPanels[kind].lpszName, 800, 600, [kind](int w, int h) { return paintPanelScreen(w, h, kind); });
    addPicture(t, "arena.jpg", 800, 600, paintArena);
    addPicture(t, "arenaminiatures.tga", 256, 256, paintArenaMiniatures);
    addPicture(t, "storybg.jpg", 800, 600, paintStoryDesk);
    for (int i = 1; i <= 10; i++)
        addPicture(t, "storypaper" + std::to_string(i) + ".jpg", 756, 593, [i](int w, int h) { return paintStoryPaper(w, h, i - 1); });
    addPicture(t, "endgame.jpg", 800, 600, paintCelebration);
    addPicture(t, "upgradefnd.jpg", 800, 600, paintShopBackground);
    addPicture(t, "updatescreen.tga", 250, 170, paintSmallScreen);
    addPicture(t, "minigame.jpg", 800, 600, paintSkyWithBalloons);
}

} // namespace datagen
