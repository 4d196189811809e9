// The dashboard's controller: its zips and layout, its loading, background, panels and fade-in,
// and the notices it answers while it is up.

#include "vrxpromodashboardViewController.h"

#include "vrxpromodashboardManager.h"
#include "vrxadsUpdater.h"
#include "vrxpromodashboardPeers.h"

#include "KNotificationCenter.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "ZipLoaderVM.h"
#include "vrxAnimation.h"
#include "vrxButton.h"
#include "vrxImage.h"
#include "vrxImageView.h"
#include "vrxLayout.h"
#include "vrxScreenMap.h"
#include "vrxStrings.h"
#include "vrxViewUtils.h"
#include "vrxpromodashboardGameIconsView.h"
#include "vrxpromodashboardLoadingView.h"
#include "vrxpromodashboardMainTitleView.h"
#include "vrxpromodashboardPanelClasses.h"
#include "vrxpromodashboardPicture.h"
#include "vrxpromodashboardWeeklyView.h"
#include "vrxutils.h"

#include <algorithm>

namespace {

/** Seconds after the loading until the layout is done once more. */

std::unique_ptr<ZipLoaderVM> openZip(const char *lpszName) {
    std::unique_ptr<ZipLoaderVM> lpZip = ZipLoaderVM::initFromZipFile(lpszName);
    // A zip with no entries is treated like one that cannot be opened: it is dropped, the result
    // is null and both messages are logged.
    if (lpZip && lpZip->getEntryCount() == 0) {
        KQRN::logMessage("vrxpromodashboard: \"%s\" holds nothing", lpszName);
        lpZip.reset();
    }
    if (!lpZip)
        KQRN::logMessage("vrxpromodashboard: \"%s\" cannot be opened", lpszName);
    return lpZip;
}

/** Landscape: the larger coordinate across; portrait: the smaller. */
vrxPoint uprightCenter(vrxPoint center, int32_t nOrientation) {
    // Only the order of the coordinates can change: (160, 240) becomes (240, 160) in orientation 4
    // and stays as it is in orientation 1. Any value other than 1 or 2 counts as landscape.
    const float fSmall = std::min(center.x, center.y), fLarge = std::max(center.x, center.y);
    const bool bPortrait = nOrientation == 1 || nOrientation == 2;
    return bPortrait ? vrxPoint{fSmall, fLarge} : vrxPoint{fLarge, fSmall};
}

} // namespace

// A dashboard is full-screen until the first continue message and windowed after it. The other
// constructor runs first, so the zips are open before a layout is read from them.
vrxpromodashboardViewController::vrxpromodashboardViewController()
    : vrxpromodashboardViewController(!vrxpromodashboardManager::isFirstTime()) {
    // The skin depends on the windowed flag just set.
    loadLayout(vrxpromodashboardManager::isSkinned() ? kSkinnedLayout : kLayout);
}

// Opens the zips but reads no layout, which leaves that choice to the caller. _lpAlive is the
// controller's life token: callbacks hold it weakly and do nothing once it has gone with the
// object.
vrxpromodashboardViewController::vrxpromodashboardViewController(bool bWindowed)
    : _lpAlive(std::make_shared<bool>(true)) {
    vrxpromodashboardManager::setWindowed(bWindowed);
    _lpResources = openZip(kResourcesZip);
    _lpGameSpecific = openZip(kGameSpecificZip);
}

vrxpromodashboardViewController::~vrxpromodashboardViewController() {
    stopObserving();
    // Another screen may use the tables still: they go with their last user.
    for (const std::string &szTable : _usedTables)
        vrxStrings::endStringFileUse(szTable);
}

void vrxpromodashboardViewController::useStrings(const char *lpszFile, const ZipLoaderVM &zip) {
    // Only a table really taken into use is noted, so that the destructor ends just the uses begun
    // here.
    if (vrxStrings::useStringFileFromZip(lpszFile, zip))
        _usedTables.push_back(vrxStrings::tableName(lpszFile));
}

// A missing zip or layout leaves _lpView null; view() then returns null without loading anything.
void vrxpromodashboardViewController::loadLayout(const std::string &szName) {
    if (!_lpResources)
        return;
    const std::optional<std::string> szText = _lpResources->fileAsText(szName);
    if (!szText) {
        KQRN::logMessage("vrxpromodashboard: the layout \"%s\" is missing", szName.c_str());
        return;
    }
    readLayout(szName, *szText);
}

