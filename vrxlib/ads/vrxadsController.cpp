// The ad rotation's states, its timer, its pauses and the notices it follows.

#include "vrxadsController.h"

#include "iadLoader.h"
#include "vrxadsAnimation.h"
#include "vrxadsView.h"

#include "KNotificationCenter.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "vrxView.h"
#include "vrxad.h"
#include "vrxadPackage.h"
#include "vrxadPackageManager.h"
#include "vrxadsUpdater.h"
#include "vrxsettings.h"

namespace {

// Shared by all controllers. An empty check counts as no dashboard.
std::function<bool()> g_lpDashboardCheck;
std::shared_ptr<iadLoader> g_lpSharedIAdLoader;

} // namespace

std::shared_ptr<vrxadsController> vrxadsController::initWithView(std::shared_ptr<vrxView> lpParent,
                                                                 int32_t nOrientation, int32_t nOrigin) {
    // The defaults are loaded before the first setting is read, so that a deactivation given there
    // counts too. A value above 0 yields null, which the caller must expect; 0 or less lets the
    // controller be made.
    vrxsettings::loadDefaultFile(vrxsettings::kDefaultsFileName);
    if (vrxValues::toInteger(vrxsettings::get(kDeactivatedKey)) > 0) {
        KQRN::logMessage("vrxads: ads are deactivated by the setting \"%s\"", kDeactivatedKey);
        return nullptr;
    }
    return std::shared_ptr<vrxadsController>(new vrxadsController(std::move(lpParent), nOrientation, nOrigin));
}

// The check is consulted only when observers are added, so it has to be set before start() to
// affect that run.
void vrxadsController::setDashboardCheck(std::function<bool()> lpIsInitialized) {
    g_lpDashboardCheck = std::move(lpIsInitialized);
}

const std::shared_ptr<iadLoader> &vrxadsController::sharedIAdLoader() { return g_lpSharedIAdLoader; }

vrxadsController::vrxadsController(std::shared_ptr<vrxView> lpParent, int32_t nOrientation, int32_t nOrigin)
    : _lpAdParent(std::move(lpParent)), _nOrigin(nOrigin), _nOrientation(nOrientation) {
    // A setting that is not an array is ignored, and _allowedTypes keeps its initial value.
    const vrxValue types = vrxsettings::get(vrxadsView::kAllowedAdTypesKey, vrxValue::array());
    if (types.is_array())
        _allowedTypes = types;
    vrxadsUpdater::sharedInstance().start();
    // The loader is shared, so a further controller reuses one that exists, whatever its own
    // orientation.
    if (!g_lpSharedIAdLoader)
        g_lpSharedIAdLoader = iadLoader::initWithOrientation(nOrientation);
}

// Observers and timer go first, so that neither can start new work during the teardown. Dropping
// the transition ends its movement, and the shared loader goes with the controller.
vrxadsController::~vrxadsController() {
    removeObservers();
    stopTimer();
    _lpCurrentAdAnimation.reset();
    g_lpSharedIAdLoader.reset();
}

// A live timer means the rotation is running, and a second start changes nothing. The package is
// kept in _lpAdPackage, so its times and ads stay the same for this run even if the manager drops
// its own hold.
void vrxadsController::start() {
    if (_nFireTimer)
        return;
    _lpAdPackage = vrxadPackageManager::findPackage();
    _bStarted = true;
    enter(STARTED, KRunLoop::now());
    startTimer();
    addObservers();
}

void vrxadsController::stop() {
    removeObservers();
    stopTimer();
    // The transition goes before the view, because its destructor reads the banner's presented
    // centre and sets it. Then both the manager's and this controller's hold on the package are
    // given up, so that the next start looks for the current one.
    _lpCurrentAdAnimation.reset();
    removeCurrentAdView();
    vrxadPackageManager::releasePackage();
    _lpAdPackage.reset();
    _bStarted = false;
}

// Going back to STARTED makes the next ad due without the wait between ads. Without a timer
// nothing would leave that state, so a rotation that is not running is left untouched.
void vrxadsController::skip() {
    if (!_nFireTimer)
        return;
    _lpCurrentAdAnimation.reset();
    removeCurrentAdView();
    enter(STARTED, KRunLoop::now());
}

void vrxadsController::pause() {
    std::lock_guard<std::recursive_mutex> guard(_monitor);
    // The counter is -1 when nothing is paused. Only the outermost pause stops the timer and saves
    // the parent's geometry; a nested one just counts, so it cannot overwrite the saved values.
    // Two pauses take the counter from -1 to 1, and two resumes are needed to undo them.
    if (_nPauseResumeCounter == -1) {
        stopTimer();
        if (_lpAdParent) {
            _saveCenter = _lpAdParent->center();
            _saveFrame = _lpAdParent->frame();
            _saveTransform = _lpAdParent->transform();
            _saveBounds = _lpAdParent->bounds();
        }
    }
    _nPauseResumeCounter++;
}

