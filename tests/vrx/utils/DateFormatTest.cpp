// The publisher's date format: zones, ranges and what is refused.

#include "vrxDateFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Each row pairs a text with the seconds since 1970 in UTC that the parser must return, or with
// nullopt where it must refuse the text, and one loop checks them all.
struct DateCase {
    const char *lpszText;
    std::optional<int64_t> nSeconds;
};

TEST(DateFormat, ReadsTheFilesDatesAndRefusesTheRest) {
    const int64_t kChristmasEve = 1798135200; // 2026-12-24 18:00:00 UTC
    // The first eight rows name one instant, so a zone's offset has to be subtracted: 19:00 at
    // +01:00 and 13:00 at -05:00 are both 18:00 UTC.
    const DateCase cases[] = {
        {"2026-12-24 18:00:00 GMT", kChristmasEve},
        {"2026-12-24 18:00:00 UTC", kChristmasEve},
        {"2026-12-24 19:00:00 CET", kChristmasEve},
        {"2026-12-24 19:00:00 GMT+01:00", kChristmasEve},
        {"2026-12-24 19:00:00 +0100", kChristmasEve},
        {"2026-12-24 13:00:00 -05:00", kChristmasEve},
        {"2026-12-24 10:00:00 PST", kChristmasEve},
        {"2026-12-25 03:00:00 JST", kChristmasEve},
        {"1970-01-01 00:00:00 GMT", 0},
        {"2024-02-29 00:00:00 GMT", 1709164800},
        {"2023-02-29 00:00:00 GMT", std::nullopt},
        {"2026-13-01 00:00:00 GMT", std::nullopt},
        {"2026-12-24 24:00:00 GMT", std::nullopt},
        {"2026-12-24 18:00:00", std::nullopt},
        {"2026-12-24 18:00:00 XYZ", std::nullopt},
        {"2026-12-24 18:00:00 GMT trailing", std::nullopt},
        {"2026-12-24T18:00:00 GMT", std::nullopt},
        {"26-12-24 18:00:00 GMT", std::nullopt},
        {"2026-12-24 18:00:00 +99", std::nullopt},
        {"", std::nullopt},
    };
    // Comparing optionals keeps the 1970 row's valid 0 distinct from a refusal, and a failed row
    // does not stop the rest.
    for (const DateCase &c : cases)
        EXPECT_EQ(vrxDateFormat::parse(c.lpszText), c.nSeconds) << c.lpszText;
}

} // namespace
