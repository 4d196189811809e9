// The tutorial's lesson of the grid tells the rule the grid plays by, in every shipped language: a
// star cell breaks when a ball of its colour hits it (another colour is a miss, in the tutorial
// as anywhere: tests/level's puzzle grids), so the bubble says to hit each star cell with a ball
// of its colour, in the language's word for colour.

#include "LanguageFixture.h"

#include "GApp.h"
#include "GLevel.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using TutorialGridLesson = flowtest::LanguageFixture;

TEST_P(TutorialGridLesson, SaysToHitEachStarCellWithABallOfItsColour) {
    const struct {
        const char *lpszLanguage, *lpszColour;
    } kColour[] = {{"english", "colour"}, {"french", "couleur"}, {"german", "Farbe"}, {"italian", "colore"},
                   {"spanish", "color"},  {"swedish", "färg"},   {"dutch", "kleur"},  {"japanese", "\u8272"}};
    const char *lpszColour = nullptr;
    for (const auto &c : kColour)
        if (strcmp(c.lpszLanguage, language()) == 0)
            lpszColour = c.lpszColour;
    ASSERT_NE(lpszColour, nullptr);
    char szText[GLevel::kBubbleTextSize];
    GLevel::bubbleText(G_MSG_TUTORIAL_4, szText, sizeof(szText));
    EXPECT_NE(std::string(szText).find(lpszColour), std::string::npos) << szText;
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialGridLesson, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);

} // namespace
