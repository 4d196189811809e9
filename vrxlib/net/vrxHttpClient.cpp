// The requests in flight, the run loop's pass hook that moves them, the redirect hops and the
// delivery of every callback on the main thread.

#include "vrxHttpClient.h"

#include "KQRN.h"
#include "KRunLoop.h"
#include "vrxHttpTransfer.h"
#include "vrxUrlPolicy.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct vrxHttpState {
    CURLM *lpMulti = nullptr;
    std::map<int32_t, std::unique_ptr<vrxHttpTransfer>> transfers;
    /** Ended or cancelled requests, kept until no callback of theirs can still be running. */
    std::vector<std::unique_ptr<vrxHttpTransfer>> ended;
    int32_t nNextId = 1;
    int32_t nHookId = 0;
    bool bPumping = false;

    ~vrxHttpState() {
        transfers.clear();
        ended.clear();
        if (lpMulti)
            curl_multi_cleanup(lpMulti);
    }
};

vrxHttpState &state() {
    static vrxHttpState g_state;
    return g_state;
}

CURLM *multi() {
    static std::once_flag g_curlReady;
    std::call_once(g_curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto &s = state();
    if (!s.lpMulti) {
        s.lpMulti = curl_multi_init();
        // Like a browser: at most six connections to one host, further requests wait for one.
        if (s.lpMulti)
            curl_multi_setopt(s.lpMulti, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
    }
    return s.lpMulti;
}

vrxHttpTransfer *find(int32_t nId) {
    auto &s = state();
    auto it = s.transfers.find(nId);
    return it == s.transfers.end() ? nullptr : it->second.get();
}

/** Takes a request out of the ones in flight; it stays alive until the pump ends. */
void retire(int32_t nId) {
    auto &s = state();
    auto it = s.transfers.find(nId);
    if (it == s.transfers.end())
        return;
    it->second->detach();
    s.ended.push_back(std::move(it->second));
    s.transfers.erase(it);
}

void releaseWhenIdle() {
    auto &s = state();
    if (s.bPumping)
        return;
    s.ended.clear();
    if (s.transfers.empty() && s.nHookId) {
        KRunLoop::removePassHook(s.nHookId);
        s.nHookId = 0;
    }
}

/** Why nothing more goes out once the desktop asked the program to quit. */
constexpr const char *kQuitting = "the program is quitting";

/** Every request not yet finished ends with the quit, one started since too (libcurl has sent
 *  nothing for it yet); their callbacks follow in this pump. */
void endForTheQuit() {
    for (auto &entry : state().transfers)
        if (!entry.second->_bFinished)
            entry.second->finish(vrxHttpError::FAILED, kQuitting);
}

void startHop(vrxHttpTransfer &t, const std::string &szUrl) {
    CURLM *lpMulti = multi();
    if (!lpMulti)
        t.finish(vrxHttpError::FAILED, "libcurl could not start");
    else
        t.startHop(lpMulti, szUrl);
}

/** The last hop answered with a redirect: checks it and sends the next hop. */
void followRedirect(vrxHttpTransfer &t) {
    const int32_t nId = t._nId;
    const std::string szTarget = t.redirectTarget();
    if (szTarget.empty()) {
        t.finish(vrxHttpError::REFUSED_REDIRECT, "a redirect whose target cannot be read");
        return;
    }
    if (t._nRedirects >= t._request.nMaxRedirects) {
        t.finish(vrxHttpError::TOO_MANY_REDIRECTS, "more than " + std::to_string(t._request.nMaxRedirects) + " redirects");
        return;
    }
    if (const char *lpszRefusal = vrxRedirectRefusal(t._szUrl, szTarget)) {
        t.finish(vrxHttpError::REFUSED_REDIRECT, lpszRefusal);
        return;
    }
    t._nRedirects++;
    t.detach();
    if (t._handlers.onRedirect) {
        t._handlers.onRedirect(szTarget);
        if (!find(nId))
            return; // cancelled by the hook
    }
    startHop(t, szTarget);
}

vrxHttpResponse headOf(const vrxHttpTransfer &t) {
    vrxHttpResponse head;
    head.nStatus = t._head.status();
    head.headers = t._head.headers();
    head.szFinalUrl = t._szUrl;
    head.nRedirects = t._nRedirects;
    return head;
}

/** Runs what is due for one request: its hop's end, its time-out, then its callbacks in the
 *  order the answer came. Any callback may cancel the request: each step looks it up again. */
void deliver(int32_t nId, double fNow) {
    vrxHttpTransfer *t = find(nId);
    if (!t)
        return;
    if (t->_bHopDone && !t->_bFinished) {
        t->_bHopDone = false;
        const bool bRedirectEnded = t->_nHopCode == CURLE_OK || t->_nHopCode == CURLE_WRITE_ERROR;
        if (t->_bRedirect && bRedirectEnded && !t->_head.isTooLarge())
            followRedirect(*t);
        else
            t->finishFromCode(t->_nHopCode);
        if (!(t = find(nId)))
            return;
    }
    if (!t->_bFinished && t->_fDeadline > 0 && fNow >= t->_fDeadline)
        t->finish(vrxHttpError::TIMED_OUT, "no answer within " + std::to_string(t->_request.fTimeoutSeconds) + " s");
    if (t->_bHeadPending) {
        t->_bHeadPending = false;
        if (t->_handlers.onResponse) {
            t->_handlers.onResponse(headOf(*t));
            if (!(t = find(nId)))
                return;
        }
    }
    if (t->_szBody.size() > t->_nDataDelivered) {
        // The new bytes, read in place: the transfer outlives the callback even when cancelled.
        const std::string_view szChunk = std::string_view(t->_szBody).substr(t->_nDataDelivered);
        t->_nDataDelivered = t->_szBody.size();
        if (t->_handlers.onData) {
            t->_handlers.onData(szChunk);
            if (!(t = find(nId)))
                return;
        }
    }
    if (t->_bFinished) {
        t->takeBody();
        retire(nId);
        if (!t->_result.succeeded())
            KQRN::logMessage("vrxlib: request %d failed: %s", nId, t->_result.szErrorText.c_str());
        if (t->_handlers.onDone)
            t->_handlers.onDone(t->_result);
    }
}

} // namespace

int32_t vrxHttpClient::get(const vrxHttpRequest &request, vrxHttpHandlers handlers) {
    auto &s = state();
    const int32_t nId = s.nNextId++;
    auto lpTransfer = std::make_unique<vrxHttpTransfer>(nId, request, std::move(handlers));
    if (request.fTimeoutSeconds > 0)
        lpTransfer->_fDeadline = KRunLoop::now() + request.fTimeoutSeconds;
    if (const char *lpszRefusal = vrxUrlRefusal(request.szUrl)) {
        lpTransfer->_szUrl = request.szUrl;
        lpTransfer->finish(vrxHttpError::REFUSED_URL, lpszRefusal);
    } else {
        startHop(*lpTransfer, request.szUrl);
    }
    s.transfers.emplace(nId, std::move(lpTransfer));
    if (!s.nHookId)
        s.nHookId = KRunLoop::addPassHook(&vrxHttpClient::pump);
    return nId;
}

int32_t vrxHttpClient::get(const std::string &szUrl, std::function<void(const vrxHttpResponse &)> lpOnDone) {
    vrxHttpRequest request;
    request.szUrl = szUrl;
    vrxHttpHandlers handlers;
    handlers.onDone = std::move(lpOnDone);
    return get(request, std::move(handlers));
}

void vrxHttpClient::cancel(int32_t nRequestId) {
    retire(nRequestId);
    releaseWhenIdle();
}

int32_t vrxHttpClient::getActiveCount() { return int32_t(state().transfers.size()); }

void vrxHttpClient::pump() {
    auto &s = state();
    if (s.bPumping)
        return;
    s.bPumping = true;
    if (KRunLoop::isQuitRequested()) {
        endForTheQuit();
    } else if (s.lpMulti && !s.transfers.empty()) {
        int nRunning = 0;
        curl_multi_perform(s.lpMulti, &nRunning);
        int nQueued = 0;
        while (CURLMsg *lpMessage = curl_multi_info_read(s.lpMulti, &nQueued)) {
            vrxHttpTransfer *t = nullptr;
            if (lpMessage->msg != CURLMSG_DONE || curl_easy_getinfo(lpMessage->easy_handle, CURLINFO_PRIVATE, &t) != CURLE_OK || !t)
                continue;
            t->_bHopDone = true;
            t->_nHopCode = lpMessage->data.result;
        }
    }
    std::vector<int32_t> ids;
    ids.reserve(s.transfers.size());
    for (const auto &entry : s.transfers)
        ids.push_back(entry.first);
    const double fNow = KRunLoop::now();
    for (int32_t nId : ids)
        deliver(nId, fNow);
    s.bPumping = false;
    releaseWhenIdle();
}

void vrxHttpClient::reset() {
    auto &s = state();
    s.transfers.clear();
    s.ended.clear();
    if (s.nHookId)
        KRunLoop::removePassHook(s.nHookId);
    s.nHookId = 0;
    s.bPumping = false;
    if (s.lpMulti)
        curl_multi_cleanup(s.lpMulti);
    s.lpMulti = nullptr;
}
