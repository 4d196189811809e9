#pragma once
// The desktop's own forms of the tablet's system views: a web page opens in the desktop's
// browser through xdg-open, a mail in the desktop's mail program through xdg-email. Both
// helpers are started with an argument vector, never through a shell, so no text of a page
// address or a mail reaches a command line. Where a helper cannot run (no display, the
// program is not installed, it exits with an error) the call says so in one log line and
// answers false; it never reports a success that did not happen.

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

/** True when the desktop can show a window (DISPLAY or WAYLAND_DISPLAY is set). */
bool hasDisplay();
/** True when the display is there and the program is an executable file on PATH. */
bool canRun(const char *lpszProgram);

/** Opens an http or https address in the desktop's browser; false (logged) for any other
 *  address or when the browser cannot be reached. Waits a few seconds at most for xdg-open:
 *  a browser that keeps it running counts as opened. Called on the main thread, it keeps the
 *  run loop turning while it waits (the window answers; its events reach the game), and a
 *  terminate notice ends the wait. */
bool openWebPage(const char *lpszUrl);

/** Hands a mail to the desktop's mail program and waits for xdg-email as openWebPage waits for
 *  xdg-open; true when the mail program took it (whether the user sends it is not known
 *  here). */
bool composeMail(const KDesktopMail &mail);
/** The same without waiting: false at once when xdg-email cannot be started; otherwise true,
 *  and lpOnClosed(true when the mail program took the mail) runs on the main thread, in a
 *  run-loop pass, once xdg-email has ended. */
bool composeMailAsync(const KDesktopMail &mail, std::function<void(bool bTaken)> lpOnClosed);

/** The arguments of xdg-email for a mail (without the program's name). */
std::vector<std::string> mailArguments(const KDesktopMail &mail);

/** How long the blocking calls wait for a helper; tests shorten it. */
void setHelperWait(double fSeconds);

} // namespace KDesktopServices
