// The dashboard's offer of the week: its pictures, texts and countdown.

#include "vrxpromodashboardWeeklyView.h"

#include "KNotificationCenter.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "ZipLoaderVM.h"
#include "vrxButton.h"
#include "vrxImage.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxStrings.h"
#include "vrxpromodashboardOutlets.h"
#include "vrxpromodashboardPanelHooks.h"
#include "vrxpromodashboardPicture.h"
#include "vrxpromodashboardWeeklyDealManager.h"
#include "vrxutils.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

namespace {

// Shows one offer of the ad package in the panel's views and keeps its countdown running.
// connectOutlets has to come before setup, since setup fills the views already connected. setup
// copies the chosen offer into _deal, and the pictures, texts, countdown and tap read that copy.
// The timer needs an offer with an end date, a superview and an active application; setup,
// willMoveToSuperview and the notification observers start or stop it as these change.
constexpr vrxControlState kPressedStates[] = {vrxControlState::HIGHLIGHTED, vrxControlState::SELECTED};
// learnMore has one picture and one title, so both are written to each of these states and a press
// does not change its look.
constexpr vrxControlState kShownStates[] = {vrxControlState::NORMAL, vrxControlState::HIGHLIGHTED,
                                            vrxControlState::SELECTED};

} // namespace

// The observers capture this directly, which holds because the destructor removes them.
// weak_from_this() would be empty here, as no shared pointer owns the object during construction.
vrxpromodashboardWeeklyView::vrxpromodashboardWeeklyView(const vrxRect &frame) : vrxView(frame) {
    // The countdown stops while the application is inactive and goes on when it returns.
    auto resign = [this]() {
        // The flag is kept beside the stopped timer so that setup, or a move to a superview while
        // the application is inactive, leaves the countdown off.
        _bActive = false;
        stopTimer();
    };
    _nResignObserver = KNotificationCenter::addObserver(K_NOTIFICATION_WILL_RESIGN_ACTIVE, resign);
    _nTerminateObserver = KNotificationCenter::addObserver(K_NOTIFICATION_WILL_TERMINATE, resign);
    _nActiveObserver = KNotificationCenter::addObserver(K_NOTIFICATION_BECAME_ACTIVE, [this]() {
        _bActive = true;
        // Without a superview nothing starts here; willMoveToSuperview does it when the panel is
        // added.
        if (superview())
            startTimer();
    });
}

// The timer repeats, so it would stay in the run loop after the panel is gone; its weak pointer
// only turns the ticks into nothing.
vrxpromodashboardWeeklyView::~vrxpromodashboardWeeklyView() {
    stopTimer();
    KNotificationCenter::removeObserver(_nResignObserver);
    KNotificationCenter::removeObserver(_nTerminateObserver);
    KNotificationCenter::removeObserver(_nActiveObserver);
}

void vrxpromodashboardWeeklyView::connectOutlets(const vrxLayout &layout, const std::string &szPanel) {
    background = vrxpromodashboardOutlet<vrxButton>(layout, *this, szPanel, "background");
    background_normal = vrxpromodashboardOutlet<vrxView>(layout, *this, szPanel, "background_normal");
    learnMore = vrxpromodashboardOutlet<vrxButton>(layout, *this, szPanel, "learnMore");
    weeklytag = vrxpromodashboardOutlet<vrxImageView>(layout, *this, szPanel, "weeklytag");
    gameicon = vrxpromodashboardOutlet<vrxImageView>(layout, *this, szPanel, "gameicon");
    gameTitle = vrxpromodashboardOutlet<vrxLabel>(layout, *this, szPanel, "gameTitle");
    weeklydealLabel = vrxpromodashboardOutlet<vrxLabel>(layout, *this, szPanel, "weeklydealLabel");
    gameDescription = vrxpromodashboardOutlet<vrxLabel>(layout, *this, szPanel, "gameDescription");
    countdownLabel = vrxpromodashboardOutlet<vrxLabel>(layout, *this, szPanel, "countdownLabel");
    countdown = vrxpromodashboardOutlet<vrxLabel>(layout, *this, szPanel, "countdown");
}

