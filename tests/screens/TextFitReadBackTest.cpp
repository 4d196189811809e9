// What the text-fit check reads of a screen, on a real headless window with the game's fonts:
// recordings of the strings drawn may overlap (one made while another is on, nested or taking its
// place) and each ends only itself, the others recording on; and a label drawn in a colour that
// does not stand out from what it is drawn on leaves no ink and is a fault, the same label in
// white is not.

#include "ScreenTestKit.h"

#include "DrawnTexts.h"
#include "GGame.h"
#include "GText.h"
#include "KWidget.h"
#include "KWidgetText.h"
#include "KWindow.h"
#include "ScreenCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TextFitReadBack : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        GGame::_lpKWindow->setWorldView(0, 0, 0, 1, true);
    }
};

std::vector<std::string> textsOf(const textfit::DrawnTexts &drawn) {
    std::vector<std::string> out;
    for (const textfit::DrawnText &text : drawn.texts())
        out.push_back(text.szText);
    return out;
}

TEST_F(TextFitReadBack, RecordingsOverlapAndEachEndsOnlyItself) {
    ASSERT_NE(GGame::_lpFontSmall, nullptr);
    const auto draw = [](const char *lpszText) {
        GGame::_lpFontSmall->drawStringFromLeft(lpszText, 100, 100, 0, 1, false);
    };
    const auto lpHookBefore = GText::_lpOnDraw;
    auto lpOuter = std::make_unique<textfit::DrawnTexts>();
    draw("one");
    auto lpInner = std::make_unique<textfit::DrawnTexts>();
    draw("two");
    // A new recording in the place of the inner one: made before the one it replaces ends.
    lpInner = std::make_unique<textfit::DrawnTexts>();
    draw("three");
    EXPECT_EQ(textsOf(*lpOuter), (std::vector<std::string>{"one", "two", "three"}));
    lpOuter.reset();
    draw("four");
    EXPECT_EQ(textsOf(*lpInner), (std::vector<std::string>{"three", "four"}));
    lpInner.reset();
    EXPECT_EQ(GText::_lpOnDraw, lpHookBefore) << "the hook found before the first recording is put back";
}

TEST_F(TextFitReadBack, ALabelThatDoesNotStandOutFromTheGreyInksNothing) {
    ASSERT_NE(GGame::_lpFontSmall, nullptr);
    auto *lpPanel = new KWidget(GGame::_lpWidRoot, 100, 100, 400, 80, 1);
    auto *lpLabel = new KWidgetText(lpPanel, 20, 20, 360, 40, 1);
    lpLabel->setFont(GGame::_lpFontSmall);
    lpLabel->setText("Orvalune");
    textfit::FontSpacings spacings;
    // The grey the ink is read against is 128 of 255: white stands out, 140 does not.
    for (const float fColour : {1.0f, 140.0f / 255}) {
        SCOPED_TRACE(fColour);
        GGame::_lpFontSmall->setBlitColor(fColour, fColour, fColour, 1);
        textfit::ScreenCheck screen("the panel", "english", spacings);
        screen.addWidgets(lpPanel);
        GGame::_lpFontSmall->setBlitColor(1, 1, 1, 1);
        ASSERT_EQ(screen.screen().texts.size(), 1u);
        const std::vector<std::string> faults = screen.faults();
        if (fColour == 1.0f) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0], "the panel in english: \"Orvalune\" inks nothing (nothing of it stands out from what it "
                             "is drawn on)");
    }
    delete lpPanel;
}

} // namespace
