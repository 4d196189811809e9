// The check that a screen speaks its language, by a table of drawn strings against a few texts of
// a French file: a whole text, in capitals, with its values filled in, a name, a number or a path
// is the language's; a piece of a text (a word, a line broken where the text has no break), an
// English string, a text's value alone or a string that is only near a text is not. Lines one
// layout placed one after another are taken together: a text broken into lines, a justified
// line's words; in French a line breaks at a blank or after a hyphen, never inside a word, in
// Japanese anywhere. The fault names the screen, the language and the string. Against the shipped language files: no English text passes as French
// or German unless that language has it whole.

#include "LanguageTexts.h"

#include "GApp.h"
#include "GameLanguageTexts.h"
#include "ScreenTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

textfit::LanguageTexts frenchTexts() {
    textfit::LanguageTexts texts("french");
    texts.add("Bienvenue à Orvalune !");
    texts.add("Reprenez votre voyage^là où vous l'avez laissé.");
    texts.add("Niveau %d sur %d");
    texts.add("Bravo, %s !");
    texts.add("+%d pièces");
    texts.add("100%% gagné");
    texts.add("Le voyage continue");
    texts.add("Peut-être demain, Lanternreef");
    texts.add("オルヴァルーンの空にようこそ");
    texts.addName("Lanternreef");
    return texts;
}

textfit::LanguageTexts japaneseTexts() {
    textfit::LanguageTexts texts("japanese");
    texts.add("オルヴァルーンの空にようこそ");
    texts.add("Bienvenue à Orvalune !");
    return texts;
}

