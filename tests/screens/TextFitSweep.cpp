// The text-fit sweep's fixture (see TextFitSweep.h).

#include "TextFitSweep.h"

#include "GGame.h"
#include "GameLanguageTexts.h"
#include "KGraphic.h"
#include "KWidget.h"
#include "KWindow.h"
#include "ShippedLanguages.h"
#include "TextInk.h"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace screentest {

namespace {

constexpr uint32_t kSweepFrameMillis = 100;

} // namespace

std::vector<const char *> sweptLanguages() {
#if defined(ORV_FULL_TEXT_SWEEP)
    return {std::begin(orvtest::kShippedLanguages), std::end(orvtest::kShippedLanguages)};
#else
    return {"german", "japanese"};
#endif
}

void TextFitSweep::SetUp() {
    ScreenTest::SetUp();
    setFrameMillis(kSweepFrameMillis);
}

// The recorder and the font spacings go before the base fixture is torn down, so a recording that
// no check ended does not outlive the test.
void TextFitSweep::TearDown() {
    _lpDrawn.reset();
    _spacings.clear();
    ScreenTest::TearDown();
}

void TextFitSweep::check(const std::string &szScreen, const textfit::TextRules &rules, const KWidget *lpRoot,
                         const std::function<std::vector<textfit::Box>()> &boxes,
                         const std::vector<textfit::Window> &windows) {
    // The null root becomes the whole widget tree here and not in judge, because checkDrawn passes
    // null to judge to mean no widget at all.
    judge(szScreen, rules, lpRoot ? lpRoot : GGame::_lpWidRoot, boxes, true, windows);
}

void TextFitSweep::checkOnTop(const std::string &szScreen, KWidget *lpRoot) {
    judge(szScreen, {}, lpRoot, {}, false);
}

void TextFitSweep::checkDrawn(const std::string &szScreen, const textfit::TextRules &rules) {
    judge(szScreen, rules, nullptr, {}, true);
}

// Ends the recording, gathers labels, strings, boxes and windows into one ScreenCheck, then
// reports. Failures are added without stopping, so one run lists every fault of the screen.
void TextFitSweep::judge(const std::string &szScreen, const textfit::TextRules &rules, const KWidget *lpRoot,
                         const std::function<std::vector<textfit::Box>()> &boxes, bool bStrings,
                         const std::vector<textfit::Window> &windows) {
    std::string szFile = std::string(language()) + "_" + szScreen;
    // Keeps spaces out of the dump's name: "main menu" in german gives "german_main_menu".
    std::replace(szFile.begin(), szFile.end(), ' ', '_');
    dump(szFile);
    // The recording ends before the check draws anything of its own.
    const bool bRecorded = _lpDrawn != nullptr;
    // The texts are copied out because the reset on the next line destroys the recorder that holds
    // them.
    const std::vector<textfit::DrawnText> frame = bRecorded ? _lpDrawn->texts() : std::vector<textfit::DrawnText>{};
    _lpDrawn.reset();
    textfit::ScreenCheck screen(szScreen, language(), _spacings, rules);
    screen.addWidgets(lpRoot, frame);
    const size_t nDrawn = frame.size();
    // The widgets were given the frame either way, to find their labels in it; without bStrings
    // the frame's other strings are not added for judging.
    if (bStrings)
        screen.addDrawn(frame);
    // Called only now, with the recording over, so a callback may draw to measure its boxes, as
    // spriteInk does, without adding to the frame judged.
    if (boxes)
        for (const textfit::Box &box : boxes())
            screen.addBox(box);
    for (const textfit::Window &window : windows)
        screen.addWindow(window);
    // What was judged, so that a screen that showed nothing (or a recording that saw nothing)
    // cannot pass unseen.
    const size_t nJudged = screen.screen().texts.size();
    std::cout << szScreen << " " << language() << ": " << nJudged << " texts judged";
    if (bRecorded)
        std::cout << " (" << nDrawn << " strings drawn)";
    std::cout << ", " << screen.labelsFromFrame() << " labels as drawn, " << screen.labelsDrawnAlone()
              << " drawn alone";
    std::cout << std::endl;
    const std::string szWhere = szScreen + " in " + language() + ": ";
    if (nJudged == 0)
        ADD_FAILURE() << szWhere << "no text judged";
    // Without a recording, zero strings is normal and only the count of judged texts matters.
    if (bRecorded && nDrawn == 0)
        ADD_FAILURE() << szWhere << "no string drawn while recording";
    for (const std::string &szFault : screen.faults())
        ADD_FAILURE() << szFault;
    if (strcmp(language(), "english") != 0) {
        textfit::LanguageTexts texts = textfit::gameLanguageTexts();
        for (const std::string &szName : _names)
            texts.addName(szName);
        for (const std::string &szFault : textfit::textsNotIn(screen.screen(), texts))
            ADD_FAILURE() << szFault;
    }
    _nChecked++;
}

