#pragma once
// The library's notices: names posted through the engine's notification centre with a value as
// their payload ("NOTIFICATION_VRXSETTING_CHANGED" carries {"key", "value"}; a tapped ad's notice
// carries its link). The centre keeps payloads as std::any so that it knows nothing of the
// library's value type; this is the one place that puts a value in and takes it out. Observers
// run on the main thread, as every observer of the centre does.

#include "vrxValue.h"

#include <any>
#include <cstdint>
#include <functional>

namespace vrxNotice {

/** Posts a notice now: on the main thread its observers run before this returns; from another
 *  thread it is queued to the main run loop. */
void post(const char *lpszName, vrxValue payload = vrxValue());

/** Posts a notice "after a delay of 0": in a later pass of the main run loop, never before this
 *  returns, whichever thread calls it. */
void postSoon(const char *lpszName, vrxValue payload = vrxValue());

/** Calls lpObserver with the payload of every later post of the name (null when the post
 *  carried none); returns the observer's id for KNotificationCenter::removeObserver. */
int32_t addObserver(const char *lpszName, std::function<void(const vrxValue &)> lpObserver);

/** The value a notification carries; null when it carries none or something else. */
const vrxValue &payloadOf(const std::any &payload);

} // namespace vrxNotice
