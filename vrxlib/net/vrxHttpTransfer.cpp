// One request in flight: libcurl's handle with the project's rules set on it, the response read
// from libcurl's header and body callbacks, and the request's result.

#include "vrxHttpTransfer.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

/** The most header bytes one hop may send (its status line and every header line). */
constexpr size_t kMaxHeaderBytes = 64 * 1024;

bool isRedirectStatus(int32_t nStatus) {
    return nStatus == 301 || nStatus == 302 || nStatus == 303 || nStatus == 307 || nStatus == 308;
}

std::string_view trimmed(std::string_view szText) {
    while (!szText.empty() && (szText.front() == ' ' || szText.front() == '\t'))
        szText.remove_prefix(1);
    while (!szText.empty() && (szText.back() == ' ' || szText.back() == '\t' || szText.back() == '\r' || szText.back() == '\n'))
        szText.remove_suffix(1);
    return szText;
}

/** The status of a status line ("HTTP/1.1 404 Not Found", "HTTP/2 200"); 0 when unreadable. */
int32_t statusOf(std::string_view szLine) {
    const size_t nSpace = szLine.find(' ');
    if (nSpace == std::string_view::npos || szLine.size() < nSpace + 4)
        return 0;
    int32_t nStatus = 0;
    for (size_t i = nSpace + 1; i < nSpace + 4; i++) {
        if (szLine[i] < '0' || szLine[i] > '9')
            return 0;
        nStatus = nStatus * 10 + (szLine[i] - '0');
    }
    return nStatus;
}

} // namespace

std::string vrxHttpResponse::header(std::string_view szName) const {
    for (const auto &[szKey, szValue] : headers)
        if (szKey.size() == szName.size() && strncasecmp(szKey.c_str(), szName.data(), szName.size()) == 0)
            return szValue;
    return std::string();
}

vrxHttpTransfer::vrxHttpTransfer(int32_t nId, const vrxHttpRequest &request, vrxHttpHandlers handlers)
    : _nId(nId), _request(request), _handlers(std::move(handlers)) {}

vrxHttpTransfer::~vrxHttpTransfer() {
    detach();
    if (_lpEasy)
        curl_easy_cleanup(_lpEasy);
    curl_url_cleanup(_lpUrl);
}

void vrxHttpTransfer::clearHop() {
    _nStatus = 0;
    _headers.clear();
    _nHeaderBytes = 0;
    _bHeadersDone = false;
    _bRedirect = false;
    _bHeadersTooLarge = false;
    _bBodyTooLarge = false;
    _szBody.clear();
    _bHeadPending = false;
    _nDataDelivered = 0;
    _bHopDone = false;
    _nHopCode = CURLE_OK;
    _szCurlError[0] = 0;
}

