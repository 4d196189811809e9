// Whole levels played through the program's entry on the generated data set, headless (SDL's
// offscreen driver, OpenAL Soft's null device), by a scripted player on a game clock of its
// own, from the main menu's Play: the tutorial of level 1 played through, and skipped; then
// level 2 lost and won; and level 2 won while the player fires on through its result card, then
// level 3's start. Each level ends on its card with its buttons and its result, and the frames
// read back show the cards; the next level starts with nothing of the last one. And the window
// closed after a win (in the payoff, paused in it, as the card comes in, at the card at rest), of
// the tutorial and of a later level: the next start goes on as the card's forward button leads,
// with what the card shows when the same play is left at the card (its score, the achievement of
// its entry).

#include "FlowFixture.h"
#include "LevelScript.h"
#include "ScriptedRun.h"

#include "GFlowScreens.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMessageIds.h"
#include "GResourceTables.h"
#include "KMiscTools.h"
#include "KQRN.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace {

/** The card pictures, and their most common colours read from the data set the run mounted. */
const char *const kCardPictures[] = {"ecranbig.tga", "ecrangameover.tga", "ecrantiny.tga", "tutofenetre.tga"};
std::map<std::string, uint32_t> g_cardColors;

/** A card's picture rectangle on the game screen when it stands in its place. */
struct CardPlace {
    int32_t x1, y1, x2, y2;
};
CardPlace placeOf(int32_t nWidth, int32_t nHeight) {
    const int32_t T = 552;
    return {(800 - nWidth) / 2 + 20, (T - nHeight) / 2 + 20, (800 + nWidth) / 2 - 20, (T + nHeight) / 2 - 20};
}

/** The screens between levels the flow called, in their order: the game's own, recorded. */
std::vector<std::string> g_shown;

int32_t shown(const char *lpszName, int32_t (*GFlowScreens::*lpEntry)()) {
    g_shown.push_back(lpszName);
    return (GFlow::gameScreens().*lpEntry)();
}

GFlowScreens recordingScreens() {
    GFlowScreens screens = GFlow::gameScreens();
    screens.level = [] { return shown("level", &GFlowScreens::level); };
    screens.minigame = [] { return shown("minigame", &GFlowScreens::minigame); };
    screens.story = [] { return shown("story", &GFlowScreens::story); };
    screens.map = [] { return shown("map", &GFlowScreens::map); };
    screens.upgradeShop = [] { return shown("shop", &GFlowScreens::upgradeShop); };
    return screens;
}

class LevelRunTest : public flowtest::FlowFixture {
protected:
    void SetUp() override {
#ifndef ORV_WHOLE_LEVELS
        GTEST_SKIP() << "whole levels run in optimised builds only";
#endif
        FlowFixture::SetUp();
        orvtest::setEnv("SDL_VIDEODRIVER", "offscreen");
        orvtest::setEnv("LANGUAGE", "en");
        KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
        g_cardColors.clear();
        flowtest::hookScriptedClock(_events);
        freshStateFolder();
    }
    void TearDown() override {
        if (IsSkipped())
            return;
        GFlow::setScreens(GFlow::gameScreens());
        flowtest::unhookScriptedClock();
        KQRN::disableLog();
        FlowFixture::TearDown();
    }
    /** An empty state folder with the tests' options, as at the first start. */
    void freshStateFolder() {
        std::filesystem::remove_all(statePath());
        std::filesystem::create_directories(statePath());
        ASSERT_TRUE(orvtest::writeFile(statePath() + "/options.ini",
                                       "[options]\nfullscreen=0\ntwofingerswap=1\nmusicvol=0\nsoundvol=0\n"));
    }
    /** Runs the program with the script until the script quits it. */
    void run(flowtest::LevelScript &script) {
        EXPECT_EQ(flowtest::runScripted(script,
                                        [] {
                                            for (const char *lpszPicture : kCardPictures)
                                                g_cardColors[lpszPicture] = flowtest::commonColorOf(lpszPicture);
                                        }),
                  0);
        EXPECT_TRUE(flowtest::alerts().empty());
    }
    /** The card's own colour covers its place in the card frame, not in a frame of play. */
    static void expectCard(const flowtest::Frame &card, const flowtest::Frame &play, const char *lpszPicture,
                           const CardPlace &p) {
        ASSERT_FALSE(card.empty()) << lpszPicture;
        ASSERT_FALSE(play.empty()) << lpszPicture;
        uint32_t nColor = g_cardColors[lpszPicture];
        ASSERT_NE(nColor, 0u) << lpszPicture;
        double fOnCard = flowtest::shareNear(card, p.x1, p.y1, p.x2, p.y2, nColor, 24);
        double fInPlay = flowtest::shareNear(play, p.x1, p.y1, p.x2, p.y2, nColor, 24);
        EXPECT_GT(fOnCard, 0.3) << lpszPicture;
        EXPECT_LT(fInPlay, fOnCard / 3) << lpszPicture;
    }
    static void expectCard(const flowtest::LevelEnd &end, const char *lpszPicture, int32_t nWidth, int32_t nHeight) {
        expectCard(end.cardFrame, end.playFrame, lpszPicture, placeOf(nWidth, nHeight));
    }

