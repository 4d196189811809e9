// Interface pieces: button strips, card and panel backgrounds, the HUD bar, the rolling
// digits, the tutorial frame, cursors and the tablet's big buttons.

#include "ArtLayout.h"
#include "Emblems.h"
#include "Paint.h"
#include "Palette.h"
#include "Pictures.h"
#include "Shapes.h"
#include "Sheet.h"
#include "TextPainter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace datagen {

Canvas paintButtonStrip(int width, int height) {
    Canvas c(width, height);
    const int band = height / 5;
    const float m = std::max(1.0f, std::min(width, band) * 0.04f);
    for (int s = 0; s < 5; s++)
        paintButton(c, m, s * band + m, width - m, (s + 1) * band - m - 1, s, palette::kTeal);
    return c;
}

Canvas paintCard(const artlayout::Card &card) {
    const int width = card.nWidth, height = card.nHeight;
    Canvas c(width, height);
    PanelLook look;
    look.radius = 26;
    look.rimWidth = artlayout::kCardRim;
    paintPanel(c, artlayout::kCardInset, artlayout::kCardInset, width - artlayout::kCardInset,
               height - artlayout::kCardInset, look);
    // A soft light behind the caption and, where the caption leaves room, a brass rule under it.
    softGlow(c, width / 2.0f, 60, std::min(width * 0.4f, 200.0f), withAlpha(hex(0x8AB0FF), 0.25f));
    if (card.bRule) {
        const float ruleY = artlayout::cardRuleY(card);
        c.fillShape(0, ruleY - 3, float(width), ruleY + 3,
                    [=](float x, float y) { return sdf::segment(x, y, width * 0.2f, ruleY, width * 0.8f, ruleY, 1.2f); },
                    [=](float x, float) { return withAlpha(palette::kBrassLight, 0.7f * (1.0f - std::fabs(x / width - 0.5f) * 3.3f)); });
        c.fillShape(width / 2.0f - 6, ruleY - 6, width / 2.0f + 6, ruleY + 6,
                    [=](float x, float y) { return sdf::polygon(x, y, sdf::regularPoints(width / 2.0f, ruleY, 4, 5)); }, palette::kBrassLight);
    }
    for (float x : {16.0f, width - 16.0f})
        for (float y : {16.0f, height - 20.0f}) paintRivet(c, x, y, 4.0f);
    return c;
}

Canvas paintFramedWindow(int width, int height, float wx0, float wy0, float wx1, float wy1) {
    Canvas c(width, height);
    c.fillRect(0, 0, width, height, [&](float x, float y) {
        float n = 0.5f + 0.5f * std::sin(x * 0.02f + y * 0.015f);
        return mix(palette::kNight, palette::kDusk, 0.3f + 0.3f * n);
    });
    PanelLook look;
    look.face = palette::kPanel;
    paintPanel(c, wx0 - 22, wy0 - 22, wx1 + 22, wy1 + 25, look);
    vignette(c, 0.5f);
    c.maskAlpha([=](float x, float y) { return clamp01(sdf::roundBox(x, y, wx0, wy0, wx1, wy1, 10) + 0.5f); });
    for (int i = 0; i < 6; i++) {
        float x = wx0 + (wx1 - wx0) * i / 5.0f;
        paintRivet(c, x, wy0 - 11, 4.5f);
        paintRivet(c, x, wy1 + 11, 4.5f);
    }
    return c;
}

Canvas paintHudBar(int width, int height) {
    // Four strips, strip k holding the bar's screen columns 200k..200k+199 in its first 200 pixels.
    const int h = height / 4;
    Canvas bar(800, h);
    verticalGradient(bar, 0, 0, 800, h, hex(0x3A4690), hex(0x151B40));
    bar.fillRect(0, 0, 800, 3, [](float, float) { return palette::kBrassLight; });
    bar.fillRect(0, 3, 800, 5, [](float, float) { return palette::kBrassDark; });
    PanelLook inset;
    inset.face = hex(0x0B1030);
    inset.radius = 8;
    inset.rimWidth = 3;
    // The score's, the coins' and the gauge's boxes.
    for (const artlayout::Rect &box : artlayout::kBarBoxes)
        paintPanel(bar, box.x1, box.y1, box.x2, box.y2, inset);
    for (int x = 8; x < 800; x += 64) paintRivet(bar, float(x), h - 6.0f, 2.5f);
    Canvas c(width, height);
    for (int k = 0; k < 4; k++) c.draw(bar.crop(200 * k, 0, 200, h), 0, k * h);
    return c;
}

