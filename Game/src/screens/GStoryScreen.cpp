// The story page: the newspaper of the current level's world spins in over the desk, with the
// world's three headlines printed on it, and waits for the continue button.

#include "GStoryPage.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GLevelUi.h"
#include "GMessageIds.h"
#include "GOptions.h"
#include "GParticleSystem.h"
#include "GScreenFrame.h"
#include "GText.h"
#include "GVrxLib.h"
#include "KGraphic.h"
#include "KQRN.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWindow.h"

#include <algorithm>

namespace {

// Loads the desk and the page of the current level's world, fits three messages to that page once,
// and then runs a frame loop until the button is clicked or the main menu is asked for. Each step
// turns and zooms the page, and shows the button when the turning ends. Drawing puts the page, its
// headlines and its shadow under one angle and zoom, so they move as a single sheet. The pictures,
// the fits and the button must be ready before the loop runs, as step and handleInput use the
// button unchecked.
constexpr int32_t kGfxDesk = 41;
/** The CJK pages of the news fonts, tinted while the headlines are drawn. */
constexpr int32_t kFirstCjkNewsPage = 38, kLastCjkNewsPage = 40;
// World w takes three messages from 1052 + 3w on, so world 1 reads 1055 to 1057 and world 2 reads
// 1058 to 1060.
constexpr uint32_t kFirstHeadline = 1052;
constexpr float kPageX = 22, kPageY = 3, kPageWidth = 756, kPageHeight = 593;
constexpr int32_t kShadowLines = 6;

struct GHeadline {
    char szText[256] = {};
    GText *lpFont = nullptr;
    GStoryPage::GFit fit;
};

struct GStoryState : GScreenFrame::GScreenLoop {
    GStoryPage::GPageSpin spin;
    int32_t nWorld = 1;
    GHeadline headline[3];
    KWidgetButton *lpButton = nullptr;
    bool bButtonShown = false;
    // Stays 1 when the button ends the page; handleInput makes it 0 for the main menu.
    int32_t nResult = 1;

protected:
    void advance(double fFrameMillis) override { GScreenFrame::advanceLevelMusic(fFrameMillis); }
    void step() override;
    void draw() override;
    void handleInput() override;
};

/** The tint of the CJK news pages: 1 is none. */
void tintCjkPages(float fOpacity) {
    if (!GLevelUi::isCJK())
        return;
    for (int32_t nId = kFirstCjkNewsPage; nId <= kLastCjkNewsPage; nId++)
        if (KGraphic *lpPage = GGame::_lpGfx[nId])
            lpPage->setBlitColor(1, 1, 1, fOpacity);
}

// Needs nWorld already clamped. The fits are kept in the state, so the search for kerning and zoom
// runs once and not in every frame.
void prepareHeadlines(GStoryState &state) {
    const char *lpszLanguage = GGame::_lpOptions ? GGame::_lpOptions->szLanguage : "";
    for (int32_t i = 0; i < 3; i++) {
        GHeadline &headline = state.headline[i];
        const uint32_t nMessage = kFirstHeadline + static_cast<uint32_t>(3 * state.nWorld + i);
        GApp::strToUpper(headline.szText, GLevelUi::message(nMessage), sizeof(headline.szText));
        headline.lpFont = i == 0 ? GGame::_lpFontBigNews : GGame::_lpFontSmallNews;
        GText *lpFont = headline.lpFont;
        const char *lpszText = headline.szText;
        // Captures plain pointers into the state's own headline, which is valid because the fit
        // finishes before this pass of the loop ends.
        auto widthOf = [lpFont, lpszText](float fKerning, float fZoom) {
            return GLevelUi::textWidth(lpFont, lpszText, fKerning, fZoom);
        };
        headline.fit = i == 0 ? GStoryPage::fitBigHeadline(widthOf, GStoryPage::bigHeadlineZoom(lpszLanguage, state.nWorld))
                              : GStoryPage::fitSmallText(widthOf, GStoryPage::kMaxWidth[i]);
    }
}

void drawHeadline(const GHeadline &headline, float x, float y) {
    if (headline.lpFont)
        headline.lpFont->drawStringFromLeftAnchored(headline.szText, x, y, headline.fit.fKerning, headline.fit.fZoom,
                                                    false);
}

void GStoryState::draw() {
    const GStoryState &state = *this;
    KWindow *lpWindow = GGame::_lpKWindow;
    lpWindow->setWorldView(0, 0, 0, 1, false);
    if (KGraphic *lpDesk = GGame::_lpGfx[kGfxDesk])
        lpDesk->blitAlphaRectFxF(0, 0, 800, 600, 0, 0, 0, 1, 1);
    GParticleSystem::blitList(GGame::_lSystems[0]);
    lpWindow->setWorldView(0, 0, state.spin.fAngle, state.spin.fZoom, false);
    if (KGraphic *lpPage = GGame::_lpGfx[kGfxDesk + state.nWorld])
        lpPage->blitAlphaRectFxF(0, 0, kPageWidth, kPageHeight, kPageX, kPageY, 0, 1, 1);

    const GHeadline &big = state.headline[0];
    // Measured with the fitted kerning and zoom, to centre the headline: at the full 723 it starts
    // at (793 - 723) / 2 + 2 = 37 and ends at 760, inside the page's 22 to 778.
    const float fBigWidth = GLevelUi::textWidth(big.lpFont, big.szText, big.fit.fKerning, big.fit.fZoom);
    tintCjkPages(0.65f);
    drawHeadline(big, (793 - fBigWidth) / 2 + 2, 151);
    tintCjkPages(0.5f);
    drawHeadline(state.headline[1], 619, 189);
    // A smaller text starts lower: y is 496.4 at zoom 0.8 and 498.8 at 0.6.
    drawHeadline(state.headline[2], 199, 506 - 12 * state.headline[2].fit.fZoom);
    // The tint stays on the shared font pages until it is set again, so it is taken off here.
    tintCjkPages(1);

    // A soft shadow around the page.
    if (KGraphic *lpLines = GGame::_lpGammaGraphics) {
        for (int32_t s = 1; s <= kShadowLines; s++) {
            // 777 and 595 are the page's last column and row (22 + 756 - 1 and 3 + 593 - 1), so
            // the first line lies just outside them.
            const float x1 = kPageX - s, y1 = kPageY - s, x2 = 777.0f + s, y2 = 595.0f + s;
            // Falls by 0.1 a line, from 0.6 at s = 1 to 0.1 at s = 6.
            const float a = (1 - s / 7.0f) * 0.7f;
            lpLines->drawLine(x1, y1, x2, y1, 0, 0, 0, a);
            lpLines->drawLine(x2, y1, x2, y2, 0, 0, 0, a);
            lpLines->drawLine(x2, y2, x1, y2, 0, 0, 0, a);
            lpLines->drawLine(x1, y2, x1, y1, 0, 0, 0, a);
        }
    }
    // Back to the plain view, or the widgets would turn and zoom with the page.
    lpWindow->setWorldView(0, 0, 0, 1, false);
    KWidget::blitAllWidgets(0);
    GGame::setGamma(state.fade.fBrightness);
}

void GStoryState::step() {
    GStoryState &state = *this;
    state.spin.step();
    // Steps go on after the spin has ended; the flag keeps the fade-in from starting again at each
    // of them.
    if (!state.spin.isTurning() && !state.bButtonShown) {
        state.bButtonShown = true;
        state.lpButton->animateBlendingFactor(0, 1, 0, 500);
        state.lpButton->_bActive = true;
    }
    GParticleSystem::moveList(GGame::_lSystems[0], GPoint{0, 0});
}

void GStoryState::handleInput() {
    GStoryState &state = *this;
    // The first way out stands: a later request can't change nResult.
    if (state.fade.bExitRequested)
        return;
    // Asked before the button, so the main menu can be reached while the page is still turning.
    if (GVrxLib::mustGoToMainMenu()) {
        state.nResult = 0;
    } else if (!state.lpButton->isClicked()) {
        return;
    }
    state.lpButton->_bActive = false;
    state.fade.bExitRequested = true;
}

} // namespace

