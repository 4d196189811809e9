#pragma once
// The library's mails caught by a test while the object lives: each mail handed to the composer
// is kept, and the test ends it with the result it chooses, as the user would in the mail
// program. The test links vrx_splash.

#include "vrxMailComposer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vrxtest {

class CaughtMails {
public:
    CaughtMails() {
        vrxMailComposer::setSink([this](const vrxMail &mail, vrxMailComposer::Finished lpFinished) {
            _mails.push_back(mail);
            _finished.push_back(std::move(lpFinished));
        });
    }
    ~CaughtMails() { vrxMailComposer::setSink(nullptr); }
    CaughtMails(const CaughtMails &) = delete;
    CaughtMails &operator=(const CaughtMails &) = delete;

    /** Ends the last mail caught with a result. */
    void finishMail(vrxMailResult result) {
        ASSERT_FALSE(_finished.empty());
        auto lpFinished = std::move(_finished.back());
        _finished.pop_back();
        lpFinished(result);
    }

    std::vector<vrxMail> _mails;
    std::vector<vrxMailComposer::Finished> _finished;
};

} // namespace vrxtest