Canvas paintDigits(int width, int height) {
    Canvas c(width, height);
    FontFace face(dejavuPath("DejaVuSansMono-Bold.ttf"), 24);
    TextLook look;
    look.top = hex(0xFFF6D8);
    look.bottom = hex(0xF0B848);
    look.outline = hex(0x2A1A08);
    look.outlineWidth = 1.2f;
    // Each digit's ink stands in the middle of its cell's width, to a fraction of a pixel, so
    // that a counter's figure stands in the middle of its cells whichever digits it shows. The
    // digits are 18 rows high, all ten alike: on the baseline 23 they keep 5 rows above and 5
    // below, and a turning wheel moves them all by the same rows.
    constexpr int kCellWidth = 19, kCellHeight = 28, kBaseline = 23;
    float pen[10];
    for (int d = 0; d < 10; d++) {
        float left = 0, right = 0;
        face.inkSpan(uint32_t('0' + d), left, right);
        pen[d] = kCellWidth / 2.0f - (left + right) / 2;
    }
    // The wheel shows through a window a pixel inside its cell: every cell's edge stays clear, so
    // that a frame drawn scaled and filtered takes nothing from the frames above, below or beside
    // it (the next and the previous digit on their way in).
    constexpr int kRim = 1;
    forEachCell(SheetLayout{0, 0, kCellWidth, kCellHeight, 13}, 100, [&](int f, int x, int y) {
        int digit = f / 10, sub = f % 10;
        float roll = sub / 10.0f * kCellHeight;
        Canvas cell(kCellWidth, kCellHeight);
        for (int k = 0; k < 2; k++) {
            const int shown = (digit + k) % 10;
            paintTextAt(cell, face, std::string(1, char('0' + shown)), pen[shown],
                        int(std::lround(kBaseline - roll + float(kCellHeight * k))), look);
        }
        c.draw(cell.crop(kRim, kRim, kCellWidth - 2 * kRim, kCellHeight - 2 * kRim), x + kRim, y + kRim);
    });
    return c;
}

Canvas paintTutorialFrame(int width, int height) {
    Canvas c(width, height);
    // Nine parts: the full frame painted once, the game cuts it into columns and rows. The face
    // is the panels' deep blue, under the game's white text.
    PanelLook look;
    look.face = palette::kPanel;
    look.rim = palette::kBrass;
    look.radius = 14;
    look.rimWidth = artlayout::kBubbleRim;
    paintPanel(c, 12, 15, 245, 181, look);
    // Three arrows at x 338-370, each pointing up: the game turns each about its centre to
    // where its step points (a half turn points down, a quarter turn clockwise points right).
    for (float y0 : {15.0f, 75.0f, 137.0f}) {
        std::vector<float> pts = {354, y0 + 2, 338, y0 + 50, 370, y0 + 50};
        c.fillShape(336, y0, 372, y0 + 52, [=](float x, float y) { return sdf::polygon(x, y, pts) - 1.5f; }, palette::kBrassDark);
        c.fillShape(336, y0, 372, y0 + 52, [=](float x, float y) { return sdf::polygon(x, y, pts) + 1.0f; }, hex(0xFFF3D6));
    }
    return c;
}

Canvas paintCursor(int width, int height) {
    Canvas c(width, height);
    std::vector<float> pts = {2, 2, 2, 24, 8, 18, 13, 28, 17, 26, 12, 16, 20, 16};
    c.fillShape(0, 0, float(width), float(height), [&](float x, float y) { return sdf::polygon(x, y, pts) - 1.2f; }, palette::kInk);
    c.fillShape(0, 0, float(width), float(height), [&](float x, float y) { return sdf::polygon(x, y, pts) + 0.6f; },
                [](float, float y) { return mix(palette::kCream, palette::kBrassLight, y / 28.0f); });
    return c;
}

