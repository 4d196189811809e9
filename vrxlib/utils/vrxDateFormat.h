#pragma once
// Dates as the publisher's files write them: "yyyy-MM-dd HH:mm:ss z" ("2026-12-24 18:00:00 GMT").
// The zone is "GMT" or "UTC" alone or followed by an offset ("GMT+01:00", "UTC-5"), a bare
// offset ("+0100", "-05:00"), or one of a few common abbreviations ("CET", "PST", "JST" ...).
// A text that does not match, a field out of range or an unknown zone gives no date: the files'
// readers then treat the limit as absent.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vrxDateFormat {

/** Seconds since 1970-01-01 00:00:00 UTC, or nothing. */
std::optional<int64_t> parse(std::string_view szText);

/** Seconds since 1970 of the wall clock (what "now" means for the files' dates). */
int64_t now();

} // namespace vrxDateFormat
