#pragma once
// The library's mail composer on this platform. A mail of the library (recipients, subject, an
// HTML body that shows a picture inline) goes to the desktop's mail program through the
// engine's xdg-email service: the program gets the body's text and the picture as an
// attachment, and the user sends the mail there or drops it. xdg-email cannot tell which, so a
// mail the program took counts as sent. Tests install a sink that stands for the program and
// answers when the test says. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct vrxMail {
    std::vector<std::string> to;
    std::string szSubject;
    /** The body as the library writes it; HTML when bHtml. */
    std::string szBody;
    bool bHtml = false;
    /** The body's text alone: what the desktop's mail program receives as the body. */
    std::string szText;
    /** The PNG bytes the body shows inline (empty: none), attached under szPictureName. */
    std::string szPicture;
    std::string szPictureName;
};

/** How a mail's composer ended. */
enum class vrxMailResult : int32_t { CANCELLED = 0, SAVED, SENT, FAILED };

/** "cancelled", "saved", "sent" or "failed", for the log. */
const char *vrxMailResultName(vrxMailResult result);

namespace vrxMailComposer {

using Finished = std::function<void(vrxMailResult result)>;
/** Takes a mail and answers it through lpFinished, now or later. */
using Sink = std::function<void(const vrxMail &mail, Finished lpFinished)>;

/** Whether a mail can be written: a sink is installed, or the engine's mail service finds a
 *  mail program it can start. */
bool canSendMail();

/** Hands the mail over; lpFinished runs once with the result. With the desktop's mail program:
 *  in a later run-loop pass, SENT when the program took the mail, FAILED when it could not be
 *  started or refused it. */
void compose(const vrxMail &mail, Finished lpFinished);

/** Installs the sink (tests); null restores the desktop's mail program. */
void setSink(Sink lpSink);

} // namespace vrxMailComposer
