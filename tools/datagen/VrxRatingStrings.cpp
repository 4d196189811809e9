// The rating prompt's string table, written as text: its figures and addresses in English alone
// (every language falls back to them), its texts in every language the game ships (French with
// a no-break space before "?", as the game's own French texts).

#include "VrxLibFiles.h"

#include <utility>

namespace datagen {

namespace {

/** One entry's texts by language code, in the order the table lists them. */
using Texts = std::vector<std::pair<const char *, const char *>>;

// Pairs in a vector, not a map, keep the entries and their languages in the order written here, so
// the output is the same on each run. makeVrxRatingStrings walks the whole table, so a new entry
// or language needs no change there.
const std::vector<std::pair<const char *, Texts>> &ratingTexts() {
    // Built on the first call and kept until the program ends, which is why a reference can be
    // returned. The language guarantees a single construction even if several threads call at
    // once. The texts are copied into the JSON as they stand, so a double quote or a backslash in
    // one would have to be stored here already escaped for JSON.
    static const std::vector<std::pair<const char *, Texts>> kTexts = {
        {"alert_title", {
            {"en", "Enjoying %@?"}, {"fr", "Vous aimez %@ ?"}, {"de", "Gefällt dir %@?"}, {"it", "Ti piace %@?"},
            {"es", "¿Te gusta %@?"}, {"sv", "Gillar du %@?"}, {"nl", "Vind je %@ leuk?"}, {"ja", "%@を楽しんでいますか？"},
        }},
        {"alert_text", {
            {"en", "A few words about %@ on its store page help other players find the game. Would you write a short review?"},
            {"fr", "Quelques mots sur %@ sur sa page de la boutique aident d'autres joueurs à trouver le jeu. "
                   "Voulez-vous écrire un court avis ?"},
            {"de", "Ein paar Worte zu %@ auf seiner Shop-Seite helfen anderen Spielern, das Spiel zu finden. "
                   "Schreibst du eine kurze Bewertung?"},
            {"it", "Qualche parola su %@ nella sua pagina del negozio aiuta altri giocatori a trovare il gioco. "
                   "Vuoi scrivere una breve recensione?"},
            {"es", "Unas palabras sobre %@ en su página de la tienda ayudan a otros jugadores a encontrar el juego. "
                   "¿Quieres escribir una breve reseña?"},
            {"sv", "Några ord om %@ på dess butikssida hjälper andra spelare att hitta spelet. Vill du skriva en kort recension?"},
            {"nl", "Een paar woorden over %@ op de winkelpagina helpen andere spelers het spel te vinden. "
                   "Wil je een korte recensie schrijven?"},
            {"ja", "ストアページで%@について少し書いていただくと、ほかのプレイヤーがこのゲームを見つけやすくなります。"
                   "短いレビューを書いてみませんか？"},
        }},
        {"alert_text_short", {
            {"en", "Would you review %@?"}, {"fr", "Voulez-vous donner votre avis sur %@ ?"}, {"de", "Bewertest du %@?"},
            {"it", "Vuoi recensire %@?"}, {"es", "¿Quieres reseñar %@?"}, {"sv", "Vill du recensera %@?"},
            {"nl", "Wil je %@ beoordelen?"}, {"ja", "%@のレビューを書きませんか？"},
        }},
        {"button_title_rate", {
            {"en", "Write a review"}, {"fr", "Écrire un avis"}, {"de", "Bewertung schreiben"},
            {"it", "Scrivi una recensione"}, {"es", "Escribir una reseña"}, {"sv", "Skriv en recension"},
            {"nl", "Recensie schrijven"}, {"ja", "レビューを書く"},
        }},
        {"button_title_later", {
            {"en", "Not now"}, {"fr", "Pas maintenant"}, {"de", "Nicht jetzt"}, {"it", "Non ora"}, {"es", "Ahora no"},
            {"sv", "Inte nu"}, {"nl", "Nu niet"}, {"ja", "今はしない"},
        }},
        {"button_title_cancel", {
            {"en", "Never ask again"}, {"fr", "Ne plus demander"}, {"de", "Nicht mehr fragen"},
            {"it", "Non chiedere più"}, {"es", "No volver a preguntar"}, {"sv", "Fråga inte igen"},
            {"nl", "Niet meer vragen"}, {"ja", "今後は表示しない"},
        }},
        {"review_page_failed", {
            {"en", "The review page could not be opened."}, {"fr", "La page des avis n'a pas pu s'ouvrir."},
            {"de", "Die Bewertungsseite konnte nicht geöffnet werden."},
            {"it", "Impossibile aprire la pagina delle recensioni."}, {"es", "No se pudo abrir la página de reseñas."},
            {"sv", "Recensionssidan kunde inte öppnas."}, {"nl", "De recensiepagina kon niet worden geopend."},
            {"ja", "レビューページを開けませんでした。"},
        }},
    };
    return kTexts;
}

} // namespace

// The table is put together in three parts: the figures and the game's name, then the translated
// texts from ratingTexts, then the store id and addresses. The commas depend on that order, since
// the first two parts end in one and the last does not.
std::string makeVrxRatingStrings() {
    // Even plain numbers sit under "en", so that each entry has the same shape, a name holding
    // values by language code.
    std::string out = "{\n"
                      "  \"days_until_prompt\": {\"en\": 3},\n"
                      "  \"uses_until_prompt\": {\"en\": 5},\n"
                      "  \"significant_events_until_prompt\": {\"en\": 2},\n"
                      "  \"app_name\": {\"en\": \"Orvalune HD\"},\n";
    for (const auto &[entry, texts] : ratingTexts()) {
        // The std::string is needed because two character pointers cannot be added; it makes the
        // whole chain string concatenation.
        out += std::string("  \"") + entry + "\": {";
        // The separator goes before each text except the first, so no comma is left at the end.
        // For "alert_title", i = 0 writes "en" with nothing before it, and i = 1 writes a comma
        // and a space, then "fr".
        for (size_t i = 0; i < texts.size(); i++)
            out += std::string(i ? ", " : "") + "\"" + texts[i].first + "\": \"" + texts[i].second + "\"";
        // The comma can be written without a test for the last entry because the store id follows
        // the loop. Without those closing members it would be a trailing comma, which JSON does
        // not allow.
        out += "},\n";
    }
    // APP_ID goes into the file literally; this function does not put the store id in its place.
    out += "  \"apple_store_id\": {\"en\": \"orvalune-hd\"},\n"
           "  \"review_url\": {\"en\": \"https://store.quillmoorgames.example/APP_ID/review\"},\n"
           "  \"review_url_ipad\": {\"en\": \"https://store.quillmoorgames.example/APP_ID/review?device=tablet\"}\n"
           "}\n";
    return out;
}

} // namespace datagen
