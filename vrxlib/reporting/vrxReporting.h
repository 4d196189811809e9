#pragma once
// The library's one door to the usage-analytics client (vrxAnalytics): it starts the session
// lazily with the application key held in the settings, forwards events and errors, and sends
// single-fire events once per installation. The game's bridge reports through it as well: its
// analytics session start is initialize() (one key, one start), its events are logEvent().
//
// The key is the setting "vrx_analytics_key" (vrxSettingKeys::kAnalyticsKey), a text the bundle's
// defaults file gives first. Until a call finds it set, each call merges the defaults file again
// and tries anew; events meanwhile reach the client without a session (it does not record them).
//
// Calls come from the main thread in this program; any thread is safe (one lock here, the
// settings store's own for each read and write).

#include "vrxAnalytics.h"

#include <exception>
#include <string>

class vrxReporting {
public:
    /** The setting that lists the single-fire events already sent. */
    static constexpr const char *kSingleFireEventsKey = "singlefireevents";

    /** Until the session is started: merges the bundle's defaults file into the settings and,
     *  when the key setting holds a text, starts the session with it. */
    static void initialize();

    /** initialize(), then the event by name. */
    static void logEvent(const std::string &szEvent);
    /** initialize(), then the event with its parameters. */
    static void logEvent(const std::string &szEvent, const vrxEventParameters &parameters);

    /** initialize(), then the error's id, message and the error's own description. */
    static void logError(const std::string &szErrorId, const std::string &szMessage, const std::string &szError);
    /** The same with an exception: its what() is the description. */
    static void logError(const std::string &szErrorId, const std::string &szMessage, const std::exception &exception);

    /** Once per installation: the first call with a name adds it to "singlefireevents", saves the
     *  settings, then logs the event; later calls, in this process or another, do nothing. */
    static void logSingleFireEvent(const std::string &szEvent);

    /** Whether the session was started (tests, diagnostics). */
    static bool isInitialized();
    /** Back to the state of a new process: no session, the client reset (tests). */
    static void reset();
};
