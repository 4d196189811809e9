// The promotion dashboard's texts fit, in every shipped language (the text-fit check of
// tests/textfit on the view kit's layout, VrxTextFit.h): the full-screen dashboard with each page
// of its strip of games scrolled in, and the windowed one over the game, from the data set's
// zips and its bundled ad package. Every label's whole text stays inside its label and inside
// the page that holds it, clear of the buttons, the pictures and the other texts, a label shrunk
// to fit keeps three quarters of its size, and every text is one the data set gives in the
// language (the weekly deal's title and line among them; the games' names aside). A failure names
// the screen, the language, the text and the box it crossed.

#include "DashboardFixture.h"

#include "ShippedLanguages.h"
#include "TestSupport.h"
#include "VrxLanguageTexts.h"
#include "VrxTextFit.h"
#include "vrxadPackageManager.h"
#include "vrxpromodashboardGameIconsView.h"
#include "vrxpromodashboardViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class DashboardTextFit : public DashboardFixture, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        DashboardFixture::SetUp();
        _lpLanguage = std::make_unique<orvtest::SavedEnv>("LANGUAGE");
        orvtest::setEnv("LANGUAGE", orvtest::deviceCodeOf(GetParam()));
        bundleZips();
        bundle(vrxadPackageManager::kBundlePackageName);
    }
    void TearDown() override {
        DashboardFixture::TearDown();
        _lpLanguage.reset();
    }

    static vrxpromodashboardViewController &dashboard() { return *vrxpromodashboardManager::presentedController(); }

    /** Checks the dashboard with each page of its strip scrolled in. */
    void checkEveryPage(const std::string &szScreen) {
        ASSERT_TRUE(dashboard().gameiconView && dashboard().gameiconView->scrollview);
        const textfit::LanguageTexts texts =
            vrxtextfit::dashboardLanguageTexts(ORV_BUNDLE_DIR, orvtest::deviceCodeOf(GetParam()));
        for (const std::string &szFault :
             vrxtextfit::faultsOnEveryPage(szScreen, GetParam(), *dashboard().view(),
                                           *dashboard().gameiconView->scrollview, [] { settle(); }, &texts))
            ADD_FAILURE() << szFault;
    }

    std::unique_ptr<orvtest::SavedEnv> _lpLanguage;
};

TEST_P(DashboardTextFit, FullScreenAndWindowed) {
    showFirst();
    advance(1); // faded in
    checkEveryPage("the full-screen dashboard");

    comeBackLater();
    advance(1);
    checkEveryPage("the dashboard over the game");
}

INSTANTIATE_TEST_SUITE_P(Languages, DashboardTextFit, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);

} // namespace
