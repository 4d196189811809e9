// The player's music panel showing a song named in Japanese, in the game's other languages: the
// menu's panels built as the menu builds them, the music folder's one song "港の灯り.ogg" ticked
// in the desktop's song picker through the panel's pick button and played by the song player, and
// the panel's song display drawn headless and read back: every character of the title leaves ink
// in the title's field, as the song picker draws the same name; the page of Japanese characters
// loaded for it goes with the panel.

#include "ScreenTestKit.h"

#include "DrawnTexts.h"
#include "GFontSet.h"
#include "GGame.h"
#include "GMainMenu.h"
#include "GMenuPlayerPanels.h"
#include "GSongPicker.h"
#include "KGraphic.h"
#include "KSongPlayer.h"
#include "KSysiPhone.h"
#include "KWidget.h"
#include "KWidgetEdit.h"
#include "ShippedLanguages.h"
#include "SoundTestKit.h"
#include "TestSupport.h"
#include "TextInk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/** Game points of the song picker's first row and its OK. */
constexpr double kPickerRowX = 400, kPickerRowY = 221, kPickerOkX = 301, kPickerOkY = 469;

class MusicPanelNames : public screentest::ScreenTest, public ::testing::WithParamInterface<const char *> {
protected:
    const char *language() const override { return GetParam(); }

    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int32_t nId : {12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 25, 26, 29, 30, 31})
            loadPicture(nId);
        _menu.fDialogHeight = GGame::_lpGfx[25] ? GGame::_lpGfx[25]->getHeight() : 414;
        _menu.buildWidgets(false);
    }
    void TearDown() override {
        KSysiPhone::songPickerStop();
        KSysiPhone::setSongPickerView(nullptr);
        KSysiPhone::setSongPlayer(nullptr);
        GGame::_bOS3MediaFrameworkAvailable = GGame::_bOS3MusicPlayerActivated = false;
        GGame::_bOS3MusicPlayerStateChanged = false;
        _menu.deleteWidgets();
        ScreenTest::TearDown();
    }

    /** The absolute box of a widget on the screen. */
    static textfit::Rect boxOf(const KWidget &widget) {
        float x = 0, y = 0;
        for (const KWidget *lpAbove = &widget; lpAbove; lpAbove = lpAbove->_lpParent) {
            x += lpAbove->_fX;
            y += lpAbove->_fY;
        }
        return {x, y, x + widget._fWidth, y + widget._fHeight};
    }

    GMainMenu _menu;
};

TEST_P(MusicPanelNames, AJapaneseTitleIsDrawnInTheSongDisplay) {
    const std::string szTitle = "\u6e2f\u306e\u706f\u308a"; // 港の灯り
    orvtest::TempDir home;
    orvtest::SavedEnv savedConfig("XDG_CONFIG_HOME");
    orvtest::setEnv("XDG_CONFIG_HOME", home.path());
    const std::string szMusic = home.file("Music");
    ASSERT_TRUE(orvtest::writeFile(home.file("user-dirs.dirs"), "XDG_MUSIC_DIR=\"" + szMusic + "\"\n"));
    const std::vector<uint8_t> song = soundtest::oggTone(441, soundtest::kRate / 10);
    ASSERT_TRUE(orvtest::writeFile(szMusic + "/" + szTitle + ".ogg", song.data(), song.size()));
    KSysiPhone::setSongPlayer(&KSongPlayer::getDefault());
    KSysiPhone::setSongPickerView(&GSongPicker::getDefault());
    GGame::_bOS3MediaFrameworkAvailable = KSysiPhone::isSongPickerAvailable();
    ASSERT_TRUE(GGame::_bOS3MediaFrameworkAvailable);

    // The panel opened, its pick button pressed: the picker shows, the song is ticked and chosen.
    GMenuPlayerPanels::openMusicPanel(_menu);
    _menu.players.bSongPickerRequested = true;
    setFrameMillis(100);
    onFrame = [&](int32_t nFrame) {
        if (nFrame == 5)
            tap(kPickerRowX, kPickerRowY);
        if (nFrame == 12)
            tap(kPickerOkX, kPickerOkY);
    };
    ASSERT_TRUE(GMenuPlayerPanels::drawSongPicker(_menu));
    ASSERT_TRUE(GGame::_bOS3MusicPlayerActivated) << "the song was chosen";
    GMenuPlayerPanels::readButtons(_menu);
    const KWidgetEdit &field = *_menu.players.lpMusicField[0];
    ASSERT_EQ(std::string(field._szText), szTitle);

    // The panel at rest, drawn alone.
    KWidget *lpPanel = _menu.players.lpMusicPanel;
    lpPanel->setPosition(0, (600 - _menu.fDialogHeight) / 2, lpPanel->_fWidth, lpPanel->_fHeight);
    textfit::DrawnTexts drawn;
    KWidget::blitAllWidgets(lpPanel->_nLayer);
    const textfit::Rect box = boxOf(field);
    std::string szInked;
    int32_t nDrawn = 0;
    for (const textfit::DrawnText &text : drawn.texts()) {
        if (text.drawn.x < box.x1 || text.drawn.x >= box.x2 || text.drawn.y < box.y1 || text.drawn.y >= box.y2)
            continue;
        nDrawn++;
        const textfit::Rect ink = textfit::inkOf([&] { text.drawAgain(); }, box);
        if (!ink.empty())
            szInked += text.szText;
    }
    EXPECT_EQ(nDrawn, 4) << "one string for each character of the title";
    EXPECT_EQ(szInked, szTitle) << "the characters that leave ink in the title's field";

    // The page of Japanese characters stays loaded for the game's own small font only.
    const int32_t nPage = GFontSet::ownPagePicture(GFontSet::kFontSmall, "japanese");
    GMenuPlayerPanels::destroy(_menu);
    EXPECT_EQ(GGame::_lpGfx[nPage] != nullptr, std::string(GetParam()) == "japanese");
}

INSTANTIATE_TEST_SUITE_P(Languages, MusicPanelNames, ::testing::Values("german", "english", "japanese"),
                         orvtest::languageTestName);

} // namespace
