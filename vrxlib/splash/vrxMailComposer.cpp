// Mails of the library handed to the desktop's mail program, or to a test's sink.

#include "vrxMailComposer.h"

#include "KDesktopServices.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "KSafeFile.h"
#include "KSysiPhone.h"
#include "vrxDevice.h"

#include <memory>
#include <utility>

namespace {

vrxMailComposer::Sink g_lpSink;

/** The picture written to the Documents folder for the mail program to attach; empty when it
 *  cannot be written (the mail then goes without it). */
std::string attachmentPath(const vrxMail &mail) {
    if (mail.szPicture.empty() || mail.szPictureName.empty())
        return "";
    const std::string szPath = vrxDevice::documentsPath(mail.szPictureName);
    if (szPath.empty() || !KSafeFile::write(szPath.c_str(), mail.szPicture.data(), mail.szPicture.size())) {
        KQRN::logMessage("vrxlib: the mail's picture could not be written; the mail goes without it");
        return "";
    }
    return szPath;
}

} // namespace

const char *vrxMailResultName(vrxMailResult result) {
    switch (result) {
    case vrxMailResult::CANCELLED:
        return "cancelled";
    case vrxMailResult::SAVED:
        return "saved";
    case vrxMailResult::SENT:
        return "sent";
    case vrxMailResult::FAILED:
        return "failed";
    }
    return "failed";
}

namespace vrxMailComposer {

bool canSendMail() { return g_lpSink || KSysiPhone::isMailComposeViewConfigured(); }

void compose(const vrxMail &mail, Finished lpFinished) {
    if (g_lpSink) {
        g_lpSink(mail, std::move(lpFinished));
        return;
    }
    KDesktopMail desktop;
    desktop.to = mail.to;
    desktop.szSubject = mail.szSubject;
    desktop.szBody = mail.bHtml ? mail.szText : mail.szBody;
    desktop.szAttachment = attachmentPath(mail);
    auto lpShared = std::make_shared<Finished>(std::move(lpFinished));
    const bool bStarted = KDesktopServices::composeMail(desktop, [lpShared](bool bTaken) {
        (*lpShared)(bTaken ? vrxMailResult::SENT : vrxMailResult::FAILED);
    });
    if (!bStarted)
        KRunLoop::post([lpShared] { (*lpShared)(vrxMailResult::FAILED); });
}

void setSink(Sink lpSink) { g_lpSink = std::move(lpSink); }

} // namespace vrxMailComposer