void vrxpromodashboardViewController::readLayout(const std::string &szName, std::string_view szText) {
    vrxLayoutContext context;
    context.lpPictures = [this](const std::string &szPicture) {
        // The shared resources are searched first, so a game-specific picture is used only when
        // they give none of that name.
        std::shared_ptr<vrxImage> lpImage = vrxpromodashboardPicture(_lpResources.get(), szPicture);
        return lpImage ? lpImage : vrxpromodashboardPicture(_lpGameSpecific.get(), szPicture);
    };
    vrxpromodashboardAddPanelClasses(context);
    // The layout's actions reach the controller and its panels while they are there.
    context.actions["OnClose:"] = action([](vrxpromodashboardViewController &c, vrxControl &s) { c.OnClose(s); });
    context.actions["playbuttonclick:"] =
        action([](vrxpromodashboardViewController &c, vrxControl &s) { c.playbuttonclick(s); });
    context.actions["mmbuttonclick:"] =
        action([](vrxpromodashboardViewController &c, vrxControl &s) { c.mmbuttonclick(s); });
    context.actions["dealClicked:"] = action([](vrxpromodashboardViewController &c, vrxControl &s) {
        // The panel is looked up when the click comes, not when the action is registered: the
        // outlets are filled only after the layout has been read with these actions.
        if (c.weeklyView)
            c.weeklyView->dealClicked(s);
    });
    context.actions["action_cancel_button:"] = action([](vrxpromodashboardViewController &c, vrxControl &s) {
        if (c.loadingView)
            c.loadingView->action_cancel_button(s);
    });
    context.actions["changePage:"] = action([](vrxpromodashboardViewController &c, vrxControl &s) {
        if (c.gameiconView)
            c.gameiconView->changePage(s);
    });
    addToLayout(context);

    const vrxLayout layout = vrxLayout::read(szText, context);
    // No member has been set by this call yet, so a layout without a root leaves the controller
    // with no view and no observer.
    if (!layout.root()) {
        KQRN::logMessage("vrxpromodashboard: the layout \"%s\" gives no view", szName.c_str());
        return;
    }
    _lpView = layout.root();
    _szLayout = szName;
    winBackground = layout.outlet<vrxView>("winBackground");
    closeButton = layout.outlet<vrxButton>("closeButton");
    backgroundImageView = layout.outlet<vrxImageView>("backgroundImageView");
    frameImageView = layout.outlet<vrxImageView>("frameImageView");
    loadingView = layout.outlet<vrxpromodashboardLoadingView>("loadingView");
    weeklyView = layout.outlet<vrxpromodashboardWeeklyView>("weeklyView");
    maintitleView = layout.outlet<vrxpromodashboardMainTitleView>("maintitleView");
    gameiconView = layout.outlet<vrxpromodashboardGameIconsView>("gameiconView");
    if (loadingView)
        loadingView->connectOutlets(layout, "loadingView");
    if (weeklyView)
        weeklyView->connectOutlets(layout, "weeklyView");
    if (maintitleView)
        maintitleView->connectOutlets(layout, "maintitleView");
    if (gameiconView)
        gameiconView->connectOutlets(layout, "gameiconView");
    takeOutlets(layout);
    observe(K_NOTIFICATION_BECAME_ACTIVE, &vrxpromodashboardViewController::notification_application_resumed);
}

void vrxpromodashboardViewController::addToLayout(vrxLayoutContext &) {}

void vrxpromodashboardViewController::takeOutlets(const vrxLayout &) {}

std::vector<vrxView *> vrxpromodashboardViewController::ownPanels() const { return {}; }

std::function<void(vrxControl &)>
vrxpromodashboardViewController::action(std::function<void(vrxpromodashboardViewController &, vrxControl &)> lpCall) {
    // A control may still send its action after the controller has gone, so the call goes through
    // only while the life token holds.
    return [this, lpAlive = aliveToken(), lpCall = std::move(lpCall)](vrxControl &sender) {
        if (!lpAlive.expired())
            lpCall(*this, sender);
    };
}

const std::shared_ptr<vrxView> &vrxpromodashboardViewController::view() {
    if (_lpView && !_bViewLoaded) {
        // Set before the loading, so that a call to view() from within viewDidLoad returns the
        // view instead of loading it again.
        _bViewLoaded = true;
        viewDidLoad();
    }
    return _lpView;
}

