#pragma once
// The game's own words in each shipped language. Where the English text of a message (or of an
// achievement) names one of the game's terms, its translation names that language's word for
// it, so that a ball, a chain or a launcher is called the same in the menus, cards, tutorial,
// help, shop, story pages and achievements. The generator checks every language file it writes
// against its glossary and tells what a text leaves out.

#include <map>
#include <string>
#include <vector>

namespace datagen {

/** One of the game's terms as the English texts name it. */
struct GlossaryTerm {
    const char *key;
    /** The English word's forms, '|' between them, in small letters. */
    const char *english;
    /** Messages whose English uses the word in another sense, ' ' between them. */
    const char *otherSense;
};

/** A language's word for a term. */
struct GlossaryWord {
    const char *key;
    /** What the translation may hold, '|' between the forms, in small letters: stems match the
     *  word's inflections and compounds. */
    const char *forms;
    /** Messages where the language says it with another turn, ' ' between them. */
    const char *free;
};

struct Glossary {
    const char *language;
    std::vector<GlossaryWord> words;
};

const std::vector<GlossaryTerm> &glossaryTerms();
/** The glossaries of the shipped languages other than English. */
const std::vector<Glossary> &glossaries();

/** A language file's texts by message name, as the game reads them ("^" a line break). */
std::map<std::string, std::string> readLanguageTexts(const std::string &path);
/** A language's achievement texts by name ("ACHIEVEMENT_01_TITLE", "_LOCKED", "_ACHIEVED"). */
std::map<std::string, std::string> achievementTexts(const std::string &language);

/** One line for each translated text that leaves out the language's word for a term its English
 *  text names. Place names (LEVEL_...) and credits are free. */
std::vector<std::string> glossaryMisses(const Glossary &glossary, const std::map<std::string, std::string> &english,
                                        const std::map<std::string, std::string> &translated);
/** One line for each text that writes one of the language's words without its accents
 *  ("chaines" for "chaînes"): a word of the text that starts with a form of the glossary written
 *  in plain letters where the form has accented ones. Place names are not free of this. */
std::vector<std::string> accentMisses(const Glossary &glossary, const std::map<std::string, std::string> &translated);
/** The misses of every shipped language file in a folder, achievements included, both kinds, and
 *  the French texts' elisions. */
std::vector<std::string> checkGlossaries(const std::string &languageDir);

/** One line for each French text where a word that French cuts before a vowel or a mute h stands
 *  whole before one: "de Orvalune" for "d'Orvalune", "le avion", "que il", "si il" ("le" of
 *  "Arrêtez-le" and a word before an aspirated h, "le héros", stay whole). A text's values count
 *  as what is put there: "%s" and "%@" as szName, numbers as digits. */
std::vector<std::string> elisionMisses(const std::map<std::string, std::string> &texts, const std::string &szName);

} // namespace datagen
