// The player's music and shake-control panels without a display: a widget root on a fake
// window, the real fonts' glyph tables (no page, so nothing is drawn), every message text set to
// its name. The builders' layouts by language, the controls set from the options, the swap mode
// switched through the panel's buttons (the option, the help text and the rebuilt help panel),
// the music panel over the desktop's song list (a silent song player and a picker that chooses)
// and the song display's capitals.

#include "../widgets/fakes/FakeWindow.h"

#include "GApp.h"
#include "GFont.h"
#include "GGame.h"
#include "GMainMenu.h"
#include "GMenuPlayerPanels.h"
#include "GMenuRules.h"
#include "GOptions.h"
#include "GText.h"
#include "KRunLoop.h"
#include "KSongPlayerBackend.h"
#include "KSysiPhone.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetEdit.h"
#include "KWidgetGraphic.h"
#include "KWidgetSlider.h"
#include "KWidgetText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kDimmed = 0.65f;

KWidget *nextOf(KWidget *lpWidget) { return static_cast<KWidget *>(lpWidget->_lpNext); }

/** The first text widget under lpParent (depth first) showing lpszText; null when none. */
KWidgetText *findText(KWidget *lpParent, const char *lpszText) {
    for (KWidget *lpChild = lpParent->_children._lpHead; lpChild; lpChild = nextOf(lpChild)) {
        auto *lpText = dynamic_cast<KWidgetText *>(lpChild);
        if (lpText && strcmp(lpText->_szText, lpszText) == 0)
            return lpText;
        if (KWidgetText *lpFound = findText(lpChild, lpszText))
            return lpFound;
    }
    return nullptr;
}

/** Plays nothing; every song has the same tags. */
class SilentSongs : public KSongPlayerBackend {
public:
    bool isAvailable() override { return true; }
    bool open(const char *) override { return true; }
    bool play() override { return true; }
    void pause() override { calls.push_back("pause"); }
    void stop() override { calls.push_back("stop"); }
    bool hasEnded() override { return false; }
    void setVolume(float) override {}
    float getVolume() override { return 0.4f; }
    KSongTags getTags() override { return {"night drive", "the band", "caf\xC3\xA9 live"}; }

    std::vector<std::string> calls;
};

/** Chooses the folder's first song. */
class FirstSongPicker : public KSongPickerView {
public:
    bool pickSongs(const char *, const std::string &, const std::vector<KSongFile> &songs,
                   std::vector<int32_t> &chosen) override {
        chosen = {0};
        return !songs.empty();
    }
};

class PlayerPanels : public ::testing::Test {
protected:
    void SetUp() override {
        std::copy(std::begin(GGame::_helpSquare), std::end(GGame::_helpSquare), _savedSquares);
        GGame::_lpOptions = &_options;
        _lpRoot = std::make_unique<KWidget>(&_window);
        GGame::_lpWidRoot = _lpRoot.get();
        _small.setFontTable(g_fontSmallData);
        _big.setFontTable(g_fontBigData);
        GGame::_lpFontSmall = &_small;
        GGame::_lpFontBig = &_big;
        for (uint32_t i = 0; i < GApp::kMessageCount; i++)
            GApp::_lpszGameText[i] = GApp::_lpszIdTable[i];
    }
    void TearDown() override {
        KSysiPhone::setSongPlayer(nullptr);
        KSysiPhone::setSongPickerView(nullptr);
        KRunLoop::reset();
        GGame::_bOS3MediaFrameworkAvailable = GGame::_bOS3MusicPlayerActivated = false;
        GGame::_bOS3MusicPlayerStateChanged = false;
        GGame::destroyHelpWidgets();
        _lpRoot.reset();
        GGame::_lpWidRoot = nullptr;
        GGame::_lpFontSmall = GGame::_lpFontBig = nullptr;
        GGame::_lpOptions = nullptr;
        for (const char *&lpszText : GApp::_lpszGameText)
            lpszText = nullptr;
        std::copy(std::begin(_savedSquares), std::end(_savedSquares), GGame::_helpSquare);
    }
    /** The menu's help panel and both player panels, as the menu builds them. */
    void buildMenuPanels() {
        _menu.rebuildHelpPanel();
        GMenuPlayerPanels::create(_menu);
    }
    void setLanguage(const char *lpszLanguage) {
        strncpy(_options.szLanguage, lpszLanguage, sizeof(_options.szLanguage) - 1);
    }
    /** The menu's own widgets the music panel turns on and off: the options panel, its music
     *  slider and the side buttons (the newsletter hidden). */
    void buildMenuWidgets() {
        KWidget *lpRoot = _lpRoot.get();
        _menu.lpOptionsPanel = new KWidget(lpRoot, 0, 0, 800, 600, 1);
        _menu.lpSlider[0] = new KWidgetSlider(_menu.lpOptionsPanel, 0, 0, 149, 28, 1);
        for (KWidgetButton **lpButton : sideButtons())
            *lpButton = new KWidgetButton(lpRoot, 0, 0, 40, 40, 1);
        _menu.lpNewsletter->_bActive = false;
        _menu.lpNewsletter->setBlendingFactor(0);
    }
    std::vector<KWidgetButton **> sideButtons() {
        return {&_menu.lpTellAFriend, &_menu.lpNewsletter, &_menu.lpGameService, &_menu.lpLeaderboard,
                &_menu.lpAchievements, &_menu.lpRating, &_menu.lpSupport};
    }
    /** A tap on one of the music panel's buttons, read after the frame. */
    void tapMusicButton(int32_t nButton) {
        _menu.players.lpMusicButton[nButton]->_bClicked = true;
        GMenuPlayerPanels::readButtons(_menu);
    }
    /** A tap on one of the shake panel's buttons, read after the frame. */
    void tapShakeButton(int32_t nButton) {
        _menu.players.lpShakeButton[nButton]->_bClicked = true;
        GMenuPlayerPanels::readButtons(_menu);
    }