// May be called again: the old timer and offer go first, so when no new offer is found,
// loadImages, startTimer and dealClicked see an empty _deal and do nothing. The zips are kept as
// bare pointers and must outlive every later loadImages.
void vrxpromodashboardWeeklyView::setup(const ZipLoaderVM *lpResources, const ZipLoaderVM *lpGamespecific) {
    _lpResources = lpResources;
    _lpGamespecific = lpGamespecific;
    stopTimer();
    _deal.reset();

    // Held until the method returns, so that the package stays alive while the manager is made
    // from it.
    std::shared_ptr<const ZipLoaderVM> lpPackage = vrxpromodashboardPanelHooks::package();
    std::unique_ptr<vrxpromodashboardWeeklyDealManager> lpManager =
        vrxpromodashboardWeeklyDealManager::init(lpPackage.get());
    const vrxpromodashboardWeeklyDeal *lpDeal =
        lpManager ? lpManager->getActiveDeal(vrxpromodashboardPanelHooks::wallNow()) : nullptr;
    // No manager and no offer to show end the same way; only the log line tells them apart.
    if (!lpDeal) {
        KQRN::logMessage(lpManager ? "vrxpromodashbaordWeeklyView - Failed to getActiveDeal"
                                   : "vrxpromodashbaordWeeklyView - Failed to allocate Deal Manager");
        // The superview may hold the last reference: keep the panel alive until this returns.
        std::shared_ptr<vrxView> lpKeep = weak_from_this().lock();
        removeFromSuperview();
        return;
    }
    // lpDeal points into the manager's list, and the manager is destroyed when this method
    // returns, so the offer is copied.
    _deal = *lpDeal;
    loadImages();

    // For an offer without an end date loadImages has just hidden both countdown views, so there
    // is nothing to fill or to tick.
    if (_deal->end) {
        if (countdownLabel) {
            countdownLabel->setText(_deal->isDefault() ? std::string()
                                                       : vrxStrings::stringFromKey("vrxpromodashboard/endsin"));
            // The label is made as wide as its translated text and the time is put right behind
            // it: a label at x 10 with a text 80 wide moves the countdown to x 90. The text must
            // be set before it is measured.
            vrxRect frame = countdownLabel->frame();
            frame.size.width = countdownLabel->textSize().width;
            countdownLabel->setFrame(frame);
            if (countdown) {
                vrxRect countdownFrame = countdown->frame();
                countdownFrame.origin.x = frame.maxX();
                countdown->setFrame(countdownFrame);
            }
        }
        // Writes the first text now, because the timer's first tick comes a full interval later.
        countdownCallback();
        if (superview() && _bActive)
            startTimer();
    }
    if (gameTitle)
        gameTitle->setText(_deal->gametitle);
    if (weeklydealLabel) {
        // A headline longer than the panel's line is made smaller, to three quarters of its size.
        weeklydealLabel->setText(_deal->title);
        // The smallest size is rounded up to a whole number: a font of 17 gives 12.75, so 13.
        weeklydealLabel->setAdjustsFontSizeToFitWidth(true, std::ceil(weeklydealLabel->style().font.fSize * 0.75f));
    }
    if (gameDescription)
        gameDescription->setText(_deal->description);
}

void vrxpromodashboardWeeklyView::loadImages() {
    if (!_deal)
        return;
    // The skin decides only where the background's two pictures come from; the learn-more picture
    // and the tag are always taken from the resources zip, the icon from the ad package.
    const ZipLoaderVM *lpSkin = vrxpromodashboardPanelHooks::skinned() ? _lpGamespecific : _lpResources;
    if (background) {
        // A picture that cannot be had leaves the button's present one in place, here and for the
        // views below.
        if (std::shared_ptr<vrxImage> lpUp = vrxpromodashboardPicture(lpSkin, "weekly_up.png"))
            background->setBackgroundImage(vrxControlState::NORMAL, lpUp);
        if (std::shared_ptr<vrxImage> lpDown = vrxpromodashboardPicture(lpSkin, "weekly_down.png"))
            for (vrxControlState state : kPressedStates)
                background->setBackgroundImage(state, lpDown);
    }
    if (learnMore) {
        std::shared_ptr<vrxImage> lpLearn = vrxpromodashboardPicture(_lpResources, "icon_learn.png");
        const std::string szLearn = vrxStrings::stringFromKey("vrxpromodashboard/learn_more");
        for (vrxControlState state : kShownStates) {
            if (lpLearn)
                learnMore->setBackgroundImage(state, lpLearn);
            learnMore->setTitle(state, szLearn);
        }
    }
    if (weeklytag && !_deal->isDefault()) {
        char szTag[40];
        // The savings number picks the file: 40 gives "icon_40.png". The longest 64-bit number has
        // 20 characters with its sign, so the name needs at most 30 bytes with the closing zero.
        std::snprintf(szTag, sizeof(szTag), "icon_%lld.png", static_cast<long long>(_deal->savings));
        if (std::shared_ptr<vrxImage> lpTag = vrxpromodashboardPicture(_lpResources, szTag))
            weeklytag->setImage(lpTag);
    }
    if (gameicon) {
        std::shared_ptr<const ZipLoaderVM> lpPackage = vrxpromodashboardPanelHooks::package();
        if (std::shared_ptr<vrxImage> lpIcon = vrxpromodashboardPicture(lpPackage.get(), _deal->icon))
            gameicon->setImage(lpIcon);
    }
    if (!_deal->end) {
        if (countdown)
            countdown->setHidden(true);
        if (countdownLabel)
            countdownLabel->setHidden(true);
    }
}

