#pragma once
// The newsletter's or the feedback's mail: the subject, the one recipient and the text of the
// splash's string table (the text filled with the game's title and, only when the player allowed
// it to be sent, the install id), the splash zip's "mailattach.png" inline above the text, handed
// to the library's mail composer. When it ends it posts "VRXSPLASH_NOTIFICATION_COMPLETED"; a
// newsletter mail that was sent sets "vrxsplash_newsletter_sent" to 1. Main thread only.

#include "vrxMailComposer.h"

#include <cstdint>
#include <memory>

class vrxSplashMailController : public std::enable_shared_from_this<vrxSplashMailController> {
public:
    static constexpr int32_t kModeNewsletter = 1;
    static constexpr int32_t kModeFeedback = 2;
    static constexpr const char *kPictureName = "mailattach.png";

    explicit vrxSplashMailController(int32_t nMode);

    /** Without a mail program: the alert "vrxsplash/text_unabletosend" with the message
     *  "vrxsplash/text_notconfigured" and "OK", and the completion notice in a later run-loop
     *  pass, so that the prompt ends. Otherwise the mail goes to the composer. */
    void sendMail();
    /** The mail this controller writes. */
    vrxMail makeMail() const;

    /** The composer ended: a newsletter mail sent sets the flag; the completion is posted. */
    void mailComposeControllerDidFinish(vrxMailResult result);

private:
    int32_t _nMode;
};
