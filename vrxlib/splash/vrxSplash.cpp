// One prompt at a time: the splash's mails and its nag view.

#include "vrxSplash.h"

#include "KNotificationCenter.h"
#include "ZipLoaderVM.h"
#include "vrxNotice.h"
#include "vrxSplashMailController.h"
#include "vrxSplashNagView.h"
#include "vrxStrings.h"
#include "vrxView.h"
#include "vrxsettings.h"

namespace {

// Runs one prompt at a time through a single shared state. A display call sets the busy flag,
// registers an observer for the prompt's end, and starts a mail controller or a nag view. The
// matching notification handler clears the flag, removes the observer and lets the object go. A
// nag's end leads on to the newsletter mail or posts the completion itself.
struct SplashState {
    std::unique_ptr<ZipLoaderVM> lpResources;
    bool bDisplayingAlready = false;
    std::shared_ptr<vrxView> lpBaseView;
    std::shared_ptr<vrxSplashMailController> lpController;
    std::shared_ptr<vrxSplashNagView> lpNag;
    int32_t nCompletedObserver = 0;
    int32_t nNagObserver = 0;
};

SplashState &state() {
    static SplashState splash;
    return splash;
}

// Takes the id by reference and zeroes it, 0 meaning no observer, so a second call for the same
// one does nothing.
void stopObserving(int32_t &nObserver) {
    if (nObserver)
        KNotificationCenter::removeObserver(nObserver);
    nObserver = 0;
}

} // namespace

const ZipLoaderVM *vrxSplash::resources() {
    SplashState &splash = state();
    if (!splash.lpResources) {
        splash.lpResources = ZipLoaderVM::initFromZipFile(kResourcesZip);
        if (splash.lpResources) {
            vrxStrings::loadStringFileFromZip(kStrings, *splash.lpResources);
            vrxStrings::loadStringFile(kGameSpecificStrings);
        }
        vrxsettings::loadDefaultFile(kDefaultSettings);
    }
    return splash.lpResources.get();
}

void vrxSplash::displayNewsletter(std::shared_ptr<vrxView> lpBaseView) {
    displayMail(vrxSplashMailController::kModeNewsletter, std::move(lpBaseView));
}

void vrxSplash::displayFeedback(std::shared_ptr<vrxView> lpBaseView) {
    displayMail(vrxSplashMailController::kModeFeedback, std::move(lpBaseView));
}

void vrxSplash::displayMail(int32_t nMode, std::shared_ptr<vrxView> lpBaseView) {
    SplashState &splash = state();
    if (splash.bDisplayingAlready)
        return;
    splash.bDisplayingAlready = true;
    // Called for its loading: makeMail looks up its text before it asks for the resources itself,
    // so the string tables have to be in place by now.
    resources();
    stopObserving(splash.nCompletedObserver);
    // Registered before sendMail because a sink may answer inside that call, and the completion
    // posted then needs its listener.
    splash.nCompletedObserver =
        KNotificationCenter::addObserver(kCompletedNotification, [] { notificationNewsletterCompleted(); });
    splash.lpBaseView = std::move(lpBaseView);
    splash.lpController = std::make_shared<vrxSplashMailController>(nMode);
    // The controller stays alive through its own call even when its end releases it.
    std::shared_ptr<vrxSplashMailController> lpController = splash.lpController;
    lpController->sendMail();
}

void vrxSplash::notificationNewsletterCompleted() {
    SplashState &splash = state();
    splash.bDisplayingAlready = false;
    stopObserving(splash.nCompletedObserver);
    // The composer is the desktop's mail program, not a view of ours: nothing to dismiss.
    splash.lpController.reset();
}

void vrxSplash::displayNag(std::shared_ptr<vrxView> lpBaseView) {
    SplashState &splash = state();
    if (splash.bDisplayingAlready || !lpBaseView)
        return;
    splash.bDisplayingAlready = true;
    splash.lpBaseView = lpBaseView;
    splash.lpNag = vrxSplashNagView::create(lpBaseView->bounds());
    // The observer is set up before the view is added, since joining the superview starts the
    // show.
    stopObserving(splash.nNagObserver);
    splash.nNagObserver = vrxNotice::addObserver(
        kNagCompletedNotification, [](const vrxValue &payload) { notificationNagCompleted(vrxValues::toFlag(payload)); });
    lpBaseView->addSubview(splash.lpNag);
}

void vrxSplash::notificationNagCompleted(bool bNewsletter) {
    SplashState &splash = state();
    // Has to be cleared before displayNewsletter below, which would otherwise return at once and
    // leave the prompt without a completion.
    splash.bDisplayingAlready = false;
    stopObserving(splash.nNagObserver);
    // The nag fades out and leaves its superview by itself.
    splash.lpNag.reset();
    // With true the mail controller posts the completion when its mail ends; with false no mail
    // follows, so it is posted here.
    if (bNewsletter)
        displayNewsletter(splash.lpBaseView);
    else
        vrxNotice::post(kCompletedNotification);
}

bool vrxSplash::isDisplaying() { return state().bDisplayingAlready; }

void vrxSplash::reset() {
    SplashState &splash = state();
    stopObserving(splash.nCompletedObserver);
    stopObserving(splash.nNagObserver);
    // The fresh state forgets the observer ids, so both observers are removed first; afterwards
    // nothing could remove them.
    splash = SplashState();
}
