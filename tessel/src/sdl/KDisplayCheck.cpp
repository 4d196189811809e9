// The check for a display: SDL's video driver against the one asked for.

#include "KDisplayCheck.h"

#include <SDL.h>

#include <strings.h>

#include <cstring>
#include <string>

namespace {

// Compares the video driver SDL runs with the one asked for, and reports a driver that shows
// nothing only when the request does not name it. The comparison takes both names as arguments;
// kHasNoDisplay feeds it SDL's current values.
constexpr const char *kHeadlessDrivers[] = {"offscreen", "dummy"};

bool isHeadless(const char *lpszDriver) {
    for (const char *lpszHeadless : kHeadlessDrivers)
        if (strcasecmp(lpszDriver, lpszHeadless) == 0)
            return true;
    return false;
}

/** Whether the comma-separated list names the driver. */
bool names(const char *lpszList, const char *lpszDriver) {
    const std::string szList = lpszList;
    size_t nStart = 0;
    // The bound is inclusive, so an empty list still gives one empty name. For "x11,dummy" (9
    // characters) names start at 0 and 4, then nStart becomes 10 and the loop ends.
    while (nStart <= szList.size()) {
        size_t nEnd = szList.find(',', nStart);
        if (nEnd == std::string::npos)
            nEnd = szList.size();
        if (strcasecmp(szList.substr(nStart, nEnd - nStart).c_str(), lpszDriver) == 0)
            return true;
        nStart = nEnd + 1;
    }
    return false;
}

} // namespace

bool kIsUnaskedHeadlessDriver(const char *lpszDriver, const char *lpszAsked) {
    if (!lpszDriver || !isHeadless(lpszDriver))
        return false;
    return !lpszAsked || !names(lpszAsked, lpszDriver);
}

bool kHasNoDisplay() {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    return kIsUnaskedHeadlessDriver(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER));
}
