// The promotion dashboard's texts fit, in every shipped language (the text-fit check of
// tests/textfit on the view kit's layout, VrxTextFit.h): the full-screen dashboard with each page
// of its strip of games scrolled in, and the windowed one over the game, from the data set's
// zips and its bundled ad package; and the library's notices a tap on the dashboard can bring (no
// connection, a page that did not open) as their alert shows them. Every label's whole text
// stays inside its label (a button's title clear of the button's rim and of its arrow or bars)
// and inside the page that holds it, clear of the buttons, the pictures, the weekly deal's
// ribbon and the other texts, is not cut to fewer lines than it needs, a label shrunk to fit
// keeps three quarters of its size, the names of the strip's games share one size, and every
// text is, whole, one the data set gives in the language (the weekly deal's title and line among
// them; the games' names and the close button's mark aside; a notice's texts from any of the
// bundle's string tables). A failure names the screen, the language, the text and the box it
// crossed.

#include "DashboardFixture.h"

#include "ArtLayout.h"
#include "ShippedLanguages.h"
#include "TestSupport.h"
#include "VrxLanguageTexts.h"
#include "VrxTextFit.h"
#include "vrxButton.h"
#include "vrxImage.h"
#include "vrxImageView.h"
#include "vrxReachability.h"
#include "vrxUrlOpener.h"
#include "vrxadPackageManager.h"
#include "vrxpromodashboardGameIconsView.h"
#include "vrxpromodashboardMainTitleView.h"
#include "vrxpromodashboardViewController.h"
#include "vrxpromodashboardWeeklyView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

/** A part of a picture stretched over a view's bounds, as a box in them (framed: the face inside
 *  the picture's frame or rim). */
textfit::Box partOf(const vrxView &view, const vrxImage *lpPicture, const char *lpszName, const artlayout::Rect &part,
                    bool bFramed = false) {
    const vrxRect bounds = view.bounds();
    const float sx = lpPicture && lpPicture->width() > 0 ? bounds.size.width / static_cast<float>(lpPicture->width()) : 1;
    const float sy = lpPicture && lpPicture->height() > 0 ? bounds.size.height / static_cast<float>(lpPicture->height()) : 1;
    return textfit::Box{lpszName,
                        textfit::Rect{bounds.origin.x + part.x1 * sx, bounds.origin.y + part.y1 * sy,
                                      bounds.origin.x + part.x2 * sx, bounds.origin.y + part.y2 * sy},
                        0, bFramed};
}
textfit::Box partOf(const vrxButton &button, const char *lpszName, const artlayout::Rect &part, bool bFramed = false) {
    return partOf(button, button.backgroundImage(vrxControlState::NORMAL).get(), lpszName, part, bFramed);
}

/** The size of a picture (0 by 0 for none). */
vrxSize sizeOf(const vrxImage *lpPicture) {
    return lpPicture ? vrxSize{static_cast<float>(lpPicture->width()), static_cast<float>(lpPicture->height())}
                     : vrxSize{0, 0};
}

/** The face of a panel picture shown by a view that lies at the top left of the panel it backs,
 *  as a box of that panel. */
textfit::Box panelFace(const vrxView &picture, const vrxImage *lpPicture) {
    const vrxSize size = sizeOf(lpPicture);
    textfit::Box face =
        partOf(picture, lpPicture, "panel's face", artlayout::dashboardPanelFace(size.width, size.height), true);
    const vrxPoint at = picture.frame().origin;
    face.rect = textfit::Rect{face.rect.x1 + at.x, face.rect.y1 + at.y, face.rect.x2 + at.x, face.rect.y2 + at.y};
    return face;
}

/** The face inside the rim of a button painted m inside its picture. */
textfit::Box buttonFace(const vrxButton &button, float m) {
    const vrxSize size = sizeOf(button.backgroundImage(vrxControlState::NORMAL).get());
    return partOf(button, "button's face", artlayout::buttonFace({m, m, size.width - m, size.height - m}), true);
}

