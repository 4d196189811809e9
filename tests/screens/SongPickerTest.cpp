// The desktop's song picker drawn by the game, headless on the generated data set: songs ticked
// across pages come back on OK, Cancel, Esc and a quit choose nothing, an empty folder says where
// songs belong, the game below takes no input meanwhile, every text fits its place in the real
// fonts, its buttons and texts keep off its screen's rim, and a song named in Japanese shows its
// name, every character of it, whatever the game's language.

#include "ArtLayout.h"
#include "ScreenTestKit.h"
#include "WidgetClearance.h"

#include "GGameFlow.h"
#include "GMainMenu.h"
#include "GSongPicker.h"
#include "GText.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetText.h"
#include "KWindow.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using screentest::ScreenTest;

/** Game points of the picker's controls: the panel's corner is (106, 93). */
constexpr double kRowX = 400;
double rowY(int32_t nRow) { return 221 + 34.0 * nRow; }
constexpr double kNextX = 630, kPreviousX = 170, kPageY = 469;
constexpr double kOkX = 301, kCancelX = 499, kButtonY = 469;
constexpr double kAloneOkX = 400, kAloneOkY = 417;
constexpr int32_t kGiveUpFrame = 600;

class SongPickerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int32_t nId : {23, 25})
            loadPicture(nId);
    }

    /** Runs the picker with a script of taps by frame (10 ms each; taps lie more than the half
     *  second of a double tap apart); a picker still open after kGiveUpFrame frames is closed
     *  by the window quitting. */
    bool pick(const std::vector<KSongFile> &songs, const std::vector<std::pair<int32_t, std::pair<double, double>>> &taps,
              std::vector<int32_t> &chosen, const std::string &szFolder = "/home/u/Music") {
        onFrame = [&](int32_t nFrame) {
            for (const auto &[nAt, point] : taps)
                if (nAt == nFrame)
                    tap(point.first, point.second);
            if (nFrame == 2) {
                checkTextsFit();
                dump(songs.empty() ? "song-picker-empty" : "song-picker-" + std::to_string(songs.size()));
            }

            if (nFrame == kGiveUpFrame)
                GGame::_lpKWindow->setQuit(true);
        };
        return GSongPicker::getDefault().pickSongs("Select songs", szFolder, songs, chosen);
    }

    static std::vector<KSongFile> songs(int32_t n) {
        std::vector<KSongFile> list;
        for (int32_t i = 0; i < n; i++)
            list.push_back({"/music/" + std::to_string(i) + ".mp3", "Song number " + std::to_string(i)});
        return list;
    }

    /** The picker's panel: the root's child on the picker's layer. */
    static KWidget *pickerPanel() {
        for (KObjectListable *p = GGame::_lpWidRoot->_children._lpHead; p; p = p->_lpNext)
            if (static_cast<KWidget *>(p)->_nLayer == GSongPickerPanel::kLayer)
                return static_cast<KWidget *>(p);
        return nullptr;
    }

    /** Every text of the picker lies within its parent, measured in its font. */
    void checkTextsFit() {
        KWidget *lpPanel = pickerPanel();
        ASSERT_NE(lpPanel, nullptr);
        _texts.clear();
        checkTextsIn(lpPanel);
        EXPECT_FALSE(_texts.empty());
    }
    void checkTextsIn(KWidget *lpWidget) {
        for (KObjectListable *p = lpWidget->_children._lpHead; p; p = p->_lpNext) {
            auto *lpChild = static_cast<KWidget *>(p);
            auto *lpText = dynamic_cast<KWidgetText *>(lpChild);
            if (lpText && lpText->_szText[0] && lpText->_lpFont) {
                const float fWidth =
                    lpText->_lpFont->getStringWidth(lpText->_szText, lpText->_fKerningArg, lpText->_fZoomArg, false);
                EXPECT_GE(lpText->_fX, -0.5f) << lpText->_szText;
                EXPECT_LE(lpText->_fX + fWidth, lpWidget->_fWidth + 0.5f) << lpText->_szText;
                _texts.push_back(lpText->_szText);
            }
            checkTextsIn(lpChild);
        }
    }

    /** The label of a song's name under a widget. */
    static const KWidgetText *findName(const KWidget *lpWidget, const std::string &szName) {
        if (const auto *lpText = dynamic_cast<const KWidgetText *>(lpWidget); lpText && lpText->_szText == szName)
            return lpText;
        for (KObjectListable *p = lpWidget->_children._lpHead; p; p = p->_lpNext)
            if (const KWidgetText *lpFound = findName(static_cast<const KWidget *>(p), szName))
                return lpFound;
        return nullptr;
    }

    /** The texts checked, as shown. */
    std::vector<std::string> _texts;
};

