#pragma once
// Whether the texts a screen drew are those of the language it runs in: every string drawn must be
// one of the language's own texts (its language file's messages, its string tables), whole, in
// capitals or not, with any value where a text takes one ("%d", "%s", "%@"), or a whole line of
// one as the screen laid it out: the lines one layout placed one after another (a paragraph's
// lines, a justified line's words put back together) are taken together, and each must belong to
// a run of whole lines that is a whole text, its line breaks where the text has a blank (or after
// a hyphen) or, in a language that breaks lines anywhere (Japanese), anywhere: in a language that
// writes blanks between its words, a line broken inside a word is no line of the text. A piece
// of a text (a word of it, a line broken where the layout did not break it) is not the text: an English "Continue" is not French
// because a French text holds the word. A string cut to fit ("...") is the start or end of one.
// Besides, a name given as such (a player's, a game's, a song's), a string that holds no letter
// (numbers, symbols) or a path passes. A string written in the code in English, or an English
// text shown where the language has none of its own, is found. The screens' texts come from the
// text-fit check's collection (ScreenCheck, the view kit's walk), so both checks see one drawing.

#include "TextFitJudge.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace textfit {

class LanguageTexts {
public:
    /** The texts of a language, by its game name ("french") or device code ("fr"). */
    explicit LanguageTexts(std::string szLanguage);

    /** A text of the language (UTF-8; "\n" and "^" are line breaks; printf conversions stand for
     *  any value). */
    void add(const std::string &szText);
    /** A name shown as it is, in any language. */
    void addName(const std::string &szName);

    /** Whether a drawn string belongs to the language (see above). */
    bool holds(const std::string &szDrawn) const;
    /** Whether lines drawn one under the other are together a text of the language. */
    bool holdsLines(const std::vector<std::string> &lines) const;

    const std::string &language() const { return _szLanguage; }

    /** Which part of a text a string shows: all of it, or, cut to fit, its start, its end or a
     *  part inside it. */
    enum class Part { kWhole, kStart, kEnd, kInside };

private:
    /** Whether the drawn string (folded, its line breaks marked) is that part of a text (folded,
     *  its values marked); a line break inside a word only when bBreaksAnywhere. */
    static bool matches(const std::u32string &drawn, const std::u32string &pattern, Part part, bool bBreaksAnywhere);

    std::string _szLanguage;
    /** Whether the language's lines break anywhere, inside a word too. */
    bool _bBreaksAnywhere;
    /** The texts without values, by their characters without blanks; those with values. */
    std::unordered_map<std::u32string, std::vector<std::u32string>> _plain;
    std::vector<std::u32string> _valued;
    std::vector<std::u32string> _names;
};

/** One line per text of the screen that is not in the language, naming the screen and the text
 *  (the words of a line named as their line). */
std::vector<std::string> textsNotIn(const Screen &screen, const LanguageTexts &texts);

} // namespace textfit
