// The dashboard manager: the activation decision, the continue and main-menu notices, the
// presented controller and the picture of the game under it.

#include "vrxpromodashboardManager.h"

#include "vrxDashboardStage.h"
#include "vrxpromodashboardPeers.h"
#include "vrxpromodashboardViewController.h"

#include "KGLView.h"
#include "KImage.h"
#include "KNotificationCenter.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "udidTrackerClient.h"
#include "vrxDevice.h"
#include "vrxImage.h"
#include "vrxNotice.h"
#include "vrxScreen.h"
#include "vrxValue.h"
#include "vrxView.h"
#include "vrxViewUtils.h"
#include "vrxrotatingViewController.h"
#include "vrxsettings.h"

#include <cctype>
#include <chrono>
#include <numbers>
#include <optional>

namespace {

// Drives one cycle over shared file-level state: an activation either puts a dashboard up or sends
// the game on, and closing a dashboard ends in removeCurrentView and a notice. A set
// z_viewcontroller means that a dashboard is up, and it blocks a second one. The controller reads
// this state back while it loads, so the first-time flag, the windowed flag and the picture of the
// game must be settled before its view is first asked for.
KGLView *z_rootWindow = nullptr;
std::shared_ptr<vrxrotatingViewController> z_rootController;
// Set only when the manager made the root controller itself: removeCurrentView drops such a root
// but keeps one that was passed in.
std::shared_ptr<vrxrotatingViewController> z_createdRootController;
std::shared_ptr<vrxpromodashboardViewController> z_viewcontroller;
bool z_initialized = false;
bool z_skinned = false;
// True from a handled activation to the next resign, so that a repeated activation notice does
// nothing.
bool z_resumed = false;
/** The wall clock's time of the last resign after a handled activation; none: never. */
std::optional<double> z_lasttimeshown;
/** The clock of now(); null: the system's wall clock. */
std::function<double()> z_clock;
// Stays true until the first continue message, not just until the first activation. It decides
// both which notice is sent and whether a new dashboard is full-screen or windowed.
bool z_firsttime = true;
bool z_windowed = false;
std::shared_ptr<vrxImage> z_gameScreenShot;
int32_t z_gameScreenShotOrientation = 0;
int32_t z_nActiveObserver = 0;
int32_t z_nResignObserver = 0;
/** Counts set-ups, so that a first decision posted by an earlier one does nothing. */
int32_t z_nGeneration = 0;

// A key that is not set reads as 0, so without settings the dashboard is off.
int64_t settingInteger(const char *lpszKey) {
    return vrxValues::toInteger(vrxsettings::get(lpszKey, vrxValue(0)));
}

bool isPaid() {
    std::string szType = vrxValues::toText(vrxsettings::get(vrxpromodashboardManager::kDisplayTypeKey, vrxValue("free")));
    // Case is ignored, so "Paid" counts as paid. The cast matters because tolower is undefined for
    // most negative values.
    for (char &c : szType)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return szType == "paid";
}

} // namespace

void vrxpromodashboardManager::initializeWithViewController(std::shared_ptr<vrxrotatingViewController> lpController) {
    z_rootController = std::move(lpController);
    setup();
}

void vrxpromodashboardManager::initializeWithWindow(KGLView *lpWindow) {
    z_rootWindow = lpWindow;
    setup();
}

void vrxpromodashboardManager::setup() {
    if (z_initialized)
        return;
    z_nActiveObserver = KNotificationCenter::addObserver(K_NOTIFICATION_BECAME_ACTIVE, notification_application_resumed);
    z_nResignObserver = KNotificationCenter::addObserver(K_NOTIFICATION_WILL_RESIGN_ACTIVE, notification_application_resigned);
    // The defaults are merged before the first setting is read; z_skinned is taken once, here.
    vrxsettings::loadDefaultFile(vrxsettings::kDefaultsFileName);
    z_initialized = true;
    udidTrackerClient::submitUDID();
    z_skinned = settingInteger(kSkinnedKey) == 1;
    vrxpromodashboardPeers::installPanelHooks();
    if (z_rootWindow)
        vrxScreen::install();
    // The shell's first activation may have gone by before the manager observed it: the decision
    // runs in the next pass all the same, and a notice still to come is the same activation.
    const int32_t nGeneration = ++z_nGeneration;
    // A reset or a newer set-up changes the generation, and a continue already sent clears
    // z_firsttime. If the shell's notice has put a dashboard up meanwhile, z_firsttime is still
    // true and z_resumed stops the second decision.
    KRunLoop::post([nGeneration] {
        if (nGeneration == z_nGeneration && z_initialized && z_firsttime)
            notification_application_resumed();
    });
}

