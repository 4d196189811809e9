// Justified paragraphs as a reader sees them, in every shipped language (two outside optimised
// trees, as the text-fit sweep): the completion screen's congratulation run for real (each of the
// lines a reader counts on it judged, once the screen is at rest), the minigame's start card drawn where it slides in (its two columns in the first world, its
// paragraph later), and every tutorial bubble as the level draws it. The lines are read back
// from the strings drawn: where each word leaves ink on the screen, and where the line ends by
// its font's measure. Two words of a line stand no closer than the font sets them (at kerning 0)
// and no further than that and two of its spaces; a line whose words stand further apart than
// the font sets them fills its paragraph's width; and no line reaches past its paragraph's edges.

#include "ScreenTestKit.h"

#include "DrawnTexts.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMinigame.h"
#include "GText.h"
#include "GTutorialPlacements.h"
#include "KWidget.h"
#include "ShippedLanguages.h"
#include "TextFitSweep.h"
#include "TextInk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using textfit::DrawnText;

/** How far apart (in game pixels) a word's ink may stand from where the font sets it: the ink is
 *  read back at the window's pixels, each a little under one game pixel. */
constexpr float kInkTolerance = 1;
/** How far a line's end may lie from its paragraph's edge by its font's measure. */
constexpr float kEdgeTolerance = 0.5f;

/** Where a paragraph's lines go: between x1 and x2, their tops from yTop to before yBottom. */
struct Paragraph {
    std::string szName;
    float x1, x2, yTop, yBottom;
};

/** A word of a drawn line: where its pen starts and ends by its font's measure, and its ink. */
struct Word {
    std::string szText;
    float fPen, fEnd;
    textfit::Rect ink;
};

/** What a paragraph's judgement saw. */
struct Judged {
    int32_t nLines = 0, nGaps = 0;
    std::vector<std::string> faults;
};

std::string format(float f) {
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%.1f", static_cast<double>(f));
    return sz;
}

/** The ink of a string drawn alone as another was, at x with its own first-kern flag. */
textfit::Rect inkOf(const DrawnText &style, const std::string &szText, float x, float fKerning, bool bFirstKern) {
    DrawnText text = style;
    text.szText = szText;
    text.drawn.x = x;
    text.drawn.fKerning = fKerning;
    text.drawn.bFirstKern = bFirstKern;
    const float y = style.drawn.y;
    return textfit::inkOf([&] { text.drawAgain(); }, textfit::Rect{0, y - 10, 800, y + 50});
}

float widthOf(const DrawnText &style, const std::string &szText, float fKerning, bool bFirstKern) {
    return std::max(0.0f, style.drawn.lpFont->getStringWidth(szText.c_str(), fKerning, style.drawn.fZoom, bFirstKern));
}

/** The words of a drawn string, each where the string drew it. */
std::vector<Word> wordsOf(const DrawnText &text) {
    std::vector<Word> words;
    const std::string &s = text.szText;
    for (size_t nStart = s.find_first_not_of(' '); nStart != std::string::npos;
         nStart = s.find_first_not_of(' ', nStart)) {
        const size_t nEnd = std::min(s.find(' ', nStart), s.size());
        const bool bFirstKern = nStart > 0 || text.drawn.bFirstKern;
        const float fPen = text.drawn.x + (nStart > 0 ? widthOf(text, s.substr(0, nStart), text.drawn.fKerning,
                                                                text.drawn.bFirstKern)
                                                      : 0);
        Word word{s.substr(nStart, nEnd - nStart), fPen, 0, {}};
        word.fEnd = fPen + widthOf(text, word.szText, text.drawn.fKerning, bFirstKern);
        word.ink = inkOf(text, word.szText, fPen, text.drawn.fKerning, bFirstKern);
        words.push_back(std::move(word));
        nStart = nEnd;
    }
    return words;
}

/** The ink gap between two words as the font sets them one space apart at kerning 0. */
float ownGap(const DrawnText &style, const std::string &szLeft, const std::string &szRight) {
    const textfit::Rect left = inkOf(style, szLeft, 100, 0, false);
    const textfit::Rect right = inkOf(style, szRight, 100 + widthOf(style, szLeft + " ", 0, false), 0, true);
    return right.x1 - left.x2;
}