TEST_F(SongPickerTest, SongsTickedAcrossPagesComeBackOnOk) {
    std::vector<int32_t> chosen;
    const bool bChosen = pick(songs(9),
                              {{60, {kOkX, kButtonY}},         // nothing ticked: OK does nothing
                               {120, {kRowX, rowY(0)}},         // song 0
                               {180, {kNextX, kPageY}},         // page 2: songs 6 to 8
                               {240, {kRowX, rowY(2)}},        // song 8
                               {300, {kPreviousX, kPageY}},    // back to page 1
                               {360, {kRowX, rowY(0)}},        // song 0 again: unticked
                               {420, {kRowX, rowY(2)}},        // song 2
                               {480, {kOkX, kButtonY}}},
                              chosen);
    EXPECT_TRUE(bChosen);
    EXPECT_EQ(chosen, (std::vector<int32_t>{2, 8}));
    EXPECT_GE(frames(), 24);
    EXPECT_LT(frames(), kGiveUpFrame);
    EXPECT_EQ(pickerPanel(), nullptr);
}

TEST_F(SongPickerTest, CancelAndAQuitChooseNothing) {
    std::vector<int32_t> chosen;
    EXPECT_FALSE(pick(songs(3), {{60, {kRowX, rowY(0)}}, {120, {kCancelX, kButtonY}}}, chosen));
    EXPECT_TRUE(chosen.empty());
    EXPECT_LT(frames(), kGiveUpFrame);
    EXPECT_FALSE(pick(songs(3), {{60, {kRowX, rowY(0)}}}, chosen));
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(GGame::_lpKWindow->isQuit());
}

TEST_F(SongPickerTest, EscClosesItAsCancelDoes) {
    // Esc reaches the game as the desktop's key, through the window and the game's handler.
    GFlow::installEventHandler(true);
    GMainMenu::_bBackRequested = false;
    std::vector<int32_t> chosen;
    onFrame = [&](int32_t nFrame) {
        if (nFrame == 60)
            tap(kRowX, rowY(0)); // a song ticked
        if (nFrame == 120) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_ESCAPE;
            _lpWindow->events().push(key);
        }
        if (nFrame == kGiveUpFrame)
            GGame::_lpKWindow->setQuit(true);
    };
    EXPECT_FALSE(GSongPicker::getDefault().pickSongs("Select songs", "/m", songs(3), chosen));
    GFlow::installEventHandler(false);
    EXPECT_TRUE(chosen.empty());
    EXPECT_LT(frames(), kGiveUpFrame) << "closed by the Esc, not by the quit";
    EXPECT_FALSE(GGame::_lpKWindow->isQuit());
    EXPECT_FALSE(GMainMenu::_bBackRequested) << "the Esc was the picker's, not the menu's below";
    EXPECT_EQ(pickerPanel(), nullptr);
}

TEST_F(SongPickerTest, WithoutSongsItSaysWhereTheyBelong) {
    std::vector<int32_t> chosen;
    const std::string szFolder = "/home/somebody/" + std::string(120, 'x') + "/Music";
    EXPECT_FALSE(pick({}, {{80, {kAloneOkX, kAloneOkY}}}, chosen, szFolder));
    EXPECT_LT(frames(), kGiveUpFrame);
    // The folder's path is cut at its start, so that its end shows.
    bool bPath = false;
    for (const std::string &szText : _texts)
        bPath = bPath || (szText.rfind("...", 0) == 0 && szText.substr(szText.size() - 6) == "/Music");
    EXPECT_TRUE(bPath);
}

