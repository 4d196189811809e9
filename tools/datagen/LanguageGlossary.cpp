// The glossaries of the shipped languages and the check of the texts against them.

#include "LanguageGlossary.h"

#include "Achievements.h"
#include "FontFace.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace datagen {

namespace {

// Checks the translated texts for the agreed word of each game term and reports each find as a
// readable line. checkGlossaries gathers the English and translated texts by name, from the
// language files and the achievements, and hands them to three checks: a term's word left out, a
// word written without its accents and, for French, a short word left uncut before a vowel. The
// checks compare in small letters, so the forms in the tables must be in small letters too. The
// tables pack several forms or names into one string; splitting them drops empty parts, so an
// empty string lists nothing.
std::vector<std::string> splitAt(const std::string &text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        if (end > start) parts.push_back(text.substr(start, end - start));
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts;
}

/** Small letters of ASCII and of Latin-1 (and Œ), as UTF-8; every other character as it is. */
std::string inSmallLetters(const std::string &text) {
    std::string out;
    for (uint32_t c : decodeUtf8(text)) {
        // Capital and small letters lie 0x20 apart in both ranges: É (0xC9) becomes é (0xE9). 0xD7
        // is the multiplication sign, not a letter, and has to stay.
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
        if (c == 0x152) c = 0x153;
        // Writes the character back as UTF-8, with one to four bytes by its size: é (0xE9) becomes
        // 0xC3 0xA9.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

/** The English text's words in small letters (letters only; "Right-click" is two words). */
std::vector<std::string> englishWords(const std::string &text) {
    // The last entry is the word being built, so the list starts with one empty entry. Text that
    // ends in a non-letter leaves an empty word at the end, which matches no form.
    std::vector<std::string> words(1);
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            words.back() += char(c | 0x20);
        } else if (!words.back().empty()) {
            // Opened only after a non-empty word, so a run of blanks and signs separates once.
            words.emplace_back();
        }
    }
    return words;
}

// Compares whole entries of a list separated by blanks; a name that is only part of an entry does
// not count.
bool listed(const char *list, const std::string &name) {
    for (const std::string &entry : splitAt(list, ' '))
        if (entry == name) return true;
    return false;
}

/** The letters of Latin-1 (and œ) without their accents, as plain small letters; "" for a
 *  character that is no such letter. */
const char *plainLetter(uint32_t c) {
    // Indexed from 0xE0. The two empty entries are the division sign (0xF7) and thorn (0xFE),
    // which have no plain letter here. Capitals are not covered, so callers pass small letters.
    static const char *const kFrom0xE0[] = {"a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
                                            "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "",  "y"};
    if (c >= 0xE0 && c <= 0xFF) return kFrom0xE0[c - 0xE0];
    if (c == 0x153) return "oe";
    return "";
}

/** A text in small letters with its accents left off; the second result tells whether any
 *  letter had one. */
std::pair<std::string, bool> withoutAccents(const std::string &small) {
    std::string out;
    bool accented = false;
    for (uint32_t c : decodeUtf8(small)) {
        const char *plain = plainLetter(c);
        // Only a character found in the table counts as accented: "chaîne" gives "chaine" and
        // true.
        if (*plain) {
            out += plain;
            accented = true;
        } else if (c < 0x80) {
            out += char(c);
        } else {
            // Keeps a place for a character without a plain form but does not mark the text as
            // accented, so a Japanese word comes back as question marks and false.
            out += '?';
        }
    }
    return {out, accented};
}

// Any byte of a multi-byte UTF-8 character counts as a letter, so an accented letter is recognised
// by its last byte alone.
bool isLetterByte(char c) { return (c >= 'a' && c <= 'z') || (static_cast<unsigned char>(c) & 0x80); }

/** Words French cuts before a vowel or a mute h ("de" to "d'"). */
bool isElided(const std::string &word) {
    for (const char *elided : {"de", "le", "la", "que", "ne", "je", "se", "me", "te", "jusque", "lorsque", "puisque"})
        if (word == elided) return true;
    return false;
}

/** Whether French cuts the word before this one (in small letters): it starts with a vowel (not
 *  "y") or with a mute h. */
bool startsLikeAVowel(const std::string &small) {
    static const char *const kAspirated[] = {"hach", "haie", "hain", "hall", "halte", "hamac", "hamea", "hamst",
                                             "hanch", "handi", "hang", "hant", "harp", "hasard", "h\u00e2t", "haus",
                                             "haut", "h\u00e9ros", "h\u00e9riss", "hibou", "hocke", "hollan", "homard",
                                             "hong", "honte", "hors", "housse", "hublot", "hu\u00e9", "huit", "hurl",
                                             "hutte"};
    // Decoded so that an accented first letter is one value instead of two bytes.
    const std::vector<uint32_t> codes = decodeUtf8(small);
    if (codes.empty()) return false;
    if (codes[0] == 'h') {
        // These are beginnings of words, compared at position 0 only: "haut" also covers
        // "hauteur". A word with h that matches none of them has a mute h, as "hôtel" does.
        for (const char *aspirated : kAspirated)
            if (small.rfind(aspirated, 0) == 0) return false;
        // A lone "h" is no word to cut before.
        return codes.size() > 1;
    }
    // An accented letter is judged by its plain one: "été" by e, "œuf" by the o of "oe".
    const char *plain = codes[0] < 0x80 ? nullptr : plainLetter(codes[0]);
    const char first = plain ? plain[0] : char(codes[0]);
    // The test for '\0' is needed because strchr also finds the terminator of its string, so a
    // character without a plain letter would pass as a vowel.
    return first != '\0' && std::strchr("aeiou", first) != nullptr;
}

// Texts whose wording is not held to the glossary. The underscore matters: LEVELUP_BALLS_SINGULAR
// does not start with "LEVEL_" and is still checked.
bool isFree(const std::string &name) { return name.rfind("LEVEL_", 0) == 0 || name.rfind("CREDITS_", 0) == 0; }

} // namespace

// Each entry holds a key, the English forms split by '|', and the names of texts where the English
// word means something else. Forms are compared with whole words, which is why plurals and
// "swapping" are listed on their own. The key links an entry to the words in glossaries().
const std::vector<GlossaryTerm> &glossaryTerms() {
    static const std::vector<GlossaryTerm> kTerms = {
        {"ball", "ball|balls", ""},
        {"chain", "chain|chains", ""},
        {"launcher", "launcher|launchers", ""},
        {"coin", "coin|coins", ""},
        {"bonus", "bonus|bonuses", ""},
        {"level", "level|levels", "UPGRADE_STRENGTH"},
        {"wave", "wave|waves", ""},
        {"combo", "combo", ""},
        {"keeper", "keeper", ""},
        {"journey", "journey", ""},
        {"exit", "exit", "MENU_EXIT"},
        {"upgrade", "upgrade|upgrades", ""},
        {"grid", "grid|grids", ""},
        {"swap", "swap|swaps|swapping", ""},
        {"balloon", "balloon|balloons", ""},
        {"mine", "mine|mines", "STORY_HEADLINE7_MID"},
        {"festival", "festival", ""},
        {"duel", "duel", ""},
        {"path", "path", ""},
        {"score", "score", ""},
        {"cell", "cell|cells", ""},
        {"star", "star|stars", ""},
        {"computer", "computer|computers", ""},
    };
    return kTerms;
}

// The options' swap button holds a word or two ("Swap balls" becomes the swap alone where the
// word for balls does not fit it), and Japanese counts balls with 個.
const std::vector<Glossary> &glossaries() {
    // Each entry holds a term's key, the accepted forms split by '|', and the names of texts that
    // may do without them. Forms are searched for inside the text, so a stem is enough: "échang"
    // accepts both "échange" and "échanger". A second form is needed where the stem changes, as in
    // "bonus|boni". An entry whose key matches no term is passed over by glossaryMisses without a
    // message.
    static const std::vector<Glossary> kGlossaries = {
        {"french", {
            {"ball", "boule", "OPTIONS_SHAKE"}, {"chain", "chaîne", ""}, {"launcher", "lanceur", ""}, {"coin", "pièce", ""},
            {"bonus", "bonus", ""}, {"level", "niveau", ""}, {"wave", "vague", ""}, {"combo", "combo", ""},
            {"keeper", "gardien", ""}, {"journey", "voyage", ""}, {"exit", "sortie", ""},
            {"upgrade", "amélioration", ""}, {"grid", "grille", ""}, {"swap", "échang", ""},
            {"balloon", "ballon", ""}, {"mine", "mine", ""}, {"festival", "fête", ""}, {"duel", "duel", ""},
            {"path", "chemin", ""}, {"score", "score", ""},
            {"cell", "case", ""}, {"star", "étoile", ""}, {"computer", "ordinateur", ""},
        }},
        {"german", {
            {"ball", "kugel", "OPTIONS_SHAKE"}, {"chain", "kette", ""}, {"launcher", "werfer", ""}, {"coin", "münze", ""},
            {"bonus", "bonus|boni", ""}, {"level", "level", ""}, {"wave", "welle", ""}, {"combo", "kombo", ""},
            {"keeper", "hüter", ""}, {"journey", "reise", ""}, {"exit", "ausgang", ""}, {"upgrade", "upgrade", ""},
            {"grid", "gitter", ""}, {"swap", "tausch", ""}, {"balloon", "ballon", ""}, {"mine", "mine", ""},
            {"festival", "fest", ""}, {"duel", "duell", ""}, {"path", "bahn", ""}, {"score", "punkte", ""},
            {"cell", "feld|felder", ""}, {"star", "stern", ""}, {"computer", "computer", ""},
        }},
        {"italian", {
            {"ball", "biglia|biglie", "OPTIONS_SHAKE"}, {"chain", "catena|catene", ""}, {"launcher", "lanciatore", ""},
            {"coin", "monet", ""}, {"bonus", "bonus", ""}, {"level", "livell", ""}, {"wave", "ondat", ""},
            {"combo", "combo", ""}, {"keeper", "custode", ""}, {"journey", "viaggi", ""}, {"exit", "uscita", ""},
            {"upgrade", "potenziament", ""}, {"grid", "griglia|griglie", ""}, {"swap", "scambi", ""},
            {"balloon", "palloncin", ""}, {"mine", "mina|mine", ""}, {"festival", "festa", ""},
            {"duel", "duello", ""}, {"path", "percorso", ""}, {"score", "punti", ""},
            {"cell", "casell", ""}, {"star", "stell", ""}, {"computer", "computer", ""},
        }},
        {"spanish", {
            {"ball", "bola", "OPTIONS_SHAKE"}, {"chain", "cadena", ""}, {"launcher", "lanzador", ""}, {"coin", "moneda", ""},
            {"bonus", "bonus", ""}, {"level", "nivel", ""}, {"wave", "oleada", ""}, {"combo", "combo", ""},
            {"keeper", "guardián", ""}, {"journey", "viaje", ""}, {"exit", "salida", ""}, {"upgrade", "mejora", ""},
            {"grid", "cuadrícula", ""}, {"swap", "cambi", ""}, {"balloon", "globo", ""}, {"mine", "mina", ""},
            {"festival", "fiesta", ""}, {"duel", "duelo", ""}, {"path", "camino", ""}, {"score", "puntos", ""},
            {"cell", "casilla", ""}, {"star", "estrella", ""}, {"computer", "ordenador", ""},
        }},
        {"swedish", {
            {"ball", "kula|kulor", ""}, {"chain", "kedj", ""}, {"launcher", "slunga", ""}, {"coin", "mynt", ""},
            {"bonus", "bonus", ""}, {"level", "nivå", ""}, {"wave", "våg", ""}, {"combo", "kombo", ""},
            {"keeper", "väktare", ""}, {"journey", "resa|resan", ""}, {"exit", "utgång", ""},
            {"upgrade", "uppgradering", ""}, {"grid", "rutnät", ""}, {"swap", "byt", ""},
            {"balloon", "ballong", ""}, {"mine", "mina|minor", ""}, {"festival", "festival", ""},
            {"duel", "duell", ""}, {"path", "bana", ""}, {"score", "poäng", ""},
            {"cell", "ruta|rutor", ""}, {"star", "stjärn", ""}, {"computer", "dator", ""},
        }},
        {"dutch", {
            {"ball", "bal", "OPTIONS_SHAKE"}, {"chain", "ketting", ""}, {"launcher", "kanon", ""}, {"coin", "munt", ""},
            {"bonus", "bonus", ""}, {"level", "level", ""}, {"wave", "golf|golven", ""}, {"combo", "combo", ""},
            {"keeper", "hoeder", ""}, {"journey", "reis", ""}, {"exit", "uitgang", ""}, {"upgrade", "upgrade", ""},
            {"grid", "raster", ""}, {"swap", "wissel", ""}, {"balloon", "ballon", ""}, {"mine", "mijn", ""},
            {"festival", "feest", ""}, {"duel", "duel", ""}, {"path", "baan", ""}, {"score", "score", ""},
            {"cell", "vak", ""}, {"star", "ster", ""}, {"computer", "computer", ""},
        }},
        {"japanese", {
            {"ball", "玉", "OPTIONS_SHAKE LEVELUP_BALLS_SINGULAR LEVELUP_BALLS_PLURAL"}, {"chain", "チェーン", ""}, {"launcher", "発射台", ""}, {"coin", "コイン", ""},
            {"bonus", "ボーナス", ""}, {"level", "ステージ", ""}, {"wave", "ウェーブ", ""}, {"combo", "コンボ", ""},
            {"keeper", "守り人", ""}, {"journey", "旅", ""}, {"exit", "出口", ""}, {"upgrade", "強化", ""},
            {"grid", "グリッド", ""}, {"swap", "入れ替え", ""}, {"balloon", "風船", ""}, {"mine", "機雷", ""},
            {"festival", "祭り", ""}, {"duel", "対戦", ""}, {"path", "道", ""}, {"score", "スコア", ""},
            {"cell", "マス", ""}, {"star", "星", ""}, {"computer", "パソコン", ""},
        }},
    };
    return kGlossaries;
}

// Reads entries of the form [NAME] followed by the text, which runs to the next '['. A text
// therefore cannot contain '[' itself. Anything before the first '[' is ignored, and a file that
// cannot be opened gives an empty map.
std::map<std::string, std::string> readLanguageTexts(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.rfind("\xEF\xBB\xBF", 0) == 0) file.erase(0, 3);
    std::map<std::string, std::string> texts;
    for (size_t open = file.find('['); open != std::string::npos;) {
        const size_t close = file.find(']', open);
        // A name without its closing bracket ends the reading; the entries before it are kept.
        if (close == std::string::npos) break;
        const size_t next = file.find('[', close);
        std::string text;
        // The last text runs to the end of the file. Line breaks in the file are only layout and
        // are dropped; '^' stands for a line break in the text.
        for (char c : file.substr(close + 1, (next == std::string::npos ? file.size() : next) - close - 1))
            if (c != '\r' && c != '\n') text += c == '^' ? '\n' : c;
        // Only tabs are cut at the front, so leading blanks stay part of the text.
        text.erase(0, text.find_first_not_of('\t'));
        // For a text of nothing but blanks the search returns npos, and npos + 1 is 0, so the
        // whole text is erased.
        text.erase(text.find_last_not_of(" \t") + 1);
        // If a name occurs twice, the later text wins.
        texts[file.substr(open + 1, close - open - 1)] = text;
        open = next;
    }
    return texts;
}

