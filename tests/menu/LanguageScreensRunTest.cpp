// The program run headless in French, German (the longest texts) and Japanese through the
// screens that carry the most text: the main menu, the options panel, level 1's start card, the
// tutorial's first bubble, the pause menu and, once the tutorial is played through, the level's
// result card. Each screen at rest is read from one whole frame, just before it is shown: its
// picture is written as a PNG file into the build tree's artefact folder, the frame must not be
// blank, the text's place must carry ink, none of the game's four fonts may have drawn a
// character it has no glyph for, and every text the frame drew, read as it drew it over what lay
// under it, must show and keep its ink in its box.

#include "LevelScript.h"
#include "MenuRunFixture.h"
#include "DrawnTexts.h"
#include "ScreenCheck.h"

#include "ArtLayout.h"
#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMessageIds.h"
#include "GText.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetText.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace menutest;

/** A screen read back, the game-screen rectangle where its texts are drawn, and whether it shows
 *  lines laid out in a bubble (read as the frame drew them too). */
struct Screen {
    const char *lpszName;
    int32_t x, y, w, h;
    bool bBubbleLines = false;
};
const Screen kScreens[] = {
    {"menu", 320, 285, 168, 35},   // the middle button's label
    {"options", 344, 205, 116, 25}, // the music slider's title
    {"startcard", 290, 250, 186, 82},
    {"bubble", 223, 295, 327, 58, true},
    {"pause", 250, 395, 297, 58}, // the line under the buttons
    {"result", 230, 185, 150, 170}, // the labels of the card's figures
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
/** The level's result card has slid in to its place (its slide starts after a delay). */
bool isResultCardInPlace() {
    if (!inPhase(G_PHASE_RESULT_CARD) || !isSettled())
        return false;
    const KWidget *lpCard = GGame::_lpLevel->_lpCompletionCard;
    return lpCard && !lpCard->_bMoveAnim && lpCard->_fBlendingFactor > 0 && lpCard->_fX == 0 && lpCard->_fY == 0;
}

/** The strings a frame drew, each with what lay under it. */
using Drawn = std::vector<textfit::DrawnText>;

/** What the check judged of a frame: its faults, and how many labels and lines of bubbles it
 *  read as the frame drew them (printed, with how many texts it judged). */
struct Judged {
    std::vector<std::string> faults;
    int32_t nFromFrame = 0, nLinesFromFrame = 0;
};

/** What the text-fit check (textfit's ScreenCheck) finds in a frame of the screen: its widgets'
 *  labels and the texts of the bubbles given, as the frame drew them, each bubble's on its face
 *  inside the frame's rim. A line of a bubble's text that the frame did not draw (the level stops
 *  a text longer than its bubble at the frame's end) is judged as the whole text lays it out,
 *  drawn alone: it runs out below. */
Judged textsOutOfPlace(const std::string &szScreen, const std::vector<GTutorialBubble> &bubbles, const Drawn &frame) {
    // Each bubble's face and the lines of its whole text.
    struct Bubble {
        textfit::Box face;
        Drawn lines;
    };
    std::vector<Bubble> shown;
    for (const GTutorialBubble &bubble : bubbles) {
        if (!bubble.bVisible || bubble.fAlpha <= 0 || !GGame::_lpFontSmall)
            continue;
        const artlayout::Rect face = artlayout::bubbleFace(bubble.fX, bubble.fY, bubble.fWidth, bubble.fHeight);
        char szText[GLevel::kBubbleTextSize];
        GLevel::bubbleText(bubble.nMessage, szText, sizeof(szText));
        textfit::DrawnTexts whole;
        float fQuality = 0, fHeight = 0;
        GLevel::blitJustifiedText(szText, GGame::_lpFontSmall, 20, true, bubble.fX + 42, bubble.fY + 40,
                                  bubble.fWidth - 88, 0, 0, 0, fQuality, fHeight);
        shown.push_back(Bubble{textfit::Box{"bubble's face", textfit::Rect{face.x1, face.y1, face.x2, face.y2}, 0, true},
                               whole.texts()});
    }
    // The strings added are the lines of one bubble at a time.
    const Bubble *lpAdding = nullptr;
    textfit::TextRules rules;
    rules.drawnRoom = [&lpAdding](const textfit::DrawnText &) { return lpAdding->face; };
    rules.nominalZoom = [](const textfit::DrawnText &) { return GLevel::kBubbleTextZoom; };
    textfit::FontSpacings spacings;
    textfit::ScreenCheck screen(szScreen, GApp::_szLangName, spacings, rules);
    screen.addWidgets(GGame::_lpWidRoot, frame);
    int32_t nLinesFromFrame = 0;
    for (const Bubble &bubble : shown) {
        Drawn lines;
        for (const textfit::DrawnText &line : bubble.lines) {
            const auto drawn = std::find_if(frame.rbegin(), frame.rend(), [&](const textfit::DrawnText &text) {
                return text.szText == line.szText && text.drawn.x == line.drawn.x && text.drawn.y == line.drawn.y;
            });
            nLinesFromFrame += drawn != frame.rend();
            lines.push_back(drawn != frame.rend() ? *drawn : line);
        }
        lpAdding = &bubble;
        screen.addDrawn(lines);
    }
    printf("%s in %s: %zu texts judged, %d labels as the frame drew them, %d drawn alone, %d lines of bubbles "
           "as the frame drew them\n",
           szScreen.c_str(), GApp::_szLangName, screen.screen().texts.size(), screen.labelsFromFrame(),
           screen.labelsDrawnAlone(), nLinesFromFrame);
    return Judged{screen.faults(), screen.labelsFromFrame(), nLinesFromFrame};
}

/** The same for a frame of the screen now: in a level, with the tutorial's bubbles unless the
 *  pause menu lies over them. */
Judged textsOutOfPlace(const std::string &szScreen, const Drawn &frame) {
    std::vector<GTutorialBubble> bubbles;
    if (GGame::_lpLevel && g_bPlaying && !inPhase(G_PHASE_PAUSED))
        bubbles.assign(std::begin(GGame::_lpLevel->state().bubble), std::end(GGame::_lpLevel->state().bubble));
    return textsOutOfPlace(szScreen, bubbles, frame);
}

/** Reads whole frames of the run at their end, before each is shown: asked to, it records the
 *  strings the next whole frame draws, each with what lay under it, and hands them over. Its
 *  overlay is laid over the game's once in a run, before the level script lays its own over
 *  both (which it does once). */
class FrameReader {
public:
    using Read = std::function<void(const Drawn &frame)>;

    FrameReader() { g_lpReader = this; }
    ~FrameReader() { g_lpReader = nullptr; }
    FrameReader(const FrameReader &) = delete;
    FrameReader &operator=(const FrameReader &) = delete;

    /** Records the frame after the one being drawn and, at its end, hands it to lpRead. */
    void readNext(Read lpRead) {
        if (!_bLaid) {
            _lpBefore = GGame::_lpFrameOverlay;
            GGame::_lpFrameOverlay = overFrame;
            _bLaid = true;
        }
        _lpRead = std::move(lpRead);
    }

private:
    static void overFrame() {
        FrameReader *lpReader = g_lpReader;
        if (!lpReader)
            return;
        if (lpReader->_lpBefore)
            lpReader->_lpBefore();
        if (lpReader->_lpRecording) {
            const Drawn frame = lpReader->_lpRecording->texts();
            lpReader->_lpRecording.reset();
            Read lpRead = std::move(lpReader->_lpRead);
            lpReader->_lpRead = nullptr;
            lpRead(frame);
        } else if (lpReader->_lpRead) {
            lpReader->_lpRecording = std::make_unique<textfit::DrawnTexts>(true);
        }
    }

    inline static FrameReader *g_lpReader = nullptr;
    bool _bLaid = false;
    void (*_lpBefore)() = nullptr;
    Read _lpRead;
    std::unique_ptr<textfit::DrawnTexts> _lpRecording;
};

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
        // The tutorial's swap lesson is taken with a second finger, as the level script swaps.
        std::filesystem::create_directories(statePath());
        ASSERT_TRUE(orvtest::writeFile(statePath() + "/options.ini", "[options]\nfullscreen=0\ntwofingerswap=1\n"));
    }
    void TearDown() override {
        _savedFolder.reset();
        MenuRunFixture::TearDown();
    }
    /** Reads the next whole frame of a screen at rest, just before it is shown: its picture under
     *  its artefact name, the fonts' count of holes and the texts out of place in it (each drawn
     *  again alone after the picture was read); then lpThen, with the menu time. */
    void shoot(const char *lpszScreen, std::function<void(uint32_t)> lpThen = {}) {
        _reader.readNext([this, lpszScreen, lpThen](const Drawn &frame) {
            keepFrame(lpszScreen);
            _judged[lpszScreen] = textsOutOfPlace(lpszScreen, frame);
            if (lpThen)
                lpThen(menuMillis());
        });
    }
    void keepFrame(const char *lpszScreen) {
        const std::string szName = std::string(GetParam()) + "-" + lpszScreen;
        grabNow(szName);
        _missing[lpszScreen] = missingGlyphs();
        printf("artefact: %s/%s.png\n", _szFolder.c_str(), szName.c_str());
    }
    /** From now on, the level script looks at the level at each read of the clock. */
    void playOnEachRead() {
        at(menuMillis() + 1, [this] {
            _player.onClock();
            playOnEachRead();
        });
    }

    FrameReader _reader;
    std::string _szFolder;
    std::unique_ptr<orvtest::SavedEnv> _savedFolder;
    std::map<std::string, int32_t> _missing;
    std::map<std::string, Judged> _judged;
    /** Plays the tutorial through to its result card once the pause menu has been read. */
    flowtest::LevelScript _player{_script, flowtest::LevelScript::kPlayTutorial};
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
    }, [this](uint32_t) {
        shoot("bubble", [this](uint32_t nNow) {
            escape(nNow + 100);
            // The pause menu at rest, once its lines say how the pause's save went.
            when(nNow + 200, nNow + 20000, [] {
                return inPhase(G_PHASE_PAUSED) && isSettled() && !GGame::_lpLevel->saveLinesText().empty();
            }, [this](uint32_t) {
                shoot("pause", [this](uint32_t nPaused) {
                    // Back to the level, played on by the script in game steps of about a frame
                    // each, to its result card; the script quits the program once the card is
                    // left.
                    double x = 0, y = 0;
                    flowtest::centreOf(GGame::_lpLevel->_lpPopupButton[0], x, y);
                    tap(nPaused + 100, static_cast<float>(x), static_cast<float>(y));
                    when(nPaused + 300, nPaused + 20000, [] { return inPhase(G_PHASE_PLAYING) && isSettled(); },
                         [this](uint32_t nPlaying) {
                             _nClockStep = 200;
                             playOnEachRead();
                             when(nPlaying + 1, nPlaying + 1800000, isResultCardInPlace,
                                  [this](uint32_t) { shoot("result"); });
                         });
                });
            });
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
        EXPECT_GT(_judged[screen.lpszName].nFromFrame, 0) << "labels read as the frame drew them";
        if (screen.bBubbleLines) {
            EXPECT_GT(_judged[screen.lpszName].nLinesFromFrame, 0) << "the bubble's lines read as the frame drew them";
        }
        for (const std::string &szOut : _judged[screen.lpszName].faults)
            ADD_FAILURE() << "a text runs out of its box: " << szOut;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreensRun, ::testing::Values("french", "german", "japanese"),
                         orvtest::languageTestName);

/** The text-fit check on the running menu's real fonts, widget tree and frames: a panel whose label
 *  holds a word too long for it, and a tutorial bubble too narrow for its words, are found; the
 *  same panel with a short word and the bubble at a width its text fits are not. */
class TextInkRun : public MenuRunFixture {
protected:
    FrameReader _reader;
};

TEST_F(TextInkRun, FindsATextThatRunsOutOfItsPanelOrBubble) {
    Judged longWord, shortWord;
    std::vector<std::string> narrowBubble, wideBubble;
    KWidget *lpPanel = nullptr;
    KWidgetText *lpLabel = nullptr;
    at(4000, [&] {
        lpPanel = new KWidget(GGame::_lpWidRoot, 300, 470, 160, 40, 1);
        lpLabel = new KWidgetText(lpPanel, 4, 2, 152, 36, 1);
        lpLabel->setFont(GGame::_lpFontBig);
        lpLabel->setText("Donaudampfschifffahrt");
        _reader.readNext([&](const Drawn &withLongWord) {
            longWord = textsOutOfPlace("a panel with a long word", {}, withLongWord);
            lpLabel->setText("Ja");
            _reader.readNext([&](const Drawn &withShortWord) {
                shortWord = textsOutOfPlace("a panel with a short word", {}, withShortWord);
                delete lpPanel;
                // Shown in full at (200, 150), 90 by 300, with the tutorial's first text, over a
                // screen with nothing else on it.
                for (auto *lpChild = static_cast<KWidget *>(GGame::_lpWidRoot->_children._lpHead); lpChild;
                     lpChild = static_cast<KWidget *>(lpChild->_lpNext))
                    lpChild->setVisibility(false);
                _reader.readNext([&](const Drawn &withNothing) {
                    GTutorialBubble bubble{1, 0, 0, 0, 1.0f, 200, 150, 90, 300, 0, 0, 0, {}, G_MSG_TUTORIAL_1};
                    narrowBubble = textsOutOfPlace("a narrow bubble", {bubble}, withNothing).faults;
                    bubble.fWidth = 400;
                    wideBubble = textsOutOfPlace("a wide bubble", {bubble}, withNothing).faults;
                    _script.pushQuit();
                });
            });
        });
    });
    EXPECT_EQ(runProgram(), 0);

    EXPECT_GT(longWord.nFromFrame, 0) << "labels read as the frame drew them";
    ASSERT_EQ(longWord.faults.size(), 1u) << "only the long word; the menu's own labels fit";
    EXPECT_NE(longWord.faults[0].find("\"Donaudampfschifffahrt\" inks"), std::string::npos) << longWord.faults[0];
    EXPECT_NE(longWord.faults[0].find("out of its panel"), std::string::npos) << longWord.faults[0];
    EXPECT_TRUE(shortWord.faults.empty()) << shortWord.faults.front();
    ASSERT_FALSE(narrowBubble.empty());
    EXPECT_NE(narrowBubble[0].find("out of its bubble's face"), std::string::npos) << narrowBubble[0];
    EXPECT_TRUE(wideBubble.empty()) << wideBubble.front();
}

} // namespace
