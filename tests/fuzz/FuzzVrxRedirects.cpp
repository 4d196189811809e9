// Fuzz target of the link opener's redirects: each line of the input is the Location of one more
// answer, read against the address that answered it and followed, as the HTTP client does for
// the opener, while the address rules allow it and within the client's bound; the last address
// reached goes to the opener's handoff to the browser. Whatever the lines hold, a chain that
// starts on https stays on https, and only a web address with no space or control character
// reaches the browser.

#include "FuzzSupport.h"
#include "vrxHttpClient.h"
#include "vrxHttpHead.h"
#include "vrxUrlOpener.h"
#include "vrxUrlPolicy.h"

#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    static const bool g_bSink = [] {
        vrxUrlOpener::setSink([](const std::string &szUrl) {
            for (unsigned char c : szUrl)
                if (c <= 0x20 || c == 0x7f)
                    abort();
            if (vrxUrlRefusal(szUrl))
                abort();
            return true;
        });
        return true;
    }();
    (void)g_bSink;
    const std::string_view szInput(reinterpret_cast<const char *>(lpData), nSize);
    std::string szUrl = "https://links.example/click?id=17&u=a%20b";
    const int32_t nMaxRedirects = vrxHttpRequest().nMaxRedirects;
    size_t nAt = 0;
    for (int32_t nHop = 0; nHop < nMaxRedirects && nAt < szInput.size(); nHop++) {
        const size_t nEnd = szInput.find('\n', nAt);
        const size_t nNext = nEnd == std::string_view::npos ? szInput.size() : nEnd + 1;
        const std::string szLocation(szInput.substr(nAt, (nEnd == std::string_view::npos ? szInput.size() : nEnd) - nAt));
        nAt = nNext;
        const std::string szTarget = vrxHttpRedirectTarget(szUrl, szLocation);
        if (szTarget.empty() || vrxRedirectRefusal(szUrl, szTarget))
            break;
        if (strncasecmp(szTarget.c_str(), "https://", 8) != 0 || szTarget.find('\0') != std::string::npos ||
            vrxUrlRefusal(szTarget))
            abort();
        szUrl = szTarget;
    }
    // The browser takes only what the rules allow; anything else is refused with a log line.
    if (!vrxUrlRefusal(szUrl) && vrxUrlOpener::isWebAddress(szUrl) && !vrxUrlOpener::open(szUrl))
        abort();
    return 0;
}