void vrxpromodashboardViewController::viewDidLoad() {
    _lpView->setFrame(vrxRect::make(0, 0, vrxScreenMap::kWidth, vrxScreenMap::kHeight));
    const std::shared_ptr<vrxImage> &lpShot = vrxpromodashboardManager::getGameScreenShot();
    // The picture exists only if the manager captured the game before asking for this view. It
    // lies under winBackground, or at the very back when the layout has none.
    if (vrxpromodashboardManager::isWindowed() && lpShot) {
        screenCapture = std::make_shared<vrxImageView>(_lpView->bounds(), lpShot);
        _lpView->insertSubviewBelow(screenCapture, winBackground.get());
        if (!winBackground)
            _lpView->sendSubviewToBack(screenCapture.get());
    }
    // The string tables below are read through both zip pointers, so nothing past this point may
    // run without them.
    if (!hasZips()) {
        // The dashboard closes at once, from the run loop: the manager is still presenting it.
        std::weak_ptr<bool> lpAlive = _lpAlive;
        // By the time this runs the dashboard may have been closed or replaced. Only the one still
        // presented may send the game on, or a second notice would go out.
        KRunLoop::post([this, lpAlive] {
            if (!lpAlive.expired() && vrxpromodashboardManager::presentedController().get() == this)
                vrxpromodashboardManager::sendContinueMessage();
        });
        return;
    }
    observe(vrxadsUpdater::kPackageUpdatedNotification,
            &vrxpromodashboardViewController::notification_packageupdated);
    observe(VRXLIB_NOTIFICATION_OPENLINKSHAREURL_LONGDELAY,
            &vrxpromodashboardViewController::notification_linkshare_longdelay);
    observe(VRXLIB_NOTIFICATION_OPENLINKSHAREURL_ENDED, &vrxpromodashboardViewController::notification_linkshare_ended);
    useStrings(kStrings, *_lpResources);
    useStrings(kTitleStrings, *_lpGameSpecific);

    loadBackground();
    updateViews();
    animateViews();

    // Comes after the resizing and centring above, which can leave half coordinates: a picture 101
    // wide centred at 240 starts at 189.5.
    vrxViewUtils::floorAllViews(*_lpView);
    _lpView->setUserInteractionEnabled(true);
}

void vrxpromodashboardViewController::loadBackground() {
    const bool bWindowed = vrxpromodashboardManager::isWindowed();
    if (frameImageView) {
        // The frame is shown only full-screen in iPad mode. If its picture is missing, the view
        // keeps what the layout gave it.
        if (!bWindowed && vrxutils::iPadMode()) {
            frameImageView->setHidden(false);
            if (std::shared_ptr<vrxImage> lpFrame = vrxpromodashboardPicture(_lpResources.get(), "frame.png"))
                frameImageView->setImage(lpFrame);
        } else {
            frameImageView->setHidden(true);
        }
    }
    if (backgroundImageView) {
        const vrxPoint center = backgroundImageView->center();
        std::shared_ptr<vrxImage> lpBackground;
        // Windowed, the picture comes from the game-specific zip only with the skin; full-screen,
        // only in iPad mode. The other cases use the shared resources. When no picture is found,
        // the layout's own stays.
        if (bWindowed)
            lpBackground = vrxpromodashboardPicture(
                vrxpromodashboardManager::isSkinned() ? _lpGameSpecific.get() : _lpResources.get(), "background-win.png");
        else
            lpBackground =
                vrxpromodashboardPicture(vrxutils::iPadMode() ? _lpGameSpecific.get() : _lpResources.get(), "background.png");
        if (lpBackground) {
            backgroundImageView->setImage(lpBackground);
            backgroundImageView->sizeToFit();
            // Fitting the view to a picture of another size can move its centre, so the centre
            // from before is put back.
            backgroundImageView->setCenter(center);
        }
    }
    // Full-screen, the close button, the dimming and the picture of the game are hidden, and the
    // windowed set-up below is skipped.
    if (!bWindowed) {
        for (vrxView *lpView : {static_cast<vrxView *>(closeButton.get()), winBackground.get(),
                                static_cast<vrxView *>(screenCapture.get())})
            if (lpView)
                lpView->setHidden(true);
        return;
    }
    if (closeButton)
        closeButton->setHidden(false);
    if (winBackground) {
        winBackground->setHidden(false);
        winBackground->setAlpha(kDimAlpha);
    }
    if (screenCapture) {
        screenCapture->setHidden(false);
        screenCapture->setCenter(uprightCenter(screenCapture->center(), vrxpromodashboardManager::currentOrientation()));
        screenCapture->setTransform(vrxpromodashboardManager::getGameScreenShotTransform());
    }
}

// Runs at loading and again for each package update, so the panels' setup and start calls must
// bear being repeated. The loading view is hidden again each time.
void vrxpromodashboardViewController::updateViews() {
    if (loadingView) {
        loadingView->setup();
        loadingView->setHidden(true);
    }
    if (gameiconView)
        gameiconView->start();
    if (maintitleView)
        maintitleView->start(_lpResources.get(), _lpGameSpecific.get());
    if (weeklyView)
        weeklyView->setup(_lpResources.get(), _lpGameSpecific.get());
}

