// Fuzz target of the HTTP client's reading of an answer: the input is what a server sends, split
// into lines as libcurl hands them to the client until the head ends, the rest its body. Whatever
// it holds, the status is of three digits or 0, headers are trimmed and their names not empty, an
// answer counts as whole only when it declares no length or exactly its body's, and a redirect's
// target, read against an https and a loopback address, is followed only where the rules allow.

#include "vrxHttpClient.h"
#include "vrxHttpHead.h"
#include "vrxUrlPolicy.h"

#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

/** Trimmed as the reader trims: no space or tab in front, no space, tab or line end behind. */
bool isTrimmed(const std::string &szText) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    return szText.empty() ||
           (!isSpace(szText.front()) && !isSpace(szText.back()) && szText.back() != '\r' && szText.back() != '\n');
}

void checkRedirect(const std::string &szFrom, const std::string &szLocation) {
    const std::string szTarget = vrxHttpRedirectTarget(szFrom, szLocation);
    if (szTarget.empty() || vrxRedirectRefusal(szFrom, szTarget))
        return;
    if (vrxUrlRefusal(szTarget) || szTarget.find('\0') != std::string::npos)
        abort();
    if (strncasecmp(szFrom.c_str(), "https://", 8) == 0 && strncasecmp(szTarget.c_str(), "https://", 8) != 0)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    const std::string_view szInput(reinterpret_cast<const char *>(lpData), nSize);
    vrxHttpHead head;
    size_t nAt = 0;
    while (nAt < szInput.size() && !head.isDone()) {
        const size_t nEnd = szInput.find('\n', nAt);
        const size_t nNext = nEnd == std::string_view::npos ? szInput.size() : nEnd + 1;
        if (!head.takeLine(szInput.substr(nAt, nNext - nAt)))
            break;
        nAt = nNext;
    }
    if (head.isTooLarge() && nSize <= vrxHttpHead::kMaxBytes)
        abort();
    const int32_t nStatus = head.status();
    if (nStatus < 0 || nStatus > 999)
        abort();
    for (const auto &[szName, szValue] : head.headers()) {
        if (szName.empty() || !isTrimmed(szName) || !isTrimmed(szValue))
            abort();
    }

    vrxHttpResponse response;
    response.nStatus = nStatus;
    response.headers = head.headers();
    response.szBody = std::string(szInput.substr(nAt));
    const std::string *lpszLength = head.header("Content-Length");
    if (response.cameWhole() && lpszLength && vrxHttpDecimal(*lpszLength) != response.szBody.size())
        abort();
    if (head.declaredLength() && lpszLength && *head.declaredLength() != vrxHttpDecimal(*lpszLength))
        abort();
    if (response.header("content-length") != (lpszLength ? *lpszLength : std::string()))
        abort();

    if (head.isRedirect()) {
        const std::string szLocation = *head.header("Location");
        checkRedirect("https://services.example/api/ad_link.php?udid=1", szLocation);
        checkRedirect("http://127.0.0.1:8080/promo_ipad.php", szLocation);
    }
    return 0;
}
