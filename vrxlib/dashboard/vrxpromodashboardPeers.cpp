// The dashboard's calls into the updater, the package manager and the panels.

#include "vrxpromodashboardPeers.h"

#include "vrxpromodashboardManager.h"
#include "vrxpromodashboardPanelHooks.h"

#include "KQRN.h"

void vrxpromodashboardPeers::wakeUpdater() {
    KQRN::logMessage("vrxpromodashboard: no ad package updater to wake");
}

void vrxpromodashboardPeers::releasePackage() {}

void vrxpromodashboardPeers::installPanelHooks() {
    vrxpromodashboardPanelHooks hooks;
    hooks.navigateToLinkShareURL = [](const std::string &szUrl, const std::string &szPlace, const std::string &szName) {
        vrxpromodashboardManager::navigateToLinkShareURL(szUrl, szPlace, szName);
    };
    hooks.sendContinueMessage = vrxpromodashboardManager::sendContinueMessage;
    hooks.sendMainMenuMessage = vrxpromodashboardManager::sendMainMenuMessage;
    hooks.isWindowed = vrxpromodashboardManager::isWindowed;
    hooks.isSkinned = vrxpromodashboardManager::isSkinned;
    vrxpromodashboardPanelHooks::install(std::move(hooks));
}
