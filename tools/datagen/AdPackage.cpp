// The banners: a night-blue panel in a brass rim, the game's picture in a round window, its
// title in cream and gold, a line under it and a brass button with the call.

#include "AdPackage.h"

#include "FontFace.h"
#include "VrxDashboardPackage.h"
#include "Paint.h"
#include "Palette.h"
#include "PictureWriter.h"
#include "Shapes.h"
#include "TextPainter.h"
#include "ZipWriter.h"

#include <cmath>

namespace datagen {

namespace {

// Paints the advertising banners, writes the JSON rules that refer to them and packs both into zip
// files. The table in adGames drives everything: adPackageEntries runs through it to paint two
// banners a game with paintAdBanner, and makeAdRules runs through it to describe them. Both sides
// take the picture names from pictureName, so the rules and the files in the zip agree.
// makeAdPackageFiles comes last and wraps the entries, together with a second zip that holds an
// empty frame.
constexpr int kBannerWidth = 768;
constexpr int kBannerHeight = 75;

// Gives, for example, ad_moonloom_portrait.png. A change to this pattern reaches the rules and the
// packed files together, which is why neither spells the name out.
std::string pictureName(const AdGame &game, bool landscape) {
    return std::string("ad_") + game.name + (landscape ? "_landscape.png" : "_portrait.png");
}

/** The game's picture inside a round window of radius r. */
void paintMotif(Canvas &c, const AdGame &game, float cx, float cy, float r) {
    const Color face = hex(game.colour);
    // The brass disc is 3 pixels larger than the window and is painted first, so the window laid
    // over it leaves a 3 pixel rim. The gradient runs from 0 at the window's top to 1 at its
    // bottom, and clamp01 holds it in range on the rim beyond.
    c.fillShape(cx - r - 3, cy - r - 3, cx + r + 3, cy + r + 3, [=](float x, float y) { return sdf::circle(x, y, cx, cy, r + 3); },
                [=](float, float y) { return mix(palette::kBrassLight, palette::kBrassDark, clamp01((y - cy + r) / (2 * r))); });
    c.fillShape(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return sdf::circle(x, y, cx, cy, r); },
                [=](float, float y) { return mix(shade(face, 0.55f), palette::kNight, clamp01((y - cy + r) / (2 * r))); });
    switch (game.motif) {
    case 0: // three balls in a row
        // Steps of two pick colours 0, 2 and 4. With r = 26 the balls stand 15.6 pixels apart with
        // a radius of about 8.3, which keeps the outer two inside the window.
        for (int i = 0; i < 3; i++) {
            BallLook ball;
            ball.base = ballColor(i * 2);
            ball.mark = i * 2;
            paintBall(c, cx + (i - 1) * r * 0.6f, cy + (i == 1 ? -r * 0.12f : r * 0.1f), r * 0.32f, ball);
        }
        break;
    case 1:
        paintGear(c, cx, cy, r * 0.72f, 10, 0.2f, palette::kBrass);
        break;
    case 2: // a lantern's glow over water
        softGlow(c, cx, cy - r * 0.15f, r * 0.9f, withAlpha(palette::kBrassLight, 0.8f));
        // The larger of two distances is the overlap of their shapes: the disc, and what lies more
        // than 0.35 r below the centre. The disc is a pixel smaller than the window, so the water
        // does not touch the rim.
        c.fillShape(cx - r, cy, cx + r, cy + r, [=](float x, float y) { return std::max(sdf::circle(x, y, cx, cy, r - 1), cy + r * 0.35f - y); },
                    withAlpha(palette::kTeal, 0.85f));
        c.fillShape(cx - r, cy - r, cx + r, cy + r,
                    [=](float x, float y) { return sdf::roundBox(x, y, cx - r * 0.22f, cy - r * 0.45f, cx + r * 0.22f, cy + r * 0.2f, 3); },
                    palette::kCream);
        break;
    case 3: // a crescent moon and two stars
        // Negating the second circle's distance turns it inside out, so the maximum cuts it from
        // the first and leaves a crescent.
        c.fillShape(cx - r, cy - r, cx + r, cy + r,
                    [=](float x, float y) { return std::max(sdf::circle(x, y, cx - r * 0.1f, cy, r * 0.6f), -sdf::circle(x, y, cx + r * 0.15f, cy - r * 0.15f, r * 0.5f)); },
                    palette::kCream);
        // One number places both coordinates: 0.45 gives a star at (0.45 r, -0.35 r) and 0.62 one
        // at (0.62 r, -0.18 r).
        for (float dx : {0.45f, 0.62f}) softGlow(c, cx + r * dx, cy + r * (dx - 0.8f), r * 0.18f, palette::kBrassLight);
        break;
    default: { // a five-pointed star
        std::vector<float> star;
        for (int i = 0; i < 10; i++) {
            // Ten points, 36 degrees apart, start at -90 degrees, which is straight up because y
            // grows downwards. Even points lie at 0.7 r and odd ones at 0.3 r, so tips and notches
            // alternate.
            const float a = float(M_PI) * (i / 5.0f - 0.5f);
            const float k = (i % 2 ? 0.3f : 0.7f) * r;
            star.push_back(cx + k * std::cos(a));
            star.push_back(cy + k * std::sin(a));
        }
        softGlow(c, cx, cy, r, withAlpha(tint(face, 0.5f), 0.7f));
        c.fillShape(cx - r, cy - r, cx + r, cy + r, [star](float x, float y) { return sdf::polygon(x, y, star); },
                    [=](float, float y) { return mix(palette::kBrassLight, palette::kBrass, clamp01((y - cy + r) / (2 * r))); });
        break;
    }
    }
}

} // namespace

