// The promotion dashboard's pictures, in the game's look: night blues, brass rims and cream
// light. The library's common set (frame, backgrounds, buttons, the weekly-deal panel, the
// savings tags, the more-games promotion) and the game's own set (its title, its background and
// the skinned windowed dashboard's extras).

#include "DashboardArt.h"

#include "ArtLayout.h"
#include "Paint.h"
#include "Palette.h"
#include "Pictures.h"
#include "Shapes.h"
#include "TextPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace datagen {

namespace {

/** The windowed dashboard's panel leaves this much of the game showing around it. */
constexpr float kWindowMarginX = 56;
constexpr float kWindowMarginY = 40;

TextLook creamText() {
    TextLook look;
    look.top = palette::kCream;
    look.bottom = hex(0xF0C870);
    look.outline = palette::kInk;
    look.outlineWidth = 2.0f;
    look.shadow = Color{0, 0, 0, 0.5f};
    look.shadowOffset = 3;
    return look;
}

/** A deep night sky with soft lights and a few glossy balls drifting in it. */
Canvas paintNightSky(int width, int height, const Color &glow) {
    Canvas c(width, height);
    verticalGradient(c, 0, 0, width, height, palette::kDusk, palette::kNight);
    softGlow(c, width * 0.25f, height * 0.3f, width * 0.35f, withAlpha(glow, 0.35f));
    softGlow(c, width * 0.8f, height * 0.75f, width * 0.3f, withAlpha(hex(0x8AB0FF), 0.25f));
    for (int i = 0; i < 9; i++) {
        BallLook ball;
        ball.base = ballColor(i % 6);
        ball.mark = i % 6;
        ball.opacity = 0.35f;
        const float x = width * (0.07f + 0.11f * i), y = height * (0.88f - 0.05f * float((i * 5) % 7));
        paintBall(c, x, y, 14.0f + float(i % 3) * 4, ball);
    }
    vignette(c, 0.6f);
    return c;
}

/** A panel in a picture of its own size, with a light behind its top. */
Canvas paintPanelPicture(int width, int height, const Color &face, float radius) {
    Canvas c(width, height);
    PanelLook look;
    look.face = face;
    look.radius = radius;
    look.rimWidth = artlayout::kDashboardPanelRim;
    const float m = artlayout::kDashboardPanelInset;
    paintPanel(c, m, m, width - m, height - m, look);
    softGlow(c, width * 0.5f, height * 0.2f, std::min(width, height) * 0.45f, withAlpha(hex(0x8AB0FF), 0.2f));
    return c;
}

/** The windowed dashboard's background: a panel over a clear margin, where the dimmed game
 *  shows. */
Canvas paintWindowBackground(int width, int height, const Color &face, const Color &rim) {
    Canvas c(width, height);
    PanelLook look;
    look.face = face;
    look.rim = rim;
    look.radius = 28;
    look.rimWidth = 9;
    paintPanel(c, kWindowMarginX, kWindowMarginY, width - kWindowMarginX, height - kWindowMarginY, look);
    for (float x : {kWindowMarginX + 20, width - kWindowMarginX - 20})
        for (float y : {kWindowMarginY + 20, height - kWindowMarginY - 20})
            paintRivet(c, x, y, 5.0f);
    return c;
}

/** A big rounded button, at rest or pressed, with an arrow (play) or three bars (menu). */
Canvas paintDashboardButton(int width, int height, bool bPressed, const Color &face, bool bPlay) {
    Canvas c(width, height);
    const float m = artlayout::kDashboardButtonInset;
    paintButton(c, m, m, width - m, height - m, bPressed ? 3 : 1, face);
    const float cx = artlayout::kDashboardSymbolX, cy = height * 0.5f + (bPressed ? 1.5f : 0.0f),
                s = height * artlayout::kDashboardSymbolShare;
    if (bPlay) {
        c.fillShape(cx - s, cy - s, cx + s, cy + s,
                    [=](float x, float y) { return sdf::polygon(x, y, {cx - s * 0.7f, cy - s, cx + s, cy, cx - s * 0.7f, cy + s}); },
                    palette::kCream);
    } else {
        for (int i = -1; i <= 1; i++)
            c.fillShape(cx - s, cy + i * s * 0.7f - 4, cx + s, cy + i * s * 0.7f + 4,
                        [=](float x, float y) { return sdf::roundBox(x, y, cx - s, cy + i * s * 0.7f - 2.5f, cx + s, cy + i * s * 0.7f + 2.5f, 2); },
                        palette::kCream);
    }
    return c;
}

Canvas paintFrame(int width, int height) {
    Canvas c(width, height);
    c.fillRect(0, 0, width, height, [&](float x, float y) {
        const float n = 0.5f + 0.5f * std::sin(x * 0.03f + y * 0.02f);
        return mix(palette::kBrassDark, palette::kBrass, 0.35f + 0.3f * n);
    });
    const float inset = 22;
    c.maskAlpha([=](float x, float y) { return clamp01(sdf::roundBox(x, y, inset, inset, width - inset, height - inset, 18) + 0.5f); });
    for (int i = 0; i < 9; i++) {
        const float x = 11 + (width - 22.0f) * i / 8.0f;
        paintRivet(c, x, 11, 4.5f);
        paintRivet(c, x, height - 11.0f, 4.5f);
    }
    for (int i = 1; i < 6; i++) {
        const float y = 11 + (height - 22.0f) * i / 6.0f;
        paintRivet(c, 11, y, 4.5f);
        paintRivet(c, width - 11.0f, y, 4.5f);
    }
    return c;
}

Canvas paintWeekly(int width, int height, bool bPressed) {
    Canvas c = paintPanelPicture(width, height, bPressed ? shade(palette::kPanel, 0.8f) : palette::kPanel, 20);
    // A ribbon across the top left corner says it is a deal.
    const artlayout::Ribbon &r = artlayout::kWeeklyRibbon;
    c.fillShape(0, 0, 120, 120, [&](float x, float y) { return sdf::segment(x, y, r.ax, r.ay, r.bx, r.by, r.r); },
                hex(0xC8402A));
    return c;
}

Canvas paintLearnMore(int width, int height) {
    Canvas c(width, height);
    const float m = artlayout::kLearnMoreInset;
    paintButton(c, m, m, width - m, height - m, 1, palette::kTeal);
    return c;
}

/** How far from (cx, cy) the farthest visible pixel of a picture lies. */
float inkReach(const Canvas &c, float cx, float cy) {
    float reach = 0;
    for (int y = 0; y < c.height(); y++)
        for (int x = 0; x < c.width(); x++)
            if (c.get(x, y).a > 0.05f)
                reach = std::max(reach, std::hypot(x + 0.5f - cx, y + 0.5f - cy) + 0.5f);
    return reach;
}

/** A round savings tag: "-25%" in a red seal with a brass rim, the figure as large as the seal
 *  holds with some of its red showing all round it. */
Canvas paintSavingsTag(int width, int height, int nSavings) {
    constexpr float kSealRoom = 6;
    Canvas c(width, height);
    const float cx = width * 0.5f, cy = height * 0.5f, r = std::min(width, height) * 0.46f, seal = r * 0.8f;
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) {
        const float a = std::atan2(y - cy, x - cx);
        return std::hypot(x - cx, y - cy) - r * (0.92f + 0.08f * std::cos(a * 12));
    }, palette::kBrass);
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return sdf::circle(x, y, cx, cy, seal); },
                [=](float, float y) { return mix(hex(0xE0503A), hex(0x9A2418), clamp01((y - cy + r) / (2 * r))); });
    const std::string text = "-" + std::to_string(nSavings) + "%";
    // The figure's capitals centred on the seal (a baseline 0.36 of the size below the middle),
    // outline and shadow inside it.
    for (int size = int(r * 0.55f); size > 8; size--) {
        FontFace font(dejavuPath("DejaVuSans-Bold.ttf"), size);
        Canvas figure(width, height);
        paintText(figure, font, text, cx, cy + size * 0.36f, creamText(), true);
        if (inkReach(figure, cx, cy) <= seal - kSealRoom || size == 9) {
            c.draw(figure, 0, 0);
            break;
        }
    }
    return c;
}

