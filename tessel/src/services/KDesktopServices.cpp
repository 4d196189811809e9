// The browser and the mail program of the desktop, reached through the freedesktop helpers
// xdg-open and xdg-email. A helper normally hands its request over and ends at once; the
// blocking calls give it a few seconds, with the main run loop turning, and one that is still
// running then (a browser started in the foreground) has opened what it was given.

#include "KDesktopServices.h"

#include "KDesktopProcess.h"
#include "KNotificationCenter.h"
#include "KQRN.h"
#include "KRunLoop.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

namespace KDesktopServices {

namespace {

std::atomic<double> g_fHelperWait{3.0};
/** How long one run-loop pass of a helper's wait waits for work when there is none. */
constexpr double kPassWaitSeconds = 0.005;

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

/** Waits for a helper, at most the helper wait. On the main thread the run loop turns
 *  meanwhile, so that the window keeps answering and its events reach the game; the wait also
 *  ends when the application is told to end. A helper still running is collected when it ends. */
int waitForHelper(pid_t nPid) {
    const double fWait = g_fHelperWait;
    if (!KRunLoop::isMainThread())
        return KDesktopProcess::wait(nPid, fWait);
    bool bTerminating = false;
    const int32_t nObserver =
        KNotificationCenter::addObserver(K_NOTIFICATION_WILL_TERMINATE, [&bTerminating] { bTerminating = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(fWait);
    int nStatus = KDesktopProcess::kStillRunning;
    bool bOver = KDesktopProcess::poll(nPid, nStatus);
    while (!bOver && !bTerminating && std::chrono::steady_clock::now() < deadline) {
        KRunLoop::runPass(kPassWaitSeconds, true);
        bOver = KDesktopProcess::poll(nPid, nStatus);
    }
    KNotificationCenter::removeObserver(nObserver);
    return bOver ? nStatus : KDesktopProcess::wait(nPid, 0);
}

bool runHelper(const char *lpszService, const char *lpszProgram, const std::vector<std::string> &args) {
    pid_t nPid = startHelper(lpszService, lpszProgram, args);
    return nPid > 0 && helperSucceeded(lpszService, lpszProgram, waitForHelper(nPid));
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

bool openWebPage(const char *lpszUrl) {
    if (!isWebAddress(lpszUrl)) {
        KQRN::logMessage("iPhone: web view refused an address that is not http or https");
        return false;
    }
    if (!runHelper("web view", "xdg-open", {lpszUrl}))
        return false;
    KQRN::logMessage("iPhone: web page handed to the desktop browser");
    return true;
}

bool composeMail(const KDesktopMail &mail) {
    std::vector<std::string> args;
    if (!prepareMail(mail, args) || !runHelper("mail composer", "xdg-email", args))
        return false;
    KQRN::logMessage("iPhone: mail handed to the desktop's mail program");
    return true;
}

bool composeMailAsync(const KDesktopMail &mail, std::function<void(bool bTaken)> lpOnClosed) {
    std::vector<std::string> args;
    if (!prepareMail(mail, args))
        return false;
    pid_t nPid = startHelper("mail composer", "xdg-email", args);
    if (nPid < 0)
        return false;
    KQRN::logMessage("iPhone: mail handed to the desktop's mail program");
    std::thread([nPid, lpOnClosed = std::move(lpOnClosed)]() mutable {
        int nStatus = KDesktopProcess::wait(nPid, -1.0);
        KRunLoop::post([nStatus, lpOnClosed = std::move(lpOnClosed)] {
            bool bTaken = helperSucceeded("mail composer", "xdg-email", nStatus);
            if (lpOnClosed)
                lpOnClosed(bTaken);
        });
    }).detach();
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

void setHelperWait(double fSeconds) {
    g_fHelperWait = fSeconds;
}

} // namespace KDesktopServices
