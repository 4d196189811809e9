// The achievements say what earns them, in every shipped language. The rules that complete them
// run on the level object: the explosion that makes a combo of 20 (shots in a row that each
// explode balls), the one that makes a chain reaction of 6 explosions, and a level played to its
// end and lost. For each, the texts the game service gives for the achievement it completed (the
// bundle's descriptions in the language) are read against what the player saw: the combo's and
// the chain's floating texts as they showed the count that earned them, and, for the achievement
// every finished level earns, not the words of the card of a won level. The result card counts
// the balls that a run of exploding shots cleared: it does not call that count by the combo's word,
// which counts the shots.

#include "LanguageFixture.h"

#include "GApp.h"
#include "GLevel.h"
#include "GParticleSystem.h"
#include "GReward.h"
#include "GTextLine.h"
#include "KWidgetText.h"
#include "KGameServiceLocal.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kAchievementLevelPlayed = 0, kAchievementCombo = 4, kAchievementChain = 5;

class AchievementTexts : public flowtest::LanguageFixture {
protected:
    void SetUp() override {
        LanguageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The menu's slot: the game's own would also drop bonus items from the explosions.
        _lpLevel = makeLevel(0, 2);
        readDescriptions();
    }
    void TearDown() override {
        if (_lpLevel) {
            kDeleteAll(_lpLevel->_rewards);
            for (KList<GParticleSystem> &list : _lpLevel->_particles)
                GParticleSystem::destroyList(list);
        }
        _lpLevel.reset();
        LanguageFixture::TearDown();
    }

    /** The descriptions the local game service reads for a device in the language. */
    void readDescriptions() {
        const std::string szCode = orvtest::deviceCodeOf(language());
        const std::string szFile = std::string(ORV_BUNDLE_DIR) + "/" +
                                   (szCode == "en" ? std::string() : szCode + ".lproj/") + "achievements.txt";
        KGameServiceLocal service(_dataHome.path().c_str(), szFile.c_str());
        ASSERT_TRUE(service.authenticate());
        ASSERT_TRUE(service.loadDescriptions(_descriptions)) << szFile;
        ASSERT_EQ(_descriptions.size(), 8u) << szFile;
    }
    /** An achievement's title and both its texts, as one line for messages. */
    std::string textsOf(int32_t nIndex) const {
        const KGameServiceDescription &d = _descriptions[static_cast<size_t>(nIndex)];
        return d.szTitle + " | " + d.szUnachievedDescription + " | " + d.szAchievedDescription;
    }

    /** Three balls of one colour on the path, the middle one a shot being inserted, made to
     *  explode by the level's matching after count explosions of the combo or the chain so far;
     *  returns the floating text it showed above its points. */
    std::string explodeAShotRun(int32_t nComboSoFar, int32_t nChainSoFar) {
        kDeleteAll(_lpLevel->_rewards);
        GState &s = _lpLevel->state();
        s._nWaveCount = 1;
        GWave &wave = s._wave[0];
        wave = GWave{};
        wave.nState = 3;
        wave.nOwner = -1;
        wave.nBalls = 3;
        for (int32_t i = 0; i < 3; i++) {
            GBall &ball = wave.ball[i];
            ball.initialize();
            ball.nColor = 1;
            ball.nKind = i == 1 ? 3 : 0;
            ball.fDistance = 300 + 36.0 * i;
            ball.pos = GPackedPoint{300 + 36.0 * i, 200};
        }
        s.nCombo[0] = nComboSoFar;
        s.nChain[0] = nChainSoFar;
        _lpLevel->matchBallsOnPath();
        std::vector<std::string> texts;
        for (GReward *lpReward = _lpLevel->_rewards._lpHead; lpReward;
             lpReward = static_cast<GReward *>(lpReward->_lpNext))
            texts.emplace_back(lpReward->szText);
        // The count's text, then the points.
        return texts.size() == 2 ? texts[0] : std::string();
    }
    /** The achievements the level's rules completed in the slot. */
    std::vector<int32_t> completed() const {
        std::vector<int32_t> indices;
        for (int32_t i = 0; i < 8; i++)
            if (_lpLevel->state().bAchievement[i])
                indices.push_back(i);
        return indices;
    }