int32_t GGame::showStoryScreen() {
    if (!_lpLevel || !_lpWidRoot || !_lpKWindow) {
        KQRN::logMessage("Game: the story page needs the level object and the widget tree");
        return 1;
    }
    GStoryState state;
    int32_t nInWorld = 1;
    getLocation(std::clamp(_lpLevel->state().nLevel, 1, GResources::kLevelCount), state.nWorld, nInWorld);
    // The world picks both the page picture (41 + world) and the messages, so it must be in range
    // before either is used.
    state.nWorld = std::clamp(state.nWorld, 1, GResources::kPlayedWorlds);
    load(kGfxDesk, false);
    load(kGfxDesk + state.nWorld, false);
    prepareHeadlines(state);
    state.lpButton = GScreenFrame::makeLargeButton(_lpWidRoot, 605, 536, G_MSG_STORY_CONTINUE, 1);
    // Invisible and inactive until step finds that the page has stopped.
    state.lpButton->setBlendingFactor(0);
    state.lpButton->_bActive = false;
    state.run();
    GParticleSystem::destroyList(_lSystems[0]);
    delete state.lpButton;
    GScreenFrame::checkRootIsEmpty("story");
    unload(kGfxDesk + state.nWorld);
    unload(kGfxDesk);
    return state.nResult;
}
