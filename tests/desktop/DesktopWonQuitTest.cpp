// A won level's window closed at its result card, as a player closes it, and the game started
// again: it goes on past the won level. The test's own process plays level 2 to its win headless
// (the program's entry on the scripted player) and keeps the saved game as the game wrote it once
// the player had paused in the level's payoff; the real program, on that state folder, resumes
// it through the menu, the payoff runs on and the completion card shows; the window closed there
// ends the program with status 0. The next start, as a player goes on, shows the workshop and
// then the map naming level 3, read on the frames in the language's own words.

#include "DesktopRun.h"
#include "DesktopScreens.h"
#include "DesktopTexts.h"

#include "FlowFixture.h"
#include "GBackgroundSave.h"
#include "KEventSources.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "LevelScript.h"
#include "ScriptedRun.h"
#include "ShippedLanguages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

/** The headless game's set-up (the game's exit and alerts caught, a state folder of its own
 *  under XDG_DATA_HOME), which the real program then starts on. */
class HeadlessGame : public flowtest::FlowFixture {
public:
    void TestBody() override {}
    void begin() { SetUp(); }
    void end() { TearDown(); }
    std::string home() const { return _dataHome.path(); }
    using FlowFixture::statePath;
};

/** The completion card in its place over the level: its two buttons along its foot, below the
 *  lines of its figures. */
bool isCompletionCard(const Frame &frame) { return buttonsIn(frame, {150, 370, 650, 420}).size() == 2; }

/** The first line of the map's label of level 3 (its number, then its name, on a dark panel
 *  above the level's place), shown once the airship has flown there. */
constexpr Box kLevelThreeLabelLine{155, 260, 316, 290};

class DesktopWonQuit : public DesktopRun {
protected:
    void SetUp() override {
        DesktopRun::SetUp();
        if (!IsSkipped())
            _headless.begin();
    }
    void TearDown() override {
        if (!IsSkipped())
            _headless.end();
    }
    std::string artefacts() const { return std::string(ORV_ARTEFACT_DIR) + "/won-quit/" + GetParam(); }

    /** Level 2 won headless, its saved game kept as the game wrote it once the player paused in
     *  the payoff; true once the state folder holds it. */
    void playLevelTwoToItsPausedPayoff() {
        const std::string szState = _headless.statePath(), szKept = _headless.home() + "/paused-in-payoff";
        std::filesystem::create_directories(szState);
        ASSERT_TRUE(orvtest::writeFile(szState + "/options.ini",
                                       "[options]\nfullscreen=0\ntwofingerswap=1\nmusicvol=0\nsoundvol=0\n"));
        orvtest::SavedEnv driver{"SDL_VIDEODRIVER"}, language{"LANGUAGE"};
        orvtest::setEnv("SDL_VIDEODRIVER", "offscreen");
        orvtest::setEnv("LANGUAGE", "en");
        KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
        KScriptedEventSource events;
        flowtest::hookScriptedClock(events);
        flowtest::LevelScript script(events, flowtest::LevelScript::kWinThenNextLevel,
                                     flowtest::LevelScript::kCloseInPausedPayoff);
        // Kept at the read the player closes the window at, once the pause's save (on the save
        // thread) is written, before the quit saves the game again.
        bool bKept = false;
        const int nStatus = flowtest::runScripted(script, {}, [&] {
            if (bKept || script.closedAt().nLevel == 0)
                return;
            GBackgroundSave::wait();
            std::filesystem::copy(szState, szKept, std::filesystem::copy_options::recursive);
            bKept = true;
        });
        flowtest::unhookScriptedClock();
        KQRN::disableLog();
        ASSERT_EQ(nStatus, 0);
        EXPECT_TRUE(flowtest::alerts().empty());
        ASSERT_TRUE(bKept) << "the headless player never paused in level 2's payoff; reads " << script.clockReads();
        ASSERT_EQ(script.closedAt().nLevel, 2);
        std::filesystem::remove_all(szState);
        std::filesystem::rename(szKept, szState);
        std::filesystem::remove(szState + "/log.txt");
    }

    HeadlessGame _headless;
};

TEST_P(DesktopWonQuit, AWonLevelClosedAtItsCardGoesOnToTheNextLevel) {
    playLevelTwoToItsPausedPayoff();
    if (HasFatalFailure())
        return;
    {
        DesktopGame game(GetParam(), _headless.home(), artefacts() + "/to-the-card");
        ASSERT_TRUE(startToMainMenu(game)) << game.failure();
        ASSERT_TRUE(game.clickUntil("welcome-back", kMenuPlay, isMainMenu, isResumePanel, 30)) << game.failure();
        ASSERT_TRUE(game.clickUntil("paused-in-payoff", kResumeContinue, isResumePanel, isPauseMenu, 60))
            << game.failure();
        ASSERT_TRUE(game.clickUntil("completion-card", kPauseContinue, isPauseMenu, isCompletionCard, 120))
            << game.failure();
        steadyOver(game, "completion-card-at-rest", {{106, 69, 694, 483}});
        EXPECT_EQ(game.closeWindow(), 0) << game.failure() << " (137: still running 60 s after the close)";
    }
    DesktopGame again(GetParam(), _headless.home(), artefacts() + "/next-start");
    ASSERT_TRUE(startToMainMenu(again)) << again.failure();
    const auto isResumeOrWorkshop = [](const Frame &f) { return isResumePanel(f) || isWorkshop(f); };
    Frame shown;
    ASSERT_TRUE(again.clickUntil("play", kMenuPlay, isMainMenu, isResumeOrWorkshop, 30, &shown)) << again.failure();
    if (isResumePanel(shown)) {
        ASSERT_TRUE(again.clickUntil("workshop", kResumeContinue, isResumePanel, isWorkshop, 60)) << again.failure();
    }
    Frame map;
    ASSERT_TRUE(again.clickUntil("map", kWorkshopContinue, isWorkshop, isWorldMap, 60, &map)) << again.failure();
    // The airship flies on to the next level, and its label shows there.
    std::string szLanguage;
    for (const orvtest::LanguageCode &code : orvtest::kLanguageCodes)
        if (std::string(code.lpszCode) == GetParam())
            szLanguage = code.lpszLanguage;
    char szLine[128];
    snprintf(szLine, sizeof(szLine), languageText(szLanguage, "MAP_LEVEL").c_str(), 3, 111);
    const auto whyNotTheLevel = [&](const Frame &f) {
        return whyNotShown(f, kLevelThreeLabelLine, GameFont::Small, szLanguage, szLine);
    };
    again.waitFor("map-label", [&](const Frame &f) { return whyNotTheLevel(f).empty(); }, 30, &map);
    EXPECT_EQ(whyNotTheLevel(map), "") << "the map's label of the level to play";
    EXPECT_EQ(again.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Spanish, DesktopWonQuit, ::testing::Values("es"), orvtest::languageTestName);

} // namespace
} // namespace desktoptest
