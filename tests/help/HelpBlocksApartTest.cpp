// The help panel's text blocks read as blocks of their own, in every shipped language and both
// swap modes: drawn for real on a headless window with the language's font, the ink of a block
// ends at least a line's height above the ink of any block under it in the same columns (the
// swap text above the lower squares' headings, the grid texts above theirs), so that no two of
// them run together as one paragraph.

#include "BundleFixture.h"

#include "GApp.h"
#include "GGameFlow.h"
#include "GMessageIds.h"
#include "KWidget.h"
#include "ShippedLanguages.h"
#include "WidgetClearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

/** The blocks' line height: two blocks closer than one line read as one paragraph. */
constexpr float kLineHeight = 24;

class HelpBlocksApart : public helptest::BundleFixture, public ::testing::WithParamInterface<const char *> {
protected:
    const char *language() const override { return GetParam(); }
};

TEST_P(HelpBlocksApart, EachBlockEndsALineAboveTheBlocksUnderIt) {
    ASSERT_TRUE(openWindow());
    GFlow::loadStartPictures(language());
    int32_t nPairs = 0;
    float fLeast = 1e9f;
    for (int32_t nSwap : {G_MSG_HELP_SQUARE_1_2_DEVICE_SHAKE, G_MSG_HELP_SQUARE_1_2_DEVICE_TWOFINGERS}) {
        GGame::_helpSquare[1].nMessage = nSwap;
        buildPanel();
        textfit::Rect ink[GGame::kHelpSquares];
        for (int32_t i = 0; i < GGame::kHelpSquares; i++) {
            ASSERT_NE(GGame::_lpWidHelpTextContainer[i], nullptr);
            ink[i] = clearance::inkOf(*GGame::_lpWidHelpTextContainer[i]);
            ASSERT_FALSE(ink[i].empty()) << "block " << i << " draws nothing";
        }
        for (int32_t nAbove = 0; nAbove < GGame::kHelpSquares; nAbove++)
            for (int32_t nBelow = 0; nBelow < GGame::kHelpSquares; nBelow++) {
                if (ink[nAbove].overlapX(ink[nBelow]) <= 0 || ink[nBelow].y1 <= ink[nAbove].y1 || nAbove == nBelow)
                    continue;
                const float fRoom = clearance::roomBelow(ink[nAbove], ink[nBelow]);
                fLeast = std::min(fLeast, fRoom);
                EXPECT_GE(fRoom, kLineHeight) << language() << ", swap text " << nSwap << ": \""
                                              << GApp::getMessage(GGame::_helpSquare[nAbove].nMessage)
                                              << "\" runs into \""
                                              << GApp::getMessage(GGame::_helpSquare[nBelow].nMessage) << "\"";
                nPairs++;
            }
        GGame::destroyHelpWidgets();
        _lpRoot.reset();
        GFlow::deleteFont(_lpSmall);
        _lpSmall = nullptr;
        std::copy(std::begin(_savedSquares), std::end(_savedSquares), GGame::_helpSquare);
    }
    printf("%s: %d pairs of blocks one above the other, the least room between them %.0f pixels\n", language(), nPairs, fLeast);
    // The two upper blocks of each column over the row of headings, in both swap modes.
    EXPECT_GE(nPairs, 8);
}

// Every shipped language where the text-fit sweep runs them all, else the longest texts and the
// Japanese font.
#if defined(ORV_FULL_TEXT_SWEEP)
INSTANTIATE_TEST_SUITE_P(Languages, HelpBlocksApart, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);
#else
INSTANTIATE_TEST_SUITE_P(Languages, HelpBlocksApart, ::testing::Values("german", "japanese"),
                         orvtest::languageTestName);
#endif

} // namespace