Canvas paintPromo(int width, int height) {
    Canvas c = paintPanelPicture(width, height, palette::kIndigo, 22);
    for (int i = 0; i < 4; i++) {
        const float x = width * (0.2f + 0.2f * i), y = height * 0.45f;
        c.fillShape(x - 48, y - 48, x + 48, y + 48, [=](float px, float py) { return sdf::roundBox(px, py, x - 44, y - 44, x + 44, y + 44, 14); },
                    mix(ballColor(i + 1), palette::kNight, 0.35f));
        BallLook ball;
        ball.base = ballColor(i + 1);
        ball.mark = i + 1;
        paintBall(c, x, y, 26, ball);
    }
    return c;
}

Canvas paintGameBackground(int width, int height) {
    Canvas c = paintWorldBackground(width, height, 7, 0);
    softGlow(c, width * 0.28f, height * 0.45f, width * 0.3f, withAlpha(palette::kNight, 0.5f));
    vignette(c, 0.5f);
    return c;
}

} // namespace

std::vector<DashboardPicture> dashboardResourcePictures(const std::vector<int> &savings) {
    std::vector<DashboardPicture> pictures = {
        {"frame.png", 1024, 768, paintFrame},
        {"background.png", 1024, 768, [](int w, int h) { return paintNightSky(w, h, hex(0x3AA8E0)); }},
        {"background-win.png", 1024, 768, [](int w, int h) { return paintWindowBackground(w, h, palette::kPanel, palette::kBrass); }},
        {"maintitle_background.png", 420, 600, [](int w, int h) { return paintPanelPicture(w, h, palette::kPanel, 24); }},
        {"btn_play_up.png", 300, 90, [](int w, int h) { return paintDashboardButton(w, h, false, palette::kTeal, true); }},
        {"btn_play_down.png", 300, 90, [](int w, int h) { return paintDashboardButton(w, h, true, palette::kTeal, true); }},
        {"btn_main_up.png", 300, 70, [](int w, int h) { return paintDashboardButton(w, h, false, palette::kIndigo, false); }},
        {"btn_main_down.png", 300, 70, [](int w, int h) { return paintDashboardButton(w, h, true, palette::kIndigo, false); }},
        {"weekly_up.png", 460, 280, [](int w, int h) { return paintWeekly(w, h, false); }},
        {"weekly_down.png", 460, 280, [](int w, int h) { return paintWeekly(w, h, true); }},
        {"icon_learn.png", 170, 40, paintLearnMore},
        {"promo.png", 600, 300, paintPromo},
    };
    for (int nSavings : savings)
        pictures.push_back({"icon_" + std::to_string(nSavings) + ".png", 110, 110,
                            [nSavings](int w, int h) { return paintSavingsTag(w, h, nSavings); }});
    return pictures;
}

std::vector<DashboardPicture> dashboardGamePictures() {
    // The skinned windowed dashboard wears brass where the common one wears blue and teal.
    const Color skinFace = hex(0x3A2A5A), skinButton = hex(0xB87A22), skinMenu = hex(0x6A3A8A);
    return {
        {"maintitle.png", 400, 160, paintLogo},
        {"background.png", 1024, 768, paintGameBackground},
        {"background-win.png", 1024, 768, [=](int w, int h) { return paintWindowBackground(w, h, skinFace, palette::kBrassLight); }},
        {"btn_play_up.png", 300, 90, [=](int w, int h) { return paintDashboardButton(w, h, false, skinButton, true); }},
        {"btn_play_down.png", 300, 90, [=](int w, int h) { return paintDashboardButton(w, h, true, skinButton, true); }},
        {"btn_main_up.png", 300, 70, [=](int w, int h) { return paintDashboardButton(w, h, false, skinMenu, false); }},
        {"btn_main_down.png", 300, 70, [=](int w, int h) { return paintDashboardButton(w, h, true, skinMenu, false); }},
    };
}

} // namespace datagen
