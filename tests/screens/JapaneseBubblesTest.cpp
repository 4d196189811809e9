// The tutorial's bubbles in Japanese as the level draws them, read back from the strings drawn:
// a bubble takes the width that holds its text in full lines, so that no line but the last is
// short (under two thirds of the text's width), none is wider than the text, and no line ends
// where a reader would not end it.

#include "ScreenTestKit.h"

#include "DrawnTexts.h"
#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMessageIds.h"
#include "GText.h"
#include "GTutorialPlacements.h"
#include "JapaneseLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class JapaneseBubbles : public screentest::ScreenTest {
protected:
    const char *language() const override { return "japanese"; }

    void SetUp() override {
        ScreenTest::SetUp();
        GLevel &level = *GGame::_lpLevel;
        level._lpWidRoot = GGame::_lpWidRoot;
        level.state().bTutorial = 1;
        level.createTutorial();
    }

    struct Line {
        std::string szText;
        float fWidth;
    };
    /** A message's bubble shown alone and drawn: its lines, each with its drawn width, and the
     *  width its text was given. */
    std::vector<Line> drawnLines(int32_t nMessage, float &fTextWidth) {
        GLevel &level = *GGame::_lpLevel;
        for (GTutorialBubble &bubble : level.state().bubble)
            bubble.fAlpha = 0;
        level.showTutorial(nMessage);
        GTutorialBubble &bubble = level.state().bubble[0];
        bubble.fAlpha = 1;
        fTextWidth = bubble.fWidth - 88;
        textfit::DrawnTexts drawn;
        level.blitTutorial();
        const float fTextBottom = bubble.fY + bubble.fHeight - 48 - (bubble.bOk ? 40.0f : 0.0f);
        std::vector<Line> lines;
        for (const textfit::DrawnText &text : drawn.texts()) {
            const GText::GDrawnString &s = text.drawn;
            if (s.y < fTextBottom)
                lines.push_back(
                    {text.szText, s.lpFont->getStringWidth(text.szText.c_str(), s.fKerning, s.fZoom, s.bFirstKern)});
        }
        return lines;
    }
};

TEST_F(JapaneseBubbles, TheDeviceLessonFillsTwoLines) {
    // It was drawn "玉を飛ばしたい場所を / クリックか / タッチしよう。" in the bubble's narrowest
    // width, which a text without spaces always took: its lines are never stretched.
    float fTextWidth = 0;
    const std::vector<Line> lines = drawnLines(G_MSG_TUTORIAL_2_DEVICE, fTextWidth);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].szText, "玉を飛ばしたい場所を");
    EXPECT_EQ(lines[1].szText, "クリックかタッチしよう。");
}

TEST_F(JapaneseBubbles, NoShortLineInTheMiddleAndNoneTooWide) {
    int32_t nLines = 0;
    for (const GTutorialPlacement &place : kTutorialPlacements) {
        const std::string szName = GApp::_lpszIdTable[place.nMessage - GApp::kFirstMessage];
        float fTextWidth = 0;
        const std::vector<Line> lines = drawnLines(place.nMessage, fTextWidth);
        ASSERT_FALSE(lines.empty()) << szName;
        std::vector<std::string> texts;
        for (size_t i = 0; i < lines.size(); i++) {
            nLines++;
            texts.push_back(lines[i].szText);
            const std::string szLine = szName + ": \"" + lines[i].szText + "\" ";
            EXPECT_LE(lines[i].fWidth, fTextWidth) << szLine << "is wider than its text";
            if (i + 1 < lines.size()) {
                EXPECT_GE(lines[i].fWidth, fTextWidth * 2 / 3) << szLine << "is short";
            }
        }
        for (const std::string &szBad : orvtest::badJapaneseBreaks(GApp::getMessage(uint32_t(place.nMessage)), texts))
            ADD_FAILURE() << szName << ": " << szBad;
    }
    std::printf("  %d lines of %zu bubbles judged\n", nLines, std::size(kTutorialPlacements));
}

} // namespace
