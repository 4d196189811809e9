// The variant tables of the three device families.

#include "vrxDeviceNames.h"

#include "vrxDevice.h"

#include <initializer_list>

namespace {

// Adds one name per suffix, keeping the order given: "a.png" with "~ipad" gives "a~ipad.png".
void append(std::vector<std::string> &names, const vrxDeviceNames::vrxNameParts &parts,
            std::initializer_list<const char *> suffixes) {
    for (const char *lpszSuffix : suffixes)
        names.push_back(parts.szBase + lpszSuffix + "." + parts.szExtension);
}

// Shared by both phone families, so a high-resolution phone falls back to exactly the names a
// plain phone tries, landscape ones first.
void appendPhone(std::vector<std::string> &names, const vrxDeviceNames::vrxNameParts &parts, bool bLandscape) {
    if (bLandscape)
        append(names, parts, {"-landscape-iphone", "-landscape~iphone", "-landscape"});
    append(names, parts, {"-iphone", "~iphone"});
}

} // namespace

vrxVariantScreen vrxVariantScreen::device() {
    return vrxVariantScreen{static_cast<int32_t>(vrxDevice::kScreenPixelsWide * vrxDevice::kScreenScale),
                     vrxDevice::kInterfaceOrientation == 3 || vrxDevice::kInterfaceOrientation == 4};
}

namespace vrxDeviceNames {

vrxNameParts split(const std::string &szName) {
    // Only the last "." counts: "a.b.png" splits into "a.b" and "png".
    const size_t nDot = szName.rfind('.');
    if (nDot == std::string::npos || nDot == 0)
        return vrxNameParts{szName, std::string()};
    return vrxNameParts{szName.substr(0, nDot), szName.substr(nDot + 1)};
}

// Earlier names are preferred, since the reader takes the first one the archive holds. The
// unchanged name is not in the list; findDeviceAppropriateName falls back to it, also when an
// unknown width gives an empty list.
std::vector<std::string> candidates(const std::string &szName, const vrxVariantScreen &screen) {
    const vrxNameParts parts = split(szName);
    std::vector<std::string> names;
    switch (screen.nPixelsWide) {
    case 640:
    case 960:
        if (screen.bLandscape)
            append(names, parts, {"-landscape@2x", "-landscape-iphone4", "-landscape~iphone4"});
        append(names, parts, {"@2x", "-iphone4", "~iphone4"});
        appendPhone(names, parts, screen.bLandscape);
        break;
    case 320:
    case 480:
        appendPhone(names, parts, screen.bLandscape);
        break;
    case 768:
    case 1024:
        if (screen.bLandscape)
            append(names, parts, {"-landscape-ipad", "-landscape~ipad"});
        // A tablet's last choice is the high-resolution phone's picture, tried before the
        // unchanged name.
        append(names, parts, {"-ipad", "~ipad", "-iphone4"});
        break;
    default:
        break;
    }
    return names;
}

} // namespace vrxDeviceNames
