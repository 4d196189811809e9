#pragma once
// "Ask the system to open an address": the library hands the pages it opens (the affiliate
// link's last address, the review page of the rating prompt) to the desktop's browser through
// the engine's xdg-open helper. Only http and https addresses are handed over; any other is
// refused with a log line. Tests install a sink that takes the address instead.

#include <functional>
#include <string>

namespace vrxUrlOpener {

/** What opens an address; true when it was opened. */
using Sink = std::function<bool(const std::string &szUrl)>;

/** True for an http or https address (the scheme in any case) with a host part and no space
 *  or control character. */
bool isWebAddress(const std::string &szUrl);

/** Opens a web address in the installed sink, by default the desktop's browser; false (logged)
 *  for any other address or when it could not be opened. Main thread: the desktop's helper is
 *  waited for a few seconds at most, the run loop turning meanwhile. */
bool open(const std::string &szUrl);

/** Installs the sink (tests); null restores the desktop's browser. */
void setSink(Sink lpSink);

} // namespace vrxUrlOpener
