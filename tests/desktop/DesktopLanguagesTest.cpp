// A player's texts in French and in German, one start of the real program each: the publisher's
// dashboard at the start (switched on in the library's settings before it, as its server would)
// with its play button's title clear of the play triangle; the options' player's music and the
// song picker, with no songs in the music folder and then with one, speaking the language (its
// texts read on the frame, word by word, as the game's font draws the language file's), the
// no-songs notice closed by Return and the music panel by the keypad's Enter; level 1
// of a new game paused with Esc, its menu saying the journey is saved only with the saved game,
// the players file and the options in the state folder, and, that folder made read-only (the
// program started without root's power to write past it), saying that it could not be saved; the
// workshop after the skipped tutorial, every row's description inside the description screen's
// gold frame, and its requester for too few coins closed by Return, the keypad's Enter and Esc.
// Frames kept in build/artefacts/desktop/texts-<language>.

#include "DesktopRun.h"
#include "DesktopScreens.h"
#include "DesktopTexts.h"

#include "ReadOnlyFolder.h"
#include "ShippedLanguages.h"
#include "TestSupport.h"
#include "vrxPlist.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

/** Where the song picker shows its prompt, the no-songs sentences and its first row's name. */
constexpr Box kPickerPrompt{110, 105, 690, 150};
constexpr Box kPickerNoSongs{110, 195, 690, 236};
constexpr Box kPickerPutSongs{110, 280, 690, 352};
constexpr Box kPickerFirstRow{166, 205, 660, 236};
/** The song the run puts into the music folder. */
constexpr const char *kSongName = "Harbour Lights";

class DesktopLanguages : public DesktopRun {
protected:
    void SetUp() override {
        DesktopRun::SetUp();
        if (IsSkipped())
            return;
        for (const orvtest::LanguageCode &code : orvtest::kLanguageCodes)
            if (std::strcmp(code.lpszCode, GetParam()) == 0)
                _szLanguage = code.lpszLanguage;
        // The dashboard on, as the publisher's server turns it on: in the library's settings file.
        std::string szSettings;
        ASSERT_TRUE(vrxPlist::toBinary(vrxValue({{"dashboard_active", 1}}), szSettings));
        const std::string szDocuments = _home.path() + "/data/Quillmoor Games/Orvalune HD/Documents";
        std::filesystem::create_directories(szDocuments);
        ASSERT_TRUE(orvtest::writeFile(szDocuments + "/" + vrxsettings::kSettingsFileName, szSettings));
        // A music folder of the run's own, named in the XDG user folders' file.
        std::filesystem::create_directories(musicFolder());
        std::filesystem::create_directories(_home.path() + "/config");
        ASSERT_TRUE(orvtest::writeFile(_home.path() + "/config/user-dirs.dirs",
                                       "XDG_MUSIC_DIR=\"" + musicFolder() + "\"\n"));
    }

    std::string musicFolder() const { return _home.path() + "/music"; }
    std::string stateFolder() const { return _home.path() + "/data/Quillmoor Games/Orvalune HD"; }
    /** Esc pauses the level; the lines under the pause menu's buttons read on the frames until
     *  they say the two entries (the journey saved, or the save failed and why), then back to the
     *  level by the continue button. Why they never said them, or said the journey is saved when
     *  they were to say otherwise or while a stored file was not in the state folder yet; "" when
     *  they did as they should. */
    std::string whyPauseDoesNotSay(DesktopGame &game, const std::string &szName, bool bSavedExpected) const {
        const auto says = [&](const Frame &frame, const char *lpszFirst, const char *lpszSecond) {
            return whyNotShown(frame, kPauseLines, GameFont::Small, _szLanguage,
                               languageText(_szLanguage, lpszFirst) + " " + languageText(_szLanguage, lpszSecond));
        };
        std::string szWhy, szLastSeen = "no pause menu";
        game.key("Escape");
        const bool bSaid = game.waitFor(szName, [&](const Frame &frame) {
            if (!isPauseMenu(frame))
                return false;
            if (says(frame, "INGAME_PROGRESS_1", "INGAME_PROGRESS_2").empty() && szWhy.empty()) {
                std::string szMissing;
                for (const char *lpszFile : {"player.gam", "players.dat", "options.ini"})
                    if (!std::filesystem::exists(stateFolder() + "/" + lpszFile))
                        szMissing += std::string(" ") + lpszFile;
                if (!bSavedExpected)
                    szWhy = "said saved";
                else if (!szMissing.empty())
                    szWhy = "said saved while the state folder had no" + szMissing;
            }
            szLastSeen = bSavedExpected ? says(frame, "INGAME_PROGRESS_1", "INGAME_PROGRESS_2")
                                        : says(frame, "SAVE_FAILED_CAPTION", "SAVE_FAILED_MESSAGE");
            return szLastSeen.empty();
        }, 20);
        if (!bSaid && szWhy.empty())
            szWhy = game.failure() + "; the last pause menu seen: " + szLastSeen;
        if (!game.clickUntil(szName + "-continued", kPauseContinue, isPauseMenu,
                             [](const Frame &frame) { return !isPauseMenu(frame); }, 30) &&
            szWhy.empty())
            szWhy = game.failure();
        return szWhy;
    }
    /** Why the text in the box is not the language file's entry, drawn in the font. */
    std::string whyNot(const Frame &frame, const Box &box, GameFont font, const char *lpszEntry) const {
        return whyNotShown(frame, box, font, _szLanguage, languageText(_szLanguage, lpszEntry));
    }

    orvtest::TempDir _home;
    std::string _szLanguage = "english";
};

