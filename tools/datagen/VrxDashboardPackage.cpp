// The dashboard's icons: a brass-rimmed tile in the game's colour with its emblem (balls, a
// gear or a glow) and its initial in gold; the list of games and the offers of the week.

#include "VrxDashboardPackage.h"

#include "AdPackage.h"
#include "FontFace.h"
#include "Paint.h"
#include "Palette.h"
#include "PictureWriter.h"
#include "TextPainter.h"

namespace datagen {

namespace {

// Both width and height. The emblem's middle at 40, the initial's baseline at 84 and the radii in
// paintIcon are fixed pixel values chosen for this size, so they don't follow if it changes.
constexpr int kIconSize = 96;

/** A game of the strip that has no banner: announced, released after the build's time. */
const AdGame kAnnounced = {"thistlewick", "Thistlewick", "", "", 0x7A2E5A, 4, 0, "", ""};
// Written by makeDashboardIcons in place of the release date the other games share, in the same
// text form.
constexpr const char *kAnnouncedRelease = "2027-06-01 09:00:00 GMT";

// The one source of an icon's file name: icons.json, the weekly offers and the picture entries all
// use it, so a reference always matches its picture.
std::string iconName(const AdGame &game) { return std::string("promo_icon_") + game.name + ".png"; }

// makeWeeklySpecial spells out its identifiers by hand in this same form, so a change to the
// pattern has to be made there too.
std::string identifier(const AdGame &game) { return std::string("com.quillmoorgames.") + game.name + "_hd"; }

// The announced game is added to a local list and comes last, so it also gets the highest order
// number.
std::vector<AdGame> stripGames() {
    std::vector<AdGame> games = adGames();
    games.push_back(kAnnounced);
    return games;
}

Canvas paintIcon(const AdGame &game) {
    Canvas c(kIconSize, kIconSize);
    PanelLook tile;
    tile.face = mix(hex(game.colour), palette::kNight, 0.2f);
    tile.radius = 18.0f;
    tile.rimWidth = 4.0f;
    paintPanel(c, 1, 1, kIconSize - 1, kIconSize - 1, tile);

    const float cx = kIconSize / 2.0f, cy = 40.0f;
    softGlow(c, cx, cy, 30, withAlpha(tint(hex(game.colour), 0.5f), 0.6f));
    if (game.motif == 1) {
        paintGear(c, cx, cy, 24, 9, 0.3f, palette::kBrass);
    } else {
        // Motif 1 is the gear, 0 gives three balls, and any other value a single ball.
        const int count = game.motif == 0 ? 3 : 1;
        for (int i = 0; i < count; i++) {
            BallLook ball;
            // Steps of two keep the three balls different: motif 0 gives 0, 2 and 4. A single ball
            // with motif 4 gives 4.
            ball.base = ballColor((game.motif + i * 2) % 6);
            ball.mark = (game.motif + i * 2) % 6;
            const float r = count == 1 ? 18.0f : 11.0f;
            // Centres lie 24 apart around the middle: 24, 48 and 72 for three balls, whose radius
            // of 11 leaves a gap of 2. A single ball sits at 48.
            paintBall(c, cx + (i - (count - 1) / 2.0f) * 24.0f, cy, r, ball);
        }
    }

    TextLook initial;
    initial.top = palette::kCream;
    initial.bottom = palette::kBrassLight;
    initial.outline = palette::kInk;
    initial.outlineWidth = 1.5f;
    initial.shadow = Color{0, 0, 0, 0.5f};
    initial.shadowOffset = 2.0f;
    // Takes the first byte of the title, so a title has to begin with a plain ASCII letter; a
    // letter of several bytes in UTF-8 would be cut apart.
    paintText(c, FontFace(dejavuPath("DejaVuSerif-Bold.ttf"), 24), std::string(1, game.title[0]), cx, 84, initial,
              true);
    return c;
}

/** An object of texts by language, in the order given. */
std::string texts(const std::vector<std::pair<const char *, const char *>> &byLanguage) {
    // The opening brace makes the length 1, so anything longer means a pair is already there and a
    // comma is due. Texts are not escaped.
    std::string s = "{";
    for (const auto &[lpszLanguage, lpszText] : byLanguage)
        s += std::string(s.size() > 1 ? ", " : "") + "\"" + lpszLanguage + "\": \"" + lpszText + "\"";
    return s + "}";
}

std::string links(const AdGame &game) {
    return std::string("{\"ipad\": \"") + kStoreUrl + game.name + "?device=ipad\", \"iphone\": \"" + kStoreUrl +
           game.name + "?device=iphone\"}";
}

// Returns a reference into the list adGames hands out, so it relies on that list outliving the
// call. The announced game is not in it and can't be found here.
const AdGame &adGame(const char *lpszName) {
    for (const AdGame &game : adGames())
        if (std::string(game.name) == lpszName)
            return game;
    // An unknown name yields the first game, so the list must not be empty.
    return adGames().front();
}

} // namespace

const std::vector<int> &dashboardOfferSavings() {
    // The order matters: makeWeeklySpecial takes the first figure for lanternreef and the second
    // for cogwhistle, whose titles state the same discounts in words.
    static const std::vector<int> savings = {50, 25};
    return savings;
}

std::string makeDashboardIcons() {
    std::string records;
    // Counts from 1 in strip order.
    int order = 1;
    for (const AdGame &game : stripGames()) {
        records += std::string(records.empty() ? "" : ",\n") + "    {\"icon\": \"" + iconName(game) + "\", \"name\": \"" +
                   game.title + "\", \"appstore_url\": \"" + kStoreUrl + game.name + "\", \"identifier\": \"" +
                   identifier(game) + "\", \"order\": " + std::to_string(order++) + ", \"released_datetime\": \"" +
                   (game.name == kAnnounced.name ? kAnnouncedRelease : "2025-09-01 10:00:00 GMT") + "\"}";
    }
    // The strip is listed for the iPad only; the iPhone's list is present but empty.
    return "{\n  \"ipad\": [\n" + records + "\n  ],\n  \"iphone\": []\n}\n";
}

std::string makeWeeklySpecial() {
    const AdGame &moonloom = adGame("moonloom");
    const AdGame &lanternreef = adGame("lanternreef");
    const AdGame &cogwhistle = adGame("cogwhistle");
    // The name, title and description are finished JSON objects from texts, so they go in without
    // quotes.
    auto offer = [](const AdGame &game, const std::string &szName, const std::string &szTitle,
                    const std::string &szDescription, const char *lpszStart, const char *lpszEnd, int savings) {
        std::string s = "{\n    \"bundleIdentifier\": " + szName + ",\n    \"title\": " + szTitle +
                        ",\n    \"description\": " + szDescription + ",\n";
        // An offer without a start gets neither date. One with a start must have an end as well,
        // since only the start is checked.
        if (lpszStart)
            s += std::string("    \"start\": \"") + lpszStart + "\",\n    \"end\": \"" + lpszEnd + "\",\n";
        return s + "    \"savings\": " + std::to_string(savings) + ",\n    \"appstore_url\": " + links(game) +
               ",\n    \"gametitle\": \"" + game.title + "\",\n    \"icon\": \"" + iconName(game) + "\"\n  }";
    };
    // The default offer has no dates and no savings, so its 0 matches none of the figures in
    // dashboardOfferSavings.
    const std::string szDefault = offer(
        moonloom, texts({{"en", "com.quillmoorgames.moonloom_hd"}}),
        texts({{"en", "Game of the week"}, {"fr", "Jeu de la semaine"}, {"de", "Spiel der Woche"},
               {"it", "Gioco della settimana"}, {"es", "Juego de la semana"}, {"sv", "Veckans spel"},
               {"nl", "Spel van de week"}, {"ja", "今週のゲーム"}}),
        texts({{"en", "Weave the night sky one thread of stars at a time."},
               {"fr", "Tissez le ciel nocturne, une étoile après l'autre."},
               {"de", "Webe den Nachthimmel, Stern für Stern."},
               {"it", "Tessi il cielo notturno, una stella alla volta."},
               {"es", "Teje el cielo nocturno, estrella a estrella."},
               {"sv", "Väv natthimlen, en stjärna i taget."},
               {"nl", "Weef de nachthemel, ster voor ster."},
               {"ja", "星の糸で夜空を織り上げよう。"}}),
        nullptr, nullptr, 0);
    // Runs for one week. Its title promises half price, so the first savings figure has to stay
    // 50.
    const std::string szLanterns = offer(
        lanternreef, texts({{"en", "com.quillmoorgames.lanternreef_hd"}}),
        texts({{"en", "Half price this week"}, {"fr", "Moitié prix cette semaine"}, {"de", "Diese Woche: halber Preis"},
               {"it", "Metà prezzo"}, {"es", "Mitad de precio"}, {"sv", "Halva priset i veckan"},
               {"nl", "Halve prijs deze week"}, {"ja", "今週は半額"}}),
        texts({{"en", "Light the deep reef and lead the fish home."},
               {"fr", "Illuminez le récif et guidez les poissons."},
               {"de", "Erhelle das Riff und führe die Fische heim."},
               {"it", "Illumina la barriera e guida i pesci a casa."},
               {"es", "Ilumina el arrecife y guía a los peces."},
               {"sv", "Lys upp revet och led fiskarna hem."},
               {"nl", "Verlicht het rif en breng de vissen thuis."},
               {"ja", "深い海のサンゴ礁を照らして、魚たちを家へ導こう。"}}),
        "2026-12-14 00:00:00 GMT", "2026-12-21 00:00:00 GMT", dashboardOfferSavings()[0]);
    // Also one week, starting two weeks after the previous offer ends, so the two never overlap.
    // "A quarter off" goes with the second figure, 25.
    const std::string szCogs = offer(
        cogwhistle, texts({{"en", "com.quillmoorgames.cogwhistle_hd"}}),
        texts({{"en", "A quarter off"}, {"fr", "Un quart de remise"}, {"de", "Ein Viertel günstiger"},
               {"it", "Un quarto di sconto"}, {"es", "Un cuarto de descuento"}, {"sv", "En fjärdedel rabatt"},
               {"nl", "Een kwart korting"}, {"ja", "4分の1引き"}}),
        texts({{"en", "Lay the rails and wind the clockwork engine."},
               {"fr", "Posez les rails et remontez la locomotive."},
               {"de", "Verlege die Schienen und zieh die Lok auf."},
               {"it", "Posa i binari e carica la locomotiva a molla."},
               {"es", "Tiende las vías y da cuerda a la locomotora."},
               {"sv", "Lägg rälsen och dra upp urverksloket."},
               {"nl", "Leg de rails en wind de locomotief op."},
               {"ja", "線路を敷いて、ぜんまい機関車を巻こう。"}}),
        "2027-01-04 00:00:00 GMT", "2027-01-11 00:00:00 GMT", dashboardOfferSavings()[1]);
    return "{\n  \"default\": " + szDefault + ",\n  \"lanternreef\": " + szLanterns + ",\n  \"cogwhistle\": " +
           szCogs + "\n}\n";
}

std::vector<OutputFile> dashboardPackageEntries() {
    std::vector<OutputFile> entries = {textFile("icons.json", makeDashboardIcons()),
                                       textFile("weeklyspecial.json", makeWeeklySpecial())};
    // Goes through the same strip as icons.json, so each icon named there gets its picture. The
    // weekly offers pick from adGames, which the strip includes, so theirs are covered too.
    for (const AdGame &game : stripGames())
        entries.push_back({iconName(game), encodePng(paintIcon(game))});
    return entries;
}

} // namespace datagen
