// The player's music panel showing the songs' own names, in the game's languages: the menu's
// panels built as the menu builds them, a song of the music folder ticked in the desktop's song
// picker through the panel's pick button and played by the song player, and the panel's song
// display drawn headless and read back. A song named in Japanese: every character of the title
// leaves ink in the title's field, as the song picker draws the same name, and the page of
// Japanese characters loaded for it goes with the panel. Songs whose tags give long German or
// Japanese titles and artists, and short French ones: each field shows its name in capitals
// (the accented letters' too) from the start, a name too wide for it cut with "..." and a short
// one whole, its ink inside the field and in its middle up and down.

#include "ScreenTestKit.h"

#include "DrawnTexts.h"
#include "GFontSet.h"
#include "GGame.h"
#include "GMainMenu.h"
#include "GMenuPlayerPanels.h"
#include "GSongPicker.h"
#include "GText.h"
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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

/** Game points of the song picker's first row and its OK. */
constexpr double kPickerRowX = 400, kPickerRowY = 221, kPickerOkX = 301, kPickerOkY = 469;
/** How far a name's ink may stand from the middle of its field, up or down (game pixels: the
 *  read-back ink's rows are whole window pixels). */
constexpr float kMiddleTolerance = 1.0f;

/** The absolute box of a widget on the screen. */
textfit::Rect boxOf(const KWidget &widget) {
    float x = 0, y = 0;
    for (const KWidget *lpAbove = &widget; lpAbove; lpAbove = lpAbove->_lpParent) {
        x += lpAbove->_fX;
        y += lpAbove->_fY;
    }
    return {x, y, x + widget._fWidth, y + widget._fHeight};
}

/** What a field drew: its strings in order, and where they left ink on the whole screen. */
struct GFieldDrawing {
    std::vector<textfit::DrawnText> strings;
    std::string szShown;
    textfit::Rect ink;
    bool bInked = false;
};

class MusicPanel : public screentest::ScreenTest {
protected:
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

    /** The music folder holding the one song file, the panel opened, its pick button pressed,
     *  the song ticked and chosen in the picker, the panel's display following the song player;
     *  then the panel at rest. */
    void chooseSong(const std::string &szFile, const std::vector<uint8_t> &song) {
        orvtest::setEnv("XDG_CONFIG_HOME", _home.path());
        const std::string szMusic = _home.file("Music");
        ASSERT_TRUE(orvtest::writeFile(_home.file("user-dirs.dirs"), "XDG_MUSIC_DIR=\"" + szMusic + "\"\n"));
        ASSERT_TRUE(orvtest::writeFile(szMusic + "/" + szFile, song.data(), song.size()));
        KSysiPhone::setSongPlayer(&KSongPlayer::getDefault());
        KSysiPhone::setSongPickerView(&GSongPicker::getDefault());
        GGame::_bOS3MediaFrameworkAvailable = KSysiPhone::isSongPickerAvailable();
        ASSERT_TRUE(GGame::_bOS3MediaFrameworkAvailable);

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
        KWidget *lpPanel = _menu.players.lpMusicPanel;
        lpPanel->setPosition(0, (600 - _menu.fDialogHeight) / 2, lpPanel->_fWidth, lpPanel->_fHeight);
    }

    /** The panel drawn alone; what each field drew (the strings whose pen starts in it), with
     *  their ink read back over the whole screen, and the glyphs its font missed. */
    std::vector<GFieldDrawing> drawFields(int32_t *lpMissingGlyphs) {
        std::vector<GText *> fonts;
        int32_t nMissingBefore = 0;
        for (const KWidgetEdit *lpField : _menu.players.lpMusicField)
            if (std::find(fonts.begin(), fonts.end(), lpField->_lpFont) == fonts.end()) {
                fonts.push_back(lpField->_lpFont);
                nMissingBefore += lpField->_lpFont->_nMissingGlyphs;
            }
        KWidget *lpPanel = _menu.players.lpMusicPanel;
        textfit::DrawnTexts drawn;
        KWidget::blitAllWidgets(lpPanel->_nLayer);
        *lpMissingGlyphs = -nMissingBefore;
        for (const GText *lpFont : fonts)
            *lpMissingGlyphs += lpFont->_nMissingGlyphs;
        std::vector<GFieldDrawing> fields;
        for (const KWidgetEdit *lpField : _menu.players.lpMusicField) {
            const textfit::Rect box = boxOf(*lpField);
            GFieldDrawing field;
            for (const textfit::DrawnText &text : drawn.texts()) {
                if (text.drawn.x < box.x1 || text.drawn.x >= box.x2 || text.drawn.y < box.y1 || text.drawn.y >= box.y2)
                    continue;
                field.strings.push_back(text);
                field.szShown += text.szText;
                const textfit::Rect ink = textfit::inkOf([&] { text.drawAgain(); }, textfit::kWholeScreen);
                if (ink.empty())
                    continue;
                field.ink = field.bInked ? textfit::Rect{std::min(field.ink.x1, ink.x1), std::min(field.ink.y1, ink.y1),
                                                         std::max(field.ink.x2, ink.x2), std::max(field.ink.y2, ink.y2)}
                                         : ink;
                field.bInked = true;
            }
            fields.push_back(field);
        }
        return fields;
    }

