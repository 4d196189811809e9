// The interface bar: its widgets' places per language, the counters, the scanner line and the
// bar's strips.

#include "InterfaceFixture.h"

#include "GApp.h"
#include "GLevelUi.h"
#include "GWidgetNumber.h"
#include "KEvent.h"
#include "KWidgetButton.h"
#include "KWidgetGameEvents.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace leveltest {
namespace {

class HudTest : public InterfaceFixture {
protected:
    /** The label of the interface whose text is a message's. */
    KWidgetText *label(uint32_t nId) {
        for (KWidget *w = _level->_lpInterface->_children._lpHead; w; w = static_cast<KWidget *>(w->_lpNext))
            if (auto *lpText = dynamic_cast<KWidgetText *>(w); lpText && GApp::getMessage(nId) == std::string(lpText->_szText))
                return lpText;
        return nullptr;
    }
};

// The bar is a quarter of barre.tga's 192 rows: 48 high, its top at 552.
TEST_F(HudTest, WidgetsSitOnTheBarAndLabelsFollowTheLanguage) {
    struct Case {
        const char *lpszLanguage;
        float fCoinsX;
    };
    const Case cases[] = {
        {"english", 310}, {"german", 290}, {"spanish", 288}, {"italian", 285}, {"dutch", 288}, {"french", 292},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszLanguage);
        setLanguage(c.lpszLanguage);
        _level->createInterface();
        KWidgetText *lpScore = label(G_MSG_PLAY_SCORE);
        KWidgetText *lpCoins = label(G_MSG_PLAY_COINS);
        ASSERT_TRUE(lpScore && lpCoins);
        EXPECT_FLOAT_EQ(lpScore->_fX, 10);
        EXPECT_FLOAT_EQ(lpCoins->_fX, c.fCoinsX);
        // The small font's own size, fitted before the counters' boxes, both captions at one
        // size, each ink's middle on the middle of the boxes the bar paints (rows 8 to 42).
        EXPECT_FLOAT_EQ(lpCoins->_fNominalZoom, 1);
        EXPECT_GE(lpCoins->_fZoomArg, 0.75f);
        EXPECT_FLOAT_EQ(lpScore->_fZoomArg, lpCoins->_fZoomArg);
        for (const KWidgetText *lpCaption : {lpScore, lpCoins}) {
            const GText::GInk ink = lpCaption->ink();
            ASSERT_FALSE(ink.empty()) << lpCaption->_szText;
            EXPECT_FLOAT_EQ(lpCaption->_fY + (ink.fTop + ink.fBottom) / 2, 552 + 25) << lpCaption->_szText;
        }
        EXPECT_TRUE(lpCoins->_bAnchored);
        EXPECT_FLOAT_EQ(_level->_lpMenuButton->_fX, 698);
        EXPECT_FLOAT_EQ(_level->_lpMenuButton->_fY, 552 + 9);
        EXPECT_FLOAT_EQ(_level->_lpScoreNumber->_fY, 552 + 10 + 2);
        EXPECT_EQ(_level->_lpScoreNumber->_nDigits, 10);
        EXPECT_EQ(_level->_lpCoinsNumber->_nDigits, 4);
        // The help page waits above the screen, hidden, on its own layer.
        ASSERT_NE(_level->_lpHelpGraphic, nullptr);
        EXPECT_EQ(_level->_lpHelpGraphic->_nLayer, 3);
        EXPECT_FLOAT_EQ(_level->_lpHelpGraphic->_fY, -600);
        EXPECT_FALSE(_level->_lpHelpGraphic->_bVisible);
        _level->destroyInterface();
    }
}

/** The game's event handler as far as the level takes it: touches and readings go to the level. */
class DeviceEventsToLevel : public KWidgetGameEvents {
public:
    explicit DeviceEventsToLevel(GLevel &level) : _level(level) {}
    void handleFocus(bool) override {}
    void musicPlayerChanged() override {}
    void gameServiceResult(int32_t, int32_t) override {}
    void handleDeviceEvent(KEvent *lpEvent) override { _level.handleDeviceEvent(lpEvent); }

private:
    GLevel &_level;
};

/** A mouse press and release as the window delivers it: the touch goes through the event
 *  callback first, the pointer made of it follows. */
void pressAndRelease(int32_t x, int32_t y) {
    auto send = [&](int32_t nType, int32_t nPhase) {
        KEvent event = makeKEvent(nType);
        event.nTouchPhase = nPhase;
        event.nTouchPosX = event.nMouseX = x;
        event.nTouchPosY = event.nMouseY = y;
        event.nTouchCount = event.nTouchChanged = 1;
        KWidget::dispatchEvent(&event);
    };
    send(K_EVENT_TOUCH, K_TOUCH_BEGAN);
    send(K_EVENT_MOUSEDOWN, 0);
    send(K_EVENT_MOUSEMOVE, 0);
    send(K_EVENT_TOUCH, K_TOUCH_ENDED);
    send(K_EVENT_MOUSEUP, 0);
}

