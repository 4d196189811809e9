// The credits' pages from "credits.txt" (see GCreditsText.h).

#include "GCreditsText.h"

#include "GGame.h"
#include "KDebug.h"
#include "KResource.h"

#include <memory>

namespace GCreditsText {

namespace {

constexpr const char *kFileName = "credits.txt";

// Owns the text that GGame::_lpszCredit points into, so changing a string here means setting its
// pointer again.
std::string g_pages[GGame::kCreditPages];

/** The whole file, or false when it cannot be read or is too long. */
bool readFile(std::string &szText, bool &bTooLong) {
    bTooLong = false;
    KResource file;
    if (file.open(GGame::getPath(kFileName, G_PATH_CONFIG), K_RES_READ) != K_RES_OK)
        return false;
    int32_t nSize = 0;
    bool bOk = file.seek(K_RES_END, 0) == K_RES_OK && file.tell(nSize) == K_RES_OK && nSize >= 0;
    // Checked before the buffer is sized, so an overlong file is never read into memory.
    if (bOk && static_cast<size_t>(nSize) > kMaxFileSize) {
        bTooLong = true;
        bOk = false;
    }
    if (bOk) {
        szText.assign(static_cast<size_t>(nSize), '\0');
        // Finding the size left the position at the end, so it goes back before reading. An empty
        // file skips the read and succeeds with empty text.
        bOk = file.seek(K_RES_BEGIN, 0) == K_RES_OK &&
              (nSize == 0 || file.read(szText.data(), static_cast<uint32_t>(nSize)) == K_RES_OK);
    }
    file.close();
    return bOk;
}

} // namespace

// Each line is one page, and "A^B" becomes a page of two rows. A blank line counts as a page too;
// a line feed after the last page is optional, but a second one makes a page too many and fails.
bool parse(const std::string &szText, std::string (&pages)[20]) {
    int32_t nPage = 0;
    size_t nStart = 0;
    while (nStart < szText.size()) {
        size_t nEnd = szText.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = szText.size();
        std::string szLine = szText.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (!szLine.empty() && szLine.back() == '\r')
            szLine.pop_back();
        // The page check also guards the write below. A zero byte is refused because it would end
        // the page early when read as a C string.
        if (nPage >= GGame::kCreditPages || szLine.find('\0') != std::string::npos)
            return false;
        for (char &c : szLine)
            if (c == '^')
                c = '\n';
        pages[nPage++] = szLine;
    }
    return nPage == GGame::kCreditPages;
}

void load() {
    std::string szText;
    bool bTooLong = false;
    if (!readFile(szText, bTooLong))
        KDebug::abort(bTooLong ? G_MSG_ERR_CONTENTS : G_MSG_ERR_FILE, kFileName);
    std::string pages[GGame::kCreditPages];
    if (!parse(szText, pages))
        KDebug::abort(G_MSG_ERR_CONTENTS, kFileName);
    for (int32_t i = 0; i < GGame::kCreditPages; i++) {
        g_pages[i] = pages[i];
        // Taken after the assignment, which may move the string's buffer.
        GGame::_lpszCredit[i] = g_pages[i].c_str();
    }
}

} // namespace GCreditsText