void TextFitSweep::atRest(int32_t nFrame, const std::function<void()> &lpAtRest, const std::function<void()> &lpRun) {
    runSteps({Step{nFrame, lpAtRest}}, lpRun);
}

// Recording starts one frame before each step, so that the step's own frame is caught whole. With
// frames() at 40 and a step on frame 30, record runs at 69 and lpAct at 70. Steps on neighbouring
// frames must be listed in rising order: on the shared frame the earlier step has to check its
// recording before record replaces it for the next.
void TextFitSweep::runSteps(const std::vector<Step> &steps, const std::function<void()> &lpRun) {
    const int32_t nFirst = frames();
    onFrame = [&, nFirst](int32_t nNow) {
        for (const Step &step : steps) {
            if (nNow - nFirst == step.nFrame - 1)
                record();
            else if (nNow - nFirst == step.nFrame)
                step.lpAct();
        }
    };
    lpRun();
    // The callback refers to steps by reference, so it must not stay set after this call returns.
    onFrame = nullptr;
}

void TextFitSweep::recordAlone() {
    GGame::_lpKWindow->setWorldView(0, 0, 0, 1, true);
    // Called for its side effect, the ink it returns being dropped; it comes before record so that
    // the grey is already under the first string.
    textfit::inkOf([] {}, textfit::kWholeScreen); // a grey screen
    record();
}

void TextFitSweep::drawAlone(KWidget *lpRoot) {
    if (!lpRoot)
        return;
    recordAlone();
    float x = 0, y = 0;
    // The sum starts at the parent, leaving out lpRoot's own position: a parent at (100, 50)
    // inside one at (10, 20) gives (110, 70).
    for (const KWidget *lpAbove = lpRoot->_lpParent; lpAbove; lpAbove = lpAbove->_lpParent) {
        x += lpAbove->_fX;
        y += lpAbove->_fY;
    }
    // One pass per layer in rising order, so higher layers land over lower ones.
    for (int32_t nLayer = 0; nLayer < 32; nLayer++)
        lpRoot->blitSubTree(nLayer, 0, 0, 800, 600, x, y, 1);
}

void TextFitSweep::record() { _lpDrawn = std::make_unique<textfit::DrawnTexts>(true); }

void TextFitSweep::loadPictures(std::initializer_list<int32_t> ids) {
    for (int32_t nId : ids)
        loadPicture(nId);
}

void TextFitSweep::setUpWidgetScreens(std::initializer_list<int32_t> pictures) {
    loadPictures(pictures);
    GGame::_lpKWindow->setWorldView(0, 0, 0, 1, true);
}

// Draws the sprite for real on the window to measure it; a picture that is not loaded gives an
// empty rectangle.
textfit::Rect spriteInk(int32_t nPicture, const float (&src)[4], float x, float y, float fAngle) {
    KGraphic *lpPicture = GGame::_lpGfx[nPicture];
    if (!lpPicture)
        return {};
    return textfit::inkOf([&] { lpPicture->blitAlphaRectFxF(src[0], src[1], src[2], src[3], x, y, fAngle, 1, 1); },
                          textfit::kWholeScreen);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitSweep, ::testing::ValuesIn(sweptLanguages()), orvtest::languageTestName);

} // namespace screentest
