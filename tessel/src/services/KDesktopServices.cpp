// The browser and the mail program of the desktop, reached through the freedesktop helpers
// xdg-open and xdg-email. A helper normally hands its request over and ends at once; one that
// finds nothing to hand it to ends with an error after a few seconds. A thread of its own waits
// for each helper and posts the outcome to the main run loop.

#include "KDesktopServices.h"

#include "KDesktopProcess.h"
#include "KQRN.h"
#include "KRunLoop.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

namespace KDesktopServices {

namespace {

std::atomic<double> g_fBrowserWait{kBrowserWaitSeconds};

bool isSet(const char *lpszVariable) {
    const char *lpszValue = getenv(lpszVariable);
    return lpszValue && lpszValue[0];
}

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

/** Starts a helper; -1 (logged as the service being unavailable) when it cannot run. */
pid_t startHelper(const char *lpszService, const char *lpszProgram, const std::vector<std::string> &args) {
    if (!hasDisplay()) {
        KQRN::logMessage("iPhone: %s unavailable (no display)", lpszService);
        return -1;
    }
    int nError = 0;
    pid_t nPid = KDesktopProcess::start(lpszProgram, args, nError);
    if (nPid < 0 && nError == ENOENT)
        KQRN::logMessage("iPhone: %s unavailable (%s is not installed)", lpszService, lpszProgram);
    else if (nPid < 0)
        KQRN::logMessage("iPhone: %s unavailable (cannot start %s: %s)", lpszService, lpszProgram, strerror(nError));
    return nPid;
}

/** True when the helper ended well or is still running; else logged as unavailable. */
bool helperSucceeded(const char *lpszService, const char *lpszProgram, int nStatus) {
    if (nStatus == 0 || nStatus == KDesktopProcess::kStillRunning)
        return true;
    KQRN::logMessage("iPhone: %s unavailable (%s ended with status %d)", lpszService, lpszProgram, nStatus);
    return false;
}

/** Waits on a thread of its own for the helper (fSeconds at most; below 0 as long as it takes)
 *  and hands the outcome to lpOnDone in a pass of the main run loop. */
void answerWhenEnded(pid_t nPid, double fSeconds, const char *lpszService, const char *lpszProgram, Done lpOnDone) {
    std::thread([=, lpOnDone = std::move(lpOnDone)]() mutable {
        const int nStatus = KDesktopProcess::wait(nPid, fSeconds);
        KRunLoop::post([=, lpOnDone = std::move(lpOnDone)] {
            const bool bTaken = helperSucceeded(lpszService, lpszProgram, nStatus);
            if (lpOnDone)
                lpOnDone(bTaken);
        });
    }).detach();
}

/** The mail's arguments, with the attachment made an absolute path; false (logged) when the
 *  attachment is not a regular file. */
bool prepareMail(const KDesktopMail &mail, std::vector<std::string> &args) {
    KDesktopMail prepared = mail;
    if (!mail.szAttachment.empty()) {
        char szResolved[PATH_MAX];
        struct stat info = {};
        if (!realpath(mail.szAttachment.c_str(), szResolved) || stat(szResolved, &info) != 0 ||
            !S_ISREG(info.st_mode)) {
            KQRN::logMessage("iPhone: mail composer unavailable (the attachment '%s' is not a file)",
                             mail.szAttachment.c_str());
            return false;
        }
        prepared.szAttachment = szResolved;
    }
    args = mailArguments(prepared);
    return true;
}

} // namespace

bool hasDisplay() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

bool canRun(const char *lpszProgram) {
    if (!hasDisplay() || !lpszProgram || !lpszProgram[0])
        return false;
    const char *lpszPath = getenv("PATH");
    std::string szPath = lpszPath ? lpszPath : "/usr/local/bin:/usr/bin:/bin";
    size_t nStart = 0;
    while (nStart <= szPath.size()) {
        size_t nEnd = szPath.find(':', nStart);
        if (nEnd == std::string::npos)
            nEnd = szPath.size();
        std::string szFolder = szPath.substr(nStart, nEnd - nStart);
        std::string szCandidate = (szFolder.empty() ? "." : szFolder) + "/" + lpszProgram;
        struct stat info = {};
        if (stat(szCandidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(szCandidate.c_str(), X_OK) == 0)
            return true;
        nStart = nEnd + 1;
    }
    return false;
}

bool openWebPage(const char *lpszUrl, Done lpOnDone) {
    if (!isWebAddress(lpszUrl)) {
        KQRN::logMessage("iPhone: web view refused an address that is not http or https");
        return false;
    }
    pid_t nPid = startHelper("web view", "xdg-open", {lpszUrl});
    if (nPid < 0)
        return false;
    KQRN::logMessage("iPhone: web page handed to the desktop browser");
    answerWhenEnded(nPid, g_fBrowserWait, "web view", "xdg-open", std::move(lpOnDone));
    return true;
}

bool composeMail(const KDesktopMail &mail, Done lpOnClosed) {
    std::vector<std::string> args;
    if (!prepareMail(mail, args))
        return false;
    pid_t nPid = startHelper("mail composer", "xdg-email", args);
    if (nPid < 0)
        return false;
    KQRN::logMessage("iPhone: mail handed to the desktop's mail program");
    answerWhenEnded(nPid, -1.0, "mail composer", "xdg-email", std::move(lpOnClosed));
    return true;
}

std::vector<std::string> mailArguments(const KDesktopMail &mail) {
    // xdg-email refuses an empty value, so empty addresses and texts are left out.
    std::vector<std::string> args = {"--utf8"};
    auto add = [&args](const char *lpszOption, const std::string &szValue) {
        if (!szValue.empty()) {
            args.push_back(lpszOption);
            args.push_back(szValue);
        }
    };
    for (const std::string &szAddress : mail.to)
        add("--to", szAddress);
    for (const std::string &szAddress : mail.cc)
        add("--cc", szAddress);
    for (const std::string &szAddress : mail.bcc)
        add("--bcc", szAddress);
    add("--subject", mail.szSubject);
    add("--body", mail.szBody);
    add("--attach", mail.szAttachment);
    return args;
}

void setBrowserWait(double fSeconds) {
    g_fBrowserWait = fSeconds < 0 ? kBrowserWaitSeconds : fSeconds;
}

} // namespace KDesktopServices