    GOptions _options;
    FakeWindow _window;
    std::unique_ptr<KWidget> _lpRoot;
    GText _small, _big;
    GMainMenu _menu;
    /** The song list's player and picker: uninstalled before they go. */
    SilentSongs _player;
    FirstSongPicker _picker;
    GGame::GHelpSquare _savedSquares[GGame::kHelpSquares] = {};
};

TEST_F(PlayerPanels, ShakeControlsFollowTheOptions) {
    const struct {
        bool bTwoFingers;
        int32_t nThreshold;
    } cases[] = {{false, 87}, {true, 87}, {true, 0}, {false, 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "two fingers " << c.bTwoFingers << ", threshold " << c.nThreshold);
        _options.bTwoFingerSwap = c.bTwoFingers;
        _options.nAccelThreshold = c.nThreshold;
        buildMenuPanels();
        GMenuPlayerPanelState &panels = _menu.players;
        KWidgetSlider *lpSlider = panels.lpSensitivity[0];
        EXPECT_FLOAT_EQ(lpSlider->_fValue, static_cast<float>(c.nThreshold) / 100);
        // Building is no change by the player: the first frame leaves the option alone.
        GMenuPlayerPanels::readButtons(_menu);
        EXPECT_FALSE(lpSlider->isValueChanged());
        EXPECT_EQ(_options.nAccelThreshold, c.nThreshold);
        EXPECT_EQ(panels.lpShakeButton[1]->_bSelected, !c.bTwoFingers);
        EXPECT_EQ(panels.lpShakeButton[2]->_bSelected, c.bTwoFingers);
        EXPECT_EQ(panels.lpSensitivityGroup->_bActive, !c.bTwoFingers);
        EXPECT_FLOAT_EQ(panels.lpSensitivityGroup->_fBlendingFactor, c.bTwoFingers ? kDimmed : 1.0f);
        // The panel rests above the screen, disabled, on its own layer; its knob out of sight.
        EXPECT_FALSE(panels.lpShakePanel->_bActive);
        EXPECT_EQ(panels.lpShakePanel->_nLayer, 22);
        EXPECT_EQ(panels.lpSensitivityKnob[0]->_lpParent, lpSlider);
        EXPECT_EQ(lpSlider->_children._lpHead, panels.lpSensitivityKnob[0]);
        // Nothing here can be shaken: the shaking mode shows dimmed, its caption as its box, and
        // takes no tap.
        EXPECT_FALSE(panels.lpShakeButton[1]->_bActive);
        EXPECT_FLOAT_EQ(panels.lpShakeButton[1]->_fBlendingFactor, kDimmed);
        const KWidgetText *lpByShaking = findText(panels.lpShakePanel, "SHAKE_MODE_SHAKE");
        ASSERT_NE(lpByShaking, nullptr);
        EXPECT_FLOAT_EQ(lpByShaking->_fBlendingFactor, kDimmed);
        EXPECT_FLOAT_EQ(findText(panels.lpShakePanel, "SHAKE_MODE_SECONDTAP")->_fBlendingFactor, 1);
        EXPECT_TRUE(panels.lpShakeButton[2]->_bActive);
        EXPECT_TRUE(panels.lpShakeButton[0]->_bActive);
        GMenuPlayerPanels::destroy(_menu);
    }
}

