// Every text of the help panel fits its block in every shipped language, measured with the
// language's real small font as the panel lays it out: each line within the block's width, and the block's lines clear of what
// lies below them (the squares' pictures, the next row of blocks).

#include "BundleFixture.h"

#include "FakeWindow.h"
#include "GApp.h"
#include "GGameFlow.h"
#include "GText.h"
#include "KWidgetButton.h"
#include "KWidgetText.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

namespace {

class HelpTextFitTest : public helptest::BundleFixture, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        GGame::_lpKWindow = &_window;
    }
    const char *language() const override { return GetParam(); }
    FakeWindow _window;
};

/** How far down a block's text may reach: the grid below the first row, the lower blocks below
 *  the second; the lower blocks hold one line above their squares' chains and items. */
constexpr float kBottom[GGame::kHelpSquares] = {158, 332, 158, 332, 364, 364, 364};

TEST_P(HelpTextFitTest, EveryBlockFits) {
    for (int32_t nSwapMessage : {1132, 1133}) {
        GGame::_helpSquare[1].nMessage = nSwapMessage;
        buildPanel();
        for (int32_t i = 0; i < GGame::kHelpSquares; i++) {
            const GGame::GHelpSquare &square = GGame::_helpSquare[i];
            KWidget *lpContainer = GGame::_lpWidHelpTextContainer[i];
            ASSERT_NE(lpContainer, nullptr);
            ASSERT_GT(lpContainer->_children._nCount, 0) << "block " << i;
            for (auto *lpLine = static_cast<KWidgetText *>(lpContainer->_children._lpHead); lpLine;
                 lpLine = static_cast<KWidgetText *>(lpLine->_lpNext)) {
                const float fWidth = _lpSmall->getStringWidth(lpLine->_szText, lpLine->_fKerningArg,
                                                                lpLine->_fZoomArg, false);
                EXPECT_GE(lpLine->_fX, square.rect.x1 - 0.5) << "block " << i << ": " << lpLine->_szText;
                EXPECT_LE(lpLine->_fX + fWidth, square.rect.x2 + 0.5) << "block " << i << ": " << lpLine->_szText;
                EXPECT_LE(lpLine->_fY + 24, kBottom[i]) << "block " << i << ": " << lpLine->_szText;
            }
        }
        // The Done label fits its button.
        KWidgetButton *lpDone = GGame::_lpWidHelpDoneButton;
        ASSERT_NE(lpDone, nullptr);
        EXPECT_LE(_lpSmall->getStringWidth(GApp::getMessage(1126), 0, 1, false), lpDone->_fWidth - 20);
        GGame::destroyHelpWidgets();
        _lpRoot.reset();
        GFlow::deleteFont(_lpSmall);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpTextFitTest, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);

} // namespace
