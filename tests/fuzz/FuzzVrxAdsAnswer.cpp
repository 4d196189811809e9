// Fuzz target of the ad package updater's answer: the input read as the body of an answer to
// "ad_link.php". Whatever it holds, a version is a decimal integer (it becomes a file name), a
// digest is empty or 32 lower-case hexadecimal digits, and the settings taken are only the five
// the updater stores, each of its kind and each one the settings store accepts.

#include "FuzzSupport.h"
#include "vrxAdsAnswer.h"
#include "vrxPlist.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool isLowerHex(const std::string &szText) {
    for (char c : szText) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

bool isTakenSetting(const std::string &szKey, const vrxValue &value) {
    if (szKey == "allowed_ad_types") {
        if (!value.is_array())
            return false;
        for (const vrxValue &item : value) {
            if (!item.is_string())
                return false;
        }
        return true;
    }
    if (szKey == "next_package_check_interval")
        return value.is_number_integer();
    if (szKey == "immediate_check_wifi" || szKey == "dashboard_active")
        return value == 0 || value == 1;
    if (szKey == "dashboard_display_type")
        return value == "free" || value == "paid";
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    const vrxAdsAnswer answer = vrxReadAdsAnswer(std::string_view(reinterpret_cast<const char *>(lpData), nSize));
    if (answer.nPackageVersion && *answer.nPackageVersion < 0)
        abort();
    if (answer.nPackageVersion && answer.bVersionRefused)
        abort();
    if (!answer.szPackageMd5.empty() && (answer.szPackageMd5.size() != 32 || !isLowerHex(answer.szPackageMd5)))
        abort();
    if (!answer.settings.is_object())
        abort();
    for (const auto &[szKey, value] : answer.settings.items()) {
        if (!isTakenSetting(szKey, value) || !vrxPlist::whyNotStorable(value, 1).empty())
            abort();
    }
    if (!answer.bParsed && (answer.nPackageVersion || !answer.settings.empty()))
        abort();
    return 0;
}