const std::vector<AdGame> &adGames() {
    // The two small numbers after the colour are the motif and then the weight: 1, 3 means the
    // gear with weight 3. The first string goes unescaped into file names, JSON and the store
    // address, so keep it to plain lowercase letters.
    static const std::vector<AdGame> games = {
        {"brambleflight", "Brambleflight", "Steer a seed-kite through the thorny hedges", "Play free", 0x2F6B3A, 4, 4, "slide", "slide"},
        {"cogwhistle", "Cogwhistle Express", "Lay the rails, wind the clockwork engine", "Get it", 0x6B3A22, 1, 3, "scroll_left", "scroll_right"},
        {"moonloom", "Moonloom", "Weave the night sky one thread of stars at a time", "Play free", 0x2B3270, 3, 2, "alpha", "alpha"},
        {"pebblepop", "Pebble Pop Parade", "Match the river pebbles before the tide turns", "Get it", 0x1E6C7A, 0, 2, "slide", "alpha"},
        {"lanternreef", "Lanternreef", "Light the deep reef and lead the fish home", "Play free", 0x3B2F6E, 2, 1, "scroll_right", "scroll_left"},
    };
    return games;
}

Canvas paintAdBanner(const AdGame &game, bool landscape) {
    Canvas c(kBannerWidth, kBannerHeight);
    PanelLook panel;
    panel.face = mix(hex(game.colour), palette::kNight, 0.35f);
    panel.radius = 12.0f;
    panel.rimWidth = 4.0f;
    paintPanel(c, 0, 0, kBannerWidth, kBannerHeight, panel);

    // The two layouts differ just in these three positions. Portrait leaves 530 pixels from the
    // text's start to the button, landscape 507 to the picture's rim. Nothing here measures or
    // wraps the text, so new titles and taglines have to fit the narrower space.
    const float buttonX0 = landscape ? 16.0f : 618.0f;
    const float motifX = landscape ? 712.0f : 44.0f;
    const float textX = landscape ? 176.0f : 88.0f;
    paintMotif(c, game, motifX, kBannerHeight / 2.0f, 26.0f);

    TextLook title;
    title.top = hex(0xFFF3C8);
    title.bottom = hex(0xE0A030);
    title.outline = hex(0x2A1606);
    title.outlineWidth = 2.0f;
    title.shadow = Color{0, 0, 0, 0.5f};
    title.shadowOffset = 2.0f;
    paintText(c, FontFace(dejavuPath("DejaVuSerif-Bold.ttf"), 28), game.title, textX, 35, title);
    TextLook line;
    line.top = line.bottom = palette::kCream;
    paintText(c, FontFace(dejavuPath("DejaVuSans.ttf"), 15), game.tagline, textX + 2, 60, line);

    paintButton(c, buttonX0, 17, buttonX0 + 134, 58, 1, palette::kTeal);
    TextLook call;
    call.top = hex(0xFFFFFF);
    call.bottom = palette::kCream;
    call.outline = palette::kInk;
    call.outlineWidth = 1.5f;
    // The 67 is half the button's width of 134, so the call sits on its middle in both layouts.
    paintText(c, FontFace(dejavuPath("DejaVuSans-Bold.ttf"), 18), game.button, buttonX0 + 67, 44, call, true);
    return c;
}