Canvas paintCrosshairCursor(int width, int height) {
    Canvas c(width, height);
    float cx = width / 2.0f, cy = height / 2.0f;
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return sdf::ring(x, y, cx, cy, cx * 0.6f, 2.0f); }, palette::kInk);
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return sdf::ring(x, y, cx, cy, cx * 0.6f, 1.0f); }, palette::kBrassLight);
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return sdf::circle(x, y, cx, cy, 2.0f); }, palette::kBrassLight);
    return c;
}

Canvas paintTabletButtons(int width, int height) {
    // The main menu's side buttons, each at rest and pressed, with an emblem that says what it
    // does in every language: tell a friend, newsletter, the game service, support and rating.
    Canvas c(width, height);
    using Emblem = void (*)(Canvas &, float, float, float);
    auto pair = [&](float ax, float ay, float bx, float by, float w, float h, const Color &face, Emblem emblem) {
        paintButton(c, ax + 2, ay + 2, ax + w - 2, ay + h - 2, 1, face);
        paintButton(c, bx + 2, by + 2, bx + w - 2, by + h - 2, 3, face);
        if (!emblem)
            return;
        const float s = h - 26;
        emblem(c, ax + w / 2, ay + h / 2, s);
        emblem(c, bx + w / 2 + 1, by + h / 2 + 1, s);
    };
    // Tell a friend peeks out beside the machine's top by its top-left corner only: an envelope
    // there says what it does.
    pair(0, 240, 100, 240, 98, 117, palette::kTeal, nullptr);
    for (float ox : {0.0f, 101.0f}) {
        const float x0 = ox + 9, y0 = 240 + 15 + (ox > 0 ? 1.0f : 0.0f), x1 = x0 + 30, y1 = y0 + 22;
        c.fillShape(x0 - 2, y0 - 2, x1 + 2, y1 + 2, [=](float x, float y) { return sdf::roundBox(x, y, x0, y0, x1, y1, 2); }, palette::kCream);
        c.fillShape(x0 - 2, y0 - 2, x1 + 2, y1 + 2, [=](float x, float y) {
            return std::min(sdf::segment(x, y, x0 + 1, y0 + 1, (x0 + x1) / 2, y0 + 12, 1.0f), sdf::segment(x, y, (x0 + x1) / 2, y0 + 12, x1 - 1, y0 + 1, 1.0f));
        }, hex(0x1A1030));
    }
    pair(0, 0, 0, 120, 201, 110, hex(0x3A7AD8), paintNewsletterEmblem);
    pair(210, 0, 210, 180, 244, 79, hex(0x2E9A5A), paintScoresEmblem);
    pair(210, 90, 210, 270, 244, 79, hex(0xC8702A), paintSupportEmblem);
    pair(0, 360, 220, 360, 210, 110, hex(0x8A4AC8), paintRatingEmblem);
    return c;
}

Canvas paintGameServiceButtons(int width, int height) {
    Canvas c(width, height);
    for (int i = 0; i < 2; i++) {
        float x = i * 114.0f;
        for (int s = 0; s < 2; s++) {
            float y = s * 94.0f;
            paintButton(c, x + 2, y + 2, x + 108, y + 88, s == 0 ? 1 : 3, hex(0x2A8A6A));
            float cx = x + 55, cy = y + 45 + (s ? 1.5f : 0.0f);
            if (i == 1) { // trophy: achievements
                c.fillShape(x, y, x + 110, y + 90, [=](float px, float py) { return std::min({sdf::polygon(px, py, {cx - 18, cy - 22, cx + 18, cy - 22, cx + 10, cy + 2, cx - 10, cy + 2}), sdf::roundBox(px, py, cx - 4, cy, cx + 4, cy + 14, 1), sdf::roundBox(px, py, cx - 14, cy + 12, cx + 14, cy + 19, 2)}); }, palette::kBrassLight);
            } else { // podium: the leaderboard
                c.fillShape(x, y, x + 110, y + 90, [=](float px, float py) { return std::min({sdf::roundBox(px, py, cx - 27, cy - 2, cx - 9, cy + 20, 2), sdf::roundBox(px, py, cx - 9, cy - 18, cx + 9, cy + 20, 2), sdf::roundBox(px, py, cx + 9, cy + 6, cx + 27, cy + 20, 2)}); }, palette::kCream);
            }
        }
    }
    return c;
}