void vrxadsController::resume() {
    std::lock_guard<std::recursive_mutex> guard(_monitor);
    // Only the resume that matches the outermost pause acts. At 1 the counter merely drops to 0
    // and the rotation stays paused.
    if (_nPauseResumeCounter == 0) {
        // A rotation stopped meanwhile stays stopped: its next start begins it anew.
        if (!_nFireTimer && _bStarted)
            startTimer();
        // Centre and bounds are written after transform and frame, so whatever setting the frame
        // does to them, the saved values are the last ones set.
        if (_lpAdParent) {
            _lpAdParent->setTransform(_saveTransform);
            _lpAdParent->setFrame(_saveFrame);
            _lpAdParent->setCenter(_saveCenter);
            _lpAdParent->setBounds(_saveBounds);
        }
        // This has to follow startTimer, since skip() does nothing without a timer. The ad shown
        // before the pause is removed and a new one is chosen.
        skip();
    }
    // A resume without a pause leaves the counter at -1, so surplus resume notices cannot cancel a
    // later pause.
    if (_nPauseResumeCounter >= 0)
        _nPauseResumeCounter--;
}

// The name comes from the "effect" member of the ad's options for the view's orientation, under
// "on" or "off". An effect with only "on": "slide" gives "slide" on the way in and an empty text
// on the way out, which startTransition takes as no transition.
std::string vrxadsController::getAnimationName(const char *lpszMode) const {
    if (!_lpCurrentAdView || !_lpCurrentAdView->ad())
        return {};
    const vrxValue *lpEffect = vrxValues::member(_lpCurrentAdView->ad()->getOptions(_lpCurrentAdView->orientation()), "effect");
    const vrxValue *lpName = lpEffect ? vrxValues::member(*lpEffect, lpszMode) : nullptr;
    return lpName ? vrxValues::toText(*lpName) : std::string();
}

// Each tick handles one state, and a state entered here is acted on at a later tick. Without a
// package both times count as 0.
void vrxadsController::timerCheckNextState() {
    const double fNow = KRunLoop::now();
    const double fBetween = _lpAdPackage ? _lpAdPackage->_nTimeBetweenAds : 0;
    const double fDisplay = _lpAdPackage ? _lpAdPackage->_nDisplayLength : 0;
    switch (_nState) {
    case STARTED:
        // The start is set back by the whole interval so that the wait is already over. With 30
        // seconds between ads, at time 100 the state starts at 70, and the next tick moves on to
        // CHOOSE.
        enter(BETWEEN, fNow - fBetween);
        break;
    case ON_SCREEN:
        if (fNow - _fStateStartTime < fDisplay)
            break;
        // Without an "off" effect there is nothing to wait for, so the banner is removed at once
        // and the interval begins now.
        if (!startTransition(false, fNow)) {
            removeCurrentAdView();
            enter(BETWEEN, fNow);
        }
        break;
    case TRANSITION: {
        // A transition that ended without reporting it finished (cut short by another
        // animation of the banner) is over once its time has passed.
        const double fDuration = _lpCurrentAdAnimation ? _lpCurrentAdAnimation->duration() : 0;
        // For a slide of 0.75 seconds begun at 10, the transition still counts as running at 10.75
        // and is given up at the first tick after that.
        if (fNow - _fStateStartTime <= fDuration)
            break;
        KQRN::logMessage("vrxads: the banner's transition did not report its end; the rotation goes on");
        // True is passed because both callbacks ignore false; passing false would leave the
        // rotation in TRANSITION.
        if (_bTransitionOn)
            startAnimationCallback(true);
        else
            stopAnimationCallback(true);
        break;
    }
    case BETWEEN:
        if (fNow - _fStateStartTime >= fBetween)
            enter(CHOOSE, fNow);
        break;
    case CHOOSE:
        showNextAd(fNow);
        break;
    default:
        break;
    }
}

void vrxadsController::startTimer() {
    // The timer holds only a weak pointer, so it does not keep the controller alive.
    std::weak_ptr<vrxadsController> lpSelf = weak_from_this();
    _nFireTimer = KRunLoop::addTimer(kTickSeconds, true, [lpSelf] {
        if (const std::shared_ptr<vrxadsController> lpController = lpSelf.lock())
            lpController->timerCheckNextState();
    });
}

void vrxadsController::stopTimer() {
    if (_nFireTimer)
        KRunLoop::removeTimer(_nFireTimer);
    // Zero is the mark for no timer that start(), skip(), resume() and the update notice test.
    _nFireTimer = 0;
}

