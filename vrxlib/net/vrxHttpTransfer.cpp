// One request in flight: libcurl's handle with the project's rules set on it, the response read
// from libcurl's header and body callbacks, and the request's result.

#include "vrxHttpTransfer.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

// Runs one request as a series of hops over a single reused easy handle. startHop clears the
// response state, configures the handle on first use and adds it to the multi handle; libcurl then
// calls onHeaderLine and onBodyBytes, which record the head and body here. finishFromCode turns
// libcurl's code and the recorded flags into a result through finish, and takeBody moves the body
// in last. Both startHop and finish detach first, so the handle sits in at most one multi handle.
std::string vrxHttpResponse::header(std::string_view szName) const {
    const std::string *lpszValue = vrxHttpFindHeader(headers, szName);
    return lpszValue ? *lpszValue : std::string();
}

bool vrxHttpResponse::cameWhole() const {
    // Without a Content-Length there is nothing to compare, so the body counts as whole. With one,
    // "10" and 7 bytes received gives false, and so does a value that does not parse.
    if (!vrxHttpFindHeader(headers, "Content-Length"))
        return true;
    const std::optional<uint64_t> nLength = vrxHttpDecimal(header("Content-Length"));
    return nLength && *nLength == szBody.size();
}

vrxHttpTransfer::vrxHttpTransfer(int32_t nId, const vrxHttpRequest &request, vrxHttpHandlers handlers)
    : _nId(nId), _request(request), _handlers(std::move(handlers)) {}

vrxHttpTransfer::~vrxHttpTransfer() {
    // libcurl wants an easy handle out of its multi handle before it is cleaned up. The URL handle
    // goes last because the easy handle still refers to it; cleaning up a null one is allowed.
    detach();
    if (_lpEasy)
        curl_easy_cleanup(_lpEasy);
    curl_url_cleanup(_lpUrl);
}

// Resets what a single hop records. The URL, the redirect count and the result belong to the whole
// request and stay.
void vrxHttpTransfer::clearHop() {
    _head.clear();
    _bRedirect = false;
    _bBodyTooLarge = false;
    _szBody.clear();
    _bHeadPending = false;
    // An offset into _szBody, so it must return to 0 whenever the body is emptied.
    _nDataDelivered = 0;
    _bHopDone = false;
    _nHopCode = CURLE_OK;
    // A message left from an earlier hop would otherwise be appended to this hop's error text.
    _szCurlError[0] = 0;
}

