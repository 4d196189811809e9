// The options at start: "options.ini" read over the defaults, the window's depth and mode, the
// language from the device's codes, the file written back, the volumes clamped where they are
// used, and the game object's state folder and defaults.

#include "FlowFixture.h"

#include "GGame.h"
#include "GOptions.h"
#include "GOptionsFile.h"
#include "GStartup.h"

#include <filesystem>
#include <memory>

namespace {

// Points the game at a state folder for each test and names the options file in it. Several tests
// aim the static GGame::_lpOptions at a record of their own, so the fixture takes that pointer
// back afterwards.
class OptionsTest : public flowtest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        useStatePath();
    }
    void TearDown() override {
        // The record it may point to is a local of the test body and is already gone here; left in
        // place, the pointer would dangle into the next test.
        GGame::_lpOptions = nullptr;
        FlowFixture::TearDown();
    }
    std::string optionsPath() const { return statePath() + "/options.ini"; }
};

TEST_F(OptionsTest, FileOverDefaultsAndTheWindowItAsksFor) {
    // One options file and what reading it must give. In these rows the window depth is 32 for a
    // depth of exactly 32 and -1 for 0 or 16, and windowed is the opposite of bFullscreen.
    struct Case {
        const char *lpszName;
        const char *lpszFile; // null: no file
        bool bFullscreen, bDisableShield, bSkipMenu, bTwoFingerSwap;
        int32_t nDepth, nMusic, nSound, nAccel;
        int32_t nWindowDepth;
        bool bWindowed;
    };
    // Two sets of defaults are at work. With no file, or an empty one, the record's own defaults
    // stand: full screen, volumes 70, depth 32. Once a file loads, a key it lacks reads as 0 or
    // off, except accelthreshold, which stays 87. So "musicvol=50" alone gives music 50 but sound
    // 0, depth 0 and a windowed game.
    const Case cases[] = {
        {"no file", nullptr, true, false, false, true, 32, 70, 70, 87, 32, false},
        {"an empty file cannot be loaded", "", true, false, false, true, 32, 70, 70, 87, 32, false},
        {"only musicvol", "[options]\nmusicvol=50\n", false, false, false, false, 0, 50, 0, 87, -1, true},
        {"fullscreen=5", "[options]\nfullscreen=5\n", true, false, false, false, 0, 0, 0, 87, -1, false},
        {"partial, out of range values kept", "[options]\nfullscreen=1\nsoundvol=-10\nmusicvol=150\ndepth=32\n"
         "accelthreshold=200\nskipmenu=1\n", true, false, true, false, 32, 150, -10, 200, 32, false},
        {"full screen at 16 bits", "[options]\nfullscreen=1\ndepth=16\ntwofingerswap=1\ndisableshield=1\n", true, true,
         false, true, 16, 0, 0, 87, -1, false},
        {"windowed at 32 bits", "[options]\nfullscreen=0\ndepth=32\n", false, false, false, false, 32, 0, 0, 87, -1,
         true},
        {"no options section", "[video]\nfullscreen=1\n", false, false, false, false, 0, 0, 0, 87, -1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        // Keeps a row without a file independent of its place in the table; otherwise it would
        // read the file of the row before.
        std::filesystem::remove(optionsPath());
        if (c.lpszFile) {
            ASSERT_TRUE(orvtest::writeFile(optionsPath(), std::string(c.lpszFile)));
        }
        GOptions options;
        options.nMusicVolume = 1234; // whatever was there before is replaced
        GStartup::readOptions(options);
        EXPECT_EQ(options.bFullscreen, c.bFullscreen);
        EXPECT_EQ(options.bDisableShield, c.bDisableShield);
        EXPECT_EQ(options.bSkipMenu, c.bSkipMenu);
        EXPECT_EQ(options.bTwoFingerSwap, c.bTwoFingerSwap);
        EXPECT_EQ(options.nDepth, c.nDepth);
        EXPECT_EQ(options.nMusicVolume, c.nMusic);
        EXPECT_EQ(options.nSoundVolume, c.nSound);
        EXPECT_EQ(options.nAccelThreshold, c.nAccel);
        // No row names a renderer or a language, so both must come out at their defaults even
        // though the record is replaced.
        EXPECT_EQ(options.nRenderer, 1);
        EXPECT_STREQ(options.szLanguage, "english");
        EXPECT_EQ(GStartup::windowDepth(options), c.nWindowDepth);
        EXPECT_EQ(GStartup::isWindowed(options), c.bWindowed);
    }
}

// Codes are tried in order and compared whole, with case: "de-DE" matches nothing, so "fr" after
// it wins, while "fr-FR" or "FR" alone falls back to english.
TEST_F(OptionsTest, LanguageIsTheFirstDeviceCodeThatMatchesExactly) {
    struct Case {
        std::vector<const char *> codes;
        const char *lpszLanguage;
    };
    const Case cases[] = {
        {{"de-DE", "fr"}, "french"}, {{"en-US"}, "english"}, {{"pt", "it"}, "italian"}, {{}, "english"},
        {{"fr-FR"}, "english"},      {{"FR"}, "english"},    {{"en-GB", "de"}, "english"}, {{"sv", "ja"}, "swedish"},
        {{"ja"}, "japanese"},        {{"ko", "nl"}, "dutch"}, {{"es"}, "spanish"},
    };
    for (const Case &c : cases) {
        // The list is passed as a bare pointer and ends at a null, so a copy gets the terminator.
        // The empty row becomes a lone null.
        std::vector<const char *> codes = c.codes;
        codes.push_back(nullptr);
        GOptions options;
        GStartup::chooseLanguage(options, codes.data());
        EXPECT_STREQ(options.szLanguage, c.lpszLanguage) << (c.codes.empty() ? "(none)" : c.codes[0]);
    }
    EXPECT_STREQ(GStartup::languageFor(nullptr), "english");
}

// A switch that is off can be left out because a loaded file reads a missing key as off; writing
// and reading depend on each other here.
TEST_F(OptionsTest, WrittenFileKeepsOnlyTheSwitchesThatAreOnAndReadsBack) {
    GOptions options;
    EXPECT_EQ(GOptionsFile::format(options), "[options]\nmusicvol=70\nsoundvol=70\naccelthreshold=87\nfullscreen=1\n"
                                             "renderer=gl\ntwofingerswap=1\ndepth=32\n");

    // Renderers 1 and 2 share the name gl, so the file cannot tell them apart. The loop leaves
    // nRenderer at 3, which the text formatted below then carries.
    const struct {
        int32_t nRenderer;
        const char *lpszLine;
    } renderers[] = {{1, "renderer=gl\n"}, {2, "renderer=gl\n"}, {0, "renderer=dx8\n"}, {3, "renderer=dx9\n"}};
    for (const auto &r : renderers) {
        options.nRenderer = r.nRenderer;
        EXPECT_NE(GOptionsFile::format(options).find(r.lpszLine), std::string::npos) << r.nRenderer;
    }

    options.bFullscreen = false;
    options.bTwoFingerSwap = false;
    options.bSkipMenu = true;
    options.bDisableShield = true;
    options.nSoundVolume = -10;
    options.nAccelThreshold = 60;
    options.nDepth = 16;
    std::string szText = GOptionsFile::format(options);
    EXPECT_EQ(szText.find("twofingerswap"), std::string::npos);
    EXPECT_NE(szText.find("disableshield=1\nskipmenu=1\ndepth=16\n"), std::string::npos);

    GGame::_lpOptions = &options;
    GGame::saveOptions();
    EXPECT_EQ(flowtest::readText(optionsPath()), szText);
    // A new record starts with other values (full screen on, sound 70, depth 32), so the changed
    // ones can only come from the file. Music is 70 either way.
    GOptions back;
    ASSERT_TRUE(GOptionsFile::read(back, optionsPath().c_str()));
    EXPECT_FALSE(back.bFullscreen);
    EXPECT_FALSE(back.bTwoFingerSwap);
    EXPECT_TRUE(back.bSkipMenu);
    EXPECT_TRUE(back.bDisableShield);
    EXPECT_EQ(back.nSoundVolume, -10);
    EXPECT_EQ(back.nMusicVolume, 70);
    EXPECT_EQ(back.nAccelThreshold, 60);
    EXPECT_EQ(back.nDepth, 16);
}

TEST_F(OptionsTest, NoStateFolderWritesNothing) {
    GOptions options;
    GGame::_lpOptions = &options;
    // An empty path stands for having no state folder: saving must skip the write and reading must
    // leave the defaults, hence full screen still on.
    GGame::_szGameStatePath[0] = '\0';
    GGame::saveOptions();
    GStartup::readOptions(options);
    EXPECT_FALSE(std::filesystem::exists(optionsPath()));
    EXPECT_TRUE(options.bFullscreen);
}

TEST_F(OptionsTest, VolumesOutOfRangeAreClampedWhereTheyAreUsed) {
    GOptions options;
    GGame::_lpOptions = &options;
    // Pairs of stored volume and volume used, limited to 0 to 100. The last pair stores -5, which
    // the check after the loop relies on.
    const int32_t cases[][2] = {{150, 100}, {100, 100}, {50, 50}, {0, 0}, {-5, 0}};
    for (const auto &c : cases) {
        options.nMusicVolume = c[0];
        EXPECT_EQ(GGame::getMusicVolume(0), c[1]) << c[0];
    }
    EXPECT_EQ(options.nMusicVolume, -5); // the record keeps what it was given
}

TEST_F(OptionsTest, FocusLossBeforeTheLevelExistsOnlyAsksForAPause) {
    GOptions options;
    GGame::_lpOptions = &options;
    // The flag is static and outlives the test, so it is cleared before the check and again at the
    // end.
    GGame::_bPauseReq = false;
    GGame::handleFocus(false);
    EXPECT_TRUE(GGame::_bPauseReq);
    EXPECT_FALSE(std::filesystem::exists(optionsPath()));
    // A long frame time is planted in one slot; regaining focus must overwrite it with 14.
    GGame::_fFrameTime[7] = 900;
    GGame::handleFocus(true);
    EXPECT_EQ(GGame::_fFrameTime[7], 14);
    GGame::_bPauseReq = false;
}

TEST_F(OptionsTest, GameObjectMakesTheStateFolderAndTheDefaultScores) {
    // Path, folder and score are spoiled first, so the checks pass only if constructing GGame sets
    // them again.
    GGame::_szGameStatePath[0] = '\0';
    std::filesystem::remove_all(_dataHome.path() + "/Quillmoor Games");
    GGame::_player[3].nScore[0] = 7;
    auto lpGame = std::make_unique<GGame>();
    EXPECT_STREQ(GGame::_szGameStatePath, statePath().c_str());
    EXPECT_TRUE(std::filesystem::is_directory(statePath()));
    EXPECT_EQ(GGame::_nActivePlayer, -1);
    EXPECT_EQ(GGame::_player[3].nScore[0], 0u);
    // Steps of 25000 down to 50000, then of 10000. There are ten values, so kHighScoreEntries must
    // not exceed ten or the loop reads past the array.
    const uint32_t kScores[] = {225000, 200000, 175000, 150000, 125000, 100000, 75000, 50000, 40000, 30000};
    for (const auto &table : GGame::_highScore) {
        for (int32_t i = 0; i < GGame::kHighScoreEntries; i++) {
            EXPECT_STREQ(table[i].szName, "Quillmoor Games");
            EXPECT_EQ(table[i].nScore, kScores[i]) << i;
        }
    }
}

} // namespace
