// Web addresses to the desktop's browser (KDesktopServices), or to a test's sink.

#include "vrxUrlOpener.h"

#include "KDesktopServices.h"
#include "KQRN.h"
#include "KRunLoop.h"

#include <cctype>
#include <mutex>
#include <string_view>
#include <utility>

namespace {

// An address is checked first, then goes to the installed sink or, without one, to the desktop.
// The mutex guards the sink slot, since open and setSink may run on different threads.
std::mutex g_sinkMutex;
vrxUrlOpener::Sink g_lpSink;

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view szText, std::string_view szPrefix) {
    if (szText.size() < szPrefix.size())
        return false;
    for (size_t i = 0; i < szPrefix.size(); i++)
        if (std::tolower(static_cast<unsigned char>(szText[i])) != szPrefix[i])
            return false;
    return true;
}

} // namespace

namespace vrxUrlOpener {

bool isWebAddress(const std::string &szUrl) {
    size_t nHost = 0;
    if (startsWithNoCase(szUrl, "https://"))
        nHost = 8;
    else if (startsWithNoCase(szUrl, "http://"))
        nHost = 7;
    else
        return false;
    if (szUrl.size() == nHost || szUrl[nHost] == '/')
        return false;
    for (unsigned char c : szUrl)
        if (c <= 0x20 || c == 0x7F)
            return false;
    return true;
}

bool open(const std::string &szUrl, Finished lpFinished) {
    // The answer never comes inside the call, whatever opened the page.
    auto finishSoon = [&lpFinished](bool bOpened) {
        // The callback is copied into the posted task, because the captured reference is gone once
        // open returns.
        if (lpFinished)
            KRunLoop::post([lpFinished, bOpened] { lpFinished(bOpened); });
        return bOpened;
    };
    if (!isWebAddress(szUrl)) {
        KQRN::logMessage("vrxlib: not opened, not a web address: '%s'", szUrl.c_str());
        return finishSoon(false);
    }
    // Copied under the lock and called outside it, so a sink may itself call setSink without
    // deadlocking.
    Sink lpSink;
    {
        std::lock_guard<std::mutex> guard(g_sinkMutex);
        lpSink = g_lpSink;
    }
    if (lpSink)
        return finishSoon(lpSink(szUrl));
    if (KDesktopServices::openWebPage(szUrl.c_str(), lpFinished))
        return true;
    return finishSoon(false);
}

void setSink(Sink lpSink) {
    std::lock_guard<std::mutex> guard(g_sinkMutex);
    g_lpSink = std::move(lpSink);
}

} // namespace vrxUrlOpener
