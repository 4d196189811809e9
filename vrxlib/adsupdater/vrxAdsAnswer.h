#pragma once
// The updater's reading of the services endpoint's answer to "ad_link.php": a JSON object whose
// "package_version" offers a package (with "package_url" and "package_md5") and whose other
// members are settings of the ads and the dashboard. Only what has its kind is taken: a version
// only as a decimal integer (it becomes part of a file name), a digest only as 32 hexadecimal
// digits, each setting only with the kind its readers expect. A member that is absent or null is
// left out quietly; one of another kind is left out with a log line. Any thread.

#include "vrxValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct vrxAdsAnswer {
    /** The body was a JSON object. */
    bool bParsed = false;
    /** "package_version" as a decimal integer: a JSON integer of 0 or more, or a text of
     *  decimal digits alone; nothing when absent, null or anything else. */
    std::optional<int64_t> nPackageVersion;
    /** "package_version" held something that is not such an integer. */
    bool bVersionRefused = false;
    /** "package_url" as given; empty when it is no text. */
    std::string szPackageUrl;
    /** "package_md5" in lower case when it is 32 hexadecimal digits; empty otherwise. */
    std::string szPackageMd5;
    /** The answer's settings under the store's names, in this order, each only when the answer
     *  gave it with its kind: "allowed_ad_types" (texts), "next_package_check_interval" (whole
     *  seconds from "next_check_time", brought within the updater's bounds of a minute and a
     *  week), "immediate_check_wifi" and "dashboard_active" (0 or 1), "dashboard_display_type"
     *  ("free" or "paid"). */
    vrxValue settings = vrxValue::object();
};

/** Reads an answer's body (larger than the updater's bound: not parsed). */
vrxAdsAnswer vrxReadAdsAnswer(std::string_view szBody);
