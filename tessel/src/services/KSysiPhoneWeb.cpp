// Web pages open in the desktop's browser through xdg-open, started with an argument vector
// (no shell) and only for http and https addresses. The call returns at once; a small detached
// thread reaps the helper process.

#include "KSysiPhone.h"

#include "KQRN.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char **environ;

namespace {

/** An http or https address with no spaces or control characters. */
bool isWebAddress(const char *lpszUrl) {
    if (!lpszUrl)
        return false;
    if (strncasecmp(lpszUrl, "http://", 7) != 0 && strncasecmp(lpszUrl, "https://", 8) != 0)
        return false;
    for (const unsigned char *lpC = reinterpret_cast<const unsigned char *>(lpszUrl); *lpC; lpC++) {
        if (*lpC <= 0x20 || *lpC == 0x7F)
            return false;
    }
    return true;
}

} // namespace

void KSysiPhone::webViewBrowse(const char *lpszUrl, const char *) {
    if (!isWebAddress(lpszUrl)) {
        KQRN::logMessage("iPhone: web view refused an address that is not http or https");
        return;
    }
    char szProgram[] = "xdg-open";
    char *lpArgs[] = {szProgram, const_cast<char *>(lpszUrl), nullptr};
    pid_t nPid = 0;
    int nError = posix_spawnp(&nPid, szProgram, nullptr, nullptr, lpArgs, environ);
    if (nError != 0) {
        KQRN::logMessage("iPhone: web view unavailable (cannot start xdg-open: %s)", strerror(nError));
        return;
    }
    KQRN::logMessage("iPhone: web page handed to the desktop browser");
    std::thread([nPid] {
        int nStatus = 0;
        waitpid(nPid, &nStatus, 0);
    }).detach();
}

void KSysiPhone::webViewDismissed() {}
