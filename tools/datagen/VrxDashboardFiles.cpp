// The promotion dashboard's zips: pictures, layouts and string tables.

#include "VrxDashboardFiles.h"

#include "DashboardArt.h"
#include "PictureWriter.h"
#include "VrxDashboardPackage.h"
#include "ZipWriter.h"

#include <cstdio>

namespace datagen {

namespace {

/** Where the panels of one layout stand, in the 1024 by 768 points of the screen. */
struct DashboardPlaces {
    // Each place is the text of a JSON array of left, top, width and height, because node puts a
    // frame into its output without quotes.
    const char *lpszWeekly;   // weeklyView
    const char *lpszIcons;    // gameiconView
    const char *lpszClose;    // closeButton
};

// Builds one view as a JSON object. The class and outlet are put in quotes, but the frame, szMore
// and szSubviews are pasted as they come, so they must already be valid JSON. Nothing is escaped:
// a double quote or backslash in a name would break the layout.
std::string node(const char *lpszClass, const char *lpszOutlet, const char *lpszFrame, const std::string &szMore,
                 const std::string &szSubviews = std::string()) {
    std::string s = std::string("{\"class\": \"") + lpszClass + "\", \"outlet\": \"" + lpszOutlet + "\", \"frame\": " +
                    lpszFrame;
    // szMore holds ready key and value pairs with no comma at either end. The comma is added here
    // only when there is something to follow it, since a stray one would make the object invalid.
    if (!szMore.empty())
        s += ", " + szMore;
    // The caller puts the commas between the children and none after the last; a view without
    // children gets no "subviews" key at all.
    if (!szSubviews.empty())
        s += ",\n \"subviews\": [\n" + szSubviews + "]";
    return s + "}";
}

// A node of class vrxLabel with its font, colour, alignment and line count. It carries no text: a
// label's wording is not part of the layout.
std::string label(const char *lpszOutlet, const char *lpszFrame, int nSize, bool bBold, const char *lpszAlign,
                  const char *lpszColour, int nLines = 1) {
    // snprintf cuts anything longer than 255 characters, which would leave broken JSON. The short
    // colours and alignments passed in this file come to fewer than 100.
    char szMore[256];
    snprintf(szMore, sizeof(szMore),
             "\"font\": {\"size\": %d, \"bold\": %s}, \"textColor\": \"%s\", \"alignment\": \"%s\", \"lines\": %d",
             nSize, bBold ? "true" : "false", lpszColour, lpszAlign, nLines);
    return node("vrxLabel", lpszOutlet, lpszFrame, szMore);
}

/** The title panel: the big buttons' titles stand right of their pictures' arrow and bars. */
std::string titlePanel(const char *lpszFrame) {
    // Child frames count from the panel's own corner, so the background starts at 0, 0 and has the
    // panel's 420 by 600. A panel of another size would need these frames changed too. The play
    // button is centred, with 60 on either side of its 300. The main menu button starts hidden,
    // while the play button does not.
    const std::string szSubs =
        "  " + node("vrxImageView", "maintitleView.background", "[0, 0, 420, 600]", "\"image\": \"maintitle_background.png\"") +
        ",\n  " + node("vrxButton", "maintitleView.icon", "[10, 30, 400, 160]", "\"images\": {\"normal\": \"maintitle.png\"}") +
        ",\n  " + label("maintitleView.title", "[20, 210, 380, 40]", 26, true, "center", "#FFF3D6") +
        ",\n  " +
        node("vrxButton", "maintitleView.playbutton", "[60, 330, 300, 90]",
             "\"images\": {\"normal\": \"btn_play_up.png\", \"highlighted\": \"btn_play_down.png\", \"selected\": "
             "\"btn_play_down.png\"}, \"font\": {\"size\": 30, \"bold\": true}, \"titleInsets\": [60, 8], "
             "\"actions\": {\"touchUpInside\": \"playbuttonclick:\"}") +
        ",\n  " +
        node("vrxButton", "maintitleView.mmbutton", "[60, 450, 300, 70]",
             "\"hidden\": true, \"images\": {\"normal\": \"btn_main_up.png\", \"highlighted\": \"btn_main_down.png\", "
             "\"selected\": \"btn_main_down.png\"}, \"font\": {\"size\": 24, \"bold\": true}, \"titleInsets\": [56, 8], "
             "\"actions\": {\"touchUpInside\": \"mmbuttonclick:\"}") +
        "\n";
    // The panel itself has no settings beyond its frame, hence the empty szMore, which node leaves
    // out.
    return node("vrxpromodashboardMainTitleView", "maintitleView", lpszFrame, "", szSubs);
}

/** The weekly deal: its heading right of the picture's corner ribbon (on two lines where one
 *  would be too long), its "learn more" button wide enough for the longer languages. */
std::string weeklyPanel(const char *lpszFrame) {
    // The background is a button as large as the panel, and "learn more" sends the same
    // dealClicked: action, so both lead to the deal. The tag and game icon lie on top of that
    // button and are marked as taking no interaction. The heading runs from 84 to 334, just short
    // of the tag at 340, and the countdown ends at 250, before "learn more" at 270; longer texts
    // or wider frames have to respect these gaps.
    const std::string szSubs =
        "  " +
        node("vrxButton", "weeklyView.background", "[0, 0, 460, 280]",
             "\"images\": {\"normal\": \"weekly_up.png\", \"highlighted\": \"weekly_down.png\"}, \"actions\": "
             "{\"touchUpInside\": \"dealClicked:\"}") +
        ",\n  " + node("vrxImageView", "weeklyView.weeklytag", "[340, 10, 110, 110]", "\"interaction\": false") +
        ",\n  " + node("vrxImageView", "weeklyView.gameicon", "[30, 70, 100, 100]", "\"interaction\": false") +
        ",\n  " + label("weeklyView.weeklydealLabel", "[84, 12, 250, 50]", 24, true, "left", "#F6D77B", 2) +
        ",\n  " + label("weeklyView.gameTitle", "[145, 70, 200, 30]", 20, true, "left", "#FFF3D6") +
        ",\n  " + label("weeklyView.gameDescription", "[145, 104, 290, 70]", 15, false, "left", "#FFF3D6", 3) +
        ",\n  " + label("weeklyView.countdownLabel", "[30, 190, 160, 24]", 15, false, "left", "#F6D77B") +
        ",\n  " + label("weeklyView.countdown", "[30, 214, 220, 34]", 24, true, "left", "#FFF3D6") +
        ",\n  " +
        node("vrxButton", "weeklyView.learnMore", "[270, 222, 170, 40]",
             "\"images\": {\"normal\": \"icon_learn.png\"}, \"font\": {\"size\": 15, \"bold\": true}, \"actions\": "
             "{\"touchUpInside\": \"dealClicked:\"}") +
        "\n";
    return node("vrxpromodashboardWeeklyView", "weeklyView", lpszFrame, "", szSubs);
}

std::string iconsPanel(const char *lpszFrame) {
    // Stacked from top to bottom: the title down to 30, the scroll view from 34 to 264, the page
    // control from 266 to 296, all within the 300 the layouts give this panel. The scroll view has
    // no children here and the page control starts with a single page, so the layout holds no game
    // icons.
    const std::string szSubs =
        "  " + label("gameiconView.title", "[0, 0, 460, 30]", 20, true, "center", "#F6D77B") + ",\n  " +
        node("vrxScrollView", "gameiconView.scrollview", "[0, 34, 460, 230]", "\"paging\": true, \"clips\": true") + ",\n  " +
        node("vrxPageControl", "gameiconView.pages", "[0, 266, 460, 30]",
             "\"pages\": 1, \"currentPage\": 0, \"actions\": {\"valueChanged\": \"changePage:\"}") +
        "\n";
    return node("vrxpromodashboardGameIconsView", "gameiconView", lpszFrame, "", szSubs);
}

std::string loadingPanel() {
    // The message has no wording here, only its place and look. The button is centred in the
    // panel's 400, with 125 on either side of its 150.
    const std::string szSubs =
        "  " + label("loadingView.messagetext", "[20, 40, 360, 40]", 22, true, "center", "#FFF3D6") + ",\n  " +
        node("vrxButton", "loadingView.cancelbutton", "[125, 120, 150, 44]",
             "\"background\": \"#1E8C9A\", \"font\": {\"size\": 18, \"bold\": true}, \"actions\": "
             "{\"touchUpInside\": \"action_cancel_button:\"}") +
        "\n";
    // Centred on the screen: 312 + 400 + 312 makes 1024 and 284 + 200 + 284 makes 768. It starts
    // hidden, and unlike the other panels takes no frame from the caller, so it stands in the same
    // place in every layout.
    return node("vrxpromodashboardLoadingView", "loadingView", "[312, 284, 400, 200]",
                "\"hidden\": true, \"background\": \"#0B0E1ED8\"", szSubs);
}

/** The more-games screen's promotion: a button the size of "promo.png" halved. */
std::string promotionPanel(const char *lpszFrame) {
    // The button fills its panel, so the frame passed in should also be 300 by 150.
    const std::string szSubs =
        "  " + node("vrxButton", "promoButton", "[0, 0, 300, 150]",
                    "\"images\": {\"normal\": \"promo.png\"}, \"actions\": {\"touchUpInside\": \"OnPromo:\"}") +
        "\n";
    return node("vrxpromodashboardMoreGamesView", "moreGamesView", lpszFrame, "", szSubs);
}

/** A layout: the left panel (the title panel, or the more-games promotion) beside the weekly
 *  deal and the strip of games, over the background and frame, with the close button and the
 *  connecting panel. */
std::string layout(const std::string &szLeftPanel, const DashboardPlaces &places) {
    // szLeftPanel and the other panels arrive as complete nodes, so only the commas between them
    // are added here. The connecting panel comes last in the list because its frame, from 312 to
    // 712 across, overlaps both the left panel and the weekly deal. A new view should go in before
    // it.
    const std::string szSubs =
        " " + node("vrxView", "winBackground", "[0, 0, 1024, 768]", "\"background\": \"#000000\", \"hidden\": true") +
        ",\n " + node("vrxImageView", "backgroundImageView", "[0, 0, 1024, 768]", "\"image\": \"background.png\"") +
        ",\n " + node("vrxImageView", "frameImageView", "[0, 0, 1024, 768]", "\"image\": \"frame.png\"") + ",\n " +
        szLeftPanel + ",\n " + weeklyPanel(places.lpszWeekly) + ",\n " + iconsPanel(places.lpszIcons) +
        ",\n " +
        node("vrxButton", "closeButton", places.lpszClose,
             "\"hidden\": true, \"background\": \"#C8402A\", \"titles\": {\"normal\": \"X\"}, \"font\": {\"size\": 26, "
             "\"bold\": true}, \"actions\": {\"touchUpInside\": \"OnClose:\"}") +
        ",\n " + loadingPanel() + "\n";
    return node("vrxView", "view", "[0, 0, 1024, 768]", "", szSubs) + "\n";
}

/** One entry of a string table: its text in each of the game's languages. */
struct Entry {
    // Plain pointers that own nothing, meant for string literals, which last as long as the
    // program.
    const char *lpszKey;
    // Entries are filled by position, so two swapped texts would still compile and end up under
    // the wrong languages. All eight must be given, since table appends each without checking for
    // null.
    const char *en, *fr, *de, *it, *es, *sv, *nl, *ja;
};

// Writes the entries as one JSON object, in the order given, with each key holding an object of
// texts by language code. An empty list gives an empty object.
std::string table(const std::vector<Entry> &entries) {
    std::string s = "{\n";
    for (size_t i = 0; i < entries.size(); i++) {
        const Entry &e = entries[i];
        // Texts go in unescaped, so they must not contain a double quote or a backslash;
        // apostrophes and UTF-8 letters are fine in JSON. The last entry takes no comma, as JSON
        // allows none there.
        s += std::string("  \"") + e.lpszKey + "\": {\"en\": \"" + e.en + "\", \"fr\": \"" + e.fr + "\", \"de\": \"" +
             e.de + "\", \"it\": \"" + e.it + "\", \"es\": \"" + e.es + "\", \"sv\": \"" + e.sv + "\", \"nl\": \"" +
             e.nl + "\", \"ja\": \"" + e.ja + "\"}" + (i + 1 < entries.size() ? ",\n" : "\n");
    }
    return s + "}\n";
}

// Each picture is painted at its own listed size and encoded straight away, so just one unencoded
// picture is held at a time. They are added after whatever files already holds.
void addPictures(std::vector<OutputFile> &files, const std::vector<DashboardPicture> &pictures) {
    for (const DashboardPicture &picture : pictures)
        files.push_back({picture.name, encodePng(picture.paint(picture.width, picture.height))});
}

} // namespace

std::string makeDashboardLayout(bool bSkinned) {
    // Both variants use the same panels at the same sizes and differ only in their places. The
    // skinned right column ends at 498 + 460 = 958 instead of 980, and the strip of games follows
    // the weekly deal after 20 points instead of 30.
    if (bSkinned)
        return layout(titlePanel("[70, 70, 420, 600]"), {"[498, 70, 460, 280]", "[498, 370, 460, 300]", "[942, 14, 52, 52]"});
    return layout(titlePanel("[60, 70, 420, 600]"), {"[520, 70, 460, 280]", "[520, 380, 460, 300]", "[950, 20, 52, 52]"});
}

// The promotion shares its centre with the skinned title panel: 130 + 150 = 70 + 210 = 280 across
// and 295 + 75 = 70 + 300 = 370 down. The other places repeat those of the skinned dashboard, so
// moving a panel there means moving it here as well.
std::string makeMoreGamesLayout() {
    // Windowed like the skinned dashboard, the promotion where the title panel stands.
    return layout(promotionPanel("[130, 295, 300, 150]"), {"[498, 70, 460, 280]", "[498, 370, 460, 300]", "[942, 14, 52, 52]"});
}

// The layouts hold no wording apart from the close button's X; the dashboard's general texts are
// kept here by key. Keys must stay unique, because table would write a repeated one twice into the
// same object.
std::string makeDashboardStrings() {
    return table({
        {"no_connection", "No connection to the internet. Please try again later.",
         "Pas de connexion à Internet. Veuillez réessayer plus tard.",
         "Keine Verbindung zum Internet. Bitte versuche es später noch einmal.",
         "Nessuna connessione a Internet. Riprova più tardi.", "No hay conexión a Internet. Inténtalo más tarde.",
         "Ingen internetanslutning. Försök igen senare.", "Geen internetverbinding. Probeer het later opnieuw.",
         "インターネットに接続できません。後でもう一度お試しください。"},
        {"page_failed", "The page could not be opened.", "La page n'a pas pu s'ouvrir.",
         "Die Seite konnte nicht geöffnet werden.", "Impossibile aprire la pagina.", "No se pudo abrir la página.",
         "Sidan kunde inte öppnas.", "De pagina kon niet worden geopend.", "ページを開けませんでした。"},
        {"seemoregames", "More games from Quillmoor", "Plus de jeux de Quillmoor", "Mehr Spiele von Quillmoor",
         "Altri giochi di Quillmoor", "Más juegos de Quillmoor", "Fler spel från Quillmoor", "Meer spellen van Quillmoor",
         "Quillmoorのほかのゲーム"},
        {"connecting", "Connecting...", "Connexion...", "Verbinde...", "Connessione...", "Conectando...", "Ansluter...",
         "Verbinden...", "接続中..."},
        {"cancel", "Cancel", "Annuler", "Abbrechen", "Annulla", "Cancelar", "Avbryt", "Annuleren", "キャンセル"},
        {"resume_buttontitle", "Resume", "Reprendre", "Weiter", "Riprendi", "Continuar", "Fortsätt", "Hervatten", "再開"},
        {"playnow_buttontitle", "Play now", "Jouer", "Jetzt spielen", "Gioca ora", "Jugar ya", "Spela nu", "Nu spelen",
         "プレイ"},
        {"mm_buttontitle", "Main menu", "Menu principal", "Hauptmenü", "Menu principale", "Menú principal", "Huvudmeny",
         "Hoofdmenu", "メインメニュー"},
        {"m_buttontitle", "Menu", "Menu", "Menü", "Menu", "Menú", "Meny", "Menu", "メニュー"},
        {"learn_more", "Learn more", "En savoir plus", "Mehr erfahren", "Scopri di più", "Más información", "Läs mer",
         "Meer info", "詳しく見る"},
        {"endsin", "Ends in", "Se termine dans", "Endet in", "Termina tra", "Termina en", "Slutar om", "Eindigt over",
         "終了まで"},
        // The count's word after "endsin" and the count ("Endet in 03 Tagen": after German "in"
        // the plural takes the dative), for one day and for several.
        {"day", "day", "jour", "Tag", "giorno", "día", "dag", "dag", "日"},
        {"days", "days", "jours", "Tagen", "giorni", "días", "dagar", "dagen", "日"},
    });
}

// Goes through the same table function, so even the last entry, which has one value for all
// languages, fills every language's slot.
std::string makeMoreGamesStrings() {
    return table({
        {"newsletter_emailtitle", "A game for you: Orvalune HD", "Un jeu pour toi : Orvalune HD",
         "Ein Spiel für dich: Orvalune HD", "Un gioco per te: Orvalune HD", "Un juego para ti: Orvalune HD",
         "Ett spel för dig: Orvalune HD", "Een spel voor jou: Orvalune HD", "あなたへのゲーム：Orvalune HD"},
        {"newsletter_emailtext", "I am playing Orvalune HD and thought you might like it too.",
         "Je joue à Orvalune HD et je pense qu'il te plaira aussi.",
         "Ich spiele Orvalune HD und dachte, es gefällt dir vielleicht auch.",
         "Sto giocando a Orvalune HD e ho pensato che potrebbe piacere anche a te.",
         "Estoy jugando a Orvalune HD y creo que también te gustará.",
         "Jag spelar Orvalune HD och tänkte att du också kanske gillar det.",
         "Ik speel Orvalune HD en dacht dat jij het ook leuk zou vinden.",
         "Orvalune HDを遊んでいます。きっと気に入ると思います。"},
        {"dbgcrosssell_emailaddress", "friends@quillmoorgames.example", "friends@quillmoorgames.example",
         "friends@quillmoorgames.example", "friends@quillmoorgames.example", "friends@quillmoorgames.example",
         "friends@quillmoorgames.example", "friends@quillmoorgames.example", "friends@quillmoorgames.example"},
    });
}

// Kept apart from the other two tables because it names the game: it goes into the game-specific
// zip, they into the resources zip.
std::string makeDashboardTitleStrings() {
    return table({{"maintitle", "Orvalune HD", "Orvalune HD", "Orvalune HD", "Orvalune HD", "Orvalune HD", "Orvalune HD",
                   "Orvalune HD", "Orvalune HD"}});
}

OutputFile makeDashboardResourcesZip() {
    std::vector<OutputFile> files;
    // The savings figures come from the list that makeWeeklySpecial also takes its discounts from,
    // so the tags drawn and the offers made stay in step.
    addPictures(files, dashboardResourcePictures(dashboardOfferSavings()));
    // false gives the full-screen layout and true the windowed one; the file names have to match
    // that choice.
    files.push_back(textFile("vrxpromodashboard-ipad.json", makeDashboardLayout(false)));
    files.push_back(textFile("vrxpromodashboardSkinned-ipad.json", makeDashboardLayout(true)));
    files.push_back(textFile("vrxpromodashboardMoreGames-ipad.json", makeMoreGamesLayout()));
    files.push_back(textFile("vrxpromodashboard.vrxstrings", makeDashboardStrings()));
    files.push_back(textFile("vrxmoregames.vrxstrings", makeMoreGamesStrings()));
    return {"vrxpromodashboard_resources.zip", storedZip(files)};
}

OutputFile makeDashboardGameSpecificZip() {
    std::vector<OutputFile> files;
    // Unlike the resource pictures, these don't depend on the offers, so a change of savings
    // leaves this zip's pictures alone.
    addPictures(files, dashboardGamePictures());
    files.push_back(textFile("vrxpromodashboard_maintitle.vrxstrings", makeDashboardTitleStrings()));
    return {"vrxpromodashboard_gamespecific.zip", storedZip(files)};
}

} // namespace datagen
