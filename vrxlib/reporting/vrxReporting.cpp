// The reporting wrapper: the lazy session start and the single-fire list, under one recursive
// lock (a single-fire event logs through logEvent, which initializes).

#include "vrxReporting.h"

#include "vrxSettingKeys.h"
#include "vrxValue.h"
#include "vrxsettings.h"

#include <mutex>

namespace {

std::recursive_mutex g_reportingMutex;
bool g_bInitialized = false;

} // namespace

void vrxReporting::initialize() {
    // The settings store's lock is taken while this one is held, so code that holds the store's
    // lock must not call in here, or two threads could wait on each other.
    std::lock_guard<std::recursive_mutex> guard(g_reportingMutex);
    if (g_bInitialized)
        return;
    // The merge fills only keys the store lacks, so a key already stored wins over the bundle's.
    vrxsettings::loadDefaultFile(vrxsettings::kDefaultsFileName);
    const std::string szKey = vrxValues::toText(vrxsettings::get(vrxSettingKeys::kAnalyticsKey));
    if (szKey.empty())
        return;
    vrxAnalytics::startSession(szKey);
    g_bInitialized = true;
}

void vrxReporting::logEvent(const std::string &szEvent) {
    logEvent(szEvent, vrxEventParameters());
}

void vrxReporting::logEvent(const std::string &szEvent, const vrxEventParameters &parameters) {
    // The lock is released again before the event goes to the client, unless logSingleFireEvent
    // holds it around this call.
    initialize();
    vrxAnalytics::logEvent(szEvent, parameters);
}

void vrxReporting::logError(const std::string &szErrorId, const std::string &szMessage, const std::string &szError) {
    initialize();
    vrxAnalytics::logError(szErrorId, szMessage, szError);
}

void vrxReporting::logError(const std::string &szErrorId, const std::string &szMessage,
                            const std::exception &exception) {
    logError(szErrorId, szMessage, std::string(exception.what()));
}

void vrxReporting::logSingleFireEvent(const std::string &szEvent) {
    // Held from the lookup to the logging, so two threads with the same name cannot both find it
    // absent.
    std::lock_guard<std::recursive_mutex> guard(g_reportingMutex);
    vrxValue sent = vrxsettings::get(kSingleFireEventsKey, vrxValue::array());
    if (!sent.is_array())
        sent = vrxValue::array(); // a foreign value holds no names
    // With ["A", 3] stored, "A" returns here, while "B" leaves ["A", 3, "B"].
    for (const vrxValue &name : sent)
        if (name.is_string() && vrxValues::toText(name) == szEvent)
            return;
    // The list is a copy, so the store sees the new name only through set(). Saving precedes
    // logging: a crash in between loses the event instead of repeating it after a restart.
    sent.push_back(szEvent);
    vrxsettings::set(kSingleFireEventsKey, sent);
    vrxsettings::write();
    logEvent(szEvent);
}

bool vrxReporting::isInitialized() {
    std::lock_guard<std::recursive_mutex> guard(g_reportingMutex);
    return g_bInitialized;
}

void vrxReporting::reset() {
    std::lock_guard<std::recursive_mutex> guard(g_reportingMutex);
    g_bInitialized = false;
    // Without this the client would ignore the next start. The single-fire list stays in the
    // settings.
    vrxAnalytics::reset();
}
