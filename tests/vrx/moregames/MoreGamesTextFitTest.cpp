// The more-games screen's texts fit, in every shipped language (the text-fit check of
// tests/textfit on the view kit's layout, VrxTextFit.h): the data set's layout and zips with its
// bundled ad package, each page of its strip of games scrolled in. A failure names the screen,
// the language, the text and the box it crossed.

#include "KRunLoop.h"
#include "ShippedLanguages.h"
#include "TestSupport.h"
#include "VrxNetTestSupport.h"
#include "VrxSettingsSandbox.h"
#include "VrxTextFit.h"
#include "vrxAnimation.h"
#include "vrxScreen.h"
#include "vrxSettingKeys.h"
#include "vrxStrings.h"
#include "vrxadPackageManager.h"
#include "vrxpromodashboardGameIconsView.h"
#include "vrxpromodashboardManager.h"
#include "vrxpromodashboardMoreGamesViewController.h"
#include "vrxrotatingViewController.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Opens the more-games screen once per shipped language and reports each text that does not fit
// its box. Set-up switches LANGUAGE, resets the shared screen, animation and dashboard state and
// copies the bundled zips into the sandbox, all before the dashboard is initialized. The test then
// shows the screen, lets it fade in on the test's clock and has the text check go through the
// pages of the game strip. Tear-down undoes this, with LANGUAGE put back last.
class MoreGamesTextFit : public vrxtest::NetFixture, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        _lpLanguage = std::make_unique<orvtest::SavedEnv>("LANGUAGE");
        orvtest::setEnv("LANGUAGE", orvtest::deviceCodeOf(GetParam()));
        vrxScreen::reset();
        vrxAnimation::reset();
        vrxpromodashboardManager::reset();
        vrxsettings::set(vrxSettingKeys::kServicesEndpoint, "");
        // The sandbox has a bundle folder of its own, so the real zips must be in it before the
        // manager is initialized.
        for (const char *lpszName : {"vrxpromodashboard_resources.zip", "vrxpromodashboard_gamespecific.zip",
                                     vrxadPackageManager::kBundlePackageName})
            std::filesystem::copy_file(std::filesystem::path(ORV_BUNDLE_DIR) / lpszName,
                                       _sandbox._bundle.path() + "/" + lpszName);
    }
    void TearDown() override {
        // The manager goes first, while the screen, the animations and the strings are still there
        // for it.
        vrxpromodashboardManager::reset();
        vrxScreen::reset();
        vrxAnimation::reset();
        vrxStrings::releaseStringFiles();
        NetFixture::TearDown();
        _lpLanguage.reset();
    }
    void advance(double fSeconds) {
        _clock.advance(fSeconds);
        // The clock moves once, then passes run until one reports nothing more to do. With 0
        // seconds this only settles the work already waiting.
        while (KRunLoop::runPass()) {
        }
    }

    vrxtest::SettingsSandbox _sandbox;
    std::unique_ptr<orvtest::SavedEnv> _lpLanguage;
};

TEST_P(MoreGamesTextFit, EveryPage) {
    vrxpromodashboardManager::initializeWithViewController(
        std::make_shared<vrxrotatingViewController>(std::vector<int32_t>{3, 4}));
    advance(0);
    ASSERT_TRUE(vrxpromodashboardManager::showMoreGames());
    advance(1); // faded in
    auto *lpScreen =
        dynamic_cast<vrxpromodashboardMoreGamesViewController *>(vrxpromodashboardManager::presentedController().get());
    // A null here means that nothing, or another kind of controller, is presented; the cast
    // catches both.
    ASSERT_NE(lpScreen, nullptr);
    ASSERT_TRUE(lpScreen->gameiconView && lpScreen->gameiconView->scrollview);
    // The check gets a callback that settles the loop without moving time. Each fault becomes a
    // failure of its own, so one run lists them all.
    for (const std::string &szFault : vrxtextfit::faultsOnEveryPage("the more-games screen", GetParam(), *lpScreen->view(),
                                                                     *lpScreen->gameiconView->scrollview,
                                                                     [this] { advance(0); }))
        ADD_FAILURE() << szFault;
}

INSTANTIATE_TEST_SUITE_P(Languages, MoreGamesTextFit, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);

} // namespace
