// The link opener's steps and the current-link slot. Every callback holds the opener weakly:
// one that was cancelled and dropped in the meantime is simply gone.

#include "openReferralURL.h"

#include "KQRN.h"
#include "KRunLoop.h"
#include "vrxHttpClient.h"
#include "vrxNotice.h"
#include "vrxUrlOpener.h"
#include "vrxUrlPolicy.h"
#include "vrxutils.h"

#include <utility>

namespace {

/** The current-link slot: the opener at work, or null. Never destroyed, so that an opener
 *  still at work when the process ends does not outlive the HTTP client and the run loop. */
std::shared_ptr<openReferralURL> &current() {
    static auto *lpCurrent = new std::shared_ptr<openReferralURL>();
    return *lpCurrent;
}

} // namespace

std::shared_ptr<openReferralURL> openReferralURL::initWithURL(const std::string &szUrl,
                                                              std::function<void()> lpOnFailed) {
    std::shared_ptr<openReferralURL> lpOpener(new openReferralURL(szUrl, std::move(lpOnFailed)));
    lpOpener->start();
    return lpOpener;
}

openReferralURL::openReferralURL(std::string szUrl, std::function<void()> lpOnFailed)
    : _szUrl(std::move(szUrl)), _lpOnFailed(std::move(lpOnFailed)) {}

openReferralURL::~openReferralURL() {
    if (_nRequestId)
        vrxHttpClient::cancel(_nRequestId);
    KRunLoop::removeTimer(_nLongDelayTimer);
    KRunLoop::removeTimer(_nLeaveTimer);
}

void openReferralURL::start() {
    const std::weak_ptr<openReferralURL> lpWeak = weak_from_this();
    vrxHttpRequest request;
    request.szUrl = _szUrl;
    vrxHttpHandlers handlers;
    handlers.onRedirect = [lpWeak](const std::string &szTarget) {
        if (auto lpSelf = lpWeak.lock())
            lpSelf->_szUrl = szTarget;
    };
    // The head of the final answer names the last address; its body is not wanted.
    handlers.onResponse = [lpWeak](const vrxHttpResponse &) {
        if (auto lpSelf = lpWeak.lock())
            lpSelf->onAnswered();
    };
    handlers.onDone = [lpWeak](const vrxHttpResponse &response) {
        auto lpSelf = lpWeak.lock();
        if (!lpSelf)
            return;
        lpSelf->_nRequestId = 0;
        if (response.succeeded())
            lpSelf->onAnswered();
        else
            lpSelf->onFailed(response);
    };
    _nRequestId = vrxHttpClient::get(request, std::move(handlers));
    vrxNotice::post(VRXLIB_NOTIFICATION_OPENLINKSHAREURL_STARTED);
    _nLongDelayTimer = KRunLoop::addTimer(kLongDelaySeconds, false, [lpWeak] {
        if (auto lpSelf = lpWeak.lock())
            lpSelf->onLongDelay();
    });
}

void openReferralURL::onAnswered() {
    if (_bEnded || _nLeaveTimer)
        return;
    if (_nRequestId) {
        vrxHttpClient::cancel(_nRequestId);
        _nRequestId = 0;
    }
    // The link is no longer being opened: no LONGDELAY after this.
    KRunLoop::removeTimer(_nLongDelayTimer);
    _nLongDelayTimer = 0;
    // The browser's helper may turn the run loop while it starts, and a cancel may come in it.
    const std::shared_ptr<openReferralURL> lpKeep = shared_from_this();
    KQRN::logMessage("vrxlib: opening link '%s'", _szUrl.c_str());
    // The browser's answer may come after the opener has left its slot: it keeps what it calls.
    vrxUrlOpener::open(_szUrl, [lpOnFailed = _lpOnFailed](bool bOpened) {
        if (!bOpened && lpOnFailed)
            lpOnFailed();
    });
    if (!_bEnded)
        leaveSlotSoon(true);
}

void openReferralURL::onFailed(const vrxHttpResponse &response) {
    if (_bEnded)
        return;
    KQRN::logMessage("vrxlib: link not opened: %s", response.szErrorText.c_str());
    end();
    leaveSlotSoon(false);
    if (_lpOnFailed)
        _lpOnFailed();
}

void openReferralURL::onLongDelay() {
    _nLongDelayTimer = 0;
    if (!_bEnded && _nRequestId)
        vrxNotice::post(VRXLIB_NOTIFICATION_OPENLINKSHAREURL_LONGDELAY);
}

void openReferralURL::end() {
    if (_nRequestId) {
        vrxHttpClient::cancel(_nRequestId);
        _nRequestId = 0;
    }
    KRunLoop::removeTimer(_nLongDelayTimer);
    _nLongDelayTimer = 0;
    if (_bEnded)
        return;
    _bEnded = true;
    vrxNotice::post(VRXLIB_NOTIFICATION_OPENLINKSHAREURL_ENDED);
}

void openReferralURL::cancel() {
    end();
    KRunLoop::removeTimer(_nLeaveTimer);
    _nLeaveTimer = 0;
}

void openReferralURL::leaveSlotSoon(bool bEnd) {
    const std::weak_ptr<openReferralURL> lpWeak = weak_from_this();
    _nLeaveTimer = KRunLoop::addTimer(kEndDelaySeconds, false, [lpWeak, bEnd] {
        auto lpSelf = lpWeak.lock();
        if (!lpSelf)
            return;
        lpSelf->_nLeaveTimer = 0;
        if (bEnd)
            lpSelf->end();
        vrxutils::openLinkshareURLCompleted(lpSelf.get());
    });
}

void vrxutils::openLinkshareURL(const std::string &szUrl, std::function<void()> lpOnFailed) {
    if (current())
        return;
    if (const char *lpszRefusal = vrxUrlRefusal(szUrl)) {
        // Nothing to wait for: the caller's connecting panel closes in the next pass.
        KQRN::logMessage("vrxlib: link not opened (%s): '%s'", lpszRefusal, szUrl.c_str());
        vrxNotice::postSoon(VRXLIB_NOTIFICATION_OPENLINKSHAREURL_ENDED);
        if (lpOnFailed)
            KRunLoop::post(std::move(lpOnFailed));
        return;
    }
    current() = openReferralURL::initWithURL(szUrl, std::move(lpOnFailed));
}

void vrxutils::cancelCurrentLinkshareURL() {
    std::shared_ptr<openReferralURL> lpOpener = std::move(current());
    if (lpOpener && !lpOpener->hasEnded())
        lpOpener->cancel();
    else
        vrxNotice::post(VRXLIB_NOTIFICATION_OPENLINKSHAREURL_ENDED);
}

void vrxutils::openLinkshareURLCompleted(const openReferralURL *lpOpener) {
    if (lpOpener && current().get() == lpOpener)
        current().reset();
}

bool vrxutils::isOpeningLink() { return current() != nullptr; }

void vrxutils::resetLinkOpener() { current().reset(); }
