#pragma once
// The texts of the library's mails: a string table's format filled with values, and the HTML
// body that shows a PNG picture inline above the text.

#include "vrxMailComposer.h"

#include <string>
#include <string_view>
#include <vector>

namespace vrxMailBody {

/** The format with each "%@" replaced by the next value, in order; a "%@" past the values
 *  becomes empty text, values past the "%@"s are left out. */
std::string fillFormat(const std::string &szFormat, const std::vector<std::string> &values);

/** "<p><b><img src='data:image/png;base64,PICTURE'></b></p>TEXT": the picture's bytes in
 *  Base64 on one line. */
std::string htmlWithPicture(std::string_view szPng, const std::string &szText);

/** A mail to one recipient whose body is HTML: the picture inline above the text when there
 *  is one, else the text alone. The picture rides along as szPictureName. */
vrxMail make(const std::string &szRecipient, const std::string &szSubject, const std::string &szText,
             std::string_view szPng, const std::string &szPictureName);

} // namespace vrxMailBody
