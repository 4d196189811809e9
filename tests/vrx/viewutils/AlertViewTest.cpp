// The library's alerts as the player meets them: drawn with the view kit over a real headless
// game window (800 x 600 game screen in a 1024 x 768 drawable: a point is a drawable pixel) on
// both OpenGL ES versions, read back; answered by a click on a button, by Return (the default
// button) and Escape (the cancel button), which the game then never gets; the game's frames and
// the run loop's timers going on while one is up; one still up when the application ends
// answering "no button". And their layout, without OpenGL, in the game's languages.

#include "ViewsFixture.h"

#include "HeadlessWindow.h"
#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "vrxAlert.h"
#include "vrxAlertView.h"
#include "vrxButton.h"
#include "vrxLabel.h"
#include "vrxScreen.h"
#include "vrxText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kReadBackBlue = 0x0000ffffu;

struct Rgb {
    int32_t r, g, b;
};

Rgb rgbOf(uint32_t nReadBack) {
    return {static_cast<int32_t>(nReadBack >> 24), static_cast<int32_t>((nReadBack >> 16) & 0xff),
            static_cast<int32_t>((nReadBack >> 8) & 0xff)};
}

std::vector<KEvent> g_events;

bool recordEvent(KEvent *lpEvent) {
    g_events.push_back(*lpEvent);
    return true;
}

/** The rating prompt's form: cancel, rate (the default), later (Escape). */
vrxAlertSpec ratingLike(const std::string &szTitle = "Enjoying Orvalune HD?") {
    vrxAlertSpec spec;
    spec.szTitle = szTitle;
    spec.szMessage = "A few words about Orvalune HD on its store page help other players find the game. "
                     "Would you write a short review?";
    spec.buttons = {"Never ask again", "Write a review", "Not now"};
    spec.nDefaultButton = 1;
    spec.nCancelButton = 2;
    return spec;
}

vrxAlertView *shownAlert() { return dynamic_cast<vrxAlertView *>(vrxScreen::modalView()); }

/** A frame of a view in screen points. */
vrxRect screenFrame(const vrxView &view) {
    const vrxPoint origin = view.convertPointToView({0, 0}, nullptr);
    return vrxRect::make(origin.x, origin.y, view.bounds().size.width, view.bounds().size.height);
}

class AlertOverGame : public vrxtest::ViewsFixture, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        g_events.clear();
        _lpHeadless = std::make_unique<orvtest::HeadlessWindow>(GetParam());
        ASSERT_TRUE(_lpHeadless->isReady());
        w = _lpHeadless->window();
        w->setMaxFrameRate(-1);
        w->setQRNCallBack(recordEvent);
    }
    void TearDown() override {
        _lpHeadless.reset();
        ViewsFixture::TearDown();
    }
    /** The game's frame, blue all over, presented with what lies over it. */
    void frame() {
        w->setClearColor(0, 0, 1, 1);
        w->setWorldView(0, 0, 0, 1, true);
        w->flipBackBuffer();
    }
    uint32_t at(float x, float y) { return _lpHeadless->pixelAt(static_cast<int32_t>(x), static_cast<int32_t>(y)); }
    void key(SDL_Keycode nKey) {
        SDL_Event event = {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = nKey;
        _lpHeadless->events().push(event);
        w->processEvents();
    }
    void click(float x, float y) {
        _lpHeadless->events().pushMouseButton(true, static_cast<int32_t>(x), static_cast<int32_t>(y));
        _lpHeadless->events().pushMouseButton(false, static_cast<int32_t>(x), static_cast<int32_t>(y));
        w->processEvents();
    }
    int32_t gameEvents(int32_t nType) {
        int32_t n = 0;
        for (const KEvent &e : g_events)
            n += e.nType == nType;
        return n;
    }
    /** Shows an alert through the library's real path; its answer lands in _nAnswer. */
    void show(const vrxAlertSpec &spec) {
        _nAnswer.reset();
        vrxAlert::show(spec, [this](int32_t nButton) { _nAnswer = nButton; });
    }

    std::unique_ptr<orvtest::HeadlessWindow> _lpHeadless;
    KWindow *w = nullptr;
    std::optional<int32_t> _nAnswer;
};

