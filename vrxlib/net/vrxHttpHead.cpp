// An answer's head read line by line, and a redirect's target.

#include "vrxHttpHead.h"

#include <curl/curl.h>

#include <strings.h>

namespace {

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

} // namespace

int32_t vrxHttpStatusOf(std::string_view szLine) {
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

const std::string *vrxHttpFindHeader(const std::vector<std::pair<std::string, std::string>> &headers,
                                     std::string_view szName) {
    for (const auto &[szKey, szValue] : headers)
        if (szKey.size() == szName.size() && strncasecmp(szKey.c_str(), szName.data(), szName.size()) == 0)
            return &szValue;
    return nullptr;
}

std::optional<uint64_t> vrxHttpDecimal(std::string_view szText) {
    if (szText.empty())
        return std::nullopt;
    uint64_t nValue = 0;
    for (char c : szText) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const uint64_t nDigit = uint64_t(c - '0');
        if (nValue > (UINT64_MAX - nDigit) / 10)
            return std::nullopt;
        nValue = nValue * 10 + nDigit;
    }
    return nValue;
}

bool vrxHttpHead::takeLine(std::string_view szRaw) {
    _nBytes += szRaw.size();
    if (_bTooLarge || _nBytes > kMaxBytes) {
        _bTooLarge = true;
        return false;
    }
    const std::string_view szLine = trimmed(szRaw);
    if (szLine.starts_with("HTTP/")) {
        // A new answer begins (after an informational one, the status line comes again).
        _nStatus = vrxHttpStatusOf(szLine);
        _headers.clear();
        _bDone = false;
        return true;
    }
    if (szLine.empty()) {
        if (_nStatus >= 200)
            _bDone = true;
        return true;
    }
    // A line with no name before its colon (a stray line end counts as none) is left out.
    const size_t nColon = szLine.find(':');
    if (nColon == std::string_view::npos)
        return true;
    const std::string_view szName = trimmed(szLine.substr(0, nColon));
    if (!szName.empty())
        _headers.emplace_back(std::string(szName), std::string(trimmed(szLine.substr(nColon + 1))));
    return true;
}

bool vrxHttpHead::isRedirect() const { return _bDone && isRedirectStatus(_nStatus) && header("Location"); }

const std::string *vrxHttpHead::header(std::string_view szName) const { return vrxHttpFindHeader(_headers, szName); }

std::optional<uint64_t> vrxHttpHead::declaredLength() const {
    const std::string *lpszLength = header("Content-Length");
    return lpszLength ? vrxHttpDecimal(*lpszLength) : std::nullopt;
}

std::string vrxHttpRedirectTarget(const std::string &szFrom, const std::string &szLocation) {
    // A NUL would end the text libcurl reads early: such a target is not the one the server sent.
    if (szLocation.empty() || szFrom.empty() || szLocation.find('\0') != std::string::npos ||
        szFrom.find('\0') != std::string::npos)
        return std::string();
    std::string szTarget;
    CURLU *lpTarget = curl_url();
    char *lpszTarget = nullptr;
    // A relative Location is read against the URL of the hop that answered it.
    if (lpTarget && curl_url_set(lpTarget, CURLUPART_URL, szFrom.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_set(lpTarget, CURLUPART_URL, szLocation.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(lpTarget, CURLUPART_URL, &lpszTarget, CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK && lpszTarget)
        szTarget = lpszTarget;
    curl_free(lpszTarget);
    curl_url_cleanup(lpTarget);
    return szTarget;
}
