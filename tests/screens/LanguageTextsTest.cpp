// The check that a screen speaks its language, by a table of drawn strings against a few texts of
// a French file: a whole text, a line or a word of it, in capitals, with its values filled in, a
// name, a number or a path is the language's; an English string, a text's value alone or a string
// that is only near a text is not, and the fault names the screen, the language and the string.

#include "LanguageTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

textfit::LanguageTexts frenchTexts() {
    textfit::LanguageTexts texts("french");
    texts.add("Bienvenue à Orvalune !");
    texts.add("Reprenez votre voyage^là où vous l'avez laissé.");
    texts.add("Niveau %d sur %d");
    texts.add("Bravo, %s !");
    texts.add("+%d pièces");
    texts.add("100%% gagné");
    texts.addName("Lanternreef");
    return texts;
}

TEST(LanguageTexts, TakesTheLanguagesOwnTextsAndNamesNumbersAndPaths) {
    const textfit::LanguageTexts texts = frenchTexts();
    const struct {
        const char *lpszDrawn;
        bool bHeld;
    } kCases[] = {
        {"Bienvenue à Orvalune !", true},
        {"BIENVENUE À ORVALUNE !", true},           // in capitals
        {"là où vous l'avez laissé.", true},          // a line of a text broken at its line break
        {"votre ", true},                             // a word of a justified line
        {"Reprenez votre voyage là où", true},        // a text wrapped elsewhere
        {"Niveau 12 sur 111", true},
        {"Bravo, Amélie !", true},
        {"+25 pièces", true},
        {"100% gagné", true},
        {"Lanternreef", true},                        // a name
        {"Lanternr...", true},                        // a name cut to fit
        {"047", true},                                // no letter
        {"\x10", true},                               // a symbol of the font
        {"/home/joueur/Musique", true},               // a path
        {"Select songs", false},                      // English written in the code
        {"Niveau douze sur 111", false},              // a number's place holds words
        {"Amélie", false},                            // a value alone is not the text
        {"Bienvenue à Paris !", false},
        {"Cancel", false},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(texts.holds(c.lpszDrawn), c.bHeld) << c.lpszDrawn;
}

TEST(LanguageTexts, NamesTheScreenAndTheStringNotInTheLanguage) {
    textfit::Screen screen;
    screen.szName = "the song picker";
    screen.szLanguage = "french";
    for (const char *lpszText : {"Bienvenue à Orvalune !", "No songs were found in", "12"}) {
        textfit::Text text;
        text.szText = lpszText;
        screen.texts.push_back(text);
    }
    const std::vector<std::string> faults = textfit::textsNotIn(screen, frenchTexts());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "the song picker in french: \"No songs were found in\" is not a text of french");
}

} // namespace
