// The start card reads as words: in every shipped language the "Level" label ends a space's
// width before the level's number ("ステージ 001", not "ステージ001"), as the card is built with
// the language's real fonts on the build's data set.

#include "LanguageFixture.h"

#include "GGame.h"
#include "GLevel.h"
#include "GText.h"
#include "GWidgetNumber.h"
#include "KWidgetText.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class StartCardGap : public flowtest::LanguageFixture {};

TEST_P(StartCardGap, TheLabelEndsASpaceBeforeTheNumber) {
    const std::unique_ptr<GLevel> lpLevel = makeLevel(1, 1);
    GLevel &level = *lpLevel;
    level.createStartupCard();
    const KWidget *lpPicture = level._lpStartupCard->_children._lpHead;
    const auto *lpLabel = dynamic_cast<const KWidgetText *>(lpPicture->_children._lpHead);
    ASSERT_NE(lpLabel, nullptr);
    ASSERT_NE(level._lpStartupLevelNumber, nullptr);
    // The pen's last stop is where the label's last glyph ends.
    const float fEnd = lpLabel->_fX + lpLabel->_lpFont->getStringWidth(lpLabel->_szText, lpLabel->_fKerningArg,
                                                                          lpLabel->_fZoomArg, false);
    const float fSpace = GGame::_lpFontBig->getStringWidth(" ", 0, 1, false);
    EXPECT_GE(level._lpStartupLevelNumber->_fX - fEnd, fSpace) << lpLabel->_szText;
    EXPECT_GE(lpLabel->_fX, 0) << "the label stays on its card";
    level.destroyStartupCard();
}

INSTANTIATE_TEST_SUITE_P(Languages, StartCardGap, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);

} // namespace