TEST(LanguageTexts, TakesTheLanguagesOwnWholeTextsAndNamesNumbersAndPaths) {
    const textfit::LanguageTexts texts = frenchTexts();
    const struct {
        const char *lpszDrawn;
        bool bHeld;
    } kCases[] = {
        {"Bienvenue à Orvalune !", true},
        {"BIENVENUE À ORVALUNE !", true},             // in capitals
        {"Reprenez votre voyage là où vous l'avez laissé.", true}, // its line break as a blank
        {"Niveau 12 sur 111", true},
        {"Bravo, Amélie !", true},
        {"+25 pièces", true},
        {"100% gagné", true},
        {"Lanternreef", true},                          // a name
        {"Lanternr...", true},                          // a name cut to fit
        {"Bienvenue à Orva...", true},                  // a text cut to fit
        {"047", true},                                  // no letter
        {"\x10", true},                                 // a symbol of the font
        {"/home/joueur/Musique", true},                 // a path
        {"là où vous l'avez laissé.", false},            // a line of a text, alone
        {"votre ", false},                              // a word of a text
        {"Continue", false},                            // an English word a French text holds
        {"Le voyage", false},
        {"Lantern", false},                             // a piece of a name
        {"Select songs", false},                        // English written in the code
        {"Niveau douze sur 111", false},                // a number's place holds words
        {"Amélie", false},                              // a value alone is not the text
        {"Bienvenue à Paris !", false},
        {"Cancel", false},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(texts.holds(c.lpszDrawn), c.bHeld) << c.lpszDrawn;
}

/** A text drawn in a flow: its string and its line's y. */
struct Drawn {
    const char *lpszText;
    float y;
};

std::vector<std::string> faultsOf(const std::vector<Drawn> &flow, const textfit::LanguageTexts &texts) {
    textfit::Screen screen;
    screen.szName = "the card";
    screen.szLanguage = texts.language();
    for (const Drawn &drawn : flow) {
        textfit::Text text;
        text.szText = drawn.lpszText;
        text.nFlow = 9;
        text.fLineY = drawn.y;
        screen.texts.push_back(text);
    }
    return textfit::textsNotIn(screen, texts);
}

TEST(LanguageTexts, TakesTheLinesOfAFlowTogether) {
    const textfit::LanguageTexts french = frenchTexts();
    const struct {
        const char *lpszWhat;
        std::vector<Drawn> flow;
        std::vector<std::string> faults;
    } kCases[] = {
        {"a text at its line break", {{"Reprenez votre voyage", 0}, {"là où vous l'avez laissé.", 30}}, {}},
        {"a text wrapped elsewhere", {{"Reprenez votre voyage là", 0}, {"où vous l'avez laissé.", 30}}, {}},
        {"a justified line's words, and the last line",
         {{"Reprenez ", 0}, {"votre ", 0}, {"voyage", 0}, {"là où vous l'avez laissé.", 30}},
         {}},
        {"a title above a paragraph", {{"Bravo, Amélie !", 0}, {"Le voyage ", 30}, {"continue", 30}}, {}},
        {"one line of a text", {{"Bienvenue à Orvalune !", 0}, {"là où vous l'avez laissé.", 30}},
         {"the card in french: \"là où vous l'avez laissé.\" is not a text of french"}},
        {"a justified line's words that are no text",
         {{"Le ", 0}, {"voyage ", 0}, {"commence", 0}},
         {"the card in french: \"Le voyage commence\" is not a text of french"}},
        {"a text's last line alone", {{"Bravo, Amélie !", 0}, {"voyage ", 30}, {"continue", 30}},
         {"the card in french: \"voyage continue\" is not a text of french"}},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(faultsOf(c.flow, french), c.faults) << c.lpszWhat;
}

TEST(LanguageTexts, BreaksALineInsideAWordOnlyInALanguageThatBreaksAnywhere) {
    // A French line breaks at a blank or after a hyphen; a Japanese one anywhere. The language
    // decides, not the script: Japanese characters in a French text break as French does.
    const textfit::LanguageTexts french = frenchTexts(), japanese = japaneseTexts();
    const struct {
        const char *lpszWhat;
        const textfit::LanguageTexts &texts;
        std::vector<Drawn> flow;
        std::vector<std::string> faults;
    } kCases[] = {
        {"French after a hyphen", french, {{"Peut-", 0}, {"être demain, Lanternreef", 30}}, {}},
        {"French inside a word",
         french,
         {{"Bienvenue à Orva", 0}, {"lune !", 30}},
         {"the card in french: \"Bienvenue à Orva\" is not a text of french",
          "the card in french: \"lune !\" is not a text of french"}},
        {"Japanese characters in French",
         french,
         {{"オルヴァルー", 0}, {"ンの空にようこそ", 30}},
         {"the card in french: \"オルヴァルー\" is not a text of french",
          "the card in french: \"ンの空にようこそ\" is not a text of french"}},
        {"Japanese anywhere", japanese, {{"オルヴァルー", 0}, {"ンの空にようこそ", 30}}, {}},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(faultsOf(c.flow, c.texts), c.faults) << c.lpszWhat;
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

/** A message as shown: its values filled in, its line breaks as blanks, one blank for a run,
 *  Latin letters in capitals. */
std::string shown(const char *lpszText) {
    std::string out;
    for (const char *p = lpszText; *p; p++) {
        if (*p == '%' && p[1] == '%') {
            out += '%';
            p++;
        } else if (*p == '%') {
            while (p[1] && !std::isalpha(static_cast<unsigned char>(p[1])) && p[1] != '@')
                p++;
            if (p[1])
                p++;
            out += *p == 's' || *p == '@' ? "Amélie" : "12";
        } else if (*p == '^' || *p == '\n' || *p == ' ') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const char *lpszText : GApp::_lpszGameText)
        if (lpszText)
            out.emplace_back(lpszText);
    return out;
}

class ShippedLanguageTexts : public screentest::ScreenTest {};

TEST_F(ShippedLanguageTexts, NoEnglishTextPassesAsFrenchOrGermanUnlessItIsOneOfTheirs) {
    const std::vector<std::string> english = messages();
    ASSERT_GT(english.size(), 300u);
    for (const char *lpszLanguage : {"french", "german"}) {
        SCOPED_TRACE(lpszLanguage);
        GApp::setLanguage(lpszLanguage);
        const textfit::LanguageTexts texts = textfit::gameLanguageTexts();
        std::set<std::string> theirs;
        for (const std::string &szText : messages())
            theirs.insert(shown(szText.c_str()));
        // An English text that is only a piece of one of theirs ("Continue" in "Le voyage
        // continue") is not theirs.
        size_t nTheirs = 0, nPieces = 0;
        for (const std::string &szText : english) {
            const std::string szShown = shown(szText.c_str());
            const bool bTheirs = theirs.count(szShown) > 0;
            nTheirs += bTheirs ? 1 : 0;
            nPieces += !bTheirs && std::any_of(theirs.begin(), theirs.end(), [&](const std::string &szTheirs) {
                return szTheirs.find(szShown) != std::string::npos;
            });
            EXPECT_EQ(texts.holds(szShown), bTheirs) << szText;
        }
        std::cout << english.size() << " English texts judged as " << lpszLanguage << ": " << nTheirs
                  << " of them its own, " << nPieces << " pieces of its own" << std::endl;
        EXPECT_GT(nPieces, 0u) << "the files hold English texts that are pieces of the language's";
    }
    GApp::setLanguage("english");
}

} // namespace