    GMainMenu _menu;
    orvtest::TempDir _home;
    orvtest::SavedEnv _savedConfig{"XDG_CONFIG_HOME"};
};

class MusicPanelNames : public MusicPanel, public ::testing::WithParamInterface<const char *> {
protected:
    const char *language() const override { return GetParam(); }
};

TEST_P(MusicPanelNames, AJapaneseTitleIsDrawnInTheSongDisplay) {
    const std::string szTitle = "\u6e2f\u306e\u706f\u308a"; // 港の灯り
    chooseSong(szTitle + ".ogg", soundtest::oggTone(441, soundtest::kRate / 10));
    if (HasFatalFailure())
        return;
    const KWidgetEdit &field = *_menu.players.lpMusicField[0];
    ASSERT_EQ(std::string(field._szText), szTitle);

    int32_t nMissing = 0;
    const GFieldDrawing title = drawFields(&nMissing)[0];
    std::string szInked;
    for (const textfit::DrawnText &text : title.strings)
        if (!textfit::inkOf([&] { text.drawAgain(); }, boxOf(field)).empty())
            szInked += text.szText;
    EXPECT_EQ(title.strings.size(), 4u) << "one string for each character of the title";
    EXPECT_EQ(szInked, szTitle) << "the characters that leave ink in the title's field";

    // The page of Japanese characters stays loaded for the game's own small font only.
    const int32_t nPage = GFontSet::ownPagePicture(GFontSet::kFontSmall, "japanese");
    GMenuPlayerPanels::destroy(_menu);
    EXPECT_EQ(GGame::_lpGfx[nPage] != nullptr, std::string(GetParam()) == "japanese");
}

INSTANTIATE_TEST_SUITE_P(Languages, MusicPanelNames, ::testing::Values("german", "english", "japanese"),
                         orvtest::languageTestName);

/** A song's tags, each of title, album and artist as the panel shows it in capitals, and for
 *  each whether it is far too wide for its field even made as small as a text may be (else it is
 *  short enough to show whole). */
struct GTaggedSong {
    const char *lpszCase;
    const char *lpszTitle, *lpszAlbum, *lpszArtist;
    const char *lpszCapitals[3];
    bool bCut[3];
};

const GTaggedSong kTaggedSongs[] = {
    // ß has no capital of its own: it stays.
    {"German",
     "\u00dcber den D\u00e4chern von L\u00fcbeck spielt die Nachtigall ein m\u00e4rchenhaftes Abendlied",
     "Abendlieder",
     "J\u00fcrgen Gr\u00f6\u00dfmann & die Fr\u00f6hlichen Bl\u00e4ser",
     {"\u00dcBER DEN D\u00c4CHERN VON L\u00dcBECK SPIELT DIE NACHTIGALL EIN M\u00c4RCHENHAFTES ABENDLIED",
      "ABENDLIEDER", "J\u00dcRGEN GR\u00d6\u00dfMANN & DIE FR\u00d6HLICHEN BL\u00c4SER"},
     {true, false, true}},
    {"French", "\u00c9t\u00e9 \u00e0 L\u00fcbeck", "Chansons \u00e9ternelles", "H\u00e9l\u00e8ne Dupr\u00e9",
     {"\u00c9T\u00c9 \u00c0 L\u00dcBECK", "CHANSONS \u00c9TERNELLES", "H\u00c9L\u00c8NE DUPR\u00c9"},
     {false, false, false}},
    // 夜明けの港で聞こえる遠い汽笛と小さな灯りの物語, 夜の歌, 星空の下で歌う子どもたちの合唱団と港町の仲間たち
    {"Japanese",
     "\u591c\u660e\u3051\u306e\u6e2f\u3067\u805e\u3053\u3048\u308b\u9060\u3044\u6c7d\u7b1b\u3068\u5c0f\u3055\u306a"
     "\u706f\u308a\u306e\u7269\u8a9e",
     "\u591c\u306e\u6b4c",
     "\u661f\u7a7a\u306e\u4e0b\u3067\u6b4c\u3046\u5b50\u3069\u3082\u305f\u3061\u306e\u5408\u5531\u56e3\u3068\u6e2f"
     "\u753a\u306e\u4ef2\u9593\u305f\u3061",
     {"\u591c\u660e\u3051\u306e\u6e2f\u3067\u805e\u3053\u3048\u308b\u9060\u3044\u6c7d\u7b1b\u3068\u5c0f\u3055\u306a"
      "\u706f\u308a\u306e\u7269\u8a9e",
      "\u591c\u306e\u6b4c",
      "\u661f\u7a7a\u306e\u4e0b\u3067\u6b4c\u3046\u5b50\u3069\u3082\u305f\u3061\u306e\u5408\u5531\u56e3\u3068\u6e2f"
      "\u753a\u306e\u4ef2\u9593\u305f\u3061"},
     {true, false, true}},
};

