#pragma once
// The device-specific variants of a resource name that the library's archives may hold: the
// same picture drawn for a tablet, a phone or a high-resolution phone, and for landscape. Pure
// functions of the name and the screen; the archive reader tries the candidates in order.

#include <cstdint>
#include <string>
#include <vector>

/** The screen the variants are picked for: its portrait width in pixels (width times scale) and
 *  whether the interface is held in landscape. */
struct vrxVariantScreen {
    int32_t nPixelsWide = 0;
    bool bLandscape = false;

    /** This device's: the tablet held in landscape. */
    static vrxVariantScreen device();
};

namespace vrxDeviceNames {

struct vrxNameParts {
    std::string szBase;
    std::string szExtension;
};

/** The name split at its last ".": a name without "." is all base with no extension, and so is
 *  a name whose base would be empty (".png"). */
vrxNameParts split(const std::string &szName);

/** The variants to try, in order, for the screen's device family: 640 or 960 pixels a
 *  high-resolution phone, 320 or 480 a phone, 768 or 1024 a tablet, anything else none. */
std::vector<std::string> candidates(const std::string &szName, const vrxVariantScreen &screen);

} // namespace vrxDeviceNames
