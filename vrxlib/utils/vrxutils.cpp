// The class operations that need no network: device facts, colours, versions, random numbers
// and view placement.

#include "vrxutils.h"

#include "KQRN.h"
#include "vrxDevice.h"

#include <cmath>
#include <random>
#include <string_view>
#include <vector>

namespace {

/** The text split at every "." (empty fields kept). */
std::vector<std::string_view> fieldsOf(std::string_view szVersion) {
    // The views point into the caller's text, which must outlive them. Empty text gives one empty
    // field, and "1..2" gives "1", "" and "2", so the list is never empty.
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t nDot = szVersion.find('.');
        // On the last field nDot is npos, so substr takes all that is left.
        fields.push_back(szVersion.substr(0, nDot));
        if (nDot == std::string_view::npos)
            return fields;
        szVersion.remove_prefix(nDot + 1);
    }
}

/** The version as one number, eight bits a field from the top. */
uint32_t versionNumber(const std::vector<std::string_view> &fields) {
    uint32_t nNumber = 0;
    for (size_t i = 0; i < fields.size(); i++) {
        // A field is read as signed 64 bits and cut to its low 32 bits before the shift.
        const int64_t nField = vrxValues::toInteger(vrxValue(std::string(fields[i])));
        // The shift is 24, 16, 8 and 0 for fields 0 to 3. A fifth field would wrap it to a huge
        // count, so callers must refuse longer versions first. For example "1.10" gives 0x01000000
        // | 0x000A0000 = 0x010A0000.
        nNumber |= static_cast<uint32_t>(nField) << (24 - 8 * i);
    }
    return nNumber;
}

} // namespace

bool vrxutils::exists(std::span<const int32_t> numbers, size_t nCount, int32_t nValue) {
    // A count beyond the list is cut to its length, so the loop cannot read past the end.
    if (nCount > numbers.size())
        nCount = numbers.size();
    for (size_t i = 0; i < nCount; i++)
        if (numbers[i] == nValue)
            return true;
    return false;
}

// A value that is not an array holds nothing. Elements that are not numbers are skipped, so the
// text "5" does not match 5.
bool vrxutils::exists(const vrxValue &array, int64_t nValue) {
    if (!array.is_array())
        return false;
    for (const vrxValue &element : array)
        if (element.is_number() && vrxValues::toInteger(element) == nValue)
            return true;
    return false;
}

std::string vrxutils::afterLastDot(const std::string &szName) {
    const size_t nDot = szName.rfind('.');
    // A name that ends in a dot gives an empty string.
    return nDot == std::string::npos ? szName : szName.substr(nDot + 1);
}

std::string vrxutils::userPreferredLanguage() { return vrxDevice::preferredLanguages().front(); }

bool vrxutils::iPadMode() { return vrxDevice::kIsTablet; }

vrxSize vrxutils::screenPixels() {
    return {static_cast<float>(vrxDevice::kScreenPixelsWide), static_cast<float>(vrxDevice::kScreenPixelsHigh)};
}

vrxColor vrxutils::createUIColor(uint32_t nRgba) { return vrxColor::fromRGBA(nRgba); }

const char *vrxutils::orientationName(int32_t nOrientation) {
    static const char *const kNames[] = {
        "UIDeviceOrientationPortrait",       "UIDeviceOrientationPortraitUpsideDown",
        "UIDeviceOrientationLandscapeLeft",  "UIDeviceOrientationLandscapeRight",
        "UIDeviceOrientationFaceUp",         "UIDeviceOrientationFaceDown",
    };
    // Orientations count from 1 and the table from 0, so the range is checked before 1 is taken
    // off.
    if (nOrientation < 1 || nOrientation > 6)
        return "UIDeviceOrientationUnknown";
    return kNames[nOrientation - 1];
}

std::optional<int32_t> vrxutils::compareVersions(const std::string &szLeft, const std::string &szRight) {
    const std::vector<std::string_view> left = fieldsOf(szLeft), right = fieldsOf(szRight);
    // This check must come before versionNumber, whose shift only works for four fields.
    if (left.size() > 4 || right.size() > 4) {
        KQRN::logMessage("vrxlib: compareVersions: one of the versions contains more than 4 fields. left:'%s' right:'%s'",
                         szLeft.c_str(), szRight.c_str());
        return std::nullopt;
    }
    // Unsigned numbers keep a first field of 128 or more from comparing as negative. "1.2"
    // (0x01020000) is below "1.10" (0x010A0000), so that pair gives 1, where a comparison as text
    // would put them the other way round.
    const uint32_t nLeft = versionNumber(left), nRight = versionNumber(right);
    if (nLeft < nRight)
        return 1;
    return nLeft > nRight ? -1 : 0;
}

int32_t vrxutils::rnd(int32_t nMin, int32_t nMax) {
    // The range is taken in 64 bits, since the difference of two 32-bit bounds can overflow 32
    // bits.
    const int64_t nRange = int64_t(nMax) - int64_t(nMin) + 1;
    // Equal bounds, and a maximum one below the minimum, whose range of 0 cannot divide.
    if (nMin == nMax || nRange == 0)
        return nMin;
    // Each thread seeds and keeps its own generator, so calls need no lock.
    thread_local std::mt19937 generator{std::random_device{}()};
    const int64_t nRandom = int64_t(generator() & 0x7FFFFFFFu);
    // For bounds 3 and 7 the range is 5, and a draw of 13 gives 3 + 13 % 5 = 6.
    return static_cast<int32_t>(int64_t(nMin) + nRandom % nRange);
}

vrxPoint vrxutils::alignedOrigin(float x, float y, float fWidth, float fHeight, uint32_t nFlags) {
    // The right edge wins when both horizontal flags are set. Centring a width of 51 on x = 100
    // takes off 25, not 25.5, and gives 75.
    if (nFlags & VRX_ALIGN_RIGHT)
        x -= fWidth;
    else if (nFlags & VRX_ALIGN_CENTER_X)
        x -= std::trunc(fWidth / 2);
    if (nFlags & VRX_ALIGN_BOTTOM)
        y -= fHeight;
    else if (nFlags & VRX_ALIGN_CENTER_Y)
        y -= std::trunc(fHeight / 2);
    // Truncation goes towards zero, so -3.5 becomes -3.
    return {std::trunc(x), std::trunc(y)};
}