/** Judges the lines drawn into a paragraph: the strings whose tops lie in it, grouped by font,
 *  zoom and top into lines. */
Judged judgeParagraph(const std::vector<DrawnText> &drawn, const Paragraph &paragraph) {
    std::map<std::tuple<const GText *, float, float>, std::vector<const DrawnText *>> lines;
    for (const DrawnText &text : drawn)
        if (text.drawn.lpFont && text.drawn.y >= paragraph.yTop && text.drawn.y < paragraph.yBottom &&
            text.drawn.x >= paragraph.x1 - 20 && text.drawn.x < paragraph.x2)
            lines[{text.drawn.lpFont, text.drawn.fZoom, text.drawn.y}].push_back(&text);
    Judged judged;
    for (auto &[key, strings] : lines) {
        std::sort(strings.begin(), strings.end(),
                  [](const DrawnText *a, const DrawnText *b) { return a->drawn.x < b->drawn.x; });
        std::vector<Word> words;
        std::vector<const DrawnText *> styles;
        for (const DrawnText *lpText : strings)
            for (Word &word : wordsOf(*lpText)) {
                words.push_back(std::move(word));
                styles.push_back(lpText);
            }
        if (words.empty())
            continue;
        judged.nLines++;
        std::string szLine;
        for (const Word &word : words)
            szLine += (szLine.empty() ? "" : " ") + word.szText;
        const std::string szWhere = paragraph.szName + ", line \"" + szLine + "\": ";
        if (words.front().fPen < paragraph.x1 - kEdgeTolerance)
            judged.faults.push_back(szWhere + "starts at " + format(words.front().fPen) + ", left of its paragraph's " +
                                    format(paragraph.x1));
        if (words.back().fEnd > paragraph.x2 + kEdgeTolerance)
            judged.faults.push_back(szWhere + "ends at " + format(words.back().fEnd) + ", past its paragraph's " +
                                    format(paragraph.x2));
        bool bStretched = false;
        for (size_t i = 1; i < words.size(); i++) {
            const Word &left = words[i - 1], &right = words[i];
            if (left.ink.empty() || right.ink.empty())
                continue;
            judged.nGaps++;
            const DrawnText &style = *styles[i];
            const float fGap = right.ink.x1 - left.ink.x2;
            const float fOwn = ownGap(style, left.szText, right.szText);
            const float fSpace = widthOf(style, " ", 0, false);
            const std::string szPair = "\"" + left.szText + "\" and \"" + right.szText + "\" stand " + format(fGap) +
                                       " apart where the font sets them " + format(fOwn) + " apart";
            if (fGap < fOwn - kInkTolerance)
                judged.faults.push_back(szWhere + szPair);
            if (fGap > fOwn + 2 * fSpace + kInkTolerance)
                judged.faults.push_back(szWhere + szPair + ", more than two of its spaces of " + format(fSpace));
            bStretched = bStretched || fGap > fOwn + kInkTolerance;
        }
        if (bStretched && words.back().fEnd < paragraph.x2 - kEdgeTolerance)
            judged.faults.push_back(szWhere + "stretched, yet ends at " + format(words.back().fEnd) + ", " +
                                    format(paragraph.x2 - words.back().fEnd) + " short of its paragraph's edge");
    }
    return judged;
}

/** Judges each paragraph, reporting what it judged; each must show lines (and gaps, in a
 *  language that writes spaces). The lines judged in all. */
int32_t expectReadable(const std::vector<DrawnText> &drawn, const std::vector<Paragraph> &paragraphs, bool bSpaces) {
    int32_t nLines = 0;
    for (const Paragraph &paragraph : paragraphs) {
        const Judged judged = judgeParagraph(drawn, paragraph);
        std::printf("  %s: %d lines, %d gaps judged\n", paragraph.szName.c_str(), judged.nLines, judged.nGaps);
        EXPECT_GT(judged.nLines, 0) << paragraph.szName << ": no line drawn";
        if (bSpaces) {
            EXPECT_GT(judged.nGaps, 0) << paragraph.szName << ": no gap between words drawn";
        }
        for (const std::string &szFault : judged.faults)
            ADD_FAILURE() << szFault;
        nLines += judged.nLines;
    }
    return nLines;
}

