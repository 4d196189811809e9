// The start gate: activations answered with the dashboard's notices, the dashboard being off.

#include "vrxStartGate.h"

#include "KNotificationCenter.h"
#include "vrxNotice.h"
#include "vrxPreLaunch.h"
#include "vrxsettings.h"

#include <cstdint>

namespace {

bool g_bInitialized = false;
/** No continue notice has been posted yet. */
bool g_bFirstTime = true;
/** An activation was answered and the application has not resigned since. */
bool g_bResumed = false;
int32_t g_nActiveObserver = 0;
int32_t g_nResignObserver = 0;

void applicationResumed() {
    if (g_bResumed)
        return;
    g_bResumed = true;
    if (g_bFirstTime) {
        g_bFirstTime = false;
        vrxNotice::postSoon(vrxPreLaunch::kContinueNotification);
    } else {
        vrxNotice::postSoon(vrxPreLaunch::kResumedNotification);
    }
}

void applicationResigned() { g_bResumed = false; }

} // namespace

bool vrxStartGate::isInitialized() { return g_bInitialized; }

void vrxStartGate::initialize() {
    if (g_bInitialized)
        return;
    g_nActiveObserver = KNotificationCenter::addObserver(K_NOTIFICATION_BECAME_ACTIVE, applicationResumed);
    g_nResignObserver = KNotificationCenter::addObserver(K_NOTIFICATION_WILL_RESIGN_ACTIVE, applicationResigned);
    vrxsettings::loadDefaultFile(vrxsettings::kDefaultsFileName);
    g_bInitialized = true;
}

void vrxStartGate::reset() {
    KNotificationCenter::removeObserver(g_nActiveObserver);
    KNotificationCenter::removeObserver(g_nResignObserver);
    g_nActiveObserver = 0;
    g_nResignObserver = 0;
    g_bInitialized = false;
    g_bFirstTime = true;
    g_bResumed = false;
}
