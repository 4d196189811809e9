// The newsletter prompt's and the branding splash's pictures: night blues, brass and cream, the
// game's glossy balls.

#include "SplashArt.h"

#include "FontFace.h"
#include "Paint.h"
#include "Palette.h"
#include "Pictures.h"
#include "Shapes.h"
#include "TextPainter.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

// The gradient covers the whole canvas, so this has to run before anything else is painted; the
// glow then lights the upper left.
void nightSky(Canvas &c) {
    verticalGradient(c, 0, 0, c.width(), c.height(), palette::kDusk, palette::kNight);
    softGlow(c, c.width() * 0.3f, c.height() * 0.35f, c.width() * 0.4f, withAlpha(hex(0x3AA8E0), 0.3f));
}

// Spreads the balls evenly from 6% to 94% of the width. Colour and mark share one index and repeat
// after six, so with eight balls the last two look like the first two.
void driftingBalls(Canvas &c, int nCount, float fRadius, float fOpacity) {
    for (int i = 0; i < nCount; i++) {
        BallLook ball;
        ball.base = ballColor(i % 6);
        ball.mark = i % 6;
        ball.opacity = fOpacity;
        // The divisor is kept at 1 or more, so a single ball lands at 6% instead of dividing zero
        // by zero.
        const float x = c.width() * (0.06f + 0.88f * float(i) / float(std::max(1, nCount - 1)));
        // Stepping by 5 modulo 7 scatters the heights without a random generator: i = 0, 1, 2, 3
        // gives 0, 5, 3, 1, so y is 0.82, 0.52, 0.64 and 0.76 of the height. The eighth ball is
        // level with the first.
        const float y = c.height() * (0.82f - 0.06f * float((i * 5) % 7));
        paintBall(c, x, y, fRadius * (0.8f + 0.1f * float(i % 3)), ball);
    }
}

// The shadow's offset grows with the outline, one pixel more than its width, so a thick outline
// doesn't hide it.
TextLook creamTitle(float fOutline) {
    TextLook look;
    look.top = palette::kCream;
    look.bottom = palette::kBrassLight;
    look.outline = palette::kInk;
    look.outlineWidth = fOutline;
    look.shadow = Color{0, 0, 0, 0.5f};
    look.shadowOffset = fOutline + 1;
    return look;
}

} // namespace

// Builds the figure from back to front, each part covering the ones before it. Nearly everything
// is measured in body radii from the body's centre; the feet and the hat's brim keep fixed pixel
// heights.
Canvas paintBrimmel(int width, int height) {
    Canvas c(width, height);
    // The hat's top is 1.47 r above the centre, so the figure needs 2.47 r + 14 rows. With r at
    // most 0.3 of the height, that is about 0.74 of the height plus 14.
    const float cx = width * 0.5f, r = std::min(width * 0.42f, height * 0.3f), cy = height - r - 14;
    // Feet, then the body: one of the game's balls, grown a face.
    for (float side : {-1.0f, 1.0f})
        c.fillShape(cx + side * r * 0.45f - 26, height - 26.0f, cx + side * r * 0.45f + 26, float(height),
                    [=](float x, float y) { return sdf::ellipse(x, y, cx + side * r * 0.45f, height - 12.0f, 24, 11); },
                    palette::kBrassDark);
    BallLook body;
    body.base = palette::kTeal;
    paintBall(c, cx, cy, r, body);
    // A waving wing on the right, a resting one on the left.
    c.fillShape(cx + r * 0.7f, cy - r * 1.1f, cx + r * 1.25f, cy, [=](float x, float y) {
        // The wing starts inside the body's circle and shares its base colour, so the joint shows
        // no gap.
        return sdf::segment(x, y, cx + r * 0.85f, cy - r * 0.1f, cx + r * 1.1f, cy - r * 0.85f, r * 0.12f);
    }, palette::kTeal);
    c.fillShape(cx - r * 1.2f, cy - r * 0.2f, cx - r * 0.7f, cy + r * 0.5f, [=](float x, float y) {
        return sdf::segment(x, y, cx - r * 0.85f, cy, cx - r * 1.05f, cy + r * 0.35f, r * 0.12f);
    }, palette::kTeal);
    // Eyes with a glint, and a smile.
    for (float side : {-1.0f, 1.0f}) {
        const float ex = cx + side * r * 0.34f, ey = cy - r * 0.18f;
        c.fillShape(ex - r * 0.25f, ey - r * 0.25f, ex + r * 0.25f, ey + r * 0.25f,
                    [=](float x, float y) { return sdf::circle(x, y, ex, ey, r * 0.22f); }, palette::kCream);
        // The pupil's shift isn't multiplied by side, so both eyes look the same way, right and
        // down.
        c.fillShape(ex - r * 0.12f, ey - r * 0.1f, ex + r * 0.14f, ey + r * 0.16f,
                    [=](float x, float y) { return sdf::circle(x, y, ex + r * 0.03f, ey + r * 0.03f, r * 0.1f); }, palette::kInk);
        c.fillShape(ex, ey - r * 0.06f, ex + r * 0.08f, ey + r * 0.02f,
                    [=](float x, float y) { return sdf::circle(x, y, ex + r * 0.05f, ey - r * 0.02f, r * 0.03f); }, palette::kCream);
    }
    c.fillShape(cx - r * 0.35f, cy + r * 0.1f, cx + r * 0.35f, cy + r * 0.45f, [=](float x, float y) {
        // The max cuts the ring to the part below cy + 0.2 r, which leaves only its lower arc as
        // the smile.
        return std::max(sdf::ring(x, y, cx, cy + r * 0.05f, r * 0.3f, r * 0.04f), cy + r * 0.2f - y);
    }, palette::kInk);
    // A small brass top hat, tilted on the head.
    const float hx = cx + r * 0.1f, hy = cy - r * 0.92f;
    c.fillShape(hx - r * 0.55f, hy - 8, hx + r * 0.55f, hy + 10,
                [=](float x, float y) { return sdf::roundBox(x, y, hx - r * 0.5f, hy - 4, hx + r * 0.5f, hy + 6, 4); },
                palette::kBrassDark);
    c.fillShape(hx - r * 0.32f, hy - r * 0.6f, hx + r * 0.32f, hy,
                [=](float x, float y) { return sdf::roundBox(x, y, hx - r * 0.28f, hy - r * 0.55f, hx + r * 0.28f, hy, 5); },
                [=](float x, float) { return mix(palette::kBrassLight, palette::kBrass, std::clamp((x - hx + r * 0.3f) / (r * 0.6f), 0.0f, 1.0f)); });
    // The band is as wide as the crown and must follow it, or the crown would cover it.
    c.fillShape(hx - r * 0.3f, hy - r * 0.2f, hx + r * 0.3f, hy - r * 0.08f,
                [=](float x, float y) { return sdf::roundBox(x, y, hx - r * 0.28f, hy - r * 0.18f, hx + r * 0.28f, hy - r * 0.1f, 1); },
                hex(0xC8402A));
    return c;
}