TEST_P(AlertOverGame, IsDrawnOverTheGameInItsLookWhileTheGameGoesOn) {
    show(ratingLike());
    vrxAlertView *lpAlert = shownAlert();
    ASSERT_NE(lpAlert, nullptr);
    bool bTimerFired = false;
    KRunLoop::addTimer(0.5, false, [&] { bTimerFired = true; });
    frame();
    advance(0.6);
    frame();
    EXPECT_TRUE(bTimerFired) << "the run loop's timers go on";
    EXPECT_FALSE(_nAnswer.has_value());

    // The game dimmed around the panel.
    const Rgb dimmed = rgbOf(at(20, 20));
    EXPECT_EQ(dimmed.r, 0);
    EXPECT_GT(dimmed.b, 100);
    EXPECT_LT(dimmed.b, 180);
    // The panel's cream face beside the texts, in the middle of the screen.
    const vrxRect panel = screenFrame(lpAlert->panel());
    EXPECT_NEAR(panel.midX(), 512, 1);
    EXPECT_NEAR(panel.midY(), 384, 1);
    const Rgb face = rgbOf(at(panel.minX() + 12, panel.minY() + 20));
    EXPECT_GT(face.r, 235);
    EXPECT_GT(face.g, 215);
    EXPECT_LT(face.b, face.g);
    const Rgb frameEdge = rgbOf(at(panel.minX() + 1.5f, panel.midY()));
    EXPECT_LT(frameEdge.r, 60) << "the dark frame";
    // Three buttons, one above the other: the default teal, the others golden.
    ASSERT_EQ(lpAlert->buttons().size(), 3u);
    for (size_t i = 0; i < 3; i++) {
        const vrxRect button = screenFrame(*lpAlert->buttons()[i]);
        EXPECT_GE(button.minY(), panel.minY());
        EXPECT_LE(button.maxY(), panel.maxY());
        if (i > 0) {
            EXPECT_GE(button.minY(), screenFrame(*lpAlert->buttons()[i - 1]).maxY()) << "stacked";
        }
        const Rgb look = rgbOf(at(button.minX() + 8, button.maxY() - 8));
        if (i == 1) {
            EXPECT_GT(look.b, look.r) << "the default button is teal";
        } else {
            EXPECT_GT(look.r, look.b + 60) << "button " << i << " is golden";
        }
    }
    // The title's ink, in the title's box only.
    const vrxRect title = screenFrame(lpAlert->titleLabel());
    int32_t nInk = 0;
    for (float y = title.minY(); y < title.maxY(); y++)
        for (float x = panel.minX() + 8; x < panel.maxX() - 8; x++)
            nInk += rgbOf(at(x, y)).r < 90;
    EXPECT_GT(nInk, 150) << "the title is drawn";
    // The game's frames still come: a new frame under the alert shows the game's new colour.
    w->setClearColor(1, 0, 0, 1);
    w->setWorldView(0, 0, 0, 1, true);
    w->flipBackBuffer();
    EXPECT_GT(rgbOf(at(20, 20)).r, 100);
}

TEST_P(AlertOverGame, ReturnPressesTheDefaultAndEscapeTheCancelButtonTheGameGetsNeither) {
    show(ratingLike());
    frame();
    key(SDLK_RETURN);
    EXPECT_EQ(_nAnswer, std::optional<int32_t>(1));
    EXPECT_EQ(vrxScreen::modalView(), nullptr) << "the alert is gone";
    show(ratingLike());
    key(SDLK_ESCAPE);
    EXPECT_EQ(_nAnswer, std::optional<int32_t>(2));
    EXPECT_EQ(gameEvents(K_EVENT_KEYDOWN), 0);
    // Without an alert the keys are the game's again.
    key(SDLK_ESCAPE);
    EXPECT_EQ(gameEvents(K_EVENT_KEYDOWN), 1);
    frame();
    EXPECT_EQ(at(20, 20), kReadBackBlue) << "nothing left over the game";

    // A notice: its one button is both.
    for (SDL_Keycode nKey : {SDLK_RETURN, SDLK_ESCAPE}) {
        vrxAlert::showNotice("Unable to send mail", "No mail program is set up on this computer.");
        ASSERT_NE(shownAlert(), nullptr);
        key(nKey);
        EXPECT_EQ(shownAlert(), nullptr);
    }
    // An alert with neither still keeps the keys from the game while it is up.
    vrxAlertSpec plain = ratingLike();
    plain.nDefaultButton = plain.nCancelButton = -1;
    show(plain);
    key(SDLK_RETURN);
    key(SDLK_ESCAPE);
    EXPECT_FALSE(_nAnswer.has_value());
    EXPECT_EQ(gameEvents(K_EVENT_KEYDOWN), 1);
}

TEST_P(AlertOverGame, AClickOnAButtonAnswersWithItAndNoClickReachesTheGame) {
    show(ratingLike());
    frame();
    vrxAlertView *lpAlert = shownAlert();
    ASSERT_NE(lpAlert, nullptr);
    const vrxRect panel = screenFrame(lpAlert->panel());
    click(40, 40);
    click(panel.minX() + 10, panel.minY() + 10);
    EXPECT_FALSE(_nAnswer.has_value()) << "beside the buttons";
    const vrxRect never = screenFrame(*lpAlert->buttons()[0]);
    click(never.midX(), never.midY());
    EXPECT_EQ(_nAnswer, std::optional<int32_t>(0));
    EXPECT_EQ(gameEvents(K_EVENT_TOUCH) + gameEvents(K_EVENT_MOUSEDOWN), 0);
    click(40, 40);
    EXPECT_GT(gameEvents(K_EVENT_TOUCH), 0) << "the game has the mouse back";
}

