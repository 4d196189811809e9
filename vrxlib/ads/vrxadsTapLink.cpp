// The banner's link decided: action, affiliate link with its tracking part, web page, or none.

#include "vrxadsTapLink.h"

#include "vrxQuery.h"
#include "vrxUrlOpener.h"
#include "vrxutils.h"

#include <strings.h>

#include <string_view>

namespace {

// Tests a link in a fixed order, action first, then web address, then affiliate host, and the
// first match decides. Nothing is opened here: the caller gets a kind and the text that goes with
// it. An affiliate link comes back with its tracking part already replaced, and the other kinds
// never reach that step.
constexpr std::string_view kActionScheme = "action:";

// The length test comes first, and the compare is bounded because a string_view need not end in a
// zero byte.
bool startsWithNoCase(const std::string &szText, std::string_view szStart) {
    return szText.size() >= szStart.size() && strncasecmp(szText.c_str(), szStart.data(), szStart.size()) == 0;
}

/** The host of a web address: its authority without user part and port. */
std::string hostOf(const std::string &szUrl) {
    const size_t nStart = szUrl.find("://");
    if (nStart == std::string::npos)
        return {};
    const size_t nAuthority = nStart + 3;
    const size_t nEnd = szUrl.find_first_of("/?#", nAuthority);
    std::string szHost = szUrl.substr(nAuthority, nEnd == std::string::npos ? std::string::npos : nEnd - nAuthority);
    // The user part goes before the port, since it may hold a colon itself: "me:pw@host:80"
    // becomes "host:80", then "host".
    if (const size_t nAt = szHost.rfind('@'); nAt != std::string::npos)
        szHost.erase(0, nAt + 1);
    if (const size_t nColon = szHost.find(':'); nColon != std::string::npos)
        szHost.erase(nColon);
    return szHost;
}

} // namespace

std::string vrxadsTrackingPart(const std::string &szBundleIdentifier, const std::string &szAdIdentifier) {
    std::string szAd = vrxutils::afterLastDot(szAdIdentifier);
    if (const size_t nUnderscore = szAd.find('_'); nUnderscore != std::string::npos)
        szAd.erase(nUnderscore);
    // Application "com.maker.game" with ad "com.maker.spring_2" gives "&u1=adbanner0game0spring&".
    return "&u1=adbanner0" + vrxUrlEscape(vrxutils::afterLastDot(szBundleIdentifier)) + "0" + vrxUrlEscape(szAd) + "&";
}

vrxadsTapTarget vrxadsTapTargetOf(const std::string &szLink, const std::string &szClickHost,
                                  const std::string &szBundleIdentifier, const std::string &szAdIdentifier) {
    if (startsWithNoCase(szLink, kActionScheme))
        return {vrxadsTapKind::ACTION, szLink.substr(kActionScheme.size())};
    if (!vrxUrlOpener::isWebAddress(szLink))
        return {};
    // An empty click host is ruled out first, since hostOf gives an empty text for a link without
    // a host and the two would match.
    if (!szClickHost.empty() && strcasecmp(hostOf(szLink).c_str(), szClickHost.c_str()) == 0)
        return {vrxadsTapKind::AFFILIATE, vrxReplaceTrackingPart(szLink, vrxadsTrackingPart(szBundleIdentifier, szAdIdentifier))};
    return {vrxadsTapKind::WEB, szLink};
}