class JustifiedGaps : public screentest::ScreenTest, public ::testing::WithParamInterface<const char *> {
protected:
    const char *language() const override { return GetParam(); }
    bool writesSpaces() const { return std::string(GetParam()) != "japanese"; }
};

/** The lines of the completion screen's congratulation in each language, as a reader counts them
 *  on the screen: the check's own count, so that a screen that draws fewer lines (or none) fails
 *  it. */
const std::map<std::string, int32_t> kCongratulationLines = {
    {"english", 6}, {"french", 6},   {"german", 5}, {"italian", 6},
    {"spanish", 7}, {"swedish", 5}, {"dutch", 5},   {"japanese", 5},
};

TEST_P(JustifiedGaps, TheCompletionScreensCongratulation) {
    game().nLevel = 111;
    game().bGameFinished = 1;
    // The text's place: 375 wide and a language's extra width, centred on the screen's middle.
    const std::map<std::string, float> extraWidths = {{"japanese", 10}, {"german", 40}, {"swedish", 20}};
    const float w = extraWidths.count(GetParam()) ? extraWidths.at(GetParam()) : 0;
    const Paragraph paragraph{"the congratulation", 217 - w / 2, 217 - w / 2 + 375 + w, 234, 519};
    const auto expected = kCongratulationLines.find(GetParam());
    ASSERT_NE(expected, kCongratulationLines.end()) << "no count of the congratulation's lines in " << GetParam();
    std::unique_ptr<textfit::DrawnTexts> lpDrawn;
    int32_t nJudged = 0;
    setFrameMillis(100);
    onFrame = [&](int32_t nFrame) {
        if (nFrame == 2)
            lpDrawn = std::make_unique<textfit::DrawnTexts>();
        if (nFrame == 3) {
            const std::vector<DrawnText> drawn = lpDrawn->texts();
            lpDrawn.reset();
            nJudged = expectReadable(drawn, {paragraph}, writesSpaces());
            tap(304 + 94, 519 + 30);
        }
    };
    GGame::showCompletionScreen();
    onFrame = nullptr;
    // A screen that closed before its third frame judged nothing.
    std::printf("  the congratulation: %d lines judged, of %d it shows\n", nJudged, expected->second);
    EXPECT_EQ(nJudged, expected->second) << "lines of the congratulation judged";
}

TEST_P(JustifiedGaps, TheMinigamesStartCard) {
    // In the first world the card's two columns, later its paragraph.
    for (int32_t nLevel : {1, 60}) {
        SCOPED_TRACE("level " + std::to_string(nLevel));
        GGame::_lpLevel->state().nLevel = nLevel;
        GMinigame minigame(GGame::_lpKWindow);
        minigame.createStartupCard();
        ASSERT_NE(minigame._lpStartupCard, nullptr);
        // Slid in.
        minigame._lpStartupCard->_fX = 0;
        const KWidget &card = *minigame._lpStartupCard->_children._lpHead;
        const float x = card._fX, y = card._fY, w = card._fWidth, fButton = y + card._fHeight + 2 - 112;
        textfit::DrawnTexts drawn;
        KWidget::blitAllWidgets(1);
        const std::vector<DrawnText> texts = drawn.texts();
        if (nLevel == 1)
            expectReadable(texts,
                           {{"the left column", x + 73, x + 273, y + 251, fButton},
                            {"the right column", x + w - 273, x + w - 73, y + 251, fButton}},
                           writesSpaces());
        else
            expectReadable(texts, {{"the paragraph", x + 70, x + w - 70, y + 130, fButton}}, writesSpaces());
        minigame.destroyStartupCard();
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
        GTutorialBubble &bubble = level.state().bubble[0];
        bubble.fAlpha = 1;
        textfit::DrawnTexts drawn;
        level.blitTutorial();
        const std::vector<DrawnText> texts = drawn.texts();
        const float fTextBottom = bubble.fY + bubble.fHeight - 48 - (bubble.bOk ? 40.0f : 0.0f);
        expectReadable(texts,
                       {{"bubble " + std::to_string(place.nMessage), bubble.fX + 42, bubble.fX + bubble.fWidth - 46,
                         bubble.fY + 40, fTextBottom}},
                       writesSpaces());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, JustifiedGaps, ::testing::ValuesIn(screentest::sweptLanguages()),
                         orvtest::languageTestName);

} // namespace
