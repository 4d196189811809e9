// The splash's mail: its texts, its picture and its end.

#include "vrxSplashMailController.h"

#include "KQRN.h"
#include "ZipLoaderVM.h"
#include "udidTrackerClient.h"
#include "vrxInstallId.h"
#include "vrxMailAlert.h"
#include "vrxMailBody.h"
#include "vrxNotice.h"
#include "vrxSplash.h"
#include "vrxStrings.h"
#include "vrxsettings.h"

#include <string_view>

// Writes and sends one splash mail, its mode choosing the string keys. sendMail hands makeMail and
// a result callback to composeOrAlert; the result arrives in mailComposeControllerDidFinish, which
// records a sent newsletter and posts the completion. A shared_ptr must own the controller when
// sendMail runs, because the callback reaches it through a weak pointer.
vrxSplashMailController::vrxSplashMailController(int32_t nMode) : _nMode(nMode) {}

void vrxSplashMailController::sendMail() {
    vrxMailAlert::composeOrAlert([this] { return makeMail(); }, vrxSplash::kCompletedNotification,
                                 [lpWeak = weak_from_this()](vrxMailResult result) {
                                     // An answer that comes after the controller was released is
                                     // dropped: no flag is set and no completion posted.
                                     if (auto lpSelf = lpWeak.lock())
                                         lpSelf->mailComposeControllerDidFinish(result);
                                 });
}

vrxMail vrxSplashMailController::makeMail() const {
    const std::string szPrefix = _nMode == kModeNewsletter ? "vrxsplash/newsletter_" : "vrxsplash/feedback_";
    const std::string szText =
        vrxMailBody::fillFormat(vrxStrings::stringFromKey(szPrefix + "emailtext"),
                                {vrxStrings::stringFromKey("vrxsplash_gamespecific/app_title"), vrxInstallId::getIfAllowed()});
    std::string_view szPicture;
    // szPicture only points at the bytes reached through this object, so it is declared outside
    // the block and lives until make has copied them.
    vrxZipData picture;
    if (const ZipLoaderVM *lpZip = vrxSplash::resources()) {
        picture = lpZip->fileAddress(kPictureName);
        if (picture)
            szPicture = {reinterpret_cast<const char *>(picture.getBytes()), picture.getSize()};
    }
    return vrxMailBody::make(vrxStrings::stringFromKey(szPrefix + "emailaddress"),
                             vrxStrings::stringFromKey(szPrefix + "emailtitle"), szText, szPicture, kPictureName);
}

void vrxSplashMailController::mailComposeControllerDidFinish(vrxMailResult result) {
    // The flag is stored before the completion is posted, so a listener already reads the new
    // value.
    if (result == vrxMailResult::SENT && _nMode == kModeNewsletter)
        vrxsettings::set(udidTrackerClient::kNewsletterSentKey, 1);
    KQRN::logMessage("vrxsplash: mail %s", vrxMailResultName(result));
    vrxNotice::post(vrxSplash::kCompletedNotification);
}
