#pragma once
// Where the usage-analytics client records what it is told on this platform: the file
// "analytics.log" in the user state folder, one line for each entry, in the order they were
// appended. Nothing leaves the machine.
//
// The caller never waits on the disk: append() queues the line and returns, and the library's
// save thread (vrxSaveThread) adds the queued lines to the log and writes it whole through the
// crash-safe writer, so that a crash leaves the log as one save or the next left it, never a piece
// of a line. Lines appended while a save waits for the thread go out with it.
//
// The file stays small: it never grows past kMaxSize bytes. When a new line would take the log
// past kMaxSize, the oldest lines are dropped, whole, until the log with the new line holds at
// most kTrimmedSize. A line longer than kMaxLineSize is not recorded at all (a log line says so).
// A log found larger than kMaxSize, or unreadable, is kept aside ("analytics.log.bad") and a new
// one starts.
//
// Any thread; one lock for the queue, another for the save.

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

/** Queues one line for the log (the text must hold no line end; "\n" is added). False when the
 *  line will not be recorded: it holds a line end or is too long, or there is no user state
 *  folder. A save that fails is logged by the writer; its lines stay for the next save. */
bool append(const std::string &szLine);

/** The log's path; empty when there is no user state folder. */
std::string path();

/** Waits for the saves under way, then forgets the log's content held in memory: the next append
 *  reads the file anew, as a new process would (tests). */
void reset();

} // namespace vrxAnalyticsLog
