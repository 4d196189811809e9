#pragma once
// "Ask the system to open an address": the library hands the pages it opens (the affiliate
// link's last address, the review page of the rating prompt) to the desktop's browser through
// the engine's xdg-open helper, without waiting for it. Only http and https addresses are
// handed over; any other is refused with a log line. Whether the page opened comes back later,
// so that the caller can tell the player of a page that did not. Tests install a sink that
// takes the address instead.

#include <functional>
#include <string>

namespace vrxUrlOpener {

/** What opens an address; true when it was opened. */
using Sink = std::function<bool(const std::string &szUrl)>;
/** How an opening ended: true when the page is open. */
using Finished = std::function<void(bool bOpened)>;

/** True for an http or https address (the scheme in any case) with a host part and no space
 *  or control character. */
bool isWebAddress(const std::string &szUrl);

/** Opens a web address in the installed sink, by default the desktop's browser, and returns at
 *  once: false (logged) for any other address or when it could not be handed over. lpFinished,
 *  when given, runs once on the main thread in a later run-loop pass with whether the page
 *  opened: for the desktop's browser, once its helper has ended (seconds later when there is no
 *  browser). Any thread. */
bool open(const std::string &szUrl, Finished lpFinished = {});

/** Installs the sink (tests); null restores the desktop's browser. */
void setSink(Sink lpSink);

} // namespace vrxUrlOpener
