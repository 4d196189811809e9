// The program run headless in French, German (the longest texts) and Japanese through the
// screens that carry the most text: the main menu, the options panel, level 1's start card, the
// tutorial's first bubble and the pause menu. Each screen is read back and written as a PNG
// file into the build tree's artefact folder, the frame must not be blank, the text's place
// must carry ink, and none of the game's four fonts may have drawn a character it has no glyph
// for.

#include "MenuRunFixture.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GText.h"
#include "KWidget.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace menutest;

/** A screen read back, and the game-screen rectangle where its texts are drawn. */
struct Screen {
    const char *lpszName;
    int32_t x, y, w, h;
};
const Screen kScreens[] = {
    {"menu", 320, 285, 168, 35},   // the middle button's label
    {"options", 344, 205, 116, 25}, // the music slider's title
    {"startcard", 290, 250, 186, 82},
    {"bubble", 223, 295, 327, 58},
    {"pause", 250, 395, 297, 58}, // the line under the buttons
};

/** Characters drawn without a glyph by the four fonts of the game so far. */
int32_t missingGlyphs() {
    int32_t nMissing = 0;
    for (const GText *lpFont : {GGame::_lpFontSmall, GGame::_lpFontBig, GGame::_lpFontSmallNews, GGame::_lpFontBigNews})
        nMissing += lpFont ? lpFont->_nMissingGlyphs : 0;
    return nMissing;
}

bool isSettled() { return KWidget::_nAnimCount == 0; }
bool inPhase(int32_t nPhase) { return GGame::_lpLevel && g_bPlaying && GGame::_lpLevel->_nPhase == nPhase; }

/** The share of a rectangle's pixels that are near white: the ink of the game's texts, which
 *  are all drawn in white on these screens over backgrounds that have none. */
double inkShare(const Frame &frame, const Screen &screen) {
    int32_t nInk = 0, nAll = 0;
    for (int32_t y = screen.y; y < screen.y + screen.h; y++)
        for (int32_t x = screen.x; x < screen.x + screen.w; x++) {
            const uint32_t nPixel = frame.at(x, y);
            bool bWhite = true;
            for (int32_t nShift : {0, 8, 16})
                bWhite = bWhite && ((nPixel >> nShift) & 0xFF) >= 235;
            nInk += bWhite;
            nAll++;
        }
    return nAll ? static_cast<double>(nInk) / nAll : 0;
}

/** Distinct colours of the frame, in steps of 16 per channel. */
size_t colourCount(const Frame &frame) {
    std::set<uint32_t> colours;
    for (uint32_t nPixel : frame.pixels)
        colours.insert(nPixel & 0x00F0F0F0);
    return colours.size();
}

class LanguageScreensRun : public MenuRunFixture, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        MenuRunFixture::SetUp();
        orvtest::setEnv("LANGUAGE", orvtest::deviceCodeOf(GetParam()));
        _szFolder = ORV_ARTEFACT_DIR "/languages";
        std::filesystem::create_directories(_szFolder);
        _savedFolder = std::make_unique<orvtest::SavedEnv>("ORV_MENU_FRAMES");
        orvtest::setEnv("ORV_MENU_FRAMES", _szFolder);
    }
    void TearDown() override {
        _savedFolder.reset();
        MenuRunFixture::TearDown();
    }
    /** Reads the screen back under its artefact name and keeps the fonts' count of holes. */
    void shoot(const char *lpszScreen) {
        const std::string szName = std::string(GetParam()) + "-" + lpszScreen;
        grabNow(szName);
        _missing[lpszScreen] = missingGlyphs();
        printf("artefact: %s/%s.png\n", _szFolder.c_str(), szName.c_str());
    }

    std::string _szFolder;
    std::unique_ptr<orvtest::SavedEnv> _savedFolder;
    std::map<std::string, int32_t> _missing;
    std::string _szLanguageLoaded;
};

TEST_P(LanguageScreensRun, EachScreenIsDrawnWithEveryGlyphAndItsTexts) {
    // The menu once the channel picture has gone; the options panel once the disc has turned,
    // closed again by its OK.
    at(4000, [this] {
        _szLanguageLoaded = GApp::_szLangName;
        shoot("menu");
    });
    tap(6000, 404, 305);
    at(7500, [this] { shoot("options"); });
    tap(8000, 402, 388);
    // Play: world 1's story page, the map, then level 1 with its start card and the tutorial.
    const uint32_t nPlay = 10500;
    tap(nPlay, 404, 244);
    tap(nPlay + 4000, 605 + 94, 536 + 30);
    tap(nPlay + 6200, 519 + 94, 487 + 30);
    when(nPlay + 6300, nPlay + 30000, [] { return inPhase(G_PHASE_STARTUP_CARD) && isSettled(); },
         [this](uint32_t) { shoot("startcard"); });
    when(nPlay + 6300, nPlay + 60000, [] {
        if (!inPhase(G_PHASE_PLAYING) || !isSettled())
            return false;
        const GTutorialBubble &bubble = GGame::_lpLevel->state().bubble[0];
        return bubble.bVisible && bubble.fAlpha >= 1;
    }, [this](uint32_t nNow) {
        shoot("bubble");
        escape(nNow + 100);
        when(nNow + 200, nNow + 20000, [] { return inPhase(G_PHASE_PAUSED) && isSettled(); }, [this](uint32_t) {
            shoot("pause");
            _script.pushQuit();
        });
    });

    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(flowtest::alerts().empty());
    EXPECT_EQ(_szLanguageLoaded, GetParam());

    for (const Screen &screen : kScreens) {
        SCOPED_TRACE(screen.lpszName);
        const std::string szName = std::string(GetParam()) + "-" + screen.lpszName;
        ASSERT_EQ(_frames.count(szName), 1u) << "the screen was reached";
        const Frame &frame = _frames[szName];
        ASSERT_FALSE(frame.pixels.empty());
        EXPECT_TRUE(std::filesystem::exists(_szFolder + "/" + szName + ".png"));
        EXPECT_GT(colourCount(frame), 50u) << "the frame is not blank";
        EXPECT_GT(inkShare(frame, screen), 0.03) << "the text's place carries ink";
        EXPECT_EQ(_missing[screen.lpszName], 0) << "every character drawn so far had a glyph";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreensRun, ::testing::Values("french", "german", "japanese"),
                         orvtest::languageTestName);

} // namespace