namespace {

/** The logo's lettering: a gradient fill, a dark outline and a drop shadow. */
TextLook logoLettering(const Color &top, const Color &bottom, float fOutline) {
    TextLook look;
    look.top = top;
    look.bottom = bottom;
    look.outline = hex(0x2A1606);
    look.outlineWidth = fOutline;
    look.shadow = Color{0, 0, 0, 0.5f};
    look.shadowOffset = 4;
    return look;
}

} // namespace

Canvas paintLogo(int width, int height) {
    Canvas c(width, height);
    softGlow(c, width * 0.5f, height * 0.5f, height * 0.5f, withAlpha(hex(0x9AB8FF), 0.5f));
    // A moon behind the title, with a ball orbiting it.
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return std::max(sdf::circle(x, y, width * 0.5f, 62, 52), -sdf::circle(x, y, width * 0.5f + 22, 50, 46)); },
                [](float, float y) { return mix(hex(0xFFF6D8), hex(0xE8B85A), clamp01((y - 10) / 104)); });
    paintText(c, FontFace(dejavuPath("DejaVuSerif-Bold.ttf"), 62), "Orvalune", width * 0.5f, 106,
              logoLettering(hex(0xFFF3C8), hex(0xE0A030), 3.0f), true);
    paintLogoHD(c, width);
    // The six balls stand in a row either side of the "HD", three each, clear of it at any width.
    const float offsets[6] = {-122.5f, -87.5f, -52.5f, 52.5f, 87.5f, 122.5f};
    for (int i = 0; i < 6; i++) {
        BallLook ball;
        ball.base = ballColor(i);
        ball.mark = i;
        paintBall(c, width * 0.5f + offsets[i], 131.0f - 4.0f * std::fabs(i - 2.5f), 9.0f, ball);
    }
    return c;
}

void paintLogoHD(Canvas &c, int width) {
    paintText(c, FontFace(dejavuPath("DejaVuSans-Bold.ttf"), 26), "HD", width * 0.5f, 140,
              logoLettering(hex(0xBFF4FF), hex(0x3AA8E0), 2.0f), true);
}

void addUiPictures(std::vector<PictureSpec> &t) {
    auto bands = [](int w, int h) { return std::vector<CellGrid>{{{0, 0, w, h / 5, 1}, 5}}; };
    addPicture(t, "cursor.tga", 32, 32, paintCursor);
    addPicture(t, "logo.tga", 325, 149, paintLogo);
    addPicture(t, "boutonlarge.tga", 256, 512, paintButtonStrip, bands(256, 512));
    addPicture(t, "boutonsmall.tga", 128, 160, paintButtonStrip, bands(128, 160));
    addPicture(t, "boutonverysmall.tga", 48, 240, paintButtonStrip, bands(48, 240));
    addPicture(t, "boutonveryverysmall.tga", 36, 180, paintButtonStrip, bands(36, 180));
    for (const artlayout::Card &card : artlayout::kCards)
        addPicture(t, card.lpszName, card.nWidth, card.nHeight, [&card](int, int) { return paintCard(card); });
    addPicture(t, "fndmap.tga", 800, 600, [](int w, int h) { return paintFramedWindow(w, h, 63, 66, 733, 488); });
    addPicture(t, "barre.tga", 800, 192, paintHudBar, {{{0, 0, 200, 48, 1}, 4}});
    addPicture(t, "barrepvp.tga", 800, 192, paintHudBar, {{{0, 0, 200, 48, 1}, 4}});
    addPicture(t, "digits.tga", 247, 224, paintDigits, {{{0, 0, 19, 28, 13}, 100}});
    addPicture(t, "tutofenetre.tga", 384, 192, paintTutorialFrame);
    addPicture(t, "cursor2.tga", 32, 32, paintCrosshairCursor);
    addPicture(t, "ipad-buttons.tga", 456, 472, paintTabletButtons);
    addPicture(t, "ipad-gamecenter.tga", 224, 184, paintGameServiceButtons);
}

} // namespace datagen
