#pragma once
// The desktop's own forms of the tablet's system views: a web page opens in the desktop's
// browser through xdg-open, a mail in the desktop's mail program through xdg-email. Both
// helpers are started with an argument vector, never through a shell, so no text of a page
// address or a mail reaches a command line, and nothing waits for them: a helper may take
// seconds to find that the desktop has no browser or mail program, and the game goes on
// meanwhile. How it ended comes back later on the main thread. Where a helper cannot run (no
// display, the program is not installed, it exits with an error) one log line says so and the
// answer is "not taken"; a success that did not happen is never reported. What the helpers
// write goes to the log.

#include <functional>
#include <string>
#include <vector>

/** One mail for the desktop's mail program; the body is plain text. */
struct KDesktopMail {
    std::vector<std::string> to, cc, bcc;
    std::string szSubject;
    std::string szBody;
    /** A file to attach, or empty; it must be a regular file. */
    std::string szAttachment;
};

namespace KDesktopServices {

/** How long a browser helper that keeps running is waited for before it counts as showing the
 *  page: a browser started in the foreground keeps xdg-open running while it shows it, and one
 *  that finds no browser gives up well within this. */
constexpr double kBrowserWaitSeconds = 20.0;

/** Called on the main thread, in a run-loop pass, with true when the helper took the page or
 *  the mail. */
using Done = std::function<void(bool bTaken)>;

/** True when the desktop can show a window (DISPLAY or WAYLAND_DISPLAY is set). */
bool hasDisplay();
/** True when the display is there and the program is an executable file on PATH. */
bool canRun(const char *lpszProgram);

/** Starts xdg-open with an http or https address and returns at once: false (logged) for any
 *  other address or when xdg-open cannot be started, and lpOnDone is never called; otherwise
 *  true, and lpOnDone(true when the browser took the page) follows once xdg-open has ended,
 *  or has kept running for the browser wait. Any thread. */
bool openWebPage(const char *lpszUrl, Done lpOnDone);

/** Starts xdg-email with a mail and returns at once: false (logged) when it cannot be started
 *  (lpOnClosed is never called); otherwise true, and lpOnClosed(true when the mail program took
 *  the mail; whether the user sends it is not known here) follows once xdg-email has ended.
 *  Any thread. */
bool composeMail(const KDesktopMail &mail, Done lpOnClosed);

/** The arguments of xdg-email for a mail (without the program's name). */
std::vector<std::string> mailArguments(const KDesktopMail &mail);

/** Replaces the browser wait (tests); below 0 restores kBrowserWaitSeconds. */
void setBrowserWait(double fSeconds);

} // namespace KDesktopServices
