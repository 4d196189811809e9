// What the text-fit check reads of a screen, on a real headless window with the game's fonts:
// recordings of the strings drawn may overlap (one made while another is on, nested or taking its
// place) and each ends only itself, the others recording on; a label drawn in a colour that
// does not stand out from what it is drawn on leaves no ink and is a fault, the same label in
// white is not; a string drawn straight to the screen and a widget's label drawn by the widget
// tree are each read back in the blend and colour it was drawn in, against the panel that lay
// under it, and one drawn unseen is a fault; and a label in a plain panel laid on a card keeps 3
// pixels from the card's rim.

#include "ScreenTestKit.h"

#include "DrawnTexts.h"
#include "GGame.h"
#include "GText.h"
#include "KWidget.h"
#include "KWidgetText.h"
#include "KWindow.h"
#include "ArtLayout.h"
#include "KWidgetGraphic.h"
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

TEST_F(TextFitReadBack, AStringOrALabelIsReadAsItWasDrawnOverWhatLayUnderIt) {
    GText *lpFont = GGame::_lpFontSmall;
    ASSERT_NE(lpFont, nullptr);
    ASSERT_NE(GGame::_lpGammaGraphics, nullptr);
    // The label lies at (100, 100) in a panel that draws nothing of its own.
    auto *lpPanel = new KWidget(GGame::_lpWidRoot, 50, 50, 450, 150, 1);
    auto *lpLabel = new KWidgetText(lpPanel, 50, 50, 300, 40, 1);
    lpLabel->setFont(lpFont);
    lpLabel->setText("Orvalune");
    lpPanel->setVisibility(false);
    const struct {
        const char *lpszWhat;
        float fPanel, fBlend;
        float colour[4];
        const char *lpszFault;
    } kCases[] = {
        {"white on a dark panel", 0.1f, 1, {1, 1, 1, 1}, nullptr},
        {"at half its blend", 0.1f, 0.5f, {1, 1, 1, 1}, nullptr},
        {"at blend 0", 0.1f, 0, {1, 1, 1, 1},
         "the panel in english: \"Orvalune\" is drawn unseen at (100, 100), at blend 0.00 in a colour of alpha 1.00"},
        {"in a colour of alpha 0", 0.1f, 1, {1, 1, 1, 0},
         "the panel in english: \"Orvalune\" is drawn unseen at (100, 100), at blend 1.00 in a colour of alpha 0.00"},
        {"white on a white panel", 1, 1, {1, 1, 1, 1},
         "the panel in english: \"Orvalune\" inks nothing (nothing of it stands out from what it is drawn on)"},
        {"in the dark panel's colour", 0.1f, 1, {0.1f, 0.1f, 0.1f, 1},
         "the panel in english: \"Orvalune\" inks nothing (nothing of it stands out from what it is drawn on)"},
    };
    textfit::FontSpacings spacings;
    for (const bool bLabel : {false, true})
        for (const auto &c : kCases) {
            SCOPED_TRACE(std::string(c.lpszWhat) + (bLabel ? ", a widget's label" : ", drawn straight"));
            GGame::_lpGammaGraphics->drawRect(50, 50, 500, 200, c.fPanel, c.fPanel, c.fPanel, 1);
            textfit::DrawnTexts drawn(true);
            lpFont->setBlitColor(c.colour[0], c.colour[1], c.colour[2], c.colour[3]);
            if (bLabel) {
                lpLabel->_fBlendingFactor = c.fBlend;
                lpPanel->setVisibility(true);
                lpPanel->blitSubTree(lpPanel->_nLayer, 0, 0, 800, 600, 0, 0, 1);
            } else {
                lpFont->setBlend(c.fBlend);
                lpFont->drawStringFromLeft("Orvalune", 100, 100, 0, 1, false);
            }
            // The font is judged as the next string finds it, white and whole.
            lpFont->setBlend(1);
            lpFont->setBlitColor(1, 1, 1, 1);
            const std::vector<textfit::DrawnText> frame = drawn.texts();
            ASSERT_EQ(frame.size(), 1u);
            textfit::ScreenCheck screen("the panel", "english", spacings);
            if (bLabel)
                screen.addWidgets(lpPanel, frame);
            screen.addDrawn(frame);
            lpPanel->setVisibility(false);
            EXPECT_EQ(screen.labelsFromFrame(), bLabel ? 1 : 0);
            EXPECT_EQ(screen.faults(), c.lpszFault ? std::vector<std::string>{c.lpszFault} : std::vector<std::string>{});
        }
    delete lpPanel;
}

TEST_F(TextFitReadBack, ALabelInAPanelOnACardKeepsClearOfTheCardsRim) {
    ASSERT_NE(GGame::_lpFontSmall, nullptr);
    constexpr int32_t kSmallCard = 56;
    loadPicture(kSmallCard);
    const artlayout::Card &card = artlayout::kCards[0];
    ASSERT_STREQ(card.lpszName, "ecrantiny.tga");
    auto *lpCard = new KWidgetGraphic(GGame::_lpWidRoot, 100, 100, static_cast<float>(card.nWidth),
                                      static_cast<float>(card.nHeight), 1);
    lpCard->setGraphic(GGame::_lpGfx[kSmallCard], 0, 0, 0, 0);
    // A panel over the whole card, drawing nothing; the label in it, on the card's face below its
    // rule.
    auto *lpPanel = new KWidget(lpCard, 0, 0, lpCard->_fWidth, lpCard->_fHeight, 1);
    auto *lpLabel = new KWidgetText(lpPanel, 0, 120, 200, 40, 1);
    lpLabel->setFont(GGame::_lpFontSmall);
    lpLabel->setText("Orvalune");
    textfit::FontSpacings spacings;
    const float fFaceLeft = artlayout::cardFace(card).x1;
    for (const float x : {fFaceLeft, fFaceLeft + 10}) {
        SCOPED_TRACE(x);
        lpLabel->setPosition(x, lpLabel->_fY, lpLabel->_fWidth, lpLabel->_fHeight);
        textfit::ScreenCheck screen("the card", "english", spacings);
        screen.addWidgets(lpCard);
        ASSERT_EQ(screen.screen().texts.size(), 1u);
        const std::vector<std::string> faults = screen.faults();
        if (x > fFaceLeft) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find("\"Orvalune\" inks "), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find(" from the edge of its card's face (111, 111)-"), std::string::npos) << faults[0];
    }
    delete lpCard;
}

} // namespace
