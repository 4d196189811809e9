#pragma once
// The usage-analytics client on this platform: a session started with the application's key,
// named events with text parameters and errors, each recorded as one JSON object on a line of
// the local analytics log (vrxAnalyticsLog). Nothing is sent anywhere.
//
// The lines, in the order they happen (members in this order; "time" is UTC):
//     {"time":"2025-03-01T09:30:00Z","type":"session start","application":"com...","version":"1.0"}
//     {"time":...,"type":"event","name":"Level completed","parameters":{"Level":"3"}}
//     {"time":...,"type":"error","id":"...","message":"...","detail":"..."}
//     {"time":...,"type":"session end"}
// The session start carries "install_id" only when the player allowed the install id to be sent
// (vrxInstallId). The key itself is not written. The session ends when the application will
// terminate.
//
// Without a started session, events and errors are not recorded: the client says so in the log
// once, and the caller learns nothing of it.
//
// Any thread; one lock.

#include <map>
#include <string>

/** An event's parameters: text keys to text values. */
using vrxEventParameters = std::map<std::string, std::string>;

namespace vrxAnalytics {

/** Starts the session with the application's key (not empty); a second start, with any key, does
 *  nothing. */
void startSession(const std::string &szApplicationKey);

/** Records a named event with its parameters (none: no "parameters" member). */
void logEvent(const std::string &szName, const vrxEventParameters &parameters = {});

/** Records an error: its id, a message and a description of the error itself. */
void logError(const std::string &szErrorId, const std::string &szMessage, const std::string &szDetail);

/** Forgets the session without recording its end and drops its observer (tests). */
void reset();

} // namespace vrxAnalytics