/** What the dashboard's pictures paint where no text may go: the big buttons' symbols, and the
 *  weekly deal's ribbon as the squares that fill its band; and the faces inside the frames and
 *  rims of the panels and buttons that texts lie on. */
vrxtextfit::Painted paintedParts(const vrxpromodashboardViewController &dashboard) {
    vrxtextfit::Painted painted;
    if (dashboard.maintitleView) {
        for (const auto &lpButton : {dashboard.maintitleView->playbutton, dashboard.maintitleView->mmbutton})
            if (lpButton && lpButton->backgroundImage(vrxControlState::NORMAL)) {
                painted[lpButton.get()].push_back(partOf(
                    *lpButton, "the button's symbol",
                    artlayout::dashboardSymbol(static_cast<float>(lpButton->backgroundImage(vrxControlState::NORMAL)->height()))));
                painted[lpButton.get()].push_back(buttonFace(*lpButton, artlayout::kDashboardButtonInset));
            }
        if (const auto &lpBackground = dashboard.maintitleView->background; lpBackground && lpBackground->image())
            painted[dashboard.maintitleView.get()].push_back(panelFace(*lpBackground, lpBackground->image().get()));
    }
    if (dashboard.weeklyView && dashboard.weeklyView->background) {
        const artlayout::Ribbon &r = artlayout::kWeeklyRibbon;
        const float fHalf = r.r / std::sqrt(2.0f);
        for (float t = 0; t <= 1; t += 1.0f / 32) {
            const float x = r.ax + (r.bx - r.ax) * t, y = r.ay + (r.by - r.ay) * t;
            painted[dashboard.weeklyView->background.get()].push_back(
                partOf(*dashboard.weeklyView->background, "the weekly deal's ribbon",
                       artlayout::Rect{x - fHalf, y - fHalf, x + fHalf, y + fHalf}));
        }
        const vrxButton &background = *dashboard.weeklyView->background;
        if (background.backgroundImage(vrxControlState::NORMAL))
            painted[dashboard.weeklyView.get()].push_back(
                panelFace(background, background.backgroundImage(vrxControlState::NORMAL).get()));
        if (const auto &lpLearn = dashboard.weeklyView->learnMore;
            lpLearn && lpLearn->backgroundImage(vrxControlState::NORMAL))
            painted[lpLearn.get()].push_back(buttonFace(*lpLearn, artlayout::kLearnMoreInset));
    }
    return painted;
}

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
        vrxReachability::setFakeState(vrxNetworkState{true, false});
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
             vrxtextfit::faultsOnEveryPage(szScreen, GetParam(), *dashboard().view(), *dashboard().gameiconView->scrollview,
                                           [] { settle(); }, paintedParts(dashboard()), &texts))
            ADD_FAILURE() << szFault;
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

TEST_P(DashboardTextFit, FullScreenAndWindowed) {
    showFirst();
    advance(1); // faded in
    checkEveryPage("the full-screen dashboard");

    comeBackLater();
    advance(1);
    checkEveryPage("the dashboard over the game");
}

TEST_P(DashboardTextFit, TheNoticesOfALinkTapped) {
    showFirst();
    advance(1);
    // Offline, and a link that leads nowhere (a loopback port where nothing listens).
    vrxReachability::setFakeState(vrxNetworkState{false, false});
    EXPECT_FALSE(vrxpromodashboardManager::navigateToLinkShareURL("http://127.0.0.1:1/click?u1=x&", "icon", "ferry"));
    checkLastAlert("the notice of no connection");
    vrxReachability::setFakeState(vrxNetworkState{true, false});
    _alerts.clear();
    EXPECT_TRUE(vrxpromodashboardManager::navigateToLinkShareURL("http://127.0.0.1:1/click?u1=x&", "icon", "ferry"));
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return !_alerts.empty(); }));
    checkLastAlert("the notice of a page that did not open");
}

INSTANTIATE_TEST_SUITE_P(Languages, DashboardTextFit, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);

} // namespace