// A press that the Menu button takes is the button's alone; the next press in the open aims
// where it comes down and fires, though the pointer was last over the button.
TEST_F(HudTest, PressOnTheMenuButtonLeavesTheLauncherAlone) {
    _level->createInterface();
    GLevelInput &aim = _level->_input[0];
    aim.x = 400;
    aim.y = 300;
    KWidgetButton *lpMenu = _level->_lpMenuButton;
    float fMenuX = 0, fMenuY = 0;
    for (KWidget *w = lpMenu; w; w = w->_lpParent) {
        fMenuX += w->_fX;
        fMenuY += w->_fY;
    }
    // Above the pause corner, so that only the button can keep the touch from the level.
    const int32_t nMenuX = static_cast<int32_t>(fMenuX) + 4, nMenuY = static_cast<int32_t>(fMenuY) + 4;
    ASSERT_LE(nMenuY, 569);
    DeviceEventsToLevel events(*_level);
    KWidget::_lpGameEvents = &events;
    g_bWaitTouchEnd = g_bTouchFire = false;

    struct Case {
        int32_t x, y;
        bool bButton;
    };
    const Case cases[] = {{nMenuX, nMenuY, true}, {250, 200, false}, {nMenuX, nMenuY, true}};
    double fAimX = aim.x, fAimY = aim.y;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "press at " << c.x << ", " << c.y);
        pressAndRelease(c.x, c.y);
        _level->updateInput();
        EXPECT_EQ(lpMenu->isClicked(), c.bButton);
        EXPECT_EQ(aim.bFire, !c.bButton);
        if (!c.bButton) {
            fAimX = c.x;
            fAimY = c.y;
        }
        EXPECT_DOUBLE_EQ(aim.x, fAimX);
        EXPECT_DOUBLE_EQ(aim.y, fAimY);
    }
    KWidget::_lpGameEvents = nullptr;
    _level->destroyInterface();
}

TEST_F(HudTest, CountersShowPlayerZeroOnlyAndDestroyTwiceIsSafe) {
    _level->state().nScore[0] = 120;
    _level->state().nCoins[0] = 7;
    _level->createInterface();
    EXPECT_EQ(_level->_lpScoreNumber->_nNumber, 120u);
    EXPECT_EQ(_level->_lpCoinsNumber->_nNumber, 7u);

    _level->addToScore(1, 500);
    _level->addToCoins(1, 3);
    EXPECT_EQ(_level->state().nScore[1], 500);
    EXPECT_EQ(_level->state().nCoins[1], 3);
    EXPECT_EQ(_level->_lpScoreNumber->_nNumber, 120u);
    EXPECT_EQ(_level->_lpCoinsNumber->_nNumber, 7u);

    _level->addToScore(0, 1000);
    _level->addToCoins(0, 5);
    EXPECT_EQ(_level->_lpScoreNumber->_nNumber, 1120u);
    EXPECT_EQ(_level->_lpCoinsNumber->_nNumber, 12u);

    _level->destroyInterface();
    _level->destroyInterface();
    EXPECT_EQ(_level->_lpInterface, nullptr);
    EXPECT_EQ(_level->_lpHelpGraphic, nullptr);
    EXPECT_EQ(_lpRoot->_children._nCount, 0);
    // Without the widgets the state still counts.
    _level->addToScore(0, 1);
    EXPECT_EQ(_level->state().nScore[0], 1121);
}

TEST_F(HudTest, BarDrawsFourStripsTwoPiecesAndItsLayer) {
    _level->createInterface();
    fake(53).clear();
    fake(12).clear();
    _level->blitInterface();
    auto strips = fake(53).named("blitAlphaRectFxF");
    ASSERT_EQ(strips.size(), 4u);
    for (int k = 0; k < 4; k++) {
        EXPECT_FLOAT_EQ(strips[k].fArgs[1], 48.0f * k);
        EXPECT_FLOAT_EQ(strips[k].fArgs[2], 800);
        EXPECT_FLOAT_EQ(strips[k].fArgs[4], 200.0f * k);
        EXPECT_FLOAT_EQ(strips[k].fArgs[5], 552);
    }
    auto pieces = fake(12).named("blitAlphaRectFxF");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_FLOAT_EQ(pieces[1].fArgs[4], 524);
    EXPECT_FLOAT_EQ(pieces[1].fArgs[5], 564);
    // The Menu button (layer 0) draws its picture from the small button strip.
    EXPECT_FALSE(fake(22).named("stretchAlphaRect").empty());
}

