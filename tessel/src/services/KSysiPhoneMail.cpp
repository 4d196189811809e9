// The mail composer's desktop form: the mail goes to the desktop's mail program through
// xdg-email (KDesktopServices), with at most 30 addresses in each list and an HTML body turned
// into plain text. The mail program is where the user sends or drops the mail, and this side
// never learns which: a mail handed over answers "not sent" (0), in the blocking mode at once
// and in the asynchronous mode as the mail-closed event once xdg-email has ended, so that no
// caller counts a mail as sent that may never have left. A mail that no mail program took
// (xdg-email could not start, or ended with an error after looking for one) is told apart: the
// event says K_MAIL_FAILED, so that the game can tell the player. Nothing waits for xdg-email.

#include "KSysiPhone.h"

#include "KDesktopServices.h"
#include "KEvent.h"
#include "KQRN.h"
#include "KSysiPhoneInternal.h"

#include <string>
#include <vector>

namespace {

constexpr int kMaxAddresses = 30;
constexpr const char *kMailProgram = "xdg-email";

std::vector<std::string> addressList(const char **lpszList) {
    std::vector<std::string> list;
    for (int i = 0; lpszList && lpszList[i] && i < kMaxAddresses; i++)
        list.push_back(lpszList[i]);
    return list;
}

} // namespace

bool KSysiPhone::isMailComposeViewAvailable() {
    return KDesktopServices::canRun(kMailProgram);
}

bool KSysiPhone::isMailComposeViewConfigured() {
    // Whether the mail program has an account is its own business; it asks the user.
    return KDesktopServices::canRun(kMailProgram);
}

int32_t KSysiPhone::mailComposeViewSend(const char **lpszTo, const char **lpszCc, const char **lpszBcc,
                                        const char *lpszSubject, const char *lpszBody, bool bHtml, bool bAsync) {
    KDesktopMail mail;
    mail.to = addressList(lpszTo);
    mail.cc = addressList(lpszCc);
    mail.bcc = addressList(lpszBcc);
    mail.szSubject = lpszSubject ? lpszSubject : "";
    std::string szBody = lpszBody ? lpszBody : "";
    mail.szBody = bHtml ? KSysiPhoneInternal::plainTextOfHtml(szBody) : szBody;
    if (!bAsync) {
        KDesktopServices::composeMail(mail, nullptr);
        return 0;
    }
    // A mail that cannot be handed over fails at once: no mail-closed event would follow.
    bool bStarted = KDesktopServices::composeMail(mail, [](bool bTaken) {
        KSysiPhone::mailComposeViewDismissed(bTaken ? K_MAIL_NOT_SENT : K_MAIL_FAILED);
    });
    return bStarted ? -1 : 0;
}

void KSysiPhone::mailComposeViewDismissed(int32_t nResult) {
    KEvent event = makeKEvent(K_EVENT_MAIL);
    event.nMailResult = nResult;
    KSysiPhoneInternal::dispatchEvent(event);
    if (nResult == K_MAIL_FAILED)
        KQRN::logMessage("iPhone: async mail compose view failed: no mail program took the mail");
    else
        KQRN::logMessage("iPhone: async mail compose view dismissed, result = %ld", static_cast<long>(nResult));
}
