// With no mail program, the game's tell-a-friend requester and the publisher library's newsletter
// alert say one thing, for a computer, in every shipped language: the game's text as its language
// file gives it is the library's, as the bundle's splash string table gives it in the device's
// language (where each breaks its lines aside).

#include "LanguageFixture.h"

#include "GApp.h"
#include "ShippedLanguages.h"
#include "vrxStrings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using NoMailWording = flowtest::LanguageFixture;

TEST_P(NoMailWording, TheGamesRequesterSaysWhatTheLibrarysAlertSays) {
    ASSERT_TRUE(vrxStrings::loadStringFile(std::string(ORV_BUNDLE_DIR) + "/vrxsplash.vrxstrings"));
    const std::optional<std::string> szLibrary =
        vrxStrings::stringFromKeyForLanguage("vrxsplash/text_notconfigured", orvtest::deviceCodeOf(language()));
    vrxStrings::releaseStringFile("vrxsplash");
    ASSERT_TRUE(szLibrary) << "the library has the text in the language";
    const auto withoutBreaks = [](std::string szText) {
        std::erase_if(szText, [](char c) { return c == ' ' || c == '\n'; });
        return szText;
    };
    EXPECT_EQ(withoutBreaks(GApp::getMessage(G_MSG_NOEMAIL_CAPTION)), withoutBreaks(*szLibrary))
        << GApp::getMessage(G_MSG_NOEMAIL_CAPTION) << " | " << *szLibrary;
}

INSTANTIATE_TEST_SUITE_P(Languages, NoMailWording, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);

} // namespace
