#pragma once
// The more-games screen's cross-sell mail: the subject "vrxmoregames/newsletter_emailtitle" to
// the one recipient "vrxmoregames/dbgcrosssell_emailaddress", the text
// "vrxmoregames/newsletter_emailtext" filled with the game's title and, only when the player
// allowed it to be sent, the install id, and the promotion's picture inline. It posts
// "VRXMOREGAMES_NOTIFICATION_MAILCOMPLETED" when it ends, whatever the result. Main thread only.

#include "vrxMailComposer.h"

#include <cstdint>
#include <memory>

class vrxImage;

class vrxMoreGamesMailController : public std::enable_shared_from_this<vrxMoreGamesMailController> {
public:
    static constexpr const char *kCompletedNotification = "VRXMOREGAMES_NOTIFICATION_MAILCOMPLETED";
    static constexpr const char *kPictureName = "promo.png";

    /** Without a mail program: the library's no-mail alert, and the completion in a later
     *  run-loop pass so that the screen lets the controller go. Otherwise the mail (with the
     *  picture, when there is one) goes to the composer. */
    void sendMail(const std::shared_ptr<vrxImage> &lpPicture);
    /** The mail for a picture (or none). */
    vrxMail makeMail(const std::shared_ptr<vrxImage> &lpPicture) const;

    void mailComposeControllerDidFinish(vrxMailResult result);
};
