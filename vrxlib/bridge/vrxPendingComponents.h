#pragma once
// The bridge's calls into the library's components that are not built yet, each in one place
// so that the component's arrival replaces one function body. Until then each says once in the
// log what the player does not get, and answers as the component would when it has nothing to
// show. Main thread.

namespace vrxPendingComponents {

/** The newsletter's mail composer (vrxSplash::displayNewsletter): none, so no mail is
 *  written. */
void displayNewsletter();

} // namespace vrxPendingComponents
