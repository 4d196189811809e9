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
    // A mail program that gave up on the mail (none is set up after all) tells nothing itself.
    vrxMailComposer::compose(lpMakeMail(), [lpFinished = std::move(lpFinished)](vrxMailResult result) {
        if (result == vrxMailResult::FAILED)
            showCannotSend();
        if (lpFinished)
            lpFinished(result);
    });
}

} // namespace vrxMailAlert
