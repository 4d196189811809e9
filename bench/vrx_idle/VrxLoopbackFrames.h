#pragma once
// vrx_idle's second measurement: the game's frame while the publisher library talks to an
// endpoint on the loopback that answers, requests in flight the whole time.

#include <cstdint>

namespace vrxbench {

/** Draws the game's frame at 60 per second for fSeconds with no library, then as long with the
 *  library started on an endpoint on 127.0.0.1, and prints the median and the longest frame of
 *  each; false when a request failed. */
bool measureFramesWithRequests(int32_t nVersion, double fSeconds);

} // namespace vrxbench
