#pragma once
// Where the usage-analytics client records what it is told on this platform: the file
// "analytics.log" in the user state folder, one line for each entry, appended. Nothing leaves the
// machine.
//
// The file stays small: it never grows past kMaxSize bytes. When a new line would take it past
// that, the oldest lines are dropped, whole, until it fits; a line longer than kMaxLineSize is not
// recorded at all (a log line says so). Each append writes the whole file again through the
// crash-safe writer, so a crash leaves the log as it was before or after the line, never torn.
// A log found larger than kMaxSize, or unreadable, is kept aside ("analytics.log.bad") and a
// new one starts.
//
// Any thread; one lock.

#include <cstddef>
#include <string>

namespace vrxAnalyticsLog {

constexpr const char *kFileName = "analytics.log";
/** The largest the log grows: 64 KiB, some hundreds of entries. */
constexpr size_t kMaxSize = 64u << 10;
/** The longest line recorded, its line end included. */
constexpr size_t kMaxLineSize = 4u << 10;

/** Appends one line (the text must hold no line end; "\n" is added). False when the line was not
 *  recorded: too long, no user state folder, or the file could not be written (the old stays). */
bool append(const std::string &szLine);

/** The log's path; empty when there is no user state folder. */
std::string path();

/** Forgets the log's content held in memory: the next append reads the file anew, as a new
 *  process would (tests). */
void reset();

} // namespace vrxAnalyticsLog
