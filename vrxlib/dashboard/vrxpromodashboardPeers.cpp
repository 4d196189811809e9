// The dashboard's calls into the updater, the package manager and the panels.

#include "vrxpromodashboardPeers.h"

#include "vrxpromodashboardManager.h"
#include "vrxpromodashboardPanelHooks.h"

#include "vrxadPackageManager.h"
#include "vrxadsUpdater.h"

// Links the dashboard to the updater, the package manager and the panels, so that its other code
// needs no knowledge of how they are driven. The updater is started before it is asked for a
// check.
void vrxpromodashboardPeers::wakeUpdater() {
    vrxadsUpdater &updater = vrxadsUpdater::sharedInstance();
    updater.start();
    updater.attemptImmediateUpdate();
}

void vrxpromodashboardPeers::releasePackage() { vrxadPackageManager::releasePackage(); }

void vrxpromodashboardPeers::installPanelHooks() {
    vrxpromodashboardPanelHooks hooks;
    // The lambda drops the bool that the manager returns. The other hooks are the manager's
    // functions themselves, so the panels read the windowed and skinned state at each call, not as
    // it was at installation.
    hooks.navigateToLinkShareURL = [](const std::string &szUrl, const std::string &szPlace, const std::string &szName) {
        vrxpromodashboardManager::navigateToLinkShareURL(szUrl, szPlace, szName);
    };
    hooks.sendContinueMessage = vrxpromodashboardManager::sendContinueMessage;
    hooks.sendMainMenuMessage = vrxpromodashboardManager::sendMainMenuMessage;
    hooks.isWindowed = vrxpromodashboardManager::isWindowed;
    hooks.isSkinned = vrxpromodashboardManager::isSkinned;
    vrxpromodashboardPanelHooks::install(std::move(hooks));
}