bool vrxHttpTransfer::startHop(CURLM *lpMulti, const std::string &szUrl) {
    detach();
    clearHop();
    _szUrl = szUrl;
    if (!_lpEasy) {
        _lpEasy = curl_easy_init();
        if (!_lpEasy) {
            finish(vrxHttpError::FAILED, "libcurl could not make a handle");
            return false;
        }
        const long nMaxBody = long(std::min<size_t>(_request.nMaxBodyBytes, size_t(LONG_MAX)));
        curl_easy_setopt(_lpEasy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(_lpEasy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_lpEasy, CURLOPT_HTTPGET, 1L);
        // Redirects are followed by the client, one checked hop at a time.
        curl_easy_setopt(_lpEasy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(_lpEasy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(_lpEasy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(_lpEasy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(_lpEasy, CURLOPT_SSL_VERIFYHOST, 2L);
        // The loopback never goes through a proxy that the environment may name.
        curl_easy_setopt(_lpEasy, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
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
    curl_easy_setopt(_lpEasy, CURLOPT_CURLU, lpUrl);
    curl_url_cleanup(_lpUrl);
    _lpUrl = lpUrl;
    if (curl_multi_add_handle(lpMulti, _lpEasy) != CURLM_OK) {
        finish(vrxHttpError::FAILED, "libcurl could not start the transfer");
        return false;
    }
    _lpMulti = lpMulti;
    return true;
}

void vrxHttpTransfer::detach() {
    if (_lpMulti && _lpEasy)
        curl_multi_remove_handle(_lpMulti, _lpEasy);
    _lpMulti = nullptr;
}

void vrxHttpTransfer::reserveDeclaredLength() {
    for (const auto &[szKey, szValue] : _headers) {
        if (strcasecmp(szKey.c_str(), "Content-Length") != 0)
            continue;
        char *lpszEnd = nullptr;
        const unsigned long long nLength = strtoull(szValue.c_str(), &lpszEnd, 10);
        // Within the cap only: a larger declared length fails the hop anyway.
        if (lpszEnd && *lpszEnd == 0 && nLength <= _request.nMaxBodyBytes)
            _szBody.reserve(size_t(nLength));
        return;
    }
}

const std::string *vrxHttpTransfer::location() const {
    for (const auto &[szKey, szValue] : _headers)
        if (strcasecmp(szKey.c_str(), "Location") == 0)
            return &szValue;
    return nullptr;
}

std::string vrxHttpTransfer::redirectTarget() const {
    const std::string szLocation = location() ? *location() : std::string();
    if (szLocation.empty() || !_lpUrl)
        return std::string();
    std::string szTarget;
    CURLU *lpTarget = curl_url_dup(_lpUrl);
    // A relative Location is read against the URL of the hop that answered it.
    char *lpszTarget = nullptr;
    if (lpTarget && curl_url_set(lpTarget, CURLUPART_URL, szLocation.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(lpTarget, CURLUPART_URL, &lpszTarget, CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK && lpszTarget)
        szTarget = lpszTarget;
    curl_free(lpszTarget);
    curl_url_cleanup(lpTarget);
    return szTarget;
}

void vrxHttpTransfer::finish(vrxHttpError nError, const std::string &szErrorText) {
    detach();
    _bFinished = true;
    _result.nError = nError;
    _result.szErrorText = szErrorText;
    _result.nStatus = _bHeadersDone ? _nStatus : 0;
    _result.headers = _bHeadersDone ? _headers : decltype(_headers)();
    _result.szFinalUrl = _szUrl;
    _result.nRedirects = _nRedirects;
}

void vrxHttpTransfer::finishFromCode(CURLcode nCode) {
    // libcurl refuses a header line longer than it reads (100 KiB) before the header callback
    // sees it, with "Out of memory".
    const bool bHeaderLineTooLong = nCode == CURLE_OUT_OF_MEMORY && !_bHeadersDone;
    if (_bBodyTooLarge || nCode == CURLE_FILESIZE_EXCEEDED) {
        finish(vrxHttpError::BODY_TOO_LARGE, "the body is larger than " + std::to_string(_request.nMaxBodyBytes) + " bytes");
    } else if (_bHeadersTooLarge || bHeaderLineTooLong) {
        finish(vrxHttpError::FAILED, "the headers are larger than " + std::to_string(kMaxHeaderBytes) + " bytes");
    } else if (nCode != CURLE_OK) {
        std::string szText = curl_easy_strerror(nCode);
        if (_szCurlError[0])
            szText += std::string(": ") + _szCurlError;
        finish(nCode == CURLE_OPERATION_TIMEDOUT ? vrxHttpError::TIMED_OUT : vrxHttpError::FAILED, szText);
    } else if (!_bHeadersDone) {
        finish(vrxHttpError::FAILED, "no HTTP response");
    } else {
        finish(vrxHttpError::NONE, std::string());
    }
}

void vrxHttpTransfer::takeBody() {
    if (_result.succeeded())
        _result.szBody = std::move(_szBody);
    _szBody.clear();
}

size_t vrxHttpTransfer::onHeaderLine(char *lpData, size_t nSize, size_t nCount, void *lpTransfer) {
    auto &t = *static_cast<vrxHttpTransfer *>(lpTransfer);
    const size_t nBytes = nSize * nCount;
    t._nHeaderBytes += nBytes;
    if (t._nHeaderBytes > kMaxHeaderBytes) {
        t._bHeadersTooLarge = true;
        return 0;
    }
    const std::string_view szLine = trimmed(std::string_view(lpData, nBytes));
    if (szLine.starts_with("HTTP/")) {
        // A new response begins (after an informational one, the status line comes again).
        t._nStatus = statusOf(szLine);
        t._headers.clear();
        t._bHeadersDone = false;
        return nBytes;
    }
    if (szLine.empty()) {
        if (t._nStatus >= 200) {
            t._bHeadersDone = true;
            t._bRedirect = isRedirectStatus(t._nStatus) && t.location();
            t._bHeadPending = !t._bRedirect;
            if (t._bHeadPending)
                t.reserveDeclaredLength();
        }
        return nBytes;
    }
    const size_t nColon = szLine.find(':');
    if (nColon != std::string_view::npos && nColon > 0)
        t._headers.emplace_back(std::string(trimmed(szLine.substr(0, nColon))), std::string(trimmed(szLine.substr(nColon + 1))));
    return nBytes;
}

size_t vrxHttpTransfer::onBodyBytes(char *lpData, size_t nSize, size_t nCount, void *lpTransfer) {
    auto &t = *static_cast<vrxHttpTransfer *>(lpTransfer);
    const size_t nBytes = nSize * nCount;
    // Any count other than nBytes stops the hop: a redirect's body is not read.
    if (t._bRedirect)
        return 0;
    if (nBytes > t._request.nMaxBodyBytes - t._szBody.size()) {
        t._bBodyTooLarge = true;
        return 0;
    }
    t._szBody.append(lpData, nBytes);
    return nBytes;
}
