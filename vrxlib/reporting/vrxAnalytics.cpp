// The analytics client: the session's state under one lock, each entry made into one line of
// compact JSON (which never holds a line end) and handed to the analytics log.

#include "vrxAnalytics.h"

#include "KNotificationCenter.h"
#include "KQRN.h"
#include "vrxAnalyticsLog.h"
#include "vrxDevice.h"
#include "vrxInstallId.h"
#include "vrxJson.h"
#include "vrxValue.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <mutex>

namespace {

std::mutex g_sessionMutex;
bool g_bSession = false;
/** "Not recorded" is said once for each stretch without a session. */
bool g_bToldNoSession = false;
int32_t g_nTerminateObserver = 0;

/** An entry of the given type, stamped with the time in UTC. */
vrxValue entry(const char *lpszType) {
    const std::time_t nNow = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm when = {};
    gmtime_r(&nNow, &when);
    char szTime[32];
    strftime(szTime, sizeof(szTime), "%Y-%m-%dT%H:%M:%SZ", &when);
    return vrxValue{{"time", szTime}, {"type", lpszType}};
}

void record(const vrxValue &line) {
    vrxAnalyticsLog::append(vrxJson::toText(line));
}

/** True when there is a session to record into; else says so once. Under the lock. */
bool hasSessionLocked() {
    if (g_bSession)
        return true;
    if (!g_bToldNoSession) {
        g_bToldNoSession = true;
        KQRN::logMessage("vrxlib: no analytics session; events and errors are not recorded until one starts");
    }
    return false;
}

void endSession() {
    std::lock_guard<std::mutex> guard(g_sessionMutex);
    if (!g_bSession)
        return;
    record(entry("session end"));
    g_bSession = false;
    g_bToldNoSession = false;
}

} // namespace

namespace vrxAnalytics {

void startSession(const std::string &szApplicationKey) {
    if (szApplicationKey.empty())
        return;
    // The id is read before the lock: reading it may save the settings.
    const std::string szInstallId = vrxInstallId::getIfAllowed();
    std::lock_guard<std::mutex> guard(g_sessionMutex);
    if (g_bSession)
        return;
    g_bSession = true;
    g_bToldNoSession = false;
    vrxValue line = entry("session start");
    line["application"] = vrxDevice::bundleIdentifier();
    line["version"] = vrxDevice::bundleVersion();
    if (!szInstallId.empty())
        line["install_id"] = szInstallId;
    record(line);
    if (!g_nTerminateObserver)
        g_nTerminateObserver = KNotificationCenter::addObserver(K_NOTIFICATION_WILL_TERMINATE, [] { endSession(); });
}

void logEvent(const std::string &szName, const vrxEventParameters &parameters) {
    std::lock_guard<std::mutex> guard(g_sessionMutex);
    if (!hasSessionLocked())
        return;
    vrxValue line = entry("event");
    line["name"] = szName;
    if (!parameters.empty()) {
        vrxValue &members = line["parameters"] = vrxValue::object();
        for (const auto &[szKey, szValue] : parameters)
            members[szKey] = szValue;
    }
    record(line);
}

void logError(const std::string &szErrorId, const std::string &szMessage, const std::string &szDetail) {
    std::lock_guard<std::mutex> guard(g_sessionMutex);
    if (!hasSessionLocked())
        return;
    vrxValue line = entry("error");
    line["id"] = szErrorId;
    line["message"] = szMessage;
    line["detail"] = szDetail;
    record(line);
}

void reset() {
    std::lock_guard<std::mutex> guard(g_sessionMutex);
    g_bSession = false;
    g_bToldNoSession = false;
    if (g_nTerminateObserver)
        KNotificationCenter::removeObserver(g_nTerminateObserver);
    g_nTerminateObserver = 0;
}

} // namespace vrxAnalytics
