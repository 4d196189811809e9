// The answer's reader: each member taken only with its kind.

#include "vrxAdsAnswer.h"

#include "KQRN.h"
#include "vrxJson.h"
#include "vrxadsUpdater.h"

#include <cctype>
#include <limits>

namespace {

/** A JSON integer of 0 or more, or a text of 1 to 18 decimal digits (it fits 64 bits). */
std::optional<int64_t> decimalVersion(const vrxValue &value) {
    if (value.is_number_unsigned()) {
        const uint64_t n = value.get<uint64_t>();
        if (n <= uint64_t(std::numeric_limits<int64_t>::max()))
            return int64_t(n);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const int64_t n = value.get<int64_t>();
        return n >= 0 ? std::optional<int64_t>(n) : std::nullopt;
    }
    if (!value.is_string())
        return std::nullopt;
    const std::string &szText = value.get_ref<const std::string &>();
    if (szText.empty() || szText.size() > 18)
        return std::nullopt;
    int64_t n = 0;
    for (char c : szText) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

/** 32 hexadecimal digits in lower case; empty for anything else. */
std::string lowerDigest(const vrxValue &value) {
    const std::string szText = vrxValues::toText(value);
    if (szText.size() != 32)
        return std::string();
    std::string szLower;
    for (char c : szText) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::string();
        szLower += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return szLower;
}

bool isTextArray(const vrxValue &value) {
    if (!value.is_array())
        return false;
    for (const vrxValue &item : value) {
        if (!item.is_string() || !vrxValues::isPlainText(item.get_ref<const std::string &>()))
            return false;
    }
    return true;
}

bool isFlag(const vrxValue &value) { return value.is_boolean() || value.is_number(); }

bool isDisplayType(const vrxValue &value) {
    const std::string szText = vrxValues::toText(value);
    return szText == "free" || szText == "paid";
}

/** Copies one member into the settings when it has its kind; a member of another kind is
 *  logged, an absent or null one is not. */
template <typename Check, typename Convert>
void take(const vrxValue &answer, const char *lpszMember, const char *lpszSetting, vrxValue &settings,
          Check isRightKind, Convert convert) {
    const vrxValue *lpValue = vrxValues::member(answer, lpszMember);
    if (!lpValue || lpValue->is_null())
        return;
    if (!isRightKind(*lpValue)) {
        KQRN::logMessage("vrxads: the answer's \"%s\" is not of its kind; left out", lpszMember);
        return;
    }
    settings[lpszSetting] = convert(*lpValue);
}

vrxValue asIs(const vrxValue &value) { return value; }
vrxValue asFlag(const vrxValue &value) { return vrxValues::toFlag(value) ? 1 : 0; }

} // namespace

vrxAdsAnswer vrxReadAdsAnswer(std::string_view szBody) {
    vrxAdsAnswer answer;
    vrxValue root;
    if (!vrxJson::parseObject(szBody, root, nullptr, vrxadsUpdater::kMaxAnswerBytes))
        return answer;
    answer.bParsed = true;

    if (const vrxValue *lpVersion = vrxValues::member(root, "package_version"); lpVersion && !lpVersion->is_null()) {
        answer.nPackageVersion = decimalVersion(*lpVersion);
        answer.bVersionRefused = !answer.nPackageVersion;
    }
    if (const vrxValue *lpUrl = vrxValues::member(root, "package_url"))
        answer.szPackageUrl = vrxValues::toText(*lpUrl);
    if (const vrxValue *lpMd5 = vrxValues::member(root, "package_md5"))
        answer.szPackageMd5 = lowerDigest(*lpMd5);

    take(root, "allowed_ad_types", "allowed_ad_types", answer.settings, isTextArray, asIs);
    // Whole seconds within the updater's bounds; a number outside them is brought to the nearer
    // bound, and the log shows it as the answer wrote it.
    take(root, "next_check_time", vrxadsUpdater::kCheckIntervalKey, answer.settings,
         [](const vrxValue &v) { return v.is_number(); },
         [szBody](const vrxValue &v) {
             return vrxValue(vrxadsUpdater::boundCheckInterval(
                 vrxValues::toReal(v), "the answer's \"next_check_time\"",
                 [szBody] { return vrxJson::memberNumberText(szBody, "next_check_time"); }));
         });
    take(root, "immediate_check_wifi", vrxadsUpdater::kImmediateCheckWifiKey, answer.settings, isFlag, asFlag);
    take(root, "dashboard_active", "dashboard_active", answer.settings, isFlag, asFlag);
    take(root, "dashboard_display_type", "dashboard_display_type", answer.settings, isDisplayType, asIs);
    return answer;
}
