#pragma once
// What the game's bridge to the publisher's services library needs of that library: the ad
// controller's set-up at start, its start and stop, the ad view shown or hidden and its ad
// types, the analytics events of the game, the dashboard's main-menu request, the rating prompt
// (its significant events too) and the newsletter. Until the library is installed (GVrxLib::setBackend) the bridge answers with
// neutral values.

#include "KObjectBase.h"

class GVrxLibBackend : public KObjectBase {
public:
    virtual void initAds() = 0;
    virtual void startAds() {}
    virtual void stopAds() {}
    virtual void showAds() {}
    virtual void hideAds() {}
    virtual void updateAds() {}
    virtual void logAnalyticsEvent(const char *lpszEvent) = 0;
    virtual void logAnalyticsEvent1Param(const char *lpszEvent, const char *lpszKey, const char *lpszValue) = 0;
    virtual void signalSignificantRatingEvent() = 0;
    /** True once after the dashboard asked for the main menu. */
    virtual bool mustGoToMainMenu() = 0;
    virtual void rateImmediately() {}
    /** The player rated this version or declined to. */
    virtual bool isRatingDone() { return false; }
    /** True once after the rating prompt's review page could not be opened. */
    virtual bool reviewPageFailed() { return false; }
    virtual void showNewsletter() {}
    virtual bool isNewsletterSent() { return false; }
};
