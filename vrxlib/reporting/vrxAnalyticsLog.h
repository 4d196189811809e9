#pragma once
// Where the usage-analytics client records what it is told on this platform: the file
// "analytics.log" in the user state folder, one line for each entry, appended. Nothing leaves the
// machine.
//
// The file stays small: it never grows past kMaxSize bytes. A line is appended to the file on its
// own (one write, so a crash of the program leaves the log as it was before or after the line);
// when a new line would take the log past kMaxSize, the oldest lines are dropped, whole, until the
// log with the new line holds at most kTrimmedSize, and the log is written whole through the
// crash-safe writer. So the file is written whole once in some hundred lines, not at each line.
// A line longer than kMaxLineSize is not recorded at all (a log line says so). A log found larger
// than kMaxSize, or unreadable, is kept aside ("analytics.log.bad") and a new one starts.
//
// Any thread; one lock.

#include <cstddef>
#include <string>

namespace vrxAnalyticsLog {

constexpr const char *kFileName = "analytics.log";
/** The largest the log grows: 64 KiB, some hundreds of entries. */
constexpr size_t kMaxSize = 64u << 10;
/** What a log that reached its bound is cut back to: three quarters of it. */
constexpr size_t kTrimmedSize = kMaxSize / 4 * 3;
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
