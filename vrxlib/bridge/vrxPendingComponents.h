#pragma once
// The bridge's calls into the library's components that are not built yet, each in one place
// so that the component's arrival replaces one function body. Until then each says once in the
// log what the player does not get, and answers as the component would when it has nothing to
// show. Main thread.

namespace vrxPendingComponents {

/** The ad controller over a 1024 by 768 view (orientation 4, origin 2) and its package
 *  check (vrxadsController, vrxadsUpdater): none, so no ads are shown. */
void initAds();

} // namespace vrxPendingComponents