// Gives the achievements' texts names like those from the files, "ACHIEVEMENT_01_TITLE" for the
// first, so the same checks can run over them. English and translated texts are both named here
// and so pair up. An unknown language gives an empty map.
std::map<std::string, std::string> achievementTexts(const std::string &language) {
    std::map<std::string, std::string> texts;
    for (const AchievementLanguage &entry : achievementLanguages()) {
        if (language != entry.language) continue;
        for (int i = 0; i < kAchievementCount; i++) {
            const std::string name = "ACHIEVEMENT_0" + std::to_string(i + 1);
            texts[name + "_TITLE"] = entry.texts[i].title;
            texts[name + "_LOCKED"] = entry.texts[i].locked;
            texts[name + "_ACHIEVED"] = entry.texts[i].achieved;
        }
    }
    return texts;
}

// Walks the English texts, finds the terms each one uses and looks for the agreed word in the
// translation of the same name. With "Swap the balls", French has to contain both "échang" and
// "boule"; "Échangez les billes" gives one miss, for the ball. One text can give several misses.
std::vector<std::string> glossaryMisses(const Glossary &glossary, const std::map<std::string, std::string> &english,
                                        const std::map<std::string, std::string> &translated) {
    std::vector<std::string> misses;
    for (const auto &[name, englishText] : english) {
        const auto found = translated.find(name);
        // A text that has no translation is skipped, not reported.
        if (isFree(name) || found == translated.end()) continue;
        const std::vector<std::string> words = englishWords(englishText);
        const std::string text = inSmallLetters(found->second);
        for (const GlossaryTerm &term : glossaryTerms()) {
            bool named = false;
            for (const std::string &form : splitAt(term.english, '|'))
                for (const std::string &word : words) named = named || word == form;
            if (!named || listed(term.otherSense, name)) continue;
            for (const GlossaryWord &word : glossary.words) {
                // The keys are C strings, so they are compared by content; == would compare their
                // addresses.
                if (std::strcmp(word.key, term.key) != 0 || listed(word.free, name)) continue;
                bool kept = false;
                // One of the forms is enough, anywhere in the text, even inside a longer word.
                for (const std::string &form : splitAt(word.forms, '|')) kept = kept || text.find(form) != std::string::npos;
                if (!kept)
                    misses.push_back(std::string(glossary.language) + ": " + name + " says \"" + found->second +
                                     "\" without \"" + word.forms + "\" for \"" + term.key + "\"");
            }
        }
    }
    return misses;
}

