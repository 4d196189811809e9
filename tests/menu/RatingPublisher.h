#pragma once
// A publisher library for the menu's runs whose rating is not done yet, so that the menu shows its
// rating button; it records the usage events and the rating prompts asked for.

#include "GVrxLibBackend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace menutest {

class RatingPublisher : public GVrxLibBackend {
public:
    void initAds() override {}
    void logAnalyticsEvent(const char *lpszEvent) override { _events.push_back(lpszEvent); }
    void logAnalyticsEvent1Param(const char *lpszEvent, const char *, const char *) override {
        _events.push_back(lpszEvent);
    }
    void signalSignificantRatingEvent() override {}
    bool mustGoToMainMenu() override { return false; }
    void rateImmediately() override { _nPrompts++; }

    std::vector<std::string> _events;
    int32_t _nPrompts = 0;
};

/** The rating button's place on the screen, and the place of its panel's close. */
constexpr float kRatingX = 716, kRatingY = 44;
constexpr float kRatingCloseX = 713, kRatingCloseY = 562;

} // namespace menutest