TEST_F(SongPickerTest, LongNamesAreCutToTheirRow) {
    std::vector<KSongFile> list = songs(1);
    list[0].szName = std::string(300, 'W');
    std::vector<int32_t> chosen;
    EXPECT_TRUE(pick(list, {{60, {kRowX, rowY(0)}}, {120, {kOkX, kButtonY}}}, chosen));
    EXPECT_EQ(chosen, (std::vector<int32_t>{0}));
    bool bCut = false;
    for (const std::string &szText : _texts)
        bCut = bCut || (szText.rfind("WWW", 0) == 0 && szText.size() > 3 && szText.substr(szText.size() - 3) == "...");
    EXPECT_TRUE(bCut);
}

TEST_F(SongPickerTest, TheGameBelowTakesNoInputWhileItIsOpen) {
    auto *lpBelow = new KWidgetButton(GGame::_lpWidRoot, 300, 210, 200, 30, 1.0f);
    lpBelow->setState(K_WIDGET_NORMAL);
    std::vector<int32_t> chosen;
    EXPECT_TRUE(pick(songs(2), {{60, {kRowX, rowY(0)}}, {120, {kOkX, kButtonY}}}, chosen));
    EXPECT_FALSE(lpBelow->isClicked());
    EXPECT_TRUE(lpBelow->_bActive);
    EXPECT_EQ(chosen, (std::vector<int32_t>{0}));
    delete lpBelow;
}

TEST_F(SongPickerTest, ThePanelIsDrawnOverTheGame) {
    std::vector<int32_t> chosen;
    double fPanel = 0, fOutside = 255;
    onFrame = [&](int32_t nFrame) {
        if (nFrame == 60) {
            const gfxtest::Frame frame = grab();
            fPanel = screentest::meanBrightness(frame, 150, 110, 650, 480);
            fOutside = screentest::meanBrightness(frame, 0, 0, 100, 90);
            dump("song-picker");
            tap(kCancelX, kButtonY);
        }
    };
    EXPECT_FALSE(GSongPicker::getDefault().pickSongs("Select songs", "/m", songs(12), chosen));
    EXPECT_GT(fPanel, fOutside + 10);
}

/** The picker's buttons and texts under a widget, each drawn alone: every button but the rows of
 *  songs (as wide as the list), and the texts standing on the screen itself. */
void controlsIn(KWidget *lpWidget, bool bOnScreen, std::vector<std::pair<std::string, textfit::Rect>> &controls) {
    for (KObjectListable *p = lpWidget->_children._lpHead; p; p = p->_lpNext) {
        auto *lpChild = static_cast<KWidget *>(p);
        auto *lpButton = dynamic_cast<KWidgetButton *>(lpChild);
        auto *lpText = dynamic_cast<KWidgetText *>(lpChild);
        if (lpButton && lpButton->_fWidth < 500) {
            const char *lpszLabel = lpButton->_lpText->_szText;
            controls.emplace_back(static_cast<unsigned char>(lpszLabel[0]) < ' '
                                      ? std::string("a page button")
                                      : std::string("the button \"") + lpszLabel + "\"",
                                  clearance::inkOf(*lpButton));
        }
        else if (lpText && bOnScreen && lpText->_szText[0])
            controls.emplace_back(std::string("the text \"") + lpText->_szText + "\"", clearance::inkOf(*lpText));
        if (!lpButton)
            controlsIn(lpChild, false, controls);
    }
}

