#pragma once
// What the dashboard's panels need of the dashboard around them: the manager's class operations
// (the affiliate link of a tapped icon or offer, continue, main menu, whether the dashboard is
// windowed or skinned), the current ad package's zip and the wall clock the offers' dates are
// read against. The manager installs them when it is initialised (the panels' library sits below
// the dashboard's, which makes the panels from its layout files); until then every call is a
// neutral answer: no link opened, nothing posted, full screen, not skinned, and the package
// manager's current package. Tests install their own. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ZipLoaderVM;

struct vrxpromodashboardPanelHooks {
    /** The manager's navigateToLinkShareURL: the store link, the place word ("icon",
     *  "special") and the promoted game's short name. */
    std::function<void(const std::string &szUrl, const std::string &szPlace, const std::string &szName)>
        navigateToLinkShareURL;
    std::function<void()> sendContinueMessage;
    std::function<void()> sendMainMenuMessage;
    /** The dashboard over the game of later activations (not the first launch's full screen). */
    std::function<bool()> isWindowed;
    /** The skinned windowed dashboard: its pictures come from the game-specific zip. */
    std::function<bool()> isSkinned;
    /** The current ad package's zip; null when there is no package. Unset: the package
     *  manager's (vrxadPackageManager::findPackage). */
    std::function<std::shared_ptr<const ZipLoaderVM>()> packageZip;
    /** Seconds since 1970 (UTC) that "now" means for the offers' and icons' dates; the system's
     *  wall clock when unset. */
    std::function<int64_t()> now;

    /** Replaces the hooks (unset members answer neutrally). */
    static void install(vrxpromodashboardPanelHooks hooks);
    /** Back to the neutral answers. */
    static void reset();

    // The calls the panels make, each through the installed hook or its neutral answer.
    static void navigate(const std::string &szUrl, const std::string &szPlace, const std::string &szName);
    static void sendContinue();
    static void sendMainMenu();
    static bool windowed();
    static bool skinned();
    static std::shared_ptr<const ZipLoaderVM> package();
    static int64_t wallNow();
};