Canvas paintSpeechBubble(int width, int height) {
    Canvas c(width, height);
    const float tail = height * 0.22f, x0 = 6, y0 = 6, x1 = width - 6.0f, y1 = height - tail;
    const float radius = std::min(width, height) * 0.22f;
    auto bubble = [=](float x, float y) {
        const float box = sdf::roundBox(x, y, x0, y0, x1, y1, radius);
        // The tail's base lies 20 pixels above the box's lower edge, so the two shapes overlap and
        // the min joins them without a seam.
        const float point = sdf::polygon(x, y, {x0 + width * 0.12f, y1 - 20, x0 + width * 0.3f, y1 - 20, x0 + 4, float(height) - 4});
        return std::min(box, point);
    };
    // Subtracting 5 grows the outline by 5 pixels; the cream face painted next leaves that margin
    // as a brass rim.
    c.fillShape(0, 0, float(width), float(height), [=](float x, float y) { return bubble(x, y) - 5; }, palette::kBrass);
    c.fillShape(0, 0, float(width), float(height), bubble, [=](float, float y) {
        return mix(palette::kCream, hex(0xF3DDB0), std::clamp(y / float(height), 0.0f, 1.0f));
    });
    return c;
}

Canvas paintMailBanner(int width, int height) {
    Canvas c(width, height);
    nightSky(c);
    driftingBalls(c, 8, height * 0.09f, 0.45f);
    // paintLogo sets its lettering at fixed sizes and rows, with "HD" at row 140, so these
    // dimensions change the room around the letters, not their scale.
    const Canvas logo = paintLogo(int(width * 0.7f), int(height * 0.7f));
    c.draw(logo, (width - logo.width()) / 2, (height - logo.height()) / 2);
    vignette(c, 0.5f);
    return c;
}

Canvas paintPublisherCard(int width, int height) {
    Canvas c(width, height);
    nightSky(c);
    paintGear(c, width * 0.5f, height * 0.42f, height * 0.2f, 14, 0.2f, palette::kBrass);
    // Both offsets are fractions of the height, so the gears stay together at any width: their
    // centres are about 0.296 of the height apart, against sizes of 0.2 and 0.09.
    paintGear(c, width * 0.5f + height * 0.27f, height * 0.3f, height * 0.09f, 9, 0.5f, palette::kBrassLight);
    FontFace font(dejavuPath("DejaVuSans-Bold.ttf"), int(height * 0.09f));
    paintText(c, font, "Quillmoor Games", width * 0.5f, height * 0.78f, creamTitle(4), true);
    vignette(c, 0.6f);
    return c;
}

Canvas paintGameCard(int width, int height) {
    Canvas c = paintWorldBackground(width, height, 2, 0);
    // This patch of night colour goes between the scenery and the logo, and reaches past the
    // logo's sides: 0.45 of the width against 0.3.
    softGlow(c, width * 0.5f, height * 0.5f, width * 0.45f, withAlpha(palette::kNight, 0.55f));
    const Canvas logo = paintLogo(int(width * 0.6f), int(height * 0.4f));
    c.draw(logo, (width - logo.width()) / 2, (height - logo.height()) / 2);
    vignette(c, 0.5f);
    return c;
}

} // namespace datagen
