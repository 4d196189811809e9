// The pre-launch hook and the dashboard's notices.

#include "vrxPreLaunch.h"

#include "GVrxLib.h"
#include "KGLView.h"
#include "KNotificationCenter.h"
#include "KQRN.h"
#include "TesselAppDelegate.h"
#include "vrxGameBridge.h"
#include "vrxpromodashboardManager.h"
#include "vrxsettings.h"
#include "vrxutils.h"

#include <cstdint>
#include <vector>

namespace {

// Carries the program from the shell's pre-launch step to the game's launch by way of the
// dashboard's notices. preLaunch() starts the components, showDashboard() registers the observers
// and then the manager, and the continue notice ends in launchGame(). The flags, launcher and
// observer numbers here are shared by the static methods until reset() clears them.
bool g_bGameLaunched = false;
bool g_bGoToMainMenu = false;
std::function<void()> g_lpLauncher;
std::vector<int32_t> g_observers;

// A launcher that has been set takes the place of the delegate; with neither, nothing is started.
void launchGame() {
    if (g_lpLauncher) {
        g_lpLauncher();
        return;
    }
    if (TesselAppDelegate *lpDelegate = TesselAppDelegate::get())
        lpDelegate->launchGame();
}

void observe(const char *lpszName, void (*lpObserver)()) {
    g_observers.push_back(KNotificationCenter::addObserver(lpszName, lpObserver));
}

} // namespace

void vrxPreLaunch::preLaunch() {
    // The bundle's defaults first: an endpoint or a consent given only there must be seen by the
    // device report and every other component started below.
    vrxsettings::loadDefaultFile(vrxsettings::kDefaultsFileName);
    vrxGameBridge::startAnalyticsSession();
    vrxGameBridge::init();
    showDashboard();
}

void vrxPreLaunch::showDashboard() {
    // Also keeps a second call from registering the observers again, which would log each tapped
    // ad twice.
    if (vrxpromodashboardManager::isInitialized())
        return;
    observe(kContinueNotification, &promoDashboardNotificationContinue);
    observe(kResumedNotification, &promoDashboardNotificationApplicationResumed);
    observe(kMainMenuNotification, &promoDashboardNotificationMainMenu);
    observe(VRXLIB_NOTIFICATION_OPENLINKSHAREURL_ENDED, &adTappedNotificationCallback);
    observe(kAdTappedNotification, &adTappedNotificationCallback);
    // Comes after the observers, so that no notice the manager causes while starting can be
    // missed.
    vrxpromodashboardManager::initializeWithWindow(KGLView::getCurrent());
}

void vrxPreLaunch::promoDashboardNotificationContinue() {
    if (g_bGameLaunched)
        return;
    // Set before the launch, so a continue notice that arrives while the game is launching does
    // not launch it again.
    g_bGameLaunched = true;
    launchGame();
}

void vrxPreLaunch::promoDashboardNotificationApplicationResumed() {}

void vrxPreLaunch::promoDashboardNotificationMainMenu() { g_bGoToMainMenu = true; }

void vrxPreLaunch::adTappedNotificationCallback() {
    GVrxLib::logAnalyticsEvent("Ad tapped");
    KQRN::logMessage("vrxlib: ad tapped");
}

bool vrxPreLaunch::mustGoToMainMenu() {
    const bool bGo = g_bGoToMainMenu;
    g_bGoToMainMenu = false;
    return bGo;
}

bool vrxPreLaunch::isGameLaunched() { return g_bGameLaunched; }

void vrxPreLaunch::setLauncher(std::function<void()> lpLaunch) { g_lpLauncher = std::move(lpLaunch); }

void vrxPreLaunch::reset() {
    // The numbers collected by observe() are the only handle on these observers, so they are used
    // before the list is cleared.
    for (int32_t nObserver : g_observers)
        KNotificationCenter::removeObserver(nObserver);
    g_observers.clear();
    g_bGameLaunched = false;
    g_bGoToMainMenu = false;
    g_lpLauncher = nullptr;
    vrxpromodashboardManager::reset();
}