void PrintTo(const GTaggedSong &song, std::ostream *lpOut) { *lpOut << song.lpszCase; }

class MusicPanelLongNames : public MusicPanel,
                            public ::testing::WithParamInterface<std::tuple<const char *, GTaggedSong>> {
protected:
    const char *language() const override { return std::get<0>(GetParam()); }
};

TEST_P(MusicPanelLongNames, EachFieldShowsItsNameFromTheStartCutToFit) {
    const GTaggedSong &song = std::get<1>(GetParam());
    std::vector<uint8_t> file =
        soundtest::id3Tag({{"TIT2", song.lpszTitle}, {"TALB", song.lpszAlbum}, {"TPE1", song.lpszArtist}}, true);
    const std::vector<uint8_t> tone = soundtest::mp3Tone(441, soundtest::kRate / 10);
    file.insert(file.end(), tone.begin(), tone.end());
    chooseSong("song.mp3", file);
    if (HasFatalFailure())
        return;

    int32_t nMissing = 0;
    const std::vector<GFieldDrawing> fields = drawFields(&nMissing);
    EXPECT_EQ(nMissing, 0) << "every character of the names has a glyph";
    const char *lpszRows[3] = {"title", "album", "artist"};
    for (int32_t i = 0; i < 3; i++) {
        const GFieldDrawing &field = fields[static_cast<size_t>(i)];
        const textfit::Rect box = boxOf(*_menu.players.lpMusicField[i]);
        const std::string szName = song.lpszCapitals[i];
        float fZoom = 1;
        for (const textfit::DrawnText &text : field.strings)
            fZoom = std::min(fZoom, text.drawn.fZoom);
        printf("[ judged   ] %s: %zu strings, zoom %.2f, shown \"%s\", ink (%.0f, %.0f)-(%.0f, %.0f) in the field "
               "(%.0f, %.0f)-(%.0f, %.0f)\n",
               lpszRows[i], field.strings.size(), fZoom, field.szShown.c_str(), field.ink.x1, field.ink.y1,
               field.ink.x2, field.ink.y2, box.x1, box.y1, box.x2, box.y2);
        ASSERT_FALSE(field.strings.empty()) << lpszRows[i] << ": nothing drawn in the field";
        ASSERT_TRUE(field.bInked) << lpszRows[i] << ": no ink";
        EXPECT_TRUE(field.ink.x1 >= box.x1 && field.ink.x2 <= box.x2 && field.ink.y1 >= box.y1 && field.ink.y2 <= box.y2)
            << lpszRows[i] << ": the ink leaves the field";
        EXPECT_GE(fZoom, 0.75f) << lpszRows[i] << ": drawn smaller than letters still read";
        // Its letters, accents and all, in the middle of the field up and down.
        const float fInkMiddle = (field.ink.y1 + field.ink.y2) / 2, fBoxMiddle = (box.y1 + box.y2) / 2;
        EXPECT_LE(std::abs(fInkMiddle - fBoxMiddle), kMiddleTolerance)
            << lpszRows[i] << ": the ink's middle " << fInkMiddle << " against the field's " << fBoxMiddle << " ("
            << field.ink.y1 - box.y1 << " below its top, " << box.y2 - field.ink.y2 << " above its bottom)";
        if (!song.bCut[i]) {
            EXPECT_EQ(field.szShown, szName) << lpszRows[i] << ": a short name is shown whole";
            continue;
        }
        const bool bEllipsis = field.szShown.size() > 3 && field.szShown.substr(field.szShown.size() - 3) == "...";
        EXPECT_TRUE(bEllipsis) << lpszRows[i] << ": a cut name ends in \"...\": \"" << field.szShown << "\"";
        const std::string szKept = bEllipsis ? field.szShown.substr(0, field.szShown.size() - 3) : field.szShown;
        EXPECT_TRUE(!szKept.empty() && szName.compare(0, szKept.size(), szKept) == 0)
            << lpszRows[i] << ": \"" << field.szShown << "\" does not start as the name \"" << szName << "\" does";
        EXPECT_GT(field.ink.x2, (box.x1 + box.x2) / 2) << lpszRows[i] << ": the cut name leaves the field half empty";
    }
}

INSTANTIATE_TEST_SUITE_P(Songs, MusicPanelLongNames,
                         ::testing::Combine(::testing::Values("german", "english", "japanese"),
                                            ::testing::ValuesIn(kTaggedSongs)),
                         [](const ::testing::TestParamInfo<std::tuple<const char *, GTaggedSong>> &param) {
                             return std::string(std::get<0>(param.param)) + "_" + std::get<1>(param.param).lpszCase;
                         });

} // namespace
