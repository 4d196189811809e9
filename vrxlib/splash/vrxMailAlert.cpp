// The no-mail alert.

#include "vrxMailAlert.h"

#include "vrxAlert.h"
#include "vrxNotice.h"
#include "vrxStrings.h"

namespace vrxMailAlert {

void showCannotSend() {
    vrxAlert::showNotice(vrxStrings::stringFromKey("vrxsplash/text_unabletosend"),
                         vrxStrings::stringFromKey("vrxsplash/text_notconfigured"));
}

void composeOrAlert(const std::function<vrxMail()> &lpMakeMail, const char *lpszCompletedNotice,
                    vrxMailComposer::Finished lpFinished) {
    if (!vrxMailComposer::canSendMail()) {
        showCannotSend();
        // The prompt ends here too, or every later request would be ignored.
        vrxNotice::postSoon(lpszCompletedNotice);
        return;
    }
    vrxMailComposer::compose(lpMakeMail(), std::move(lpFinished));
}

} // namespace vrxMailAlert