TEST_F(PlayerPanels, SliderPlacesByLanguage) {
    const struct {
        const char *lpszLanguage;
        float x, fWidth;
    } cases[] = {
        {"english", 311, 178}, {"swedish", 321, 158}, {"italian", 338, 124}, {"german", 341, 118}, {"klingon", 311, 178},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszLanguage);
        setLanguage(c.lpszLanguage);
        buildMenuPanels();
        const KWidgetSlider *lpSlider = _menu.players.lpSensitivity[0];
        EXPECT_FLOAT_EQ(lpSlider->_fX, c.x);
        EXPECT_FLOAT_EQ(lpSlider->_fWidth, c.fWidth);
        KWidgetText *lpCaption = findText(_menu.players.lpShakePanel, "SHAKE_CAPTION");
        KWidgetText *lpMode = findText(_menu.players.lpShakePanel, "SHAKE_MODE");
        ASSERT_NE(lpCaption, nullptr);
        ASSERT_NE(lpMode, nullptr);
        // The frames' two captions are not squeezed: at one size, fitted to their frames.
        EXPECT_FLOAT_EQ(lpCaption->_fKerningArg, 0);
        EXPECT_FLOAT_EQ(lpMode->_fKerningArg, 0);
        EXPECT_FLOAT_EQ(lpCaption->_fZoomArg, lpMode->_fZoomArg);
        EXPECT_GE(lpCaption->_fX, 272 + 16 - 1);
        EXPECT_LE(lpCaption->_fX + lpCaption->_fWidth, 272 + 255 - 16 + 1);
        EXPECT_GE(lpMode->_fX, 56 + 16 - 1);
        EXPECT_LE(lpMode->_fX + lpMode->_fWidth, 56 + 212 - 16 + 1);
        EXPECT_TRUE(lpCaption->_bAnchored);
        GMenuPlayerPanels::destroy(_menu);
    }
}

TEST_F(PlayerPanels, SwapModeSwitchSetsTheOptionAndTheHelpText) {
    _options.bTwoFingerSwap = false;
    GGame::_helpSquare[1].nMessage = G_MSG_HELP_SQUARE_1_2_DEVICE_SHAKE;
    buildMenuPanels();
    GMenuPlayerPanelState &panels = _menu.players;
    const int32_t nRootChildren = _lpRoot->_children._nCount;
    const struct {
        int32_t nButton;
        bool bTwoFingers;
        int32_t nHelpMessage;
        const char *lpszHelpText;
    } taps[] = {{2, true, 1133, "HELP_SQUARE_1_2_DEVICE_TWOFINGERS"},
                {1, false, 1132, "HELP_SQUARE_1_2_DEVICE_SHAKE"},
                {2, true, 1133, "HELP_SQUARE_1_2_DEVICE_TWOFINGERS"}};
    for (const auto &tap : taps) {
        SCOPED_TRACE(tap.lpszHelpText);
        tapShakeButton(tap.nButton);
        EXPECT_EQ(_options.bTwoFingerSwap, tap.bTwoFingers);
        EXPECT_EQ(panels.lpShakeButton[1]->_bSelected, !tap.bTwoFingers);
        EXPECT_EQ(panels.lpShakeButton[2]->_bSelected, tap.bTwoFingers);
        EXPECT_EQ(panels.lpSensitivityGroup->_bActive, !tap.bTwoFingers);
        EXPECT_FLOAT_EQ(panels.lpSensitivityGroup->_fBlendingFactor, tap.bTwoFingers ? kDimmed : 1.0f);
        EXPECT_EQ(GGame::_helpSquare[1].nMessage, tap.nHelpMessage);
        // The help panel was made anew: its swap block names the gesture, and it rests closed
        // above the screen in place of the old one.
        KWidgetGraphic *lpHelp = _menu.lpFullScreen[GMainMenu::kHelp];
        ASSERT_NE(GGame::_lpWidHelpTextContainer[1], nullptr);
        EXPECT_EQ(GGame::_lpWidHelpTextContainer[1]->_lpParent, lpHelp);
        EXPECT_NE(findText(GGame::_lpWidHelpTextContainer[1], tap.lpszHelpText), nullptr);
        ASSERT_NE(GGame::_lpWidHelpDoneButton, nullptr);
        EXPECT_EQ(GGame::_lpWidHelpDoneButton->_lpParent, lpHelp);
        EXPECT_EQ(lpHelp->_lpParent, _lpRoot.get());
        EXPECT_FLOAT_EQ(lpHelp->_fY, -600);
        EXPECT_FLOAT_EQ(lpHelp->_fBlendingFactor, 0);
        EXPECT_FALSE(lpHelp->_bActive);
        EXPECT_EQ(lpHelp->_nLayer, 3);
        EXPECT_EQ(_lpRoot->_children._nCount, nRootChildren);
    }
}