TEST_F(SongPickerTest, ItsButtonsAndTextsKeepOffTheRimAndApart) {
    int32_t nControls = 0;
    float fLeastToRim = 1e9f, fLeastApart = 1e9f;
    for (int32_t nSongs : {9, 0}) {
        std::vector<int32_t> chosen;
        const int32_t nFirst = frames();
        onFrame = [&](int32_t nFrame) {
            if (nFrame - nFirst == 60)
                tap(nSongs ? kCancelX : kAloneOkX, nSongs ? kButtonY : kAloneOkY);
            if (nFrame - nFirst == kGiveUpFrame)
                GGame::_lpKWindow->setQuit(true);
            if (nFrame - nFirst != 3)
                return;
            KWidget *lpPanel = pickerPanel();
            ASSERT_NE(lpPanel, nullptr);
            auto *lpScreen = static_cast<KWidget *>(lpPanel->_children._lpHead);
            const textfit::Rect rim = clearance::cardFaceOn(*lpScreen, "ecranbigvierge.tga");
            ASSERT_FALSE(rim.empty());
            std::vector<std::pair<std::string, textfit::Rect>> controls;
            controlsIn(lpScreen, true, controls);
            for (size_t i = 0; i < controls.size(); i++) {
                const float fToRim = clearance::roomInside(controls[i].second, rim);
                EXPECT_GE(fToRim, artlayout::kCardRim) << controls[i].first << " with " << nSongs << " songs";
                fLeastToRim = std::min(fLeastToRim, fToRim);
                for (size_t j = i + 1; j < controls.size(); j++) {
                    const float fApart = clearance::roomApart(controls[i].second, controls[j].second);
                    EXPECT_GE(fApart, clearance::kLeastRoom)
                        << controls[i].first << " and " << controls[j].first << " with " << nSongs << " songs";
                    fLeastApart = std::min(fLeastApart, fApart);
                }
            }
            nControls += static_cast<int32_t>(controls.size());
        };
        EXPECT_FALSE(GSongPicker::getDefault().pickSongs("Select songs", "/m", songs(nSongs), chosen));
        EXPECT_LT(frames() - nFirst, kGiveUpFrame) << "closed by its button";
    }
    printf("%d buttons and texts: the least room %.0f pixels from the rim, %.0f between two\n", nControls,
           fLeastToRim, fLeastApart);
    // The prompt, the two page buttons, the page's number, OK and Cancel; the prompt, the two
    // sentences, the folder and OK.
    EXPECT_GE(nControls, 11);
}

/** The share of a game rectangle's pixels that are near white, as the picker's texts are. */
double whiteShare(const gfxtest::Frame &frame, double x1, double y1, double x2, double y2) {
    int32_t nWhite = 0, nAll = 0;
    for (double y = y1; y < y2; y += 1)
        for (double x = x1; x < x2; x += 1) {
            const uint32_t p = screentest::gamePixel(frame, x, y);
            nWhite += (p & 0xff) >= 200 && ((p >> 8) & 0xff) >= 200 && ((p >> 16) & 0xff) >= 200;
            nAll++;
        }
    return nAll ? static_cast<double>(nWhite) / nAll : 0;
}

/** The picker in one of the game's languages. */
class SongPickerLanguage : public SongPickerTest, public ::testing::WithParamInterface<const char *> {
protected:
    const char *language() const override { return GetParam(); }
};

TEST_P(SongPickerLanguage, ASongNamedInJapaneseShowsItsName) {
    // "Song of the dawn", in kanji and kana.
    const std::string szName = "\u591c\u660e\u3051\u306e\u6b4c";
    std::vector<int32_t> chosen;
    double fName = 0, fNoName = 1;
    int32_t nCharacters = 0, nGlyphs = 0;
    onFrame = [&](int32_t nFrame) {
        if (nFrame != 3)
            return;
        const KWidget *lpPanel = pickerPanel();
        ASSERT_NE(lpPanel, nullptr);
        const KWidgetText *lpName = findName(lpPanel, szName);
        ASSERT_NE(lpName, nullptr);
        for (const char *p = lpName->_szText; *p; nCharacters++) {
            int32_t nPage = 0;
            nGlyphs += lpName->_lpFont->getCharIndex(p, nPage, false) >= 0;
        }
        // The white of the name's ink where the first row's name stands, against the same place
        // of the second row, which holds no song.
        const gfxtest::Frame frame = grab();
        fName = whiteShare(frame, 170, rowY(0) - 10, 300, rowY(0) + 10);
        fNoName = whiteShare(frame, 170, rowY(1) - 10, 300, rowY(1) + 10);
        dump(std::string("song-picker-japanese-name-") + language());
        tap(kCancelX, kButtonY);
    };
    EXPECT_FALSE(GSongPicker::getDefault().pickSongs("", "/m", {{"/m/" + szName + ".mp3", szName}}, chosen));
    EXPECT_EQ(nCharacters, 5);
    EXPECT_EQ(nGlyphs, nCharacters) << "every character of the name has its glyph";
    EXPECT_GT(fName, 0.05) << "the name is drawn";
    EXPECT_LT(fNoName, 0.01);
    EXPECT_EQ(pickerPanel(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, SongPickerLanguage, ::testing::Values("english", "french", "japanese"),
                         orvtest::languageTestName);

} // namespace
