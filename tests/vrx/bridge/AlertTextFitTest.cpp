// The library's alerts fit, in every shipped language (the text-fit check of tests/textfit on the
// view kit's layout, VrxTextFit.h): the rating prompt of the menu's "rate now", the notice of its
// review page that did not open, and the newsletter's notice of no mail program, each as the
// bridge brings it with the bundle's texts in the player's language and as its alert view lays
// it out. Every title and message shows whole in its label, each button's title inside its
// button, the titles of one alert at one size, none below three quarters of its size, and every
// text is, whole, one the bundle's string tables give in the language.

#include "BridgeFixture.h"

#include "ShippedLanguages.h"
#include "TestSupport.h"
#include "VrxLanguageTexts.h"
#include "VrxTextFit.h"
#include "vrxUrlOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class AlertTextFit : public BridgeTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        _lpLanguage = std::make_unique<orvtest::SavedEnv>("LANGUAGE");
        orvtest::setEnv("LANGUAGE", orvtest::deviceCodeOf(GetParam()));
        BridgeTest::SetUp();
    }
    void TearDown() override {
        BridgeTest::TearDown();
        _lpLanguage.reset();
    }

    /** Checks the last alert caught as its alert view shows it. */
    void checkLastAlert(const std::string &szScreen) {
        ASSERT_FALSE(_alerts.empty()) << szScreen;
        const textfit::LanguageTexts texts =
            vrxtextfit::libraryLanguageTexts(ORV_BUNDLE_DIR, orvtest::deviceCodeOf(GetParam()));
        for (const std::string &szFault : vrxtextfit::faultsOfAlert(szScreen, GetParam(), _alerts.back(), texts))
            ADD_FAILURE() << szFault;
    }

    std::unique_ptr<orvtest::SavedEnv> _lpLanguage;
};

TEST_P(AlertTextFit, RatingPromptReviewPageAndNoMail) {
    launch();
    GVrxLib::rateImmediately();
    settle();
    ASSERT_EQ(_alerts.size(), 1u);
    checkLastAlert("the rating prompt");

    // Its rate button, with no browser to take the review page.
    vrxUrlOpener::setSink([](const std::string &) { return false; });
    const vrxAlertSpec prompt = _alerts.back();
    ASSERT_GE(prompt.nDefaultButton, 0);
    press(prompt.buttons[static_cast<size_t>(prompt.nDefaultButton)]);
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return _alerts.size() == 2; }));
    checkLastAlert("the notice of a review page that did not open");

    // No display: the desktop can run no mail program.
    orvtest::SavedEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    GVrxLib::showNewsletter();
    ASSERT_EQ(_alerts.size(), 3u);
    checkLastAlert("the notice of no mail program");
}

INSTANTIATE_TEST_SUITE_P(Languages, AlertTextFit, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);

} // namespace
