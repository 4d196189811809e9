#pragma once
// The alert the library shows instead of a mail when no mail program can be started: the title
// "vrxsplash/text_unabletosend", the message "vrxsplash/text_notconfigured" and one button, "OK".
// The texts are looked up in the string tables loaded now. Main thread.

namespace vrxMailAlert {

void showCannotSend();

} // namespace vrxMailAlert