std::string makeAdRules() {
    std::string ads;
    for (const AdGame &game : adGames()) {
        // One effect object serves both orientations of a game, so it is built once and inserted
        // twice.
        const std::string effect = std::string("{\"effect\": {\"on\": \"") + game.effectOn + "\", \"off\": \"" + game.effectOff +
                                   "\"}, \"display_from\": \"bottom\"}";
        // The comma goes before each entry except the first, because JSON allows none after the
        // last. The texts are joined as they are, without escaping.
        ads += std::string(ads.empty() ? "" : ",\n") + "        \"" + game.name + "\": {\n" +
               "          \"identifier\": \"com.quillmoorgames." + game.name + "\",\n" +
               "          \"type\": \"vrx\",\n" +
               "          \"weight\": " + std::to_string(game.weight) + ",\n" +
               "          \"appstore_url\": \"" + kStoreUrl + game.name + "\",\n" +
               "          \"images\": {\"en\": {\"portrait\": \"" + pictureName(game, false) + "\", \"landscape\": \"" +
               pictureName(game, true) + "\"}},\n" +
               "          \"positioning\": {\"UIDeviceOrientationPortrait\": " + effect + ",\n" +
               "                          \"UIDeviceOrientationLandscape\": " + effect + "}\n" +
               "        }";
    }
    return "{\n"
           "  \"rules\": {\n"
           "    \"0\": {\n"
           "      \"display_length\": 20,\n"
           "      \"time_between_ads\": 10,\n"
           "      \"transition_time\": 0,\n"
           "      \"ads\": {\n" +
           ads +
           "\n      }\n"
           "    }\n"
           "  }\n"
           "}\n";
}

std::vector<OutputFile> adPackageEntries() {
    // The rules come first, then a portrait and a landscape banner for each game: 1 + 5 * 2 = 11
    // entries before those of the dashboard.
    std::vector<OutputFile> entries = {textFile("rules.json", makeAdRules())};
    for (const AdGame &game : adGames())
        for (bool landscape : {false, true})
            entries.push_back({pictureName(game, landscape), encodePng(paintAdBanner(game, landscape))});
    // The promotion dashboard's game icons and weekly deals travel in the same package.
    for (OutputFile &entry : dashboardPackageEntries())
        entries.push_back(std::move(entry));
    return entries;
}

std::vector<OutputFile> makeAdPackageFiles() {
    // The frame a system banner would be shown in: the panel with no game in it.
    Canvas frame(kBannerWidth, kBannerHeight);
    // Radius and rim repeat the values in paintAdBanner. Change them in both places, or the empty
    // frame will no longer match the banners.
    PanelLook panel;
    panel.radius = 12.0f;
    panel.rimWidth = 4.0f;
    paintPanel(frame, 0, 0, kBannerWidth, kBannerHeight, panel);
    const std::vector<OutputFile> resources = {{"vrxads_iad_template.png", encodePng(frame)}};
    return {{"vrxads_bundlepackage.zip", storedZip(adPackageEntries())}, {"vrxads_resources.zip", storedZip(resources)}};
}

} // namespace datagen
