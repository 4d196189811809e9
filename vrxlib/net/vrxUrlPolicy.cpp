// The address rules of the publisher library's requests, over libcurl's URL parser.

#include "vrxUrlPolicy.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>

#include <cstring>

namespace {

/** The parts of a URL the rules look at; bValid false when libcurl cannot read it. */
struct vrxUrlParts {
    // Splits a URL with libcurl's parser into a few flags and decides from them whether a request
    // or redirect may go ahead. readUrl fills the flags, asking vrxIsLoopbackHost about the host;
    // vrxUrlRefusal judges one address, and vrxRedirectRefusal applies that to the target before
    // comparing both ends. Refusals are string literals, so callers free nothing.
    bool bValid = false;
    bool bHttps = false;
    bool bHttp = false;
    bool bLoopback = false;
};

std::string urlPart(CURLU *lpUrl, CURLUPart nPart) {
    char *lpszPart = nullptr;
    std::string szPart;
    if (curl_url_get(lpUrl, nPart, &lpszPart, 0) == CURLUE_OK && lpszPart)
        szPart = lpszPart;
    // libcurl allocates the part, so it is copied and then released with curl_free, which accepts
    // null.
    curl_free(lpszPart);
    return szPart;
}

vrxUrlParts readUrl(const std::string &szUrl) {
    vrxUrlParts parts;
    CURLU *lpUrl = curl_url();
    // Other schemes are read too, so that they are refused by name rather than as unreadable.
    if (lpUrl && curl_url_set(lpUrl, CURLUPART_URL, szUrl.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        const std::string szScheme = urlPart(lpUrl, CURLUPART_SCHEME);
        const std::string szHost = urlPart(lpUrl, CURLUPART_HOST);
        parts.bValid = !szScheme.empty() && !szHost.empty();
        parts.bHttps = strcasecmp(szScheme.c_str(), "https") == 0;
        parts.bHttp = strcasecmp(szScheme.c_str(), "http") == 0;
        parts.bLoopback = vrxIsLoopbackHost(szHost);
    }
    curl_url_cleanup(lpUrl);
    return parts;
}

} // namespace

bool vrxIsLoopbackHost(std::string_view szHost) {
    // libcurl gives an IPv6 host in brackets, which inet_pton does not accept.
    if (szHost.size() >= 2 && szHost.front() == '[' && szHost.back() == ']')
        szHost = szHost.substr(1, szHost.size() - 2);
    const std::string szName(szHost);
    if (strcasecmp(szName.c_str(), "localhost") == 0)
        return true;
    in_addr address4{};
    if (inet_pton(AF_INET, szName.c_str(), &address4) == 1)
        return (ntohl(address4.s_addr) >> 24) == 127;
    in6_addr address6{};
    if (inet_pton(AF_INET6, szName.c_str(), &address6) == 1)
        return std::memcmp(&address6, &in6addr_loopback, sizeof(address6)) == 0;
    return false;
}

const char *vrxUrlRefusal(const std::string &szUrl) {
    const vrxUrlParts parts = readUrl(szUrl);
    if (!parts.bValid)
        return "not a URL with a scheme and a host";
    if (parts.bHttps)
        return nullptr;
    if (!parts.bHttp)
        return "a scheme other than https";
    if (!parts.bLoopback)
        return "plain http to a host that is not a loopback address";
    return nullptr;
}

const char *vrxRedirectRefusal(const std::string &szFrom, const std::string &szTo) {
    if (const char *lpszRefusal = vrxUrlRefusal(szTo))
        return lpszRefusal;
    const vrxUrlParts from = readUrl(szFrom);
    const vrxUrlParts to = readUrl(szTo);
    // Needed besides the target's own check, which would accept plain http to a loopback address.
    if (from.bHttps && !to.bHttps)
        return "a redirect from https to plain http";
    // Applies to https targets too: a loopback server cannot send the request on to an outside
    // host.
    if (from.bLoopback && !to.bLoopback)
        return "a redirect from a loopback address to another host";
    return nullptr;
}