TEST_F(PlayerPanels, MusicPanelLayoutByLanguage) {
    const struct {
        const char *lpszLanguage;
        float fCaptionShift;
    } cases[] = {
        {"english", 0},  {"japanese", 0}, {"french", -15}, {"german", -25},
        {"italian", -10}, {"spanish", -10}, {"dutch", -10},  {"French", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszLanguage);
        setLanguage(c.lpszLanguage);
        GMenuPlayerPanels::create(_menu);
        GMenuPlayerPanelState &panels = _menu.players;
        // Pick songs and OK side by side: one font, one style and one size in every language,
        // their letters not squeezed; made smaller together where one must fit.
        const KWidgetButton *lpOk = panels.lpMusicButton[0];
        const KWidgetButton *lpPick = panels.lpMusicButton[1];
        for (const KWidgetButton *lpButton : {lpOk, lpPick}) {
            EXPECT_EQ(lpButton->_lpText->_lpFont, &_big);
            EXPECT_FLOAT_EQ(lpButton->_fFontHeight, 30);
            EXPECT_FLOAT_EQ(lpButton->_lpText->_fNominalZoom, 0.7f);
            EXPECT_LE(lpButton->_lpText->_fZoomArg, 0.7f);
            EXPECT_FLOAT_EQ(lpButton->_lpText->_fKerningArg, 0);
            EXPECT_FLOAT_EQ(lpButton->_fTextOffsetX, 0);
            EXPECT_FLOAT_EQ(lpButton->_fTextOffsetY, -4);
        }
        EXPECT_FLOAT_EQ(lpPick->_lpText->_fZoomArg, lpOk->_lpText->_fZoomArg);
        const struct {
            const char *lpszCaption;
            float x;
        } rows[] = {{"MYMUSIC_SONG", 98}, {"MYMUSIC_ALBUM", 94}, {"MYMUSIC_ARTIST", 94}};
        for (const auto &row : rows) {
            KWidgetText *lpCaption = findText(panels.lpMusicPanel, row.lpszCaption);
            ASSERT_NE(lpCaption, nullptr) << row.lpszCaption;
            EXPECT_FLOAT_EQ(lpCaption->_fX, row.x + c.fCaptionShift) << row.lpszCaption;
        }
        // The song display only shows; the player buttons wait for the player's music.
        for (KWidgetEdit *lpField : panels.lpMusicField) {
            EXPECT_STREQ(lpField->_szText, "-");
            EXPECT_FALSE(lpField->_bActive);
        }
        for (int32_t i = 2; i < 6; i++)
            EXPECT_EQ(panels.lpMusicButton[i]->_nState, K_WIDGET_DISABLED) << "button " << i;
        EXPECT_TRUE(panels.lpMusicButton[0]->_bActive);
        EXPECT_TRUE(panels.lpMusicButton[1]->_bActive);
        EXPECT_EQ(panels.lpMusicPanel->_nLayer, 2);
        GMenuPlayerPanels::destroy(_menu);
    }
}

