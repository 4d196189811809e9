// The dashboard's calls that the panels make, answered neutrally until the manager installs them.

#include "vrxpromodashboardPanelHooks.h"

#include "ZipLoaderVM.h"
#include "vrxDateFormat.h"
#include "vrxadPackage.h"
#include "vrxadPackageManager.h"

namespace {
// Keeps one set of hooks for the whole program and sends each panel call through it. The set is
// created on first use, so a call made before install finds empty hooks and not an unbuilt object.
// Without their hook, actions do nothing, yes-or-no questions answer false, and the package and
// the time come from the package manager and the system clock.
vrxpromodashboardPanelHooks &installed() {
    static vrxpromodashboardPanelHooks hooks;
    return hooks;
}
} // namespace

// The set is replaced as a whole: a member left unset does not keep the function installed
// earlier.
void vrxpromodashboardPanelHooks::install(vrxpromodashboardPanelHooks hooks) { installed() = std::move(hooks); }

void vrxpromodashboardPanelHooks::reset() { installed() = {}; }

void vrxpromodashboardPanelHooks::navigate(const std::string &szUrl, const std::string &szPlace,
                                           const std::string &szName) {
    if (installed().navigateToLinkShareURL)
        installed().navigateToLinkShareURL(szUrl, szPlace, szName);
}

void vrxpromodashboardPanelHooks::sendContinue() {
    if (installed().sendContinueMessage)
        installed().sendContinueMessage();
}

void vrxpromodashboardPanelHooks::sendMainMenu() {
    if (installed().sendMainMenuMessage)
        installed().sendMainMenuMessage();
}

// The test comes first because calling an empty std::function throws.
bool vrxpromodashboardPanelHooks::windowed() { return installed().isWindowed && installed().isWindowed(); }

bool vrxpromodashboardPanelHooks::skinned() { return installed().isSkinned && installed().isSkinned(); }

std::shared_ptr<const ZipLoaderVM> vrxpromodashboardPanelHooks::package() {
    // An installed hook has the last word: a null from it is returned as it is, without asking the
    // package manager.
    if (installed().packageZip)
        return installed().packageZip();
    // The package manager's current package; its zip lives as long as the package does.
    std::shared_ptr<vrxadPackage> lpPackage = vrxadPackageManager::findPackage();
    // The pointer leads to the zip but shares ownership of the package, so holding the result
    // keeps both alive.
    return lpPackage ? std::shared_ptr<const ZipLoaderVM>(lpPackage, &lpPackage->getMappedFile()) : nullptr;
}

int64_t vrxpromodashboardPanelHooks::wallNow() { return installed().now ? installed().now() : vrxDateFormat::now(); }