// Looks for agreed words written without their accents, in every translated text whether or not
// the English one uses the term. "piece" is reported for "pièce".
std::vector<std::string> accentMisses(const Glossary &glossary, const std::map<std::string, std::string> &translated) {
    std::vector<std::string> misses;
    for (const GlossaryWord &word : glossary.words)
        for (const std::string &form : splitAt(word.forms, '|')) {
            const auto [plain, accented] = withoutAccents(form);
            // A form without accents has no wrong spelling to look for.
            if (!accented) continue;
            for (const auto &[name, text] : translated) {
                const std::string small = inSmallLetters(text);
                for (size_t at = small.find(plain); at != std::string::npos; at = small.find(plain, at + 1)) {
                    // A hit must start a word, so one preceded by a letter is passed over and the
                    // search goes on from the next byte. What follows the hit is not checked,
                    // because the forms can be stems.
                    if (at > 0 && isLetterByte(small[at - 1])) continue;
                    misses.push_back(std::string(glossary.language) + ": " + name + " says \"" + text + "\" with \"" +
                                     plain + "\" for \"" + form + "\"");
                    // One report for each form and text, however often the word occurs.
                    break;
                }
            }
        }
    return misses;
}

// Finds French words that should have been cut, such as "de" before a vowel. szName is put in for
// the text placeholders, so a text such as "de %s" is judged by how that name begins.
std::vector<std::string> elisionMisses(const std::map<std::string, std::string> &texts, const std::string &szName) {
    std::vector<std::string> misses;
    for (const auto &[name, text] : texts) {
        // The text as shown: its values put in.
        std::string shown;
        for (size_t i = 0; i < text.size(); i++) {
            // A '%' at the very end has nothing after it and is copied like any other character.
            if (text[i] != '%' || i + 1 >= text.size()) {
                shown += text[i];
                continue;
            }
            // Steps over digits, dots and 'l' to the letter that ends the placeholder, as in "%2d"
            // or "%1.2s". Text placeholders become the name and %d becomes 1; anything else is
            // copied unchanged.
            size_t k = i + 1;
            while (k < text.size() && std::strchr("0123456789.l", text[k])) k++;
            if (k < text.size() && (text[k] == 's' || text[k] == '@'))
                shown += szName;
            else if (k < text.size() && text[k] == 'd')
                shown += "1";
            else
                shown += text.substr(i, k + 1 - i);
            // k stands on the placeholder's last character, and the loop's i++ moves past it.
            i = k;
        }
        // Its words, each with the character before it and whether only blanks follow it to the
        // next word.
        const std::vector<uint32_t> codes = decodeUtf8(inSmallLetters(shown));
        // The limit of 0x800 keeps every letter within the two-byte form written below. It also
        // leaves out the curly apostrophe (0x2019), so "qu’elle" splits into "qu" and "elle".
        auto isLetter = [](uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0x800); };
        struct Word {
            std::string text;
            uint32_t before;
            bool blanksAfter;
        };
        std::vector<Word> words;
        for (size_t i = 0; i < codes.size();) {
            if (!isLetter(codes[i])) {
                i++;
                continue;
            }
            // The start of the text counts as a blank before the first word.
            Word word{"", i > 0 ? codes[i - 1] : ' ', false};
            for (; i < codes.size() && isLetter(codes[i]); i++) {
                const uint32_t c = codes[i];
                if (c < 0x80) {
                    word.text += char(c);
                } else {
                    word.text += char(0xC0 | (c >> 6));
                    word.text += char(0x80 | (c & 0x3F));
                }
            }
            size_t k = i;
            while (k < codes.size() && (codes[k] == ' ' || codes[k] == '\n' || codes[k] == 0xA0)) k++;
            // True only if at least one blank and nothing else lies before the next letter. A
            // comma or a number in between clears it: in "de 1 image" the word after "de" in the
            // list is "image", but the two do not touch.
            word.blanksAfter = k > i && k < codes.size() && isLetter(codes[k]);
            words.push_back(word);
        }
        // Written as w + 1 < size() because size() - 1 would wrap round to a huge value for a text
        // without words.
        for (size_t w = 0; w + 1 < words.size(); w++) {
            const Word &word = words[w], &next = words[w + 1];
            // "Arrêtez-le", "qu'elle": a pronoun after its verb or a word already cut stays.
            if (!word.blanksAfter || word.before == '-' || word.before == '\'' || word.before == 0x2019) continue;
            // "la école" and "de hôtel" are reported, "le homard" is not. "si" is handled apart
            // because French cuts it before "il" and "ils" only: "si elle" stays.
            const bool cut = (isElided(word.text) && startsLikeAVowel(next.text)) ||
                             (word.text == "si" && (next.text == "il" || next.text == "ils"));
            if (cut)
                misses.push_back("french: " + name + " says \"" + word.text + " " + next.text + "\" in \"" + shown + "\"");
        }
    }
    return misses;
}

std::vector<std::string> checkGlossaries(const std::string &languageDir) {
    std::map<std::string, std::string> english = readLanguageTexts(languageDir + "/english.lng");
    // insert keeps what is already there, so a text from the file wins over an achievement text of
    // the same name.
    for (const auto &entry : achievementTexts("english")) english.insert(entry);
    std::vector<std::string> misses;
    for (const Glossary &glossary : glossaries()) {
        // If the language's file cannot be read, this map starts empty and only the achievement
        // texts are checked.
        std::map<std::string, std::string> translated =
            readLanguageTexts(languageDir + "/" + glossary.language + ".lng");
        for (const auto &entry : achievementTexts(glossary.language)) translated.insert(entry);
        for (std::string &miss : glossaryMisses(glossary, english, translated)) misses.push_back(std::move(miss));
        for (std::string &miss : accentMisses(glossary, translated)) misses.push_back(std::move(miss));
        // The elision rules are French ones, and the reports they give carry that language's name.
        if (std::strcmp(glossary.language, "french") == 0)
            for (std::string &miss : elisionMisses(translated, "Orvalune HD")) misses.push_back(std::move(miss));
    }
    return misses;
}

} // namespace datagen