void vrxpromodashboardManager::setClock(std::function<double()> lpClock) { z_clock = std::move(lpClock); }

double vrxpromodashboardManager::now() {
    if (z_clock)
        return z_clock();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool vrxpromodashboardManager::isInitialized() { return z_initialized; }
bool vrxpromodashboardManager::isFirstTime() { return z_firsttime; }
bool vrxpromodashboardManager::isWindowed() { return z_windowed; }
void vrxpromodashboardManager::setWindowed(bool bWindowed) { z_windowed = bWindowed; }
const std::shared_ptr<vrxImage> &vrxpromodashboardManager::getGameScreenShot() { return z_gameScreenShot; }

void vrxpromodashboardManager::notification_application_resumed() {
    if (z_resumed)
        return;
    z_resumed = true;
    if (z_viewcontroller)
        return;
    // A paid display type skips only the first dashboard: once z_firsttime is false, later
    // activations pass the same checks as a free one. Going on here leaves the run count
    // untouched.
    const bool bGoOn = (z_firsttime && isPaid()) || settingInteger(kActiveKey) == 0;
    if (!bGoOn) {
        const int64_t nRuns = settingInteger(kShowAfterRunsKey);
        // Each activation that gets here uses up one run: starting from 2, two activations go on
        // and store 1 and then 0, and the third may show the dashboard.
        if (nRuns > 0) {
            vrxsettings::set(kShowAfterRunsKey, vrxValue(nRuns - 1));
            vrxpromodashboardPeers::wakeUpdater();
        } else if (!z_lasttimeshown || now() - *z_lasttimeshown > kAwaySeconds) {
            // Reached when no resign has been noted yet or the absence was long enough: 3600
            // seconds away still goes on, 3601 shows the dashboard.
            showDashboard();
            // Nowhere to show it: the game goes on as with the dashboard off.
            if (z_viewcontroller)
                return;
        }
    }
    sendContinueMessage();
}

void vrxpromodashboardManager::notification_application_resigned() {
    if (!z_resumed)
        return;
    z_resumed = false;
    // Taken whether or not a dashboard was shown, so only the latest absence counts and short ones
    // do not add up.
    z_lasttimeshown = now();
}

void vrxpromodashboardManager::showDashboard() {
    showView(std::make_shared<vrxpromodashboardViewController>());
}

void vrxpromodashboardManager::removeDashboard() { removeCurrentView(); }

void vrxpromodashboardManager::removeMoreGames() { removeCurrentView(); }

bool vrxpromodashboardManager::showView(std::shared_ptr<vrxpromodashboardViewController> lpController) {
    if (!z_rootController && !createRootViewController()) {
        KQRN::logMessage("vrxpromodashboard: no root view controller; nothing is shown");
        return false;
    }
    if (!lpController || z_viewcontroller)
        return false;
    if (!lpController->hasLayout()) {
        KQRN::logMessage("vrxpromodashboard: the dashboard has no view; nothing is shown");
        return false;
    }
    if (z_rootWindow && !vrxDashboardStage::open()) {
        KQRN::logMessage("vrxpromodashboard: nothing to draw the dashboard on; nothing is shown");
        return false;
    }
    // The order matters: viewDidLoad puts the picture behind a windowed dashboard, so the picture
    // must be taken before view() is first called, and before the dashboard covers the game.
    z_viewcontroller = lpController;
    captureGameScreenShot(*z_rootController->view());
    vrxScreen::presentModal(lpController->view(), false);
    // Esc is the play button, while this dashboard is up.
    vrxScreen::setEscapeAction(lpController->view(),
                               [lpWeak = std::weak_ptr<vrxpromodashboardViewController>(lpController)] {
                                   // Held weakly, so that the action does not keep a dismissed
                                   // controller alive.
                                   if (const auto lpShown = lpWeak.lock())
                                       lpShown->playByKey();
                               });
    return true;
}

// Also does its work with nothing presented: a showView that failed may leave a root controller
// made here, and the continue message clears it through this call.
void vrxpromodashboardManager::removeCurrentView() {
    if (z_viewcontroller) {
        // view() would load a view not loaded yet, so the loaded state is asked first.
        const std::shared_ptr<vrxView> lpView = z_viewcontroller->isViewLoaded() ? z_viewcontroller->view() : nullptr;
        if (lpView && vrxScreen::modalView() == lpView.get())
            vrxScreen::dismissModal(false);
        if (lpView)
            lpView->removeFromSuperview();
        // Released in a later pass: one of its own buttons may be the caller.
        KRunLoop::post([lpController = std::move(z_viewcontroller)] { (void)lpController; });
        z_viewcontroller.reset();
    }
    z_gameScreenShot.reset();
    if (z_createdRootController) {
        z_createdRootController.reset();
        z_rootController.reset();
    }
    vrxDashboardStage::close();
}

bool vrxpromodashboardManager::createRootViewController() {
    if (!z_rootWindow)
        return z_rootController != nullptr;
    // The desktop's window never turns: the tablet's two landscape orientations.
    z_createdRootController = std::make_shared<vrxrotatingViewController>(std::vector<int32_t>{3, 4});
    z_rootController = z_createdRootController;
    return true;
}

void vrxpromodashboardManager::sendContinueMessage() {
    removeDashboard();
    if (z_firsttime) {
        z_firsttime = false;
        vrxNotice::postSoon(VRXPROMODASHBOARD_NOTIFICATION_CONTINUE);
    } else {
        vrxNotice::postSoon(VRXPROMODASHBOARD_NOTIFICATION_APPLICATION_RESUMED);
    }
}

void vrxpromodashboardManager::sendMainMenuMessage() {
    removeDashboard();
    vrxNotice::postSoon(VRXPROMODASHBOARD_NOTIFICATION_MAINMENU);
}

void vrxpromodashboardManager::captureGameScreenShot(vrxView &view) {
    // Dropped first, so that a failed capture leaves no picture instead of an older one.
    z_gameScreenShot.reset();
    if (std::unique_ptr<KImage> lpImage = vrxViewUtils::createImageFromView(view))
        z_gameScreenShot = vrxImage::fromKImage(*lpImage);
    z_gameScreenShotOrientation = currentOrientation();
}

int32_t vrxpromodashboardManager::currentOrientation() { return vrxDevice::kInterfaceOrientation; }

int32_t vrxpromodashboardManager::currentUIType() {
    if (z_viewcontroller && z_viewcontroller->isMoreGames())
        return UI_MORE_GAMES;
    return z_windowed ? UI_WINDOWED : UI_FULL_SCREEN;
}

const char *vrxpromodashboardManager::currentUITypeAsString() {
    switch (currentUIType()) {
    case UI_WINDOWED:
        return "pm";
    case UI_MORE_GAMES:
        return "mg";
    default:
        return "fs";
    }
}

bool vrxpromodashboardManager::isSkinned() {
    return z_skinned && vrxDevice::kIsTablet && currentUIType() == UI_WINDOWED;
}

int32_t vrxpromodashboardManager::orientVal(int32_t nOrientation) {
    switch (nOrientation) {
    case 4:
        return 1;
    case 2:
        return 2;
    case 3:
        return 3;
    default:
        return 0;
    }
}

vrxTransform vrxpromodashboardManager::screenShotTransform(int32_t nCurrentOrientation, int32_t nShotOrientation) {
    // From a picture taken in 1 to a screen in 4 the difference is 1 - 0 = 1, a turn of pi/2. From
    // 3 to 1 it is 0 - 3 = -3, which ends where one turn forward does. Equal orientations give the
    // exact identity, without rounding.
    const int32_t nTurns = orientVal(nCurrentOrientation) - orientVal(nShotOrientation);
    if (nTurns == 0)
        return vrxTransform::identity();
    return vrxTransform::rotation(static_cast<float>(nTurns * std::numbers::pi / 2));
}

vrxTransform vrxpromodashboardManager::getGameScreenShotTransform() {
    return screenShotTransform(currentOrientation(), z_gameScreenShotOrientation);
}

const std::shared_ptr<vrxpromodashboardViewController> &vrxpromodashboardManager::presentedController() {
    return z_viewcontroller;
}

// Releases the controller at once and not in a later pass, so one of the dashboard's own buttons
// must not call it. A clock given to setClock stays in place.
void vrxpromodashboardManager::reset() {
    KNotificationCenter::removeObserver(z_nActiveObserver);
    KNotificationCenter::removeObserver(z_nResignObserver);
    z_nActiveObserver = 0;
    z_nResignObserver = 0;
    if (z_viewcontroller && z_viewcontroller->isViewLoaded() && z_viewcontroller->view())
        z_viewcontroller->view()->removeFromSuperview();
    z_viewcontroller.reset();
    z_rootWindow = nullptr;
    z_rootController.reset();
    z_createdRootController.reset();
    z_initialized = false;
    z_skinned = false;
    z_resumed = false;
    z_lasttimeshown.reset();
    z_firsttime = true;
    z_windowed = false;
    z_gameScreenShot.reset();
    z_gameScreenShotOrientation = 0;
    // Makes a first decision still waiting in the run loop do nothing, even if setup runs again
    // before its turn comes.
    z_nGeneration++;
    vrxDashboardStage::reset();
}