TEST_P(DesktopLanguages, TextsInTheLanguageAndInsideTheirFrames) {
    ASSERT_NE(_szLanguage, "english") << GetParam() << " is no shipped language";
    DesktopGame game(GetParam(), _home.path() + "/data",
                     std::string(ORV_ARTEFACT_DIR) + "/texts-" + GetParam());
    game.addEnvironment("XDG_CONFIG_HOME=" + _home.path() + "/config");
    // A player's program, which a read-only folder refuses (as root too).
    game.startThrough(orvtest::ReadOnlyFolder::unprivilegedPrefix());
    ASSERT_TRUE(game.start()) << game.failure();

    // The dashboard first; its play button's title clear of the triangle once it has faded in.
    ASSERT_TRUE(game.waitFor("dashboard", isDashboard, 60)) << game.failure();
    const Frame dashboard = steadyOver(game, "dashboard-steady", {kDashboardPlayButton});
    EXPECT_EQ(whyTitleNotClearOfItsTriangle(dashboard, kDashboardPlayButton), "");
    ASSERT_TRUE(game.clickUntil("dashboard-played", kDashboardPlay, isDashboard,
                                [](const Frame &f) { return !isDashboard(f); }, 30))
        << game.failure();
    ASSERT_TRUE(toMainMenu(game)) << game.failure();

    // Options, the player's music, pick songs: none in the music folder.
    ASSERT_TRUE(game.clickUntil("options", kMenuSettings, isMainMenu, isOptions, 30)) << game.failure();
    ASSERT_TRUE(game.clickUntil("music-panel", kOptionsMyMusic, isOptions, isMusicPanel, 30)) << game.failure();
    ASSERT_TRUE(game.clickUntil("song-picker-opening", kMusicPick, isMusicPanel, isSongPicker, 30)) << game.failure();
    // Read once it has faded in.
    const Frame noSongs = steadyOver(game, "song-picker-no-songs", {kPickerPrompt, kPickerNoSongs, kPickerPutSongs});
    EXPECT_EQ(whyNot(noSongs, kPickerPrompt, GameFont::Big, "MYMUSIC_SELECT"), "");
    EXPECT_EQ(whyNot(noSongs, kPickerNoSongs, GameFont::Small, "MYMUSIC_NO_SONGS"), "");
    EXPECT_EQ(whyNot(noSongs, kPickerPutSongs, GameFont::Small, "MYMUSIC_PUT_SONGS"), "");
    // Its one button answers Return.
    ASSERT_TRUE(game.keyUntil("music-panel-again", "Return", isSongPicker, isMusicPanel, 30, DesktopGame::kKeyMissed))
        << game.failure();

    // A song put there, pick songs again: the list, under the prompt in the language.
    ASSERT_TRUE(orvtest::writeFile(musicFolder() + "/" + kSongName + ".ogg", std::string(64, 'x')));
    ASSERT_TRUE(game.clickUntil("song-picker-opening-again", kMusicPick, isMusicPanel, isSongPicker, 30))
        << game.failure();
    const Frame list = steadyOver(game, "song-picker-list", {kPickerPrompt, kPickerFirstRow});
    EXPECT_EQ(whyNot(list, kPickerPrompt, GameFont::Big, "MYMUSIC_SELECT"), "");
    // The songs' names are drawn with the small font's Japanese page, whose Latin letters these are.
    EXPECT_EQ(whyNotShown(list, kPickerFirstRow, GameFont::Small, "japanese", kSongName), "");
    ASSERT_TRUE(game.clickUntil("music-panel-cancelled", kPickerCancel, isSongPicker, isMusicPanel, 30))
        << game.failure();
    // The music panel's one button answers the keypad's Enter.
    ASSERT_TRUE(game.keyUntil("options-again", "KP_Enter", isMusicPanel, isOptions, 30, DesktopGame::kKeyMissed))
        << game.failure();
    ASSERT_TRUE(game.clickUntil("main-menu-again", kOptionsOk, isOptions, isMainMenu, 30)) << game.failure();

    // Level 1 of a new game paused: its menu says the journey is saved only once the saved game,
    // the players file and the options are in the state folder; with the folder read-only it
    // tells that the journey could not be saved.
    ASSERT_TRUE(playFreshGameToFirstBubble(game)) << game.failure();
    EXPECT_EQ(whyPauseDoesNotSay(game, "pause-saved", true), "");
    {
        orvtest::ReadOnlyFolder readOnly(stateFolder());
        ASSERT_EQ(readOnly.failure(), "");
        EXPECT_EQ(whyPauseDoesNotSay(game, "pause-read-only", false), "");
    }

    // The workshop: each row's description, the mouse over its name, inside the gold frame.
    ASSERT_TRUE(skipTutorialToWorkshop(game)) << game.failure();
    // Each row's own description, at rest, in place of the TV noise or the one before (on a busy
    // machine two frames read back in a row can be one frame of the game's, so rest alone does
    // not say the description came).
    Frame description;
    for (int32_t k = kFirstWorkshopRow; k < kWorkshopRows; k++) {
        game.moveTo(workshopRowTitle(k));
        const Frame before = description;
        const std::string szName = "workshop-description-" + std::to_string(k);
        EXPECT_TRUE(showsAtRest(game, szName, kWorkshopDescription, description, [&](const Frame &f) {
            return showsDescriptionText(f) && (before.empty() || meanDifference(before, f, kWorkshopDescription) > 4);
        })) << szName;
        EXPECT_EQ(whyNotInsideTheDescriptionFrame(description), "") << szName;
    }
    for (const char *lpszKey : kRequesterKeys)
        EXPECT_TRUE(coinsRequesterClosesOnKey(game, lpszKey)) << game.failure();
    EXPECT_EQ(game.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, DesktopLanguages, ::testing::Values("fr", "de"), orvtest::languageTestName);

} // namespace
} // namespace desktoptest