TEST_F(PlayerPanels, MusicPanelPlaysTheChosenSongsAndShowsThem) {
    orvtest::TempDir home;
    orvtest::SavedEnv savedHome{"HOME"}, savedConfig{"XDG_CONFIG_HOME"};
    orvtest::setEnv("HOME", home.path());
    orvtest::setEnv("XDG_CONFIG_HOME", home.file("conf"));
    ASSERT_TRUE(orvtest::writeFile(home.file("Music/night.mp3"), std::string("song")));
    KRunLoop::reset();
    KRunLoop::claimMainThread();
    KSysiPhone::setSongPlayer(&_player);
    KSysiPhone::setSongPickerView(&_picker);
    GGame::_bOS3MediaFrameworkAvailable = KSysiPhone::isSongPickerAvailable();
    ASSERT_TRUE(GGame::_bOS3MediaFrameworkAvailable);
    buildMenuPanels();
    buildMenuWidgets();
    GMenuPlayerPanelState &panels = _menu.players;
    KWidgetButton **lpButtons = panels.lpMusicButton;
    auto fields = [&] {
        return std::string(panels.lpMusicField[0]->_szText) + "|" + panels.lpMusicField[1]->_szText + "|" +
               panels.lpMusicField[2]->_szText;
    };

    GMenuPlayerPanels::openMusicPanel(_menu);
    EXPECT_TRUE(panels.lpMusicPanel->_bActive);
    EXPECT_FALSE(_menu.lpOptionsPanel->_bActive);
    for (KWidgetButton **lpButton : sideButtons())
        EXPECT_FALSE((*lpButton)->_bActive);
    EXPECT_TRUE(_menu.bDialog && _menu.bTv);

    // The picker shows at the end of the next frame, once; the chosen song plays.
    tapMusicButton(1);
    EXPECT_TRUE(GMenuPlayerPanels::drawSongPicker(_menu));
    EXPECT_FALSE(GMenuPlayerPanels::drawSongPicker(_menu));
    EXPECT_TRUE(GGame::_bOS3MusicPlayerActivated);
    EXPECT_EQ(KSysiPhone::songPickerGetStatus(), 1);
    EXPECT_FLOAT_EQ(_menu.lpSlider[0]->_fValue, 0.4f);
    GMenuPlayerPanels::readButtons(_menu);
    EXPECT_EQ(fields(), "NIGHT DRIVE|CAF\xC3\x89 LIVE|THE BAND");
    EXPECT_STREQ(lpButtons[2]->_lpText->_szText, "\x14");
    for (int32_t i = 2; i < 6; i++)
        EXPECT_EQ(lpButtons[i]->_nState, K_WIDGET_NORMAL) << "button " << i;
    EXPECT_FALSE(GGame::_bOS3MusicPlayerStateChanged);

    tapMusicButton(2);
    EXPECT_EQ(KSysiPhone::songPickerGetStatus(), 2);
    EXPECT_STREQ(lpButtons[2]->_lpText->_szText, "\x10");
    EXPECT_EQ(_player.calls.back(), "pause");

    // Stop ends the player's own music: the display empties and the buttons wait again.
    tapMusicButton(3);
    EXPECT_FALSE(GGame::_bOS3MusicPlayerActivated);
    GMenuPlayerPanels::readButtons(_menu);
    EXPECT_EQ(fields(), "-|-|-");
    for (int32_t i = 2; i < 6; i++)
        EXPECT_EQ(lpButtons[i]->_nState, K_WIDGET_DISABLED) << "button " << i;
    // Stop while the game's music plays touches only the song list, which the first stop let
    // go: the player has nothing to do, and the game's music goes on.
    GGame::_nCurMusic = 0;
    _player.calls.clear();
    tapMusicButton(3);
    EXPECT_TRUE(_player.calls.empty());
    EXPECT_EQ(GGame::_nCurMusic, 0);
    GGame::_nCurMusic = -1;

    tapMusicButton(0);
    EXPECT_FALSE(panels.lpMusicPanel->_bActive);
    EXPECT_TRUE(_menu.lpOptionsPanel->_bActive);
    for (KWidgetButton **lpButton : sideButtons())
        EXPECT_EQ((*lpButton)->_bActive, *lpButton != _menu.lpNewsletter);
    EXPECT_FALSE(_menu.bDialog);
}

TEST(SongDisplay, CapitalsOfTheLettersTheFontDraws) {
    // A font with the ASCII capitals, É and Ü, but no Œ.
    const auto bDrawable = [](const char *lpszCapital) {
        const std::string sz = lpszCapital;
        return (sz.size() == 1 && sz[0] >= 'A' && sz[0] <= 'Z') || sz == "\xC3\x89" || sz == "\xC3\x9C";
    };
    const struct {
        const char *lpszIn, *lpszOut;
    } cases[] = {
        {"Night drive (live)", "NIGHT DRIVE (LIVE)"},
        // é and ü in capitals; ß has no capital of its own and stays.
        {"H\xC3\xA9l\xC3\xA8ne caf\xC3\xA9 m\xC3\xBC\xC3\x9F", "H\xC3\x89L\xC3\xA8NE CAF\xC3\x89 M\xC3\x9C\xC3\x9F"},
        // A capital the font lacks leaves its letter small (È above, Œ here).
        {"ch\xC5\x93ur", "CH\xC5\x93UR"},
        // Scripts without capitals, a four-byte character and broken sequences pass whole.
        {"\xE6\x9D\xB1\xE4\xBA\xAC 2", "\xE6\x9D\xB1\xE4\xBA\xAC 2"},
        {"\xF0\x9F\x8E\xB5" "a", "\xF0\x9F\x8E\xB5" "A"},
        {"\xFF\x80z\xC3", "\xFF\x80Z\xC3"},
        {"", ""},
        {nullptr, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GMenuRules::songCapitals(c.lpszIn, bDrawable), c.lpszOut) << (c.lpszIn ? c.lpszIn : "(null)");
}

} // namespace
