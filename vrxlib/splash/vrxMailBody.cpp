// The mails' formats and HTML bodies.

#include "vrxMailBody.h"

#include "vrxBase64.h"

namespace vrxMailBody {

// Puts mails together in memory: a format's "%@" marks are filled in order, the text may follow an
// inline Base64 picture, and make stores both in a vrxMail. No state is kept between calls.
std::string fillFormat(const std::string &szFormat, const std::vector<std::string> &values) {
    std::string szOut;
    size_t nValue = 0;
    size_t nFrom = 0;
    // The search goes on in the format, behind the mark just filled, so a "%@" inside a value is
    // copied as it is. "%@ (%@)" with the one value "A" gives "A ()".
    for (size_t nAt = szFormat.find("%@"); nAt != std::string::npos; nAt = szFormat.find("%@", nFrom)) {
        szOut.append(szFormat, nFrom, nAt - nFrom);
        if (nValue < values.size())
            szOut += values[nValue];
        nValue++;
        nFrom = nAt + 2;
    }
    szOut.append(szFormat, nFrom, std::string::npos);
    return szOut;
}

std::string htmlWithPicture(std::string_view szPng, const std::string &szText) {
    return "<p><b><img src='data:image/png;base64," + vrxBase64Encode(szPng) + "'></b></p>" + szText;
}

vrxMail make(const std::string &szRecipient, const std::string &szSubject, const std::string &szText,
             std::string_view szPng, const std::string &szPictureName) {
    vrxMail mail;
    mail.to = {szRecipient};
    mail.szSubject = szSubject;
    // The composer gives the desktop program this plain text instead of szBody when bHtml is set.
    mail.szText = szText;
    mail.bHtml = true;
    mail.szBody = szPng.empty() ? szText : htmlWithPicture(szPng, szText);
    if (!szPng.empty()) {
        mail.szPicture = std::string(szPng);
        mail.szPictureName = szPictureName;
    }
    return mail;
}

} // namespace vrxMailBody
