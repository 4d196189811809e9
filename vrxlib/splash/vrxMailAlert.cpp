// The no-mail alert.

#include "vrxMailAlert.h"

#include "vrxAlert.h"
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

} // namespace vrxMailAlert