TEST_P(AlertOverGame, AnAlertUpWhenTheApplicationEndsAnswersNoButton) {
    show(ratingLike());
    KNotificationCenter::post(K_NOTIFICATION_WILL_TERMINATE);
    EXPECT_EQ(_nAnswer, std::optional<int32_t>(-1));
    EXPECT_EQ(vrxScreen::modalView(), nullptr);
    // Answered once: a later end changes nothing.
    _nAnswer.reset();
    KNotificationCenter::post(K_NOTIFICATION_WILL_TERMINATE);
    EXPECT_FALSE(_nAnswer.has_value());
}

TEST_P(AlertOverGame, AnAnswerThatShowsAnotherAlertLeavesItUp) {
    // The rating's rate button may be followed by a notice that the page did not open.
    vrxAlert::show(ratingLike(), [](int32_t) { vrxAlert::showNotice("The review page could not be opened.", ""); });
    key(SDLK_RETURN);
    vrxAlertView *lpNotice = shownAlert();
    ASSERT_NE(lpNotice, nullptr);
    EXPECT_EQ(lpNotice->spec().szTitle, "The review page could not be opened.");
    EXPECT_TRUE(lpNotice->messageLabel().isHidden());
    frame();
    const vrxRect panel = screenFrame(lpNotice->panel());
    EXPECT_GT(rgbOf(at(panel.minX() + 12, panel.minY() + 12)).r, 235);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, AlertOverGame, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int32_t> &param) {
                             return param.param == 1 ? "ES1" : "ES2";
                         });

/** The alert's layout in the texts of the game's languages, on the kit's model. */
class AlertLayout : public vrxtest::ViewsFixture {};

TEST_F(AlertLayout, ButtonsStandSideBySideOnlyWhenTheirTitlesFitAndEveryTextFitsItsBox) {
    struct Case {
        const char *lpszWhat;
        std::vector<std::string> buttons;
        bool bInRow;
    };
    const Case cases[] = {
        {"one button", {"OK"}, true},
        {"two short", {"OK", "Cancel"}, true},
        {"two long (German)", {"Bewertung schreiben und senden", "Nicht mehr fragen, niemals"}, false},
        {"three (German)", {"Nicht mehr fragen", "Bewertung schreiben", "Nicht jetzt"}, false},
        {"three (Japanese)", {"今後は表示しない", "レビューを書く", "今はしない"}, false},
        {"a title wider than the panel", {"Eine Bewertung schreiben, die anderen Spielern hilft, das Spiel zu finden"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        vrxAlertSpec spec = ratingLike("ストアページで少し書いていただくと、ほかのプレイヤーがこのゲームを見つけやすくなります。");
        spec.buttons = c.buttons;
        vrxAlertView alert(spec, nullptr);
        const vrxRect panel = alert.panel().frame();
        EXPECT_GE(panel.minY(), 0);
        EXPECT_LE(panel.maxY(), 768);
        EXPECT_EQ(vrxText::missingGlyphs(alert.titleLabel().text(), alert.titleLabel().style().font), 0);
        float fTop = -1;
        bool bSameRow = true;
        for (const auto &lpButton : alert.buttons()) {
            const vrxRect frame = lpButton->frame();
            EXPECT_GE(frame.minX(), 0);
            EXPECT_LE(frame.maxX(), panel.size.width);
            EXPECT_LE(frame.maxY(), panel.size.height);
            bSameRow = bSameRow && (fTop < 0 || frame.minY() == fTop);
            fTop = frame.minY();
            // The title is drawn whole: shrunk when it must be, to three quarters of its size, on
            // two lines where even that is too wide, never cut; the titles at one size.
            const vrxLabel &title = lpButton->titleLabel();
            vrxTextStyle drawn = title.style();
            drawn.font.fSize = title.drawnFontSize();
            EXPECT_GE(drawn.font.fSize, 18 * 0.75f) << title.text();
            EXPECT_EQ(drawn.font.fSize, alert.buttons().front()->titleLabel().drawnFontSize());
            const std::vector<std::string> lines =
                vrxText::breakLines(title.text(), drawn, lpButton->titleFrame().size.width, 0);
            EXPECT_LE(static_cast<int32_t>(lines.size()), std::max(drawn.nLines, 1)) << title.text();
            EXPECT_LE(lines.size() * vrxText::lineHeight(drawn.font), frame.size.height) << title.text();
            // Each line clear of the button's rim (14 points either side).
            for (const std::string &szLine : lines)
                EXPECT_LE(vrxText::measure(szLine, drawn.font).width, frame.size.width - 2 * 14) << title.text();
            EXPECT_EQ(vrxText::missingGlyphs(title.text(), title.style().font), 0) << title.text();
        }
        EXPECT_EQ(bSameRow, c.bInRow);
        // The texts lie inside the panel, above the buttons.
        const vrxRect title = alert.titleLabel().frame();
        const vrxRect message = alert.messageLabel().frame();
        EXPECT_LE(title.maxY(), message.minY());
        EXPECT_LE(message.maxY(), alert.buttons().front()->frame().minY());
    }
}

} // namespace