    orvtest::SavedEnv _savedDriver{"SDL_VIDEODRIVER"}, _savedLanguage{"LANGUAGE"};
    KScriptedEventSource _events;
};

bool shows(const std::vector<int32_t> &bubbles, uint32_t nMessage) {
    return std::find(bubbles.begin(), bubbles.end(), static_cast<int32_t>(nMessage)) != bubbles.end();
}

TEST_F(LevelRunTest, TutorialPlayedThroughEndsOnItsCompletionCard) {
    flowtest::LevelScript script(_events, flowtest::LevelScript::kPlayTutorial);
    run(script);
    ASSERT_EQ(script.ends().size(), 1u) << "reads " << script.clockReads();
    const flowtest::LevelEnd &end = script.ends()[0];
    EXPECT_EQ(end.nLevel, 1);
    EXPECT_EQ(end.nResult, 3);
    EXPECT_EQ(end.szCard, "completion");
    EXPECT_EQ(end.buttons, (std::vector<std::string>{"LEVELUP_MENU", "GAMEOVER_REPLAY", "LEVELUP_OK"}));
    for (uint32_t nMessage : {G_MSG_TUTORIAL_1, G_MSG_TUTORIAL_2_DEVICE, G_MSG_TUTORIAL_3, G_MSG_TUTORIAL_4,
                              G_MSG_TUTORIAL_11_DEVICE_TWOFINGERS, G_MSG_TUTORIAL_5, G_MSG_TUTORIAL_6, G_MSG_TUTORIAL_7})
        EXPECT_TRUE(shows(end.bubbles, nMessage)) << nMessage;
    EXPECT_GT(script.swaps(), 0);
    expectCard(end, "ecranbig.tga", 588, 414);
    // The start card showed before the play.
    uint32_t nStartColor = g_cardColors["ecrantiny.tga"];
    CardPlace p = placeOf(440, 230);
    EXPECT_GT(flowtest::shareNear(script.startCardFrame(), p.x1, p.y1, p.x2, p.y2, nStartColor, 24), 0.3);
}

