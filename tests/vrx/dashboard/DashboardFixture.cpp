// The dashboard tests' fixture.

#include "DashboardFixture.h"

#include "vrxAnimation.h"
#include "vrxReachability.h"
#include "vrxScreen.h"
#include "vrxStrings.h"
#include "vrxpromodashboardPanelHooks.h"
#include "vrxrotatingViewController.h"
#include "vrxutils.h"

#include <filesystem>

void DashboardFixture::SetUp() {
    NetFixture::SetUp();
    vrxScreen::reset();
    vrxAnimation::reset();
    vrxStrings::releaseStringFiles();
    vrxpromodashboardManager::reset();
    // The calendar moves with the run loop's clock, unless a test says otherwise.
    vrxpromodashboardManager::setClock([this] { return _clock.now(); });
    vrxpromodashboardPanelHooks::reset();
    vrxReachability::setFakeState(vrxNetworkState{true, false});
    const std::pair<const char *, const char *> names[] = {{VRXPROMODASHBOARD_NOTIFICATION_CONTINUE, "continue"},
                                                           {VRXPROMODASHBOARD_NOTIFICATION_APPLICATION_RESUMED, "resumed"},
                                                           {VRXPROMODASHBOARD_NOTIFICATION_MAINMENU, "mainmenu"}};
    // Each observer captures this and the short name by pointer; the short names are string
    // literals, so they outlive the local array.
    for (const auto &[lpszName, lpszShort] : names)
        KNotificationCenter::addObserver(lpszName, [this, lpszShort] { _notices.push_back(lpszShort); });
}

void DashboardFixture::TearDown() {
    vrxpromodashboardManager::reset();
    // The clock set in SetUp() captures this, so it is dropped here before the fixture is
    // destroyed.
    vrxpromodashboardManager::setClock(nullptr);
    vrxpromodashboardPanelHooks::reset();
    vrxutils::resetLinkOpener();
    vrxStrings::releaseStringFiles();
    vrxScreen::reset();
    vrxAnimation::reset();
    NetFixture::TearDown();
}

// copy_file without options throws when the target exists, so a test can copy each file only once.
void DashboardFixture::bundle(const char *lpszName) {
    std::filesystem::copy_file(std::filesystem::path(ORV_BUNDLE_DIR) / lpszName, _sandbox._bundle.path() + "/" + lpszName);
}

void DashboardFixture::bundleZips() {
    bundle("vrxpromodashboard_resources.zip");
    bundle("vrxpromodashboard_gamespecific.zip");
}

void DashboardFixture::set(const char *lpszKey, int64_t nValue) { vrxsettings::set(lpszKey, vrxValue(nValue)); }

void DashboardFixture::settle() {
    // A pass may make further work due, so passes run until one reports nothing left; work that
    // keeps rescheduling itself for now would never let this return.
    while (KRunLoop::runPass()) {
    }
}

void DashboardFixture::advance(double fSeconds) {
    // The clock jumps in one step, so the passes that follow see the final time and none in
    // between.
    _clock.advance(fSeconds);
    settle();
}

void DashboardFixture::initialize() {
    vrxpromodashboardManager::initializeWithViewController(
        std::make_shared<vrxrotatingViewController>(std::vector<int32_t>{3, 4}));
}

void DashboardFixture::restart() {
    vrxpromodashboardManager::reset();
    vrxScreen::reset();
    _notices.clear();
}

const vrxView *DashboardFixture::modalView() { return vrxScreen::modalView(); }

// No pass runs between the two phases or after them; the caller settles to run what the tap
// queued.
void DashboardFixture::tap(vrxPoint p) {
    vrxScreen::handleTouch(0, vrxTouchPhase::BEGAN, p);
    vrxScreen::handleTouch(0, vrxTouchPhase::ENDED, p);
}

void DashboardFixture::showFirst() {
    set(vrxpromodashboardManager::kActiveKey, 1);
    initialize();
    activate();
    settle();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(vrxpromodashboardManager::presentedController(), nullptr);
}

// Needs the full-screen dashboard up, as showFirst() leaves it, because kPlay is a point of that
// layout.
void DashboardFixture::comeBackLater() {
    // Lets the panels finish fading in before the tap.
    advance(1);
    tap(kPlay);
    settle();
    resign();
    // Moved between resign and activation, so the time away is one second past the limit.
    advance(vrxpromodashboardManager::kAwaySeconds + 1);
    activate();
    settle();
    ASSERT_NE(vrxpromodashboardManager::presentedController(), nullptr);
}
