#pragma once
// Whether the texts a screen drew are those of the language it runs in: every string drawn must be
// part of one of the language's own texts (its language file's messages, its string tables), in
// capitals or not, broken into lines or words anywhere, with any value where a text takes one
// ("%d", "%s", "%@"); or a name given as such (a player's, a game's, a song's), or hold no letter
// at all (numbers, symbols), or be a path. A string written in the code in English, or an English
// text shown where the language has none of its own, is found. The screens' texts come from the
// text-fit check's collection (ScreenCheck, the view kit's walk), so both checks see one drawing.

#include "TextFitJudge.h"

#include <string>
#include <utility>
#include <vector>

namespace textfit {

class LanguageTexts {
public:
    explicit LanguageTexts(std::string szLanguage) : _szLanguage(std::move(szLanguage)) {}

    /** A text of the language (UTF-8; "\n" and "^" are line breaks; printf conversions stand for
     *  any value). */
    void add(const std::string &szText);
    /** A name shown as it is, in any language. */
    void addName(const std::string &szName);

    /** Whether a drawn string belongs to the language (see above). */
    bool holds(const std::string &szDrawn) const;

    const std::string &language() const { return _szLanguage; }

private:
    /** Whether the drawn string (folded) is part of a text (folded, its values marked). */
    static bool isPartOf(const std::u32string &drawn, const std::u32string &pattern);

    std::string _szLanguage;
    std::vector<std::u32string> _texts;
    std::vector<std::u32string> _names;
};

/** One line per text of the screen that is not in the language, naming the screen and the text. */
std::vector<std::string> textsNotIn(const Screen &screen, const LanguageTexts &texts);

} // namespace textfit