TEST_F(LevelRunTest, SkippedTutorialThenTheNextLevelLostAndWon) {
    flowtest::LevelScript script(_events, flowtest::LevelScript::kSkipThenLaterLevel);
    run(script);
    ASSERT_GE(script.ends().size(), 3u) << "reads " << script.clockReads();
    const flowtest::LevelEnd &skipped = script.ends()[0];
    EXPECT_EQ(skipped.nLevel, 1);
    EXPECT_EQ(skipped.nResult, 3);
    EXPECT_EQ(skipped.szCard, "") << "a skipped tutorial ends on its last bubble";
    ASSERT_FALSE(skipped.bubbles.empty());
    EXPECT_EQ(skipped.bubbles.back(), static_cast<int32_t>(G_MSG_TUTORIAL_10));

    const flowtest::LevelEnd &lost = script.ends()[1];
    // The last bubble's frame where it stands (a bubble was up all along the skipped tutorial:
    // the next level's play is the frame without it).
    expectCard(skipped.cardFrame, lost.playFrame, "tutofenetre.tga", {211 + 20, 182 + 20, 211 + 338 - 20, 182 + 128 - 20});
    EXPECT_EQ(lost.nLevel, 2);
    EXPECT_EQ(lost.nResult, 2);
    EXPECT_EQ(lost.szCard, "game over");
    EXPECT_EQ(lost.buttons, (std::vector<std::string>{"GAMEOVER_REPLAY", "LEVELUP_MENU"}));
    expectCard(lost, "ecrangameover.tga", 500, 330);

    // Lost again until the script's play wins it.
    for (size_t i = 2; i + 1 < script.ends().size(); i++)
        EXPECT_EQ(script.ends()[i].nResult, 2);
    const flowtest::LevelEnd &won = script.ends().back();
    EXPECT_EQ(won.nLevel, 2);
    EXPECT_EQ(won.nResult, 3);
    EXPECT_EQ(won.szCard, "completion");
    EXPECT_EQ(won.buttons, (std::vector<std::string>{"LEVELUP_MENU", "LEVELUP_OK"}));
    expectCard(won, "ecranbig.tga", 588, 414);
}

TEST_F(LevelRunTest, AfterAWonLevelTheNextStartsWithNothingOfIt) {
    flowtest::LevelScript script(_events, flowtest::LevelScript::kWinThenNextLevel);
    run(script);
    ASSERT_GE(script.ends().size(), 2u) << "reads " << script.clockReads();
    const flowtest::LevelEnd &won = script.ends().back();
    EXPECT_EQ(won.nLevel, 2);
    ASSERT_EQ(won.nResult, 3);
    EXPECT_GT(won.nLeftovers, 0) << "the won level's records still held balls when it ended";
    const flowtest::NextStart &next = script.nextStart();
    ASSERT_EQ(next.nLevel, 3);
    ASSERT_FALSE(next.frame.empty());
    ASSERT_FALSE(next.chain.empty());
    const std::string szFolder = std::string(ORV_ARTEFACT_DIR) + "/flow";
    std::filesystem::create_directories(szFolder);
    flowtest::writeFrame(next.frame, szFolder + "/level3-start.png");
    flowtest::writeFrame(next.chain, szFolder + "/level3-start-chain.png");
    // Its own lists: no ball to draw before a wave is on the path, no shot in flight.
    EXPECT_EQ(next.nBallsOffThePath, 0);
    EXPECT_EQ(next.nShotsInFlight, 0);
    // Read back: under the start card the chain has not come out of its entry yet, so the
    // chain's drawing shows its path-head markers (in the entry) and nothing else.
    int32_t nDrawn = 0;
    for (int32_t y = 0; y < next.chain.nHeight; y++)
        for (int32_t x = 0; x < next.chain.nWidth; x++) {
            const bool bHead = std::any_of(next.heads.begin(), next.heads.end(), [&](const auto &head) {
                return std::abs(x / 1.28 - head.first) <= 20 && std::abs(y / 1.28 - head.second) <= 20;
            });
            nDrawn += !bHead && (next.chain.at(x, y) & 0x00F0F0F0) != 0;
        }
    EXPECT_EQ(nDrawn, 0) << "pixels of balls drawn at level 3's start beside its path-head markers";
}

using flowtest::LevelScript;

/** A won level whose window is closed before the card's button. */
struct WinClosed {
    const char *lpszName;
    LevelScript::Plan plan;
    LevelScript::Close close;
    int32_t nLevel, nPhase;
};

