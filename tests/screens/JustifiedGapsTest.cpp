// Justified texts open no wide gaps between their words, in the languages of long words (Swedish,
// Dutch, Spanish, Italian) and in English: the completion screen's congratulation run for real,
// the minigame's start card as it is built (in the first world and later), and every tutorial
// bubble as the level draws it. Each
// line's words, as laid out in widgets or drawn with the real fonts, stand at most three spaces
// apart: a line that would stretch further is left ragged.

#include "ScreenTestKit.h"

#include "DrawnTexts.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMinigame.h"
#include "GText.h"
#include "GTutorialPlacements.h"
#include "KWidget.h"
#include "KWidgetText.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

/** A piece of text where it stands on the screen. */
struct Placed {
    const GText *lpFont;
    float x, y, fZoom, fKerning;
    std::string szText;
};

/** The text widgets of a tree, at their places on the screen. */
void collectWidgets(const KWidget *lpWidget, float x, float y, std::vector<Placed> &out) {
    for (const KWidget *lpChild = lpWidget->_children._lpHead; lpChild;
         lpChild = static_cast<const KWidget *>(lpChild->_lpNext)) {
        const float cx = x + lpChild->_fX, cy = y + lpChild->_fY;
        if (const auto *lpText = dynamic_cast<const KWidgetText *>(lpChild); lpText && lpText->_lpFont)
            out.push_back({lpText->_lpFont, cx, cy, lpText->_fZoomArg, lpText->_fKerningArg, lpText->_szText});
        collectWidgets(lpChild, cx, cy, out);
    }
}

/** One line for each gap between two words of a justified line wider than three of the font's
 *  spaces: a justified line is laid out or drawn a word at a time, each word with the spaces
 *  after it but the last. */
std::vector<std::string> wideGaps(const std::vector<Placed> &pieces) {
    // The pieces of one line: one font, one zoom, one top.
    std::map<std::tuple<const GText *, float, float>, std::vector<const Placed *>> lines;
    for (const Placed &piece : pieces)
        lines[{piece.lpFont, piece.fZoom, piece.y}].push_back(&piece);
    std::vector<std::string> wide;
    for (auto &[key, line] : lines) {
        std::sort(line.begin(), line.end(), [](const Placed *a, const Placed *b) { return a->x < b->x; });
        GText *lpFont = const_cast<GText *>(std::get<0>(key));
        for (size_t i = 1; i < line.size(); i++) {
            const Placed &left = *line[i - 1], &right = *line[i];
            std::string szWord = left.szText;
            const size_t nSpaces = szWord.size() - std::min(szWord.size(), szWord.find_last_not_of(' ') + 1);
            if (nSpaces == 0)
                continue; // a line's end: what follows on its top is another column's
            szWord.resize(szWord.size() - nSpaces);
            const float fEnd = left.x + lpFont->getStringWidth(szWord.c_str(), left.fKerning, left.fZoom, false);
            const float fSpace = lpFont->getStringWidth(" ", left.fKerning, left.fZoom, false);
            const float fGap = right.x - fEnd;
            if (fGap > 3 * fSpace * static_cast<float>(nSpaces))
                wide.push_back("\"" + szWord + "\" and \"" + right.szText + "\" " + std::to_string(fGap) +
                               " apart, spaces " + std::to_string(fSpace) + " wide");
        }
    }
    return wide;
}

class JustifiedGaps : public screentest::ScreenTest, public ::testing::WithParamInterface<const char *> {
protected:
    const char *language() const override { return GetParam(); }
};

TEST_P(JustifiedGaps, TheCompletionScreensCongratulation) {
    game().nLevel = 111;
    game().bGameFinished = 1;
    std::vector<Placed> pieces;
    onFrame = [&](int32_t nFrame) {
        if (nFrame == 30) {
            collectWidgets(GGame::_lpWidRoot, 0, 0, pieces);
            tap(304 + 94, 519 + 30);
        }
    };
    GGame::showCompletionScreen();
    ASSERT_GT(pieces.size(), 5u);
    for (const std::string &szGap : wideGaps(pieces))
        ADD_FAILURE() << szGap;
}

TEST_P(JustifiedGaps, TheMinigamesStartCard) {
    // In the first world the card's two columns, later its paragraph.
    for (int32_t nLevel : {1, 60}) {
        GGame::_lpLevel->state().nLevel = nLevel;
        GMinigame minigame(GGame::_lpKWindow);
        minigame.createStartupCard();
        std::vector<Placed> pieces;
        collectWidgets(minigame._lpStartupCard, 0, 0, pieces);
        minigame.destroyStartupCard();
        ASSERT_GE(pieces.size(), 4u) << "level " << nLevel;
        for (const std::string &szGap : wideGaps(pieces))
            ADD_FAILURE() << "level " << nLevel << ": " << szGap;
    }
}

TEST_P(JustifiedGaps, EveryTutorialBubble) {
    GLevel &level = *GGame::_lpLevel;
    level._lpWidRoot = GGame::_lpWidRoot;
    level.state().bTutorial = 1;
    level.createTutorial();
    for (const GTutorialPlacement &place : kTutorialPlacements) {
        for (GTutorialBubble &bubble : level.state().bubble)
            bubble.fAlpha = 0;
        level.showTutorial(place.nMessage);
        level.state().bubble[0].fAlpha = 1;
        textfit::DrawnTexts drawn;
        level.blitTutorial();
        std::vector<Placed> pieces;
        for (const textfit::DrawnText &text : drawn.texts())
            pieces.push_back({text.drawn.lpFont, text.drawn.x, text.drawn.y, text.drawn.fZoom, text.drawn.fKerning,
                              text.szText});
        ASSERT_FALSE(pieces.empty()) << place.nMessage;
        for (const std::string &szGap : wideGaps(pieces))
            ADD_FAILURE() << "bubble " << place.nMessage << ": " << szGap;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, JustifiedGaps, ::testing::Values("english", "swedish", "dutch", "spanish", "italian"),
                         orvtest::languageTestName);

} // namespace
