// The endpoint setting: idle while it is empty, URLs of its services once it is set.

#include "vrxEndpoint.h"

#include "KQRN.h"

#include <atomic>

namespace {

// One flag for all callers, whatever setting they pass: after the first empty one is logged, later
// ones stay silent until resetLog.
std::atomic<bool> g_bNoEndpointLogged{false};

} // namespace

bool vrxEndpoint::isSet(const std::string &szEndpoint) {
    if (!szEndpoint.empty())
        return true;
    // The exchange sets the flag and reads its old value in one step, so threads arriving together
    // log once.
    if (!g_bNoEndpointLogged.exchange(true))
        KQRN::logMessage("no publisher endpoint set");
    return false;
}

std::string vrxEndpoint::url(const std::string &szEndpoint, std::string_view szPath, const vrxQuery &query) {
    if (!isSet(szEndpoint))
        return std::string();
    std::string szUrl = szEndpoint;
    while (!szUrl.empty() && szUrl.back() == '/')
        szUrl.pop_back();
    while (!szPath.empty() && szPath.front() == '/')
        szPath.remove_prefix(1);
    szUrl += '/';
    szUrl += szPath;
    if (!query.empty()) {
        szUrl += '?';
        szUrl += query.str();
    }
    return szUrl;
}

void vrxEndpoint::resetLog() { g_bNoEndpointLogged = false; }