bool vrxHttpTransfer::startHop(CURLM *lpMulti, const std::string &szUrl) {
    detach();
    clearHop();
    _szUrl = szUrl;
    // Options persist on the handle, so they are set for the first hop only. The pointers to this
    // object given below stay valid because a transfer can be neither copied nor moved.
    if (!_lpEasy) {
        _lpEasy = curl_easy_init();
        if (!_lpEasy) {
            finish(vrxHttpError::FAILED, "libcurl could not make a handle");
            return false;
        }
        // Clamped so that a huge cap does not turn negative as a long. A cap of 0 is not passed
        // on, since libcurl reads 0 as no limit; onBodyBytes then refuses the first byte itself.
        const long nMaxBody = long(std::min<size_t>(_request.nMaxBodyBytes, size_t(LONG_MAX)));
        curl_easy_setopt(_lpEasy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(_lpEasy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_lpEasy, CURLOPT_HTTPGET, 1L);
        // Redirects are followed by the client, one checked hop at a time.
        curl_easy_setopt(_lpEasy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(_lpEasy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(_lpEasy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(_lpEasy, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 makes libcurl require that the certificate names the host.
        curl_easy_setopt(_lpEasy, CURLOPT_SSL_VERIFYHOST, 2L);
        // The loopback never goes through a proxy that the environment may name.
        curl_easy_setopt(_lpEasy, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
        // Zero or a negative setting gives 15 seconds; a setting of 5 stays 5.
        curl_easy_setopt(_lpEasy, CURLOPT_CONNECTTIMEOUT, long(_request.nConnectTimeoutSeconds > 0 ? _request.nConnectTimeoutSeconds : 15));
        // A declared length over the cap fails at once; a body without one at the cap (onBodyBytes).
        if (nMaxBody > 0)
            curl_easy_setopt(_lpEasy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(nMaxBody));
        curl_easy_setopt(_lpEasy, CURLOPT_HEADERFUNCTION, &vrxHttpTransfer::onHeaderLine);
        curl_easy_setopt(_lpEasy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(_lpEasy, CURLOPT_WRITEFUNCTION, &vrxHttpTransfer::onBodyBytes);
        curl_easy_setopt(_lpEasy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(_lpEasy, CURLOPT_ERRORBUFFER, _szCurlError);
    }
    CURLU *lpUrl = curl_url();
    if (!lpUrl || curl_url_set(lpUrl, CURLUPART_URL, szUrl.c_str(), 0) != CURLUE_OK) {
        curl_url_cleanup(lpUrl);
        finish(vrxHttpError::REFUSED_URL, "not a URL libcurl can request");
        return false;
    }
    // libcurl keeps the pointer rather than a copy, so the new URL handle is set before the old
    // one is freed, and is then held in _lpUrl while the easy handle may use it.
    curl_easy_setopt(_lpEasy, CURLOPT_CURLU, lpUrl);
    curl_url_cleanup(_lpUrl);
    _lpUrl = lpUrl;
    if (curl_multi_add_handle(lpMulti, _lpEasy) != CURLM_OK) {
        finish(vrxHttpError::FAILED, "libcurl could not start the transfer");
        return false;
    }
    // Recorded only after the add succeeded: detach takes a non-null _lpMulti to mean that the
    // handle is inside it.
    _lpMulti = lpMulti;
    return true;
}

// May be called repeatedly: the first call clears _lpMulti and later ones do nothing.
void vrxHttpTransfer::detach() {
    if (_lpMulti && _lpEasy)
        curl_multi_remove_handle(_lpMulti, _lpEasy);
    _lpMulti = nullptr;
}

void vrxHttpTransfer::reserveDeclaredLength() {
    // Within the cap only: a larger declared length fails the hop anyway.
    const std::optional<uint64_t> nLength = _head.declaredLength();
    // Reserving up front spares the body repeated regrowth; the cap bounds how much memory a
    // server's header can claim.
    if (nLength && *nLength <= _request.nMaxBodyBytes)
        _szBody.reserve(size_t(*nLength));
}

std::string vrxHttpTransfer::redirectTarget() const {
    const std::string *lpszLocation = _head.header("Location");
    return lpszLocation ? vrxHttpRedirectTarget(_szUrl, *lpszLocation) : std::string();
}

void vrxHttpTransfer::finish(vrxHttpError nError, const std::string &szErrorText) {
    detach();
    _bFinished = true;
    _result.nError = nError;
    _result.szErrorText = szErrorText;
    // Status and headers are copied only from a complete head, so a hop broken off midway reports
    // 0 and no headers. A body that grew too large still reports the status that came before it.
    _result.nStatus = _head.isDone() ? _head.status() : 0;
    _result.headers = _head.isDone() ? _head.headers() : std::vector<std::pair<std::string, std::string>>();
    _result.szFinalUrl = _szUrl;
    _result.nRedirects = _nRedirects;
}

void vrxHttpTransfer::finishFromCode(CURLcode nCode) {
    // libcurl refuses a header line longer than it reads (100 KiB) before the header callback
    // sees it, with "Out of memory".
    const bool bHeaderLineTooLong = nCode == CURLE_OUT_OF_MEMORY && !_head.isDone();
    // The recorded flags are tested before the general error because a callback that stops a hop
    // makes libcurl report only a write error. With a cap of 1000, 900 bytes held and 200 more
    // arriving, that code comes with _bBodyTooLarge set and becomes BODY_TOO_LARGE.
    if (_bBodyTooLarge || nCode == CURLE_FILESIZE_EXCEEDED) {
        finish(vrxHttpError::BODY_TOO_LARGE, "the body is larger than " + std::to_string(_request.nMaxBodyBytes) + " bytes");
    } else if (_head.isTooLarge() || bHeaderLineTooLong) {
        finish(vrxHttpError::FAILED, "the headers are larger than " + std::to_string(vrxHttpHead::kMaxBytes) + " bytes");
    } else if (nCode != CURLE_OK) {
        std::string szText = curl_easy_strerror(nCode);
        if (_szCurlError[0])
            szText += std::string(": ") + _szCurlError;
        finish(nCode == CURLE_OPERATION_TIMEDOUT ? vrxHttpError::TIMED_OUT : vrxHttpError::FAILED, szText);
    } else if (!_head.isDone()) {
        // CURLE_OK alone does not prove that a complete head arrived.
        finish(vrxHttpError::FAILED, "no HTTP response");
    } else {
        finish(vrxHttpError::NONE, std::string());
    }
}

void vrxHttpTransfer::takeBody() {
    // Needs the outcome that finish stored. A failed request gets no partial body, and the buffer
    // is emptied either way.
    if (_result.succeeded())
        _result.szBody = std::move(_szBody);
    _szBody.clear();
}

size_t vrxHttpTransfer::onHeaderLine(char *lpData, size_t nSize, size_t nCount, void *lpTransfer) {
    auto &t = *static_cast<vrxHttpTransfer *>(lpTransfer);
    const size_t nBytes = nSize * nCount;
    // Remembered so that the block below runs once, on the line that completes the head, and not
    // again for header lines after it, such as trailers.
    const bool bWasDone = t._head.isDone();
    // Returning a count other than nBytes makes libcurl abort the transfer.
    if (!t._head.takeLine(std::string_view(lpData, nBytes)))
        return 0;
    if (t._head.isDone() && !bWasDone) {
        t._bRedirect = t._head.isRedirect();
        // A redirect's head is not marked for delivery; only a final response's is.
        t._bHeadPending = !t._bRedirect;
        if (t._bHeadPending)
            t.reserveDeclaredLength();
    }
    return nBytes;
}

size_t vrxHttpTransfer::onBodyBytes(char *lpData, size_t nSize, size_t nCount, void *lpTransfer) {
    auto &t = *static_cast<vrxHttpTransfer *>(lpTransfer);
    const size_t nBytes = nSize * nCount;
    // Any count other than nBytes stops the hop: a redirect's body is not read.
    if (t._bRedirect)
        return 0;
    // Subtracting avoids the overflow that adding the sizes could cause, and cannot wrap because
    // this check keeps the body within the cap. With a cap of 10 and 8 bytes held, 2 more fit and
    // 3 are refused.
    if (nBytes > t._request.nMaxBodyBytes - t._szBody.size()) {
        t._bBodyTooLarge = true;
        return 0;
    }
    t._szBody.append(lpData, nBytes);
    return nBytes;
}
