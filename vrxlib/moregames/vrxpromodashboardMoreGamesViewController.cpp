// The more-games screen's layout, loading, promotion mail and presentation.

#include "vrxpromodashboardMoreGamesViewController.h"

#include "KImage.h"
#include "KNotificationCenter.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "ZipLoaderVM.h"
#include "vrxAnimation.h"
#include "vrxButton.h"
#include "vrxImage.h"
#include "vrxImageView.h"
#include "vrxLayout.h"
#include "vrxMoreGamesMailController.h"
#include "vrxScreenMap.h"
#include "vrxStrings.h"
#include "vrxpromodashboardGameIconsView.h"
#include "vrxpromodashboardManager.h"
#include "vrxpromodashboardMoreGamesView.h"
#include "vrxpromodashboardPanelClasses.h"
#include "vrxpromodashboardPeers.h"
#include "vrxpromodashboardWeeklyView.h"
#include "vrxutils.h"

namespace {

std::shared_ptr<vrxImage> zipPicture(const ZipLoaderVM *lpZip, const std::string &szName) {
    if (!lpZip)
        return nullptr;
    const vrxZipPicture picture = vrxutils::loadImageFromZipFile(*lpZip, szName);
    return picture ? vrxImage::fromKImage(*picture.lpImage) : nullptr;
}

} // namespace

vrxpromodashboardMoreGamesViewController::vrxpromodashboardMoreGamesViewController() {
    vrxpromodashboardManager::setWindowed(true);
    _lpResources = ZipLoaderVM::initFromZipFile(kResourcesZip);
    _lpGameSpecific = ZipLoaderVM::initFromZipFile(kGameSpecificZip);
    loadLayout();
    std::weak_ptr<bool> lpAlive = _lpAlive;
    _nActiveObserver = KNotificationCenter::addObserver(K_NOTIFICATION_BECAME_ACTIVE, [this, lpAlive] {
        if (!lpAlive.expired()) {
            _nPreviousOrientation = 0;
            enablePanels(true);
        }
    });
    _nPreviousOrientation = 0;
}

vrxpromodashboardMoreGamesViewController::~vrxpromodashboardMoreGamesViewController() {
    *_lpAlive = false;
    KNotificationCenter::removeObserver(_nActiveObserver);
    if (_nMailObserver)
        KNotificationCenter::removeObserver(_nMailObserver);
    if (_bViewLoaded)
        vrxStrings::releaseStringFile(vrxStrings::tableName(kStrings));
}

void vrxpromodashboardMoreGamesViewController::loadLayout() {
    const std::optional<std::string> szText = _lpResources ? _lpResources->fileAsText(kLayout) : std::nullopt;
    if (!szText) {
        KQRN::logMessage("vrxmoregames: no layout \"%s\"", kLayout);
        return;
    }
    vrxLayoutContext context;
    context.lpPictures = [this](const std::string &szName) {
        std::shared_ptr<vrxImage> lpImage = zipPicture(_lpResources.get(), szName);
        return lpImage ? lpImage : zipPicture(_lpGameSpecific.get(), szName);
    };
    vrxpromodashboardAddPanelClasses(context);
    context.classes["vrxpromodashboardMoreGamesView"] = [](const vrxRect &frame) {
        return vrxpromodashboardMoreGamesView::create(frame);
    };
    // Each action reaches the controller only while it lives.
    std::weak_ptr<bool> lpAlive = _lpAlive;
    const std::pair<const char *, void (vrxpromodashboardMoreGamesViewController::*)(vrxControl &)> own[] = {
        {"OnPromo:", &vrxpromodashboardMoreGamesViewController::OnPromo},
        {"OnClose:", &vrxpromodashboardMoreGamesViewController::OnClose}};
    for (const auto &[lpszName, lpMethod] : own)
        context.actions[lpszName] = [this, lpAlive, lpMethod = lpMethod](vrxControl &sender) {
            if (!lpAlive.expired())
                (this->*lpMethod)(sender);
        };
    context.actions["dealClicked:"] = [this, lpAlive](vrxControl &sender) {
        if (!lpAlive.expired() && weeklyView)
            weeklyView->dealClicked(sender);
    };
    context.actions["changePage:"] = [this, lpAlive](vrxControl &sender) {
        if (!lpAlive.expired() && gameiconView)
            gameiconView->changePage(sender);
    };

    const vrxLayout layout = vrxLayout::read(*szText, context);
    _lpView = layout.root();
    if (!_lpView)
        return;
    moreGamesView = layout.outlet<vrxpromodashboardMoreGamesView>("moreGamesView");
    gameiconView = layout.outlet<vrxpromodashboardGameIconsView>("gameiconView");
    weeklyView = layout.outlet<vrxpromodashboardWeeklyView>("weeklyView");
    frameImageView = layout.outlet<vrxImageView>("frameImageView");
    backgroundImageView = layout.outlet<vrxImageView>("backgroundImageView");
    closeButton = layout.outlet<vrxButton>("closeButton");
    if (moreGamesView)
        moreGamesView->promoButton = layout.outlet<vrxButton>("promoButton");
    if (gameiconView)
        gameiconView->connectOutlets(layout, "gameiconView");
    if (weeklyView)
        weeklyView->connectOutlets(layout, "weeklyView");
}

