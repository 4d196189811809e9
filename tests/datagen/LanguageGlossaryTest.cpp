// The glossaries the generator holds the translations to: every shipped language has one with a
// word for each of the game's terms, the shipped files and achievements keep to them, and the
// check finds a text that leaves a term out while passing over other senses of the English word,
// the turns a language is free to take, and place names. French cuts "de", "le", "que" and the
// like before a vowel or a mute h: in the language file, the achievements and the publisher
// library's texts, with the game's name put where a text takes a name.

#include "LanguageGlossary.h"
#include "VrxDashboardFiles.h"
#include "VrxDashboardPackage.h"
#include "VrxLibFiles.h"

#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>

using namespace datagen;

TEST(LanguageGlossary, EveryShippedLanguageHasAWordForEveryTerm) {
    std::set<std::string> languages;
    for (const Glossary &glossary : glossaries()) {
        languages.insert(glossary.language);
        std::set<std::string> keys;
        for (const GlossaryWord &word : glossary.words) keys.insert(word.key);
        for (const GlossaryTerm &term : glossaryTerms()) EXPECT_EQ(keys.count(term.key), 1u) << glossary.language << " " << term.key;
        EXPECT_EQ(keys.size(), glossaryTerms().size()) << glossary.language;
    }
    std::set<std::string> shipped(std::begin(orvtest::kShippedLanguages), std::end(orvtest::kShippedLanguages));
    shipped.erase("english");
    EXPECT_EQ(languages, shipped);
}

TEST(LanguageGlossary, TheShippedTextsAndAchievementsKeepToIt) {
    for (const std::string &miss : checkGlossaries(std::string(ORV_SOURCE_DIR) + "/data-src")) ADD_FAILURE() << miss;
}

TEST(LanguageGlossary, FindsATextThatLeavesATermOut) {
    const Glossary &french = glossaries().front();
    ASSERT_STREQ(french.language, "french");
    const std::map<std::string, std::string> english = {
        {"TUTORIAL_6", "Catch them with your launcher."}, {"TUTORIAL_7", "Balls left in your launcher."},
        {"OPTIONS_SHAKE", "Swap balls"},                   {"UPGRADE_STRENGTH", "Level"},
        {"LEVEL_07", "Ball Hill"},                         {"MENU_PLAY", "Play"},
        {"HELP_DONE", "Done"},
    };
    const std::map<std::string, std::string> translated = {
        {"TUTORIAL_6", "Attrapez-les avec votre canon."}, {"TUTORIAL_7", "Les BOULES restées dans le LANCEUR."},
        {"OPTIONS_SHAKE", "Échange de boules"},           {"UPGRADE_STRENGTH", "Force"},
        {"LEVEL_07", "Colline"},                          {"MENU_PLAY", "Jouer"},
    };
    const std::vector<std::string> misses = glossaryMisses(french, english, translated);
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_NE(misses[0].find("TUTORIAL_6"), std::string::npos) << misses[0];
    EXPECT_NE(misses[0].find("lanceur"), std::string::npos) << misses[0];
}

TEST(LanguageGlossary, FindsAWordWrittenWithoutItsAccents) {
    const Glossary &french = glossaries().front();
    ASSERT_STREQ(french.language, "french");
    const struct {
        const char *lpszText;
        bool bMissed;
    } cases[] = {
        {"Chaines en vue", true},       {"Les chaînes de glace", false}, {"ECHANGER les boules", true},
        {"Échange des boules", false}, {"Un enchainement", false},      {"Cinq pieces", true},
    };
    for (const auto &c : cases) {
        const std::vector<std::string> misses = accentMisses(french, {{"TEXT", c.lpszText}});
        EXPECT_EQ(!misses.empty(), c.bMissed) << c.lpszText;
    }
}

TEST(LanguageGlossary, ReadsTheTextsAsTheGameDoes) {
    const std::map<std::string, std::string> texts =
        readLanguageTexts(std::string(ORV_SOURCE_DIR) + "/data-src/english.lng");
    EXPECT_EQ(texts.size(), 375u);
    EXPECT_EQ(texts.at("RESUME_YES_DESCR"), "Pick up your journey\nwhere you left it.");
    EXPECT_EQ(texts.at("MAP_LEVEL"), "Level %d of %d");
}

TEST(LanguageGlossary, FindsAFrenchWordLeftWholeBeforeAVowel) {
    const struct {
        const char *lpszText;
        bool bMissed;
    } cases[] = {
        {"Envoyez-moi des nouvelles de %@.", true}, // "de Orvalune HD"
        {"Des nouvelles d'Orvalune HD.", false},     {"Des nouvelles du jeu %@.", false},
        {"Le avion part.", true},                    {"Le héros part.", false},
        {"Arrêtez-la avant qu'elle n'atteigne la sortie.", false},
        {"La heure est venue.", true},               {"La hache tombe.", false},
        {"Si il pleut, que elle reste.", true},      {"Vous ne avez rien.", true},
        {"De 5 boules.", false},                     {"Le yaourt.", false},
        {"Une case étoile de sa couleur.", false},
    };
    for (const auto &c : cases) {
        const std::vector<std::string> misses = elisionMisses({{"TEXT", c.lpszText}}, "Orvalune HD");
        EXPECT_EQ(!misses.empty(), c.bMissed) << c.lpszText;
    }
}

TEST(LanguageGlossary, ThePublisherLibrarysFrenchTextsAreCutBeforeAVowel) {
    // The French texts of the library's string tables and of the weekly deals, as the generator
    // writes them.
    std::map<std::string, std::string> french;
    const std::regex frenchText("\"fr\": \"((?:[^\"\\\\]|\\\\.)*)\"");
    for (const std::string &szFile : {makeVrxSplashStrings(), makeVrxRatingStrings(), makeDashboardStrings(),
                                      makeMoreGamesStrings(), makeWeeklySpecial()})
        for (std::sregex_iterator it(szFile.begin(), szFile.end(), frenchText), end; it != end; ++it)
            french["TEXT_" + std::to_string(french.size())] = (*it)[1].str();
    EXPECT_GT(french.size(), 30u);
    for (const std::string &miss : elisionMisses(french, "Orvalune HD")) ADD_FAILURE() << miss;
}