    std::unique_ptr<GLevel> _lpLevel;
    std::vector<KGameServiceDescription> _descriptions;
};

/** Whether a character ends a word: ASCII other than letters and digits, the inverted marks,
 *  and the punctuation of the Japanese texts (ideographic and full-width). */
bool endsWord(uint32_t nCode) {
    if (nCode < 0x80)
        return !std::isalnum(static_cast<int>(nCode));
    return nCode == 0xA1 || nCode == 0xBF || (nCode >= 0x3000 && nCode <= 0x303F) ||
           (nCode >= 0xFF01 && nCode <= 0xFF0F) || (nCode >= 0xFF1A && nCode <= 0xFF20);
}

/** The words of a text of at least three bytes, ASCII in small letters (a run of Japanese
 *  without punctuation is one word). */
std::vector<std::string> wordsOf(const std::string &szText) {
    std::vector<std::string> words(1);
    for (const char *p = szText.c_str(); *p;) {
        const int32_t n = GTextLine::charBytes(p);
        uint32_t nCode = static_cast<unsigned char>(*p);
        if (n > 1)
            nCode = nCode & (0x3F >> (n - 1));
        for (int32_t k = 1; k < n; k++)
            nCode = (nCode << 6) | (static_cast<unsigned char>(p[k]) & 0x3F);
        if (!endsWord(nCode))
            words.back() += n == 1 ? std::string(1, static_cast<char>(std::tolower(*p))) : std::string(p, n);
        else if (!words.back().empty())
            words.emplace_back();
        p += n;
    }
    std::erase_if(words, [](const std::string &szWord) { return szWord.size() < 3; });
    return words;
}

/** The first n characters of a text (all of a shorter one). */
std::string firstCharacters(const std::string &szText, int32_t n) {
    size_t nBytes = 0;
    for (int32_t i = 0; i < n && nBytes < szText.size(); i++)
        nBytes += static_cast<size_t>(std::max(1, GTextLine::charBytes(szText.c_str() + nBytes)));
    return szText.substr(0, nBytes);
}

TEST_P(AchievementTexts, TheComboAndChainAchievementsNameTheCountsTheGameShowed) {
    const struct {
        const char *lpszRule;
        int32_t nComboSoFar, nChainSoFar, nAchievement;
    } rules[] = {
        {"the 20th explosion of a combo", 19, 0, kAchievementCombo},
        {"the 6th explosion of a chain reaction", 0, 5, kAchievementChain},
    };
    for (const auto &rule : rules) {
        SCOPED_TRACE(rule.lpszRule);
        _lpLevel->resetState(0);
        const std::string szShown = explodeAShotRun(rule.nComboSoFar, rule.nChainSoFar);
        EXPECT_EQ(completed(), std::vector<int32_t>{rule.nAchievement});
        ASSERT_FALSE(szShown.empty());
        const KGameServiceDescription &d = _descriptions[static_cast<size_t>(rule.nAchievement)];
        for (const std::string &szText : {d.szUnachievedDescription, d.szAchievedDescription})
            EXPECT_NE(szText.find(szShown), std::string::npos)
                << "shown \"" << szShown << "\"; " << textsOf(rule.nAchievement);
        // One explosion fewer shows the count below and earns nothing.
        _lpLevel->resetState(0);
        const std::string szBelow = explodeAShotRun(std::max(0, rule.nComboSoFar - 1), std::max(0, rule.nChainSoFar - 1));
        EXPECT_EQ(d.szUnachievedDescription.find(szBelow), std::string::npos) << szBelow;
        EXPECT_TRUE(completed().empty());
    }
}