void vrxadsController::addObservers() {
    // A paused rotation keeps its observers: a start meanwhile adds none again.
    if (!_observers.empty())
        return;
    std::weak_ptr<vrxadsController> lpSelf = weak_from_this();
    // The lambda uses this only while observers are being added. The registered callbacks hold a
    // weak pointer, and lock it so that the controller lives through the action, even one that
    // stops the rotation.
    auto observe = [this, lpSelf](const char *lpszName, void (vrxadsController::*lpAction)()) {
        _observers.push_back(KNotificationCenter::addObserver(lpszName, [lpSelf, lpAction] {
            if (const std::shared_ptr<vrxadsController> lpController = lpSelf.lock())
                ((*lpController).*lpAction)();
        }));
    };
    // The dashboard is asked once per registration, and the answer decides which notices end a
    // pause. With a dashboard two different notices can resume; if the first brings the counter
    // back to -1, the second does nothing.
    const bool bDashboard = g_lpDashboardCheck && g_lpDashboardCheck();
    observe(K_NOTIFICATION_WILL_RESIGN_ACTIVE, &vrxadsController::pause);
    observe(bDashboard ? kApplicationResumedNotification : K_NOTIFICATION_BECAME_ACTIVE, &vrxadsController::resume);
    if (bDashboard)
        observe(kMainMenuNotification, &vrxadsController::resume);
    observe(kAppleAdStartedNotification, &vrxadsController::pause);
    observe(kAppleAdFinishedNotification, &vrxadsController::resume);
    observe(vrxadsUpdater::kPackageUpdatedNotification, &vrxadsController::notificationAdpackageUpdated);
}

void vrxadsController::removeObservers() {
    for (int32_t nObserver : _observers)
        KNotificationCenter::removeObserver(nObserver);
    // The emptied list is what lets addObservers register again at the next start.
    _observers.clear();
}

void vrxadsController::notificationAdpackageUpdated() {
    // stop() must come first: it releases the old package, and start() would return at once while
    // the timer is still alive.
    if (_nFireTimer) {
        stop();
        start();
        return;
    }
    // Stopped or paused: the rotation keeps what it holds, and its next start takes the new one.
    vrxadPackageManager::releasePackage();
}

// The start time may lie in the past, which callers use to make a wait count as over.
void vrxadsController::enter(int32_t nState, double fStartTime) {
    _nState = nState;
    _fStateStartTime = fStartTime;
}

void vrxadsController::showNextAd(double fNow) {
    std::shared_ptr<vrxadsView> lpView =
        vrxadsView::createFromAd(_lpAdPackage ? _lpAdPackage->chooseAd() : nullptr, _nOrigin, _nOrientation);
    // No usable banner or no parent: the start is set back by the full interval, so another ad is
    // tried within the next ticks instead of after a whole wait.
    if (!lpView || !lpView->isLoaded() || !_lpAdParent) {
        enter(BETWEEN, fNow - (_lpAdPackage ? _lpAdPackage->_nTimeBetweenAds : 0));
        return;
    }
    lpView->setHidden(false);
    // The view must be current before startTransition, which reads the effect's name and the ad
    // from it. Without an "on" effect the display time starts right away.
    _lpCurrentAdView = lpView;
    _lpAdParent->addSubview(lpView);
    if (!startTransition(true, fNow))
        enter(ON_SCREEN, fNow);
}

bool vrxadsController::startTransition(bool bOn, double fNow) {
    // False means that no transition began and the state is unchanged, so the caller must move on
    // itself. An unknown name still counts as a transition, one that moves nothing and ends in the
    // next pass.
    const std::string szName = getAnimationName(bOn ? "on" : "off");
    if (szName.empty())
        return false;
    _lpCurrentAdAnimation = vrxadsAnimation::loadAnimationByName(szName, _lpCurrentAdView, _lpCurrentAdView->ad());
    if (!_lpCurrentAdAnimation)
        return false;
    // The direction is kept for timerCheckNextState, which must know which callback to stand in
    // for when no end is reported.
    _bTransitionOn = bOn;
    enter(TRANSITION, fNow);
    std::weak_ptr<vrxadsController> lpSelf = weak_from_this();
    _lpCurrentAdAnimation->startAnimation(
        [lpSelf, bOn](bool bFinished) {
            const std::shared_ptr<vrxadsController> lpController = lpSelf.lock();
            if (lpController && bOn)
                lpController->startAnimationCallback(bFinished);
            else if (lpController)
                lpController->stopAnimationCallback(bFinished);
        },
        bOn ? vrxadsMode::ON : vrxadsMode::OFF);
    return true;
}

void vrxadsController::startAnimationCallback(bool bFinished) {
    // An unfinished end leaves the state at TRANSITION; the timer closes it once the duration has
    // passed. Otherwise the display time counts from now, so the way in does not shorten it.
    if (!bFinished)
        return;
    _lpCurrentAdAnimation.reset();
    enter(ON_SCREEN, KRunLoop::now());
}

void vrxadsController::stopAnimationCallback(bool bFinished) {
    if (!bFinished)
        return;
    _lpCurrentAdAnimation.reset();
    // The banner leaves the parent only after its way out has ended, and the time between ads
    // counts from this moment.
    removeCurrentAdView();
    enter(BETWEEN, KRunLoop::now());
}

void vrxadsController::removeCurrentAdView() {
    // Does nothing without a banner, so skip() and stop() may call it in any state.
    if (_lpCurrentAdView)
        _lpCurrentAdView->removeFromSuperview();
    _lpCurrentAdView.reset();
}
