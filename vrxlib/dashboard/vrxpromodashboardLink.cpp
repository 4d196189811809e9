// The dashboard's affiliate links: the tracking parameter put into a store link, and the link
// opened when the network can be reached; a page that then does not open is told.

#include "vrxpromodashboardManager.h"

#include "vrxAlert.h"
#include "vrxDevice.h"
#include "vrxInstallId.h"
#include "vrxQuery.h"
#include "vrxReachability.h"
#include "vrxStrings.h"
#include "vrxutils.h"

namespace {

void replaceAll(std::string &szText, const std::string &szWhat, const std::string &szWith) {
    for (size_t nAt = szText.find(szWhat); nAt != std::string::npos; nAt = szText.find(szWhat, nAt + szWith.size()))
        szText.replace(nAt, szWhat.size(), szWith);
}

} // namespace

std::string vrxpromodashboardManager::trackingParameter(const std::string &szUIType, const std::string &szPlace,
                                                        const std::string &szItem) {
    // Every value is escaped: an item name from a server's file must not end the parameter or
    // start another one.
    return "&u1=01" + vrxUrlEscape(szUIType) + "110" + vrxUrlEscape(szPlace) + "0" + vrxUrlEscape(vrxutils::afterLastDot(vrxDevice::bundleIdentifier())) +
           "0" + vrxUrlEscape(szItem) + "0" + vrxUrlEscape(vrxInstallId::getIfAllowed()) + "&";
}

std::string vrxpromodashboardManager::linkWithTrackingParameter(const std::string &szLink,
                                                                const std::string &szParameter) {
    std::string szResult = szLink;
    replaceAll(szResult, "&amp;", "&");
    return vrxReplaceTrackingPart(szResult, szParameter);
}

bool vrxpromodashboardManager::navigateToLinkShareURL(const std::string &szLink, const std::string &szPlace,
                                                      const std::string &szItem) {
    if (!vrxReachability::isNetworkReachable()) {
        vrxAlert::showNotice("", vrxStrings::stringFromKey("vrxpromodashboard/no_connection"));
        return false;
    }
    if (szLink.empty())
        return true;
    // Taken now: the dashboard and its tables may be gone by the time the browser gives up.
    const std::string szFailed = vrxStrings::stringFromKey("vrxpromodashboard/page_failed");
    vrxutils::openLinkshareURL(
        linkWithTrackingParameter(szLink, trackingParameter(currentUITypeAsString(), szPlace, szItem)),
        [szFailed] { vrxAlert::showNotice(szFailed, ""); });
    return true;
}