class WonLevelClosedTest : public LevelRunTest, public ::testing::WithParamInterface<WinClosed> {
protected:
    /** The same level in the same play left with its card at rest: what the card shows. */
    flowtest::LevelStand cardAtRest(LevelScript::Plan plan) {
        static std::map<LevelScript::Plan, flowtest::LevelStand> played;
        if (!played.count(plan)) {
            LevelScript toTheCard(_events, plan, LevelScript::kCloseAtCardAtRest);
            run(toTheCard);
            played[plan] = toTheCard.closedAt();
            freshStateFolder();
        }
        return played[plan];
    }
};

TEST_P(WonLevelClosedTest, TheNextStartGoesOnAsTheCardsForwardButton) {
    const WinClosed &c = GetParam();
    const flowtest::LevelStand card = cardAtRest(c.plan);
    ASSERT_EQ(card.nLevel, c.nLevel) << "the level played to its card at rest";
    LevelScript won(_events, c.plan, c.close);
    run(won);
    const flowtest::LevelStand &closed = won.closedAt();
    ASSERT_EQ(closed.nLevel, c.nLevel) << "the window closed after the win; reads " << won.clockReads();
    EXPECT_EQ(closed.nPhase, c.nPhase);
    EXPECT_EQ(closed.bMoving, c.close == LevelScript::kCloseAsCardSlidesIn) << "the card on its way";
    EXPECT_GT(closed.nScore, 0);

    g_shown.clear();
    GFlow::setScreens(recordingScreens());
    LevelScript again(_events, LevelScript::kToTheFirstLevel);
    run(again);
    // As the forward button leads from levels 1 and 2: the workshop (no minigame is due for
    // levels 2 and 3, nor a story page), the map, then the next level.
    EXPECT_EQ(g_shown, (std::vector<std::string>{"shop", "map", "level"})) << "the screens of the next start";
    const flowtest::LevelStand &first = again.firstLevel();
    EXPECT_EQ(first.nLevel, c.nLevel + 1) << "the level the next start plays";
    EXPECT_EQ(first.nPhase, G_PHASE_STARTUP_CARD) << "a new level, at its start card";
    EXPECT_EQ(first.nScore, card.nScore) << "the won level's points as its card shows them, counted once (closed with "
                                         << closed.nScore << ")";
    EXPECT_EQ(first.bPlayedThrough, card.bPlayedThrough) << "the achievement of a level played to its end";
}

const WinClosed kWinsClosed[] = {
    {"TutorialInItsPayoff", LevelScript::kPlayTutorial, LevelScript::kCloseInPayoff, 1, G_PHASE_PAYOFF},
    {"TutorialAsItsCardSlidesIn", LevelScript::kPlayTutorial, LevelScript::kCloseAsCardSlidesIn, 1, G_PHASE_RESULT_CARD},
    {"TutorialAtItsCardAtRest", LevelScript::kPlayTutorial, LevelScript::kCloseAtCardAtRest, 1, G_PHASE_RESULT_CARD},
    {"LevelTwoInItsPayoff", LevelScript::kWinThenNextLevel, LevelScript::kCloseInPayoff, 2, G_PHASE_PAYOFF},
    {"LevelTwoAsItsCardSlidesIn", LevelScript::kWinThenNextLevel, LevelScript::kCloseAsCardSlidesIn, 2,
     G_PHASE_RESULT_CARD},
    {"LevelTwoPausedInItsPayoff", LevelScript::kWinThenNextLevel, LevelScript::kCloseInPausedPayoff, 2,
     G_PHASE_PAUSED},
    {"LevelTwoAtItsCardAtRest", LevelScript::kWinThenNextLevel, LevelScript::kCloseAtCardAtRest, 2, G_PHASE_RESULT_CARD},
};
INSTANTIATE_TEST_SUITE_P(Closes, WonLevelClosedTest, ::testing::ValuesIn(kWinsClosed),
                         [](const ::testing::TestParamInfo<WinClosed> &c) { return std::string(c.param.lpszName); });

} // namespace