void vrxpromodashboardViewController::animateViews() {
    // Touches stay off until animationCompleted or an activation turns them on. playByKey checks
    // the title panel's same switch, so Esc does nothing in that time either.
    UIEnable(false);
    // winBackground is left out because fading it to 1 would overwrite its kDimAlpha and spoil the
    // dimming. The loading view is left out too, as it appears only on a notice.
    std::vector<vrxView *> faded = {gameiconView.get(), maintitleView.get(), weeklyView.get(),
                                    frameImageView.get(), backgroundImageView.get(), closeButton.get()};
    for (vrxView *lpView : ownPanels())
        faded.push_back(lpView);
    for (vrxView *lpView : faded)
        if (lpView)
            lpView->setAlpha(0);
    std::weak_ptr<bool> lpAlive = _lpAlive;
    vrxAnimationOptions options;
    options.curve = vrxAnimationCurve::EASE_IN;
    // The first block takes the local list by reference, so it relies on running before animate
    // returns. The completion comes later and therefore uses no local list, only the controller
    // behind its life token.
    vrxAnimation::animate(
        kFadeSeconds,
        [&faded] {
            for (vrxView *lpView : faded)
                if (lpView)
                    lpView->setAlpha(1);
        },
        [this, lpAlive](bool bFinished) {
            if (!lpAlive.expired())
                animationCompleted(bFinished);
        },
        options);
}

// The switch is set on the panels and not on the root view, which viewDidLoad leaves enabled. What
// ownPanels returns is switched along with the rest.
void vrxpromodashboardViewController::UIEnable(bool bEnable) {
    std::vector<vrxView *> panels = {loadingView.get(),   weeklyView.get(),    gameiconView.get(),
                                     maintitleView.get(), winBackground.get(), closeButton.get()};
    for (vrxView *lpView : ownPanels())
        panels.push_back(lpView);
    for (vrxView *lpView : panels)
        if (lpView)
            lpView->setUserInteractionEnabled(bEnable);
}

// The manager releases the controller in a later pass, so this object still exists when the call
// returns to the button.
void vrxpromodashboardViewController::OnClose(vrxControl &) { vrxpromodashboardManager::sendContinueMessage(); }

void vrxpromodashboardViewController::playbuttonclick(vrxControl &sender) {
    // The title panel, where there is one, handles the click itself; without it the game simply
    // goes on.
    if (maintitleView)
        maintitleView->playbuttonclick(sender);
    else
        vrxpromodashboardManager::sendContinueMessage();
}

// Has no fallback, unlike playbuttonclick: without a title panel or its button the key does
// nothing.
void vrxpromodashboardViewController::playByKey() {
    if (!maintitleView || !maintitleView->playbutton)
        return;
    vrxButton &play = *maintitleView->playbutton;
    // As a finger would find it: the panel taking touches, the button shown and enabled.
    if (!maintitleView->isUserInteractionEnabled() || maintitleView->isHidden() || play.isHidden() ||
        !play.isUserInteractionEnabled() || !play.isEnabled())
        return;
    // Goes through the button, so the key runs the same actions as a touch.
    play.sendActions(VRX_CONTROL_TOUCH_UP_INSIDE);
}

void vrxpromodashboardViewController::mmbuttonclick(vrxControl &sender) {
    if (maintitleView)
        maintitleView->mmbuttonclick(sender);
    else
        vrxpromodashboardManager::sendMainMenuMessage();
}

// The manager leaves an activation alone while a dashboard is up, so the panels are enabled here,
// even when the fade has not ended.
void vrxpromodashboardViewController::notification_application_resumed() {
    UIEnable(true);
}

void vrxpromodashboardViewController::notification_packageupdated() {
    // The held package goes first, since updateViews sets the panels up again and they would
    // otherwise get the old one.
    vrxpromodashboardPeers::releasePackage();
    updateViews();
}

void vrxpromodashboardViewController::notification_linkshare_longdelay() {
    // Appears only when opening a link takes long; the ended notice hides it again, whether or not
    // it was shown.
    if (loadingView)
        loadingView->setHidden(false);
}

void vrxpromodashboardViewController::notification_linkshare_ended() {
    if (loadingView)
        loadingView->setHidden(true);
}

// The argument is ignored, so a fade that was cut short enables the panels too. The updater is
// woken here so that its check is asked for after the fade, not during it.
void vrxpromodashboardViewController::animationCompleted(bool) {
    UIEnable(true);
    vrxpromodashboardPeers::wakeUpdater();
}

void vrxpromodashboardViewController::observe(const char *lpszName, void (vrxpromodashboardViewController::*lpMethod)()) {
    std::weak_ptr<bool> lpAlive = _lpAlive;
    // The id is kept for stopObserving. The token is tested as well, so that a notice reaching the
    // callback after the controller has gone calls no method on it.
    _observers.push_back(KNotificationCenter::addObserver(lpszName, [this, lpAlive, lpMethod] {
        if (!lpAlive.expired())
            (this->*lpMethod)();
    }));
}

void vrxpromodashboardViewController::stopObserving() {
    for (int32_t nObserver : _observers)
        KNotificationCenter::removeObserver(nObserver);
    // Emptied so that a second call does not remove the same ids again.
    _observers.clear();
}
