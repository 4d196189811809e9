// The more-games screen's own part of the dashboard's controller: its layout entries, its
// promotion and its cross-sell mail.

#include "vrxpromodashboardMoreGamesViewController.h"

#include "KNotificationCenter.h"
#include "ZipLoaderVM.h"
#include "vrxButton.h"
#include "vrxLayout.h"
#include "vrxMoreGamesMailController.h"
#include "vrxpromodashboardManager.h"
#include "vrxpromodashboardMoreGamesView.h"

vrxpromodashboardMoreGamesViewController::vrxpromodashboardMoreGamesViewController()
    : vrxpromodashboardViewController(true) {
    loadLayout(kLayout);
}

vrxpromodashboardMoreGamesViewController::~vrxpromodashboardMoreGamesViewController() {
    if (_nMailObserver)
        KNotificationCenter::removeObserver(_nMailObserver);
}

void vrxpromodashboardMoreGamesViewController::addToLayout(vrxLayoutContext &context) {
    context.classes["vrxpromodashboardMoreGamesView"] = [](const vrxRect &frame) {
        return vrxpromodashboardMoreGamesView::create(frame);
    };
    context.actions["OnPromo:"] = action([](vrxpromodashboardViewController &c, vrxControl &sender) {
        static_cast<vrxpromodashboardMoreGamesViewController &>(c).OnPromo(sender);
    });
}

void vrxpromodashboardMoreGamesViewController::takeOutlets(const vrxLayout &layout) {
    moreGamesView = layout.outlet<vrxpromodashboardMoreGamesView>("moreGamesView");
    if (moreGamesView)
        moreGamesView->promoButton = layout.outlet<vrxButton>("promoButton");
}

std::vector<vrxView *> vrxpromodashboardMoreGamesViewController::ownPanels() const { return {moreGamesView.get()}; }

void vrxpromodashboardMoreGamesViewController::viewDidLoad() {
    vrxpromodashboardViewController::viewDidLoad();
    if (!hasZips())
        return;
    useStrings(kMoreGamesStrings, *resourcesZip());
    if (moreGamesView)
        moreGamesView->start(*resourcesZip());
}

void vrxpromodashboardMoreGamesViewController::OnPromo(vrxControl &) {
    mailController = std::make_shared<vrxMoreGamesMailController>();
    if (_nMailObserver)
        KNotificationCenter::removeObserver(_nMailObserver);
    _nMailObserver = KNotificationCenter::addObserver(vrxMoreGamesMailController::kCompletedNotification,
                                                      [this, lpAlive = aliveToken()] {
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
    // The manager lets the controller go in a later pass: this call may come from its own button.
    vrxpromodashboardManager::removeMoreGames();
}
