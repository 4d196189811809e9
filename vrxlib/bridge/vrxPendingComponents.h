#pragma once
// The bridge's calls into the library's components that are not built yet, each in one place
// so that the component's arrival replaces one function body. Until then each says once in the
// log what the player does not get, and answers as the component would when it has nothing to
// show. Main thread.

#include <map>
#include <string>

namespace vrxPendingComponents {

/** The ad controller over a 1024 by 768 view, landscape, ads from the top, and its package
 *  check (vrxadsController, vrxadsUpdater): none, so no ads are shown. */
void initAds();

/** The newsletter's mail composer (vrxSplash::displayNewsletter): none, so no mail is
 *  written. */
void displayNewsletter();

/** The analytics session and events through the reporting wrapper (vrxReporting). */
void startAnalyticsSession();
void logEvent(const std::string &szEvent, const std::map<std::string, std::string> &parameters);

/** The rating prompt (vrxRating): made at start, significant events, shown on request. */
void initializeRating();
void userDidSignificantEvent();
void immediateRatingTrigger();

/** The one-time device report (udidTrackerClient::submitUDID). */
void submitDeviceReport();

} // namespace vrxPendingComponents
