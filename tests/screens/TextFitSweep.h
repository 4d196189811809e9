#pragma once
// The fixture of the text-fit sweep: every text of every screen fits, in every shipped language,
// judged on what is drawn for real (textfit's ScreenCheck). Each screen is brought up on the
// headless window in the language and, once it has come to rest, every label of its widgets and
// every string it drew straight to the screen is read back as its frame drew it (a screen built
// here rather than run by its own loop is drawn alone over grey for that frame), drawn again
// alone over what lay under it: a text drawn unseen is a fault, and its ink must stay
// inside its own box and clear of the screen's buttons, slider bars, counters, dividers, the
// airship and the other texts, a fitted text keeps 75% of its size and its glyphs apart, and
// sibling labels share one size; and, in every language but English, every text drawn is one of
// the language's own (its language file's, the game service's achievements in it; names, numbers
// and paths aside). A failure names the screen, the language, the text and the box it crossed.
//
// The screens run ten times faster than they would (100 ms a frame), and each screen's picture is
// kept in $ORV_SCREEN_DUMP when that names a folder. The whole sweep runs in optimised trees without a sanitizer; elsewhere two languages stand for
// the eight (the longest texts and the Japanese fonts).

#include "ScreenCheck.h"
#include "ScreenTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KWidget;

namespace screentest {

/** The languages the sweep runs in. */
std::vector<const char *> sweptLanguages();

class TextFitSweep : public ScreenTest, public ::testing::WithParamInterface<const char *> {
protected:
    const char *language() const override { return GetParam(); }
    void SetUp() override;
    void TearDown() override;

    /** Checks the screen as it shows now: the widgets under lpRoot (the whole tree when null),
     *  the strings drawn since recording began, the boxes given and the windows over its play;
     *  each fault is a failure. */
    void check(const std::string &szScreen, const textfit::TextRules &rules, const KWidget *lpRoot = nullptr,
               const std::function<std::vector<textfit::Box>()> &boxes = {},
               const std::vector<textfit::Window> &windows = {});
    /** Runs a screen's loop (lpRun) with lpAtRest called on the frame given, counted from the
     *  screen's first; the strings of that frame are recorded. */
    void atRest(int32_t nFrame, const std::function<void()> &lpAtRest, const std::function<void()> &lpRun);
    /** What a script does on one frame of a screen's loop. */
    struct Step {
        int32_t nFrame;
        std::function<void()> lpAct;
    };
    /** Runs a screen's loop (lpRun) with each step's action called on its frame, counted from
     *  the screen's first; the strings of each step's frame are recorded. */
    void runSteps(const std::vector<Step> &steps, const std::function<void()> &lpRun);
    /** Checks the widgets under lpRoot laid over the rest of the screen (a requester): their
     *  labels as drawn since recording began, the strings drawn under them passed over. */
    void checkOnTop(const std::string &szScreen, KWidget *lpRoot);
    /** Checks the strings drawn since recording began alone (no widget), as check does. */
    void checkDrawn(const std::string &szScreen, const textfit::TextRules &rules);
    /** Greys the screen and records the strings drawn from now on, each with what lay under it,
     *  as the frame of a screen that is not run by its own loop, until the next check. */
    void recordAlone();
    /** Draws a widget tree alone over grey, recorded as recordAlone does (the picture kept of the
     *  screen shows it). */
    void drawAlone(KWidget *lpRoot);
    /** Records the strings drawn from now on, each with what lay under it as it was drawn, until
     *  the next check. */
    void record();
    /** Loads pictures of the data set the screen under test needs. */
    void loadPictures(std::initializer_list<int32_t> ids);
    /** For screens built here rather than run by their own loop: loads their pictures and sets
     *  the world view they are drawn in. */
    void setUpWidgetScreens(std::initializer_list<int32_t> pictures);

    textfit::FontSpacings _spacings;
    std::unique_ptr<textfit::DrawnTexts> _lpDrawn;
    /** Names the screens under test show as they are, in any language (songs' names). */
    std::vector<std::string> _names;

private:
    /** With bStrings, the strings drawn straight to the screen since recording began are judged
     *  too. */
    void judge(const std::string &szScreen, const textfit::TextRules &rules, const KWidget *lpRoot,
               const std::function<std::vector<textfit::Box>()> &boxes, bool bStrings,
               const std::vector<textfit::Window> &windows = {});

protected:
    /** Screens checked so far. */
    int32_t _nChecked = 0;
};

/** The screen rectangle where a picture's sprite drawn at (x, y), turned and at zoom 1, leaves ink. */
textfit::Rect spriteInk(int32_t nPicture, const float (&src)[4], float x, float y, float fAngle = 0);

} // namespace screentest