std::string vrxpromodashboardWeeklyView::countdownText(int64_t nSecondsLeft, const std::string &szDay,
                                                       const std::string &szDays) {
    // An offer that ends while the panel is shown stays at "00:00:00" instead of counting into
    // negative numbers.
    const int64_t nLeft = std::max<int64_t>(nSecondsLeft, 0);
    const int64_t nDays = nLeft / 86400;
    const int64_t nRest = nLeft % 86400;
    char szText[96];
    // Under a day the clock is shown, from a day on only whole days: 3661 gives "01:01:01", 86400
    // gives "01" with szDay, and 180000 (2 days and 2 hours) gives "02" with szDays.
    if (nDays == 0)
        std::snprintf(szText, sizeof(szText), "%02lld:%02lld:%02lld", static_cast<long long>(nRest / 3600),
                      static_cast<long long>(nRest % 3600 / 60), static_cast<long long>(nRest % 60));
    else
        std::snprintf(szText, sizeof(szText), "%02lld %s", static_cast<long long>(nDays),
                      (nDays == 1 ? szDay : szDays).c_str());
    return szText;
}

void vrxpromodashboardWeeklyView::countdownCallback() {
    if (!countdown || !_deal)
        return;
    // A default offer shows no time even when it has an end date.
    if (_deal->isDefault() || !_deal->end) {
        countdown->setText(std::string());
        return;
    }
    // The rest is worked out anew from the wall clock on each tick, so late or skipped ticks and a
    // pause while inactive do not make the countdown drift.
    countdown->setText(countdownText(*_deal->end - vrxpromodashboardPanelHooks::wallNow(),
                                     vrxStrings::stringFromKey("vrxpromodashboard/day"),
                                     vrxStrings::stringFromKey("vrxpromodashboard/days")));
}

void vrxpromodashboardWeeklyView::startTimer() {
    // Removing the old timer first keeps it to one, however often the panel is moved or the
    // application returns.
    stopTimer();
    if (!_deal || !_deal->end)
        return;
    // The run loop holds the panel weakly, so a running countdown does not keep it alive; the lock
    // keeps it alive for the length of one tick.
    std::weak_ptr<vrxView> lpWeak = weak_from_this();
    _nTimer = KRunLoop::addTimer(kCountdownSeconds, true, [lpWeak]() {
        if (auto lpPanel = std::static_pointer_cast<vrxpromodashboardWeeklyView>(lpWeak.lock()))
            lpPanel->countdownCallback();
    });
}

void vrxpromodashboardWeeklyView::stopTimer() {
    if (_nTimer != 0)
        KRunLoop::removeTimer(_nTimer);
    // Zero stands for no timer, which makes a second call harmless and is what isTimerRunning
    // reads.
    _nTimer = 0;
}

void vrxpromodashboardWeeklyView::dealClicked(vrxControl &) {
    if (!_deal || _deal->url.empty())
        return;
    vrxpromodashboardPanelHooks::navigate(_deal->url, "special", vrxutils::afterLastDot(_deal->symbolicname));
}

void vrxpromodashboardWeeklyView::willMoveToSuperview(vrxView *lpNewSuperview) {
    vrxView::willMoveToSuperview(lpNewSuperview);
    // The argument decides, not superview(), since the move is still to come; null means that the
    // panel is being removed.
    if (lpNewSuperview && _bActive)
        startTimer();
    else
        stopTimer();
}