const std::shared_ptr<vrxView> &vrxpromodashboardMoreGamesViewController::view() {
    if (_lpView && !_bViewLoaded) {
        _bViewLoaded = true;
        viewDidLoad();
    }
    return _lpView;
}

void vrxpromodashboardMoreGamesViewController::viewDidLoad() {
    _lpView->setFrame(vrxRect::make(0, 0, vrxScreenMap::kWidth, vrxScreenMap::kHeight));
    vrxStrings::loadStringFileFromZip(kDashboardStrings, *_lpResources);
    if (_lpGameSpecific)
        vrxStrings::loadStringFileFromZip(kTitleStrings, *_lpGameSpecific);
    vrxStrings::loadStringFileFromZip(kStrings, *_lpResources);
    if (gameiconView)
        gameiconView->start();
    if (weeklyView)
        weeklyView->setup(_lpResources.get(), _lpGameSpecific.get());
    if (moreGamesView)
        moreGamesView->start(*_lpResources);
    animateViews();
}

std::vector<vrxView *> vrxpromodashboardMoreGamesViewController::panels() const {
    return {static_cast<vrxView *>(gameiconView.get()), static_cast<vrxView *>(moreGamesView.get()),
            static_cast<vrxView *>(weeklyView.get()), frameImageView.get(), backgroundImageView.get(),
            closeButton.get()};
}

void vrxpromodashboardMoreGamesViewController::enablePanels(bool bEnable) {
    for (vrxView *lpView : panels())
        if (lpView)
            lpView->setUserInteractionEnabled(bEnable);
}

void vrxpromodashboardMoreGamesViewController::animateViews() {
    enablePanels(false);
    const std::vector<vrxView *> faded = panels();
    for (vrxView *lpView : faded)
        if (lpView)
            lpView->setAlpha(0);
    std::weak_ptr<bool> lpAlive = _lpAlive;
    vrxAnimationOptions options;
    options.curve = vrxAnimationCurve::EASE_IN;
    vrxAnimation::animate(
        kFadeSeconds,
        [&faded] {
            for (vrxView *lpView : faded)
                if (lpView)
                    lpView->setAlpha(1);
        },
        [this, lpAlive](bool) {
            if (lpAlive.expired())
                return;
            enablePanels(true);
            vrxpromodashboardPeers::wakeUpdater();
        },
        options);
}

void vrxpromodashboardMoreGamesViewController::OnPromo(vrxControl &) {
    mailController = std::make_shared<vrxMoreGamesMailController>();
    if (_nMailObserver)
        KNotificationCenter::removeObserver(_nMailObserver);
    std::weak_ptr<bool> lpAlive = _lpAlive;
    _nMailObserver = KNotificationCenter::addObserver(vrxMoreGamesMailController::kCompletedNotification, [this, lpAlive] {
        if (!lpAlive.expired())
            notification_newsletter_completed();
    });
    const std::shared_ptr<vrxButton> &lpButton = moreGamesView ? moreGamesView->promoButton : nullptr;
    // The controller stays alive through its own call even when its end drops it.
    std::shared_ptr<vrxMoreGamesMailController> lpMail = mailController;
    lpMail->sendMail(lpButton ? lpButton->backgroundImage(vrxControlState::NORMAL) : nullptr);
}

void vrxpromodashboardMoreGamesViewController::notification_newsletter_completed() {
    if (_nMailObserver)
        KNotificationCenter::removeObserver(_nMailObserver);
    _nMailObserver = 0;
    // The composer is the desktop's mail program, not a view of ours: nothing to dismiss.
    mailController.reset();
}

void vrxpromodashboardMoreGamesViewController::OnClose(vrxControl &) {
    // The screen may be the presented one, which goes with this call: nothing of it is used after.
    if (presented() == this)
        KRunLoop::post([] { removeMoreGames(); });
}
