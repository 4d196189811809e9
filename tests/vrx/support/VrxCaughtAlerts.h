#pragma once
// The library's alerts and the web pages it opens, caught by a test while the object lives: an
// alert is kept until the test presses one of its buttons by name, and a page goes to a list
// instead of the browser. A fixture takes it as a base, so that its members read as its own.
// The test links vrx_viewutils (the alerts) and vrx_utils (the pages).

#include "vrxAlert.h"
#include "vrxUrlOpener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vrxtest {

class CaughtAlerts {
public:
    CaughtAlerts() {
        vrxAlert::setPresenter([this](const vrxAlertSpec &spec, vrxAlert::Answer lpAnswer) {
            _alerts.push_back(spec);
            _lpAnswer = std::move(lpAnswer);
        });
        vrxUrlOpener::setSink([this](const std::string &szUrl) {
            _opened.push_back(szUrl);
            return true;
        });
    }
    ~CaughtAlerts() {
        vrxAlert::setPresenter(nullptr);
        vrxUrlOpener::setSink(nullptr);
    }
    CaughtAlerts(const CaughtAlerts &) = delete;
    CaughtAlerts &operator=(const CaughtAlerts &) = delete;

    /** Answers the last alert shown with the button of that title. */
    void press(const std::string &szButton) {
        ASSERT_FALSE(_alerts.empty());
        const std::vector<std::string> &buttons = _alerts.back().buttons;
        const auto it = std::find(buttons.begin(), buttons.end(), szButton);
        ASSERT_NE(it, buttons.end()) << szButton;
        ASSERT_TRUE(_lpAnswer);
        auto lpAnswer = std::move(_lpAnswer);
        _lpAnswer = nullptr;
        lpAnswer(int32_t(it - buttons.begin()));
    }

    std::vector<vrxAlertSpec> _alerts;
    vrxAlert::Answer _lpAnswer;
    std::vector<std::string> _opened;
};

} // namespace vrxtest
