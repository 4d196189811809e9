// The pause menu and the help page it opens.

#include "InterfaceFixture.h"

#include "GLevelHelp.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"

#include <gtest/gtest.h>

namespace leveltest {
namespace {

/** A help screen that counts its steps and leaves when told. */
class FakeHelp : public GLevelHelp {
public:
    // Keeps the page it is handed, and destroyWidgets drops it again, so a test can tell from the
    // pointer whether the interface has called each of the two.
    void createWidgets(KWidgetGraphic *lpPage) override { _lpPage = lpPage; }
    void destroyWidgets() override { _lpPage = nullptr; }
    void reset() override {}
    bool step(float y, double, float, KList<GParticleSystem> &, KList<GParticleSystem> &) override {
        _fLastY = y;
        _nSteps++;
        return _bLeave;
    }
    KWidgetGraphic *_lpPage = nullptr;
    float _fLastY = -1;
    int _nSteps = 0;
    bool _bLeave = false;
};

class PopupMenuTest : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        // The pointer is static and aims at a member of this fixture, so TearDown has to clear it
        // before _help is destroyed.
        GLevel::_lpHelp = &_help;
    }
    void TearDown() override {
        GLevel::_lpHelp = nullptr;
        InterfaceFixture::TearDown();
    }
    FakeHelp _help;
};

TEST_F(PopupMenuTest, FourButtonsOfWhichTheExitIsNeverClicked) {
    _level->createPopupMenu();
    KWidget *lpMenu = _level->_lpPopupMenu;
    ASSERT_NE(lpMenu, nullptr);
    EXPECT_EQ(lpMenu->_nLayer, 2);
    EXPECT_FALSE(lpMenu->_bVisible);
    for (int i = 0; i < 4; i++) {
        KWidgetButton *lpButton = _level->_lpPopupButton[i];
        // With 188 taken from the menu's width of 320, each side keeps 66 pixels. The four tops
        // lie at 115, 185, 255 and 325, and only the last button has a blending factor of 0.
        EXPECT_FLOAT_EQ(lpButton->_fX, (320 - 188) / 2.0f);
        EXPECT_FLOAT_EQ(lpButton->_fY, 115.0f + 70 * i);
        EXPECT_FLOAT_EQ(lpButton->_fBlendingFactor, i < 3 ? 1.0f : 0.0f);
        EXPECT_EQ(lpButton->_nLayer, 2);
    }
    // On screen and shown, a press on the exit button's place clicks nothing.
    lpMenu->setPosition(0, 0, 320, 440);
    lpMenu->setVisibility(true);
    for (int32_t nType : {K_EVENT_MOUSEMOVE, K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP}) {
        KEvent event = makeKEvent(nType);
        event.nMouseX = 160;
        // 115 + 210 + 30 = 355, which is 30 pixels below the top of the fourth button, just as 145
        // further down is for the first. The same three events leave one alone and click the
        // other.
        event.nMouseY = 115 + 70 * 3 + 30;
        KWidget::dispatchEvent(&event);
    }
    EXPECT_FALSE(_level->_lpPopupButton[3]->isClicked());
    // ... while the continue button takes a click.
    for (int32_t nType : {K_EVENT_MOUSEMOVE, K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP}) {
        KEvent event = makeKEvent(nType);
        event.nMouseX = 160;
        event.nMouseY = 145;
        KWidget::dispatchEvent(&event);
    }
    EXPECT_TRUE(_level->_lpPopupButton[0]->isClicked());

    _level->destroyPopupMenu();
    // The second call finds the menu already gone and must do no harm; the first has to null the
    // button pointers and take the menu off the root.
    _level->destroyPopupMenu();
    EXPECT_EQ(_level->_lpPopupButton[0], nullptr);
    EXPECT_EQ(_lpRoot->_children._nCount, 0);
}

TEST_F(PopupMenuTest, HelpRunsOnlyInThePauseAndWhileThePageIsOnScreen) {
    _level->createInterface();
    _level->createPopupMenu();
    ASSERT_EQ(_help._lpPage, _level->_lpHelpGraphic);
    KWidgetGraphic *lpPage = _level->_lpHelpGraphic;
    lpPage->setVisibility(true);
    lpPage->_bActive = true;
    lpPage->setBlendingFactor(1);
    struct Case {
        int32_t nPhase;
        float y;
        bool bDrawn, bStep;
    };
    // Of the phases tried, only 8 draws the page, and it steps from y 0 up to 599. At -1 the page
    // is still drawn but gets no step; at -600 and 600 it lies wholly outside, so the check below
    // expects no drawing although bDrawn is set.
    const Case cases[] = {{3, 0, false, false},   {4, 0, false, false},  {8, -600, true, false}, {8, -1, true, false},
                          {8, 0, true, true},     {8, 599, true, true},  {8, 600, true, false},  {9, 0, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.nPhase << " y " << c.y);
        _level->_nPhase = c.nPhase;
        lpPage->setPosition(0, c.y, 800, 600);
        fake(30).clear();
        _help._nSteps = 0;
        _level->blitHelp();
        EXPECT_EQ(!fake(30).named("blitSplicedAlphaRectFxF").empty() || !fake(30).named("blitAlphaRectFxF").empty(),
                  c.bDrawn && c.y > -600 && c.y < 600);
        EXPECT_EQ(_help._nSteps, c.bStep ? 1 : 0);
    }

    // Leaving: the pause menu comes back, the page fades and slides down.
    _level->_nPhase = 8;
    lpPage->setPosition(0, 0, 800, 600);
    // Switched off first, so that finding it active afterwards proves that blitHelp did it.
    _level->_lpPopupMenu->_bActive = false;
    _help._bLeave = true;
    _level->blitHelp();
    EXPECT_TRUE(_level->_lpPopupMenu->_bActive);
    EXPECT_FALSE(lpPage->_bActive);
    EXPECT_TRUE(lpPage->_bMoveAnim);
    EXPECT_FLOAT_EQ(lpPage->_fMoveToY, 600);
    EXPECT_TRUE(lpPage->_bBlendAnim);
    EXPECT_FLOAT_EQ(lpPage->_fBlendTo, 0);

    _level->destroyInterface();
    EXPECT_EQ(_help._lpPage, nullptr);
}

} // namespace
} // namespace leveltest
