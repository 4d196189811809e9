// The no-mail alert.

#include "vrxMailAlert.h"

#include "vrxAlert.h"
#include "vrxNotice.h"
#include "vrxStrings.h"

namespace vrxMailAlert {

void showCannotSend() {
    vrxAlertSpec alert;
    alert.szTitle = vrxStrings::stringFromKey("vrxsplash/text_unabletosend");
    alert.szMessage = vrxStrings::stringFromKey("vrxsplash/text_notconfigured");
    alert.buttons = {"OK"};
    alert.nDefaultButton = 0;
    alert.nCancelButton = 0;
    vrxAlert::show(alert, nullptr);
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
