// The cross-sell mail: its texts, its picture and its end.

#include "vrxMoreGamesMailController.h"

#include "KImageWriter.h"
#include "KQRN.h"
#include "vrxImage.h"
#include "vrxInstallId.h"
#include "vrxMailAlert.h"
#include "vrxMailBody.h"
#include "vrxNotice.h"
#include "vrxStrings.h"

#include <vector>

namespace {

/** The picture as a PNG file's bytes; empty without one. */
std::string pngOf(const std::shared_ptr<vrxImage> &lpPicture) {
    if (!lpPicture)
        return "";
    std::vector<unsigned char> file;
    // The words hold bytes red, green, blue, alpha in memory order, what the writer reads.
    if (!KImageWriter::encodePng(reinterpret_cast<const unsigned char *>(lpPicture->pixels().data()),
                                 uint32_t(lpPicture->width()), uint32_t(lpPicture->height()), true, file)) {
        // A failed encoding is treated like a missing picture: the mail is still made, with empty
        // picture bytes.
        KQRN::logMessage("vrxmoregames: the promotion picture could not be written as PNG");
        return "";
    }
    // Built from the whole range, so zero bytes inside the PNG do not cut it short.
    return std::string(file.begin(), file.end());
}

} // namespace

void vrxMoreGamesMailController::sendMail(const std::shared_ptr<vrxImage> &lpPicture) {
    vrxMailAlert::composeOrAlert([this, &lpPicture] { return makeMail(lpPicture); }, kCompletedNotification,
                                 [lpWeak = weak_from_this()](vrxMailResult result) {
                                     if (auto lpSelf = lpWeak.lock())
                                         lpSelf->mailComposeControllerDidFinish(result);
                                 });
}

vrxMail vrxMoreGamesMailController::makeMail(const std::shared_ptr<vrxImage> &lpPicture) const {
    // The values fill the translated text in this order, the title first and the install id
    // second, so a translation has to keep to it.
    const std::string szText =
        vrxMailBody::fillFormat(vrxStrings::stringFromKey("vrxmoregames/newsletter_emailtext"),
                                {vrxStrings::stringFromKey("vrxpromodashboard_maintitle/maintitle"),
                                 vrxInstallId::getIfAllowed()});
    return vrxMailBody::make(vrxStrings::stringFromKey("vrxmoregames/dbgcrosssell_emailaddress"),
                             vrxStrings::stringFromKey("vrxmoregames/newsletter_emailtitle"), szText, pngOf(lpPicture),
                             kPictureName);
}

// The result goes into the log only. Observers get the same notification for each result and
// cannot tell a sent mail from a cancelled one.
void vrxMoreGamesMailController::mailComposeControllerDidFinish(vrxMailResult result) {
    KQRN::logMessage("vrxmoregames: mail %s", vrxMailResultName(result));
    vrxNotice::post(kCompletedNotification);
}
