#pragma once
// The alert the library shows instead of a mail when no mail program can be started: the title
// "vrxsplash/text_unabletosend", the message "vrxsplash/text_notconfigured" and one button, "OK".
// The texts are looked up in the string tables loaded now. Main thread.

#include "vrxMailComposer.h"

#include <functional>

namespace vrxMailAlert {

void showCannotSend();

/** A mail of the library sent as its prompts send it: without a mail program the no-mail alert,
 *  and lpszCompletedNotice posted in a later run-loop pass so that the prompt still ends;
 *  otherwise the mail lpMakeMail writes goes to the composer, which answers through lpFinished,
 *  after the no-mail alert when the mail failed (the desktop's mail helper found no program). */
void composeOrAlert(const std::function<vrxMail()> &lpMakeMail, const char *lpszCompletedNotice,
                    vrxMailComposer::Finished lpFinished);

} // namespace vrxMailAlert