/** ASCII letters in small letters, every other byte as it is. */
std::string inSmallLetters(std::string szText) {
    for (char &c : szText)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return szText;
}

/** The texts of the labels under a widget. */
void collectLabels(const KWidget *lpWidget, std::vector<std::string> &labels) {
    if (const auto *lpLabel = dynamic_cast<const KWidgetText *>(lpWidget))
        labels.emplace_back(lpLabel->_szText);
    for (const KWidget *lpChild = lpWidget->_children._lpHead; lpChild;
         lpChild = static_cast<const KWidget *>(lpChild->_lpNext))
        collectLabels(lpChild, labels);
}

TEST_P(AchievementTexts, TheResultCardNamesItsBallCountApartFromTheCombo) {
    // The combo's word, as the floating text of a third explosion in a row showed it ("Combo x3"
    // less its count), and the combo's achievement counting in it.
    std::string szCombo = explodeAShotRun(2, 0);
    ASSERT_NE(szCombo.rfind(" x3"), std::string::npos) << szCombo;
    szCombo = inSmallLetters(szCombo.substr(0, szCombo.rfind(" x3")));
    ASSERT_FALSE(szCombo.empty());
    EXPECT_NE(inSmallLetters(textsOf(kAchievementCombo)).find(szCombo), std::string::npos) << textsOf(kAchievementCombo);
    // The result card's count of balls, and every other label of it, say it not.
    _lpLevel->createCompletionCard();
    std::vector<std::string> labels;
    collectLabels(_lpLevel->_lpCompletionCard, labels);
    EXPECT_NE(std::find(labels.begin(), labels.end(), GApp::getMessage(G_MSG_LEVELUP_BALLS_PLURAL)), labels.end());
    for (const std::string &szLabel : labels)
        EXPECT_EQ(inSmallLetters(szLabel).find(szCombo), std::string::npos)
            << "\"" << szLabel << "\" counts balls by the word of \"" << szCombo << "\"";
}

TEST_P(AchievementTexts, ALostLevelEarnsAnAchievementThatDoesNotSayItWasWon) {
    _lpLevel = makeLevel(1, 2);
    GLevel &level = *_lpLevel;
    level.createCompletionCard();
    level.createGameOverCard();
    level.setPhase(G_PHASE_RESULT_CARD);
    EXPECT_EQ(completed(), std::vector<int32_t>{kAchievementLevelPlayed});

    // The won card's caption, less the word for the level, holds the language's words for a
    // level won; the achievement shown over the lost card must say none of them.
    const std::string szLevelWord = GApp::getMessage(G_MSG_LEVELSTART_LEVEL);
    std::string szWon = GApp::getMessage(G_MSG_LEVELUP_CAPTION);
    for (size_t n; (n = szWon.find(szLevelWord)) != std::string::npos;)
        szWon.erase(n, szLevelWord.size());
    const std::vector<std::string> wonWords = wordsOf(szWon);
    ASSERT_FALSE(wonWords.empty()) << GApp::getMessage(G_MSG_LEVELUP_CAPTION);
    const std::vector<std::string> texts = wordsOf(textsOf(kAchievementLevelPlayed));
    for (const std::string &szWonWord : wonWords)
        for (const std::string &szWord : texts) {
            // Two words are one when they start with the same five characters ("completa",
            // "completato"); a word of a text without spaces is one when it holds the other.
            const std::string szStem = firstCharacters(szWonWord, 5);
            const bool bSame = szWord.find(szWonWord) != std::string::npos || szWord.rfind(szStem, 0) == 0;
            EXPECT_FALSE(bSame) << "\"" << szWord << "\" says the level was won: " << textsOf(kAchievementLevelPlayed);
        }
}

INSTANTIATE_TEST_SUITE_P(Languages, AchievementTexts, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);

} // namespace