TEST_F(HudTest, ScannerLineColourAndCaps) {
    struct Case {
        int32_t nKind, nColor;
        double fSweep;
        int nLines;
        float r, g, b;
    };
    const Case cases[] = {
        {3, 0, 100, 5, 0.7f, 0.9f, 1.0f},
        {4, 1, 100, 5, 252 / 255.0f, 30 / 255.0f, 4 / 255.0f},
        {4, 11, 100, 5, 1, 1, 1},
        {4, 3, -9, 5, 81 / 255.0f, 245 / 255.0f, 4 / 255.0f},
        {4, 3, -9.5, 0, 0, 0, 0},
        {5, 3, 100, 0, 0, 0, 0},
        {-1, -1, -10000, 0, 0, 0, 0},
    };
    auto &lines = *static_cast<FakeGraphic *>(GGame::_lpGammaGraphics);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " colour " << c.nColor << " y " << c.fSweep);
        GBonusSlot &slot = _level->state().bonus[1];
        slot.nKind = c.nKind;
        slot.nColor = c.nColor;
        slot.fSweep = c.fSweep;
        lines.clear();
        fake(131).clear();
        _level->blitScanner();
        auto drawn = lines.named("drawLine");
        ASSERT_EQ(static_cast<int>(drawn.size()), c.nLines);
        if (c.nLines == 0) {
            EXPECT_TRUE(fake(131).named("blitAlphaRectFxF").empty());
            continue;
        }
        EXPECT_FLOAT_EQ(drawn[0].fArgs[1], static_cast<float>(c.fSweep) - 2);
        EXPECT_FLOAT_EQ(drawn[0].fArgs[4], c.r);
        EXPECT_FLOAT_EQ(drawn[0].fArgs[5], c.g);
        EXPECT_FLOAT_EQ(drawn[0].fArgs[6], c.b);
        EXPECT_FLOAT_EQ(drawn[2].fArgs[7], 1.0f);
        EXPECT_NEAR(drawn[0].fArgs[7], 1.0f / 3, 1e-6);
        auto caps = fake(131).named("blitAlphaRectFxF");
        ASSERT_EQ(caps.size(), 2u);
        EXPECT_FLOAT_EQ(caps[1].fArgs[4], 781);
        EXPECT_FLOAT_EQ(caps[1].fArgs[9], 1); // the right cap is flipped
    }
}

// A band of a button strip is larger than the boxes of most buttons (the pause menu's, the
// cards', the bar's menu button, the tutorial's): drawn at its own size it would cover its
// neighbours and run off the screen, so every button stretches its band into its own box.
TEST_F(HudTest, ButtonsDrawTheirStripsBandInsideTheirBox) {
    struct Case {
        const char *lpszWhere;
        int32_t nStrip;
        float fWidth, fHeight;
        bool bCard;
    };
    const Case cases[] = {
        {"pause menu", GLevelUi::kGfxLargeButton, 188, 60, false},
        {"card", GLevelUi::kGfxLargeButton, 144, 45, true},
        {"bar and tutorial", GLevelUi::kGfxSmallButton, 102, 30, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszWhere);
        KWidgetButton *lpButton =
            c.bCard ? GLevelUi::makeCardButton(_lpRoot.get(), 300, 200, 1.0f, "OK", 0)
                    : GLevelUi::makeButton(_lpRoot.get(), 300, 200, c.fWidth, c.fHeight, 1.0f, c.nStrip,
                                           GGame::_lpFontSmall, 20, "OK", 0);
        FakeGraphic &strip = fake(c.nStrip);
        strip.clear();
        frame(0, 0);
        EXPECT_TRUE(strip.named("blitAlphaRectFxF").empty());
        auto drawn = strip.named("stretchAlphaRect");
        ASSERT_EQ(drawn.size(), 1u);
        const std::vector<float> &a = drawn[0].fArgs;
        EXPECT_FLOAT_EQ(a[2] - a[0], strip.getWidth()) << "one whole band";
        EXPECT_FLOAT_EQ(a[3] - a[1], std::floor(strip.getHeight() / 5));
        EXPECT_FLOAT_EQ(a[4], 300);
        EXPECT_FLOAT_EQ(a[5], 200);
        EXPECT_FLOAT_EQ(a[6], 300 + c.fWidth);
        EXPECT_FLOAT_EQ(a[7], 200 + c.fHeight);
        delete lpButton;
    }
}

} // namespace
} // namespace leveltest
