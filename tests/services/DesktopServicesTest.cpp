// Web pages and mails through the desktop's helpers: fake xdg-open and xdg-email programs
// first on PATH record the arguments they get, so a test sees that every text arrives as one
// argument, verbatim, with no shell in between; nothing waits for a helper, whose outcome comes
// in a later pass of the run loop; what a helper writes goes to the log, not to the game's
// terminal; and where a helper cannot run (no display, not installed, an error) the answer is
// "unavailable", never a success.

#include "KDesktopServices.h"
#include "KEvent.h"
#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "KSysiPhone.h"
#include "KSysiPhoneInternal.h"
#include "SoundTestKit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<KEvent> g_desktopEvents;

void recordDesktopEvent(KEvent *lpEvent) {
    g_desktopEvents.push_back(*lpEvent);
}

/** A desktop with a display and fake helpers. Each helper writes its arguments, each ended by
 *  a zero byte, to "<name>.args", writes the text of "<name>.say" to its output and its errors
 *  when there is one, sleeps the seconds in "<name>.sleep" when there is one, waits (five
 *  seconds at most) for the file that "<name>.waitfor" names when there is one, and exits with
 *  the number in "<name>.status" (0 without one), writing "<name>.done" first. */
class DesktopHelpers : public testing::Test {
protected:
    void SetUp() override {
        for (const char *lpszName : {"xdg-open", "xdg-email"}) {
            std::string base = _folder.file(lpszName);
            std::string script = "#!/bin/sh\n"
                                 "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + base + ".part'\n"
                                 "mv '" + base + ".part' '" + base + ".args'\n"
                                 "[ -f '" + base + ".say' ] && cat '" + base + ".say' && cat '" + base + ".say' >&2\n"
                                 "[ -f '" + base + ".sleep' ] && sleep \"$(cat '" + base + ".sleep')\"\n"
                                 "if [ -f '" + base + ".waitfor' ]; then n=0\n"
                                 "  while [ ! -e \"$(cat '" + base + ".waitfor')\" ] && [ $n -lt 100 ]; do\n"
                                 "    sleep 0.05; n=$((n + 1)); done; fi\n"
                                 ": 2>/dev/null > '" + base + ".done'\n"
                                 "[ -f '" + base + ".status' ] && exit \"$(cat '" + base + ".status')\"\n"
                                 "exit 0\n";
            std::string program = _folder.file(std::string("bin/") + lpszName);
            ASSERT_TRUE(orvtest::writeFile(program, script));
            chmod(program.c_str(), 0755);
        }
        orvtest::setEnv("PATH", _folder.file("bin") + ":/usr/bin:/bin");
        orvtest::setEnv("DISPLAY", ":99");
        unsetenv("WAYLAND_DISPLAY");
        KRunLoop::reset();
        KRunLoop::claimMainThread();
        KSysiPhoneInternal::setEventTarget(recordDesktopEvent);
        g_desktopEvents.clear();
    }
    void TearDown() override {
        KSysiPhoneInternal::setEventTarget(nullptr);
        KDesktopServices::setBrowserWait(-1);
        KRunLoop::reset();
    }

    std::string argsFile(const char *lpszName) { return _folder.file(std::string(lpszName) + ".args"); }
    /** The arguments the helper's last run got. A call counts a helper that is still running as
     *  having done its work, and on a busy machine the helper may not even have written them
     *  yet: this waits until it has (30 s at most), then takes them, so that the helper's
     *  next run writes its own. Empty when none came. */
    std::vector<std::string> argsOf(const char *lpszName) {
        const std::string szFile = argsFile(lpszName);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(szFile) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::vector<uint8_t> bytes = orvtest::readFile(szFile);
        std::filesystem::remove(szFile);
        std::vector<std::string> args;
        std::string current;
        for (uint8_t c : bytes) {
            if (c == 0) {
                args.push_back(current);
                current.clear();
            } else {
                current += static_cast<char>(c);
            }
        }
        return args;
    }
    void setHelper(const char *lpszName, const char *lpszWhat, const std::string &value) {
        ASSERT_TRUE(orvtest::writeFile(_folder.file(std::string(lpszName) + "." + lpszWhat), value));
    }
    /** True when the helper was started (it writes its arguments first thing): for calls that
     *  must not start it, which return without anything left to wait for. */
    bool helperStarted(const char *lpszName) { return std::filesystem::exists(argsFile(lpszName)); }
    /** Runs passes until an event arrived (30 s at most). */
    void waitForEvent() { waitFor([] { return !g_desktopEvents.empty(); }); }
    /** Runs passes until the condition holds (30 s at most). */
    static void waitFor(const std::function<bool()> &lpCondition) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!lpCondition() && std::chrono::steady_clock::now() < end)
            KRunLoop::runPass(0.02);
    }

    orvtest::SavedEnv _path{"PATH"}, _display{"DISPLAY"}, _wayland{"WAYLAND_DISPLAY"};
    orvtest::TempDir _folder;
};

TEST_F(DesktopHelpers, AWebAddressArrivesAsOneArgumentVerbatim) {
    const std::string url = "https://example.org/a?b=1;touch$(id)&c=`x`|y'\"#top";
    soundtest::LogCapture log;
    KSysiPhone::webViewBrowse(url.c_str(), "Close");
    EXPECT_EQ(argsOf("xdg-open"), std::vector<std::string>{url});
    EXPECT_EQ(log.count("iPhone: web page handed to the desktop browser"), 1);
}

TEST_F(DesktopHelpers, OnlyHttpAndHttpsAddressesAreOpened) {
    soundtest::LogCapture log;
    const char *lpszRefused[] = {"file:///etc/passwd", "javascript:alert(1)", "-http://x", "http://a b",
                                 "ftp://example.org", "mailto:a@example.org", "http://x\n", "", nullptr};
    for (const char *lpszUrl : lpszRefused)
        EXPECT_FALSE(KDesktopServices::openWebPage(lpszUrl, nullptr)) << (lpszUrl ? lpszUrl : "null");
    EXPECT_EQ(log.count("iPhone: web view refused an address that is not http or https"), 9);
    EXPECT_FALSE(helperStarted("xdg-open"));
    EXPECT_TRUE(KDesktopServices::openWebPage("HTTP://example.org/upper", nullptr));
    EXPECT_EQ(argsOf("xdg-open"), std::vector<std::string>{"HTTP://example.org/upper"});
}

TEST_F(DesktopHelpers, AMailArrivesAsArgumentsVerbatim) {
    std::vector<std::string> to;
    std::vector<const char *> toList;
    for (int i = 0; i < 35; i++)
        to.push_back("friend" + std::to_string(i) + "@example.org");
    for (const std::string &address : to)
        toList.push_back(address.c_str());
    toList.push_back(nullptr);
    const char *lpszCc[] = {"\"Team; Ops\" <ops@example.org>", "", nullptr};
    const char *lpszBcc[] = {"-x@example.org", nullptr};
    const std::string subject = "Hi \"you\"; it's $(rm -rf ~) `x` & more";
    const std::string body = "Line one\nLine 'two'; $HOME\n";

    soundtest::LogCapture log;
    EXPECT_TRUE(KSysiPhone::isMailComposeViewAvailable());
    EXPECT_TRUE(KSysiPhone::isMailComposeViewConfigured());
    EXPECT_EQ(KSysiPhone::mailComposeViewSend(toList.data(), lpszCc, lpszBcc, subject.c_str(), body.c_str(), false,
                                              false),
              0); // handed over, but not known to be sent
    std::vector<std::string> expected = {"--utf8"};
    for (int i = 0; i < 30; i++) {
        expected.push_back("--to");
        expected.push_back(to[static_cast<size_t>(i)]);
    }
    for (const char *lpszPart : {"--cc", lpszCc[0], "--bcc", lpszBcc[0], "--subject"})
        expected.push_back(lpszPart);
    expected.push_back(subject);
    expected.push_back("--body");
    expected.push_back(body);
    EXPECT_EQ(argsOf("xdg-email"), expected);
    EXPECT_EQ(log.count("iPhone: mail handed to the desktop's mail program"), 1);
}

TEST_F(DesktopHelpers, AnHtmlBodyGoesAsPlainTextAndAnAttachmentAsAnAbsolutePath) {
    const char *lpszHtml = "Hey!<br><br>I just played it &amp; thought you should check it out.<br>"
                           "<a href='https://example.org/app?id=1&amp;mt=8'>Get it here</a>";
    EXPECT_EQ(KSysiPhone::mailComposeViewSend(nullptr, nullptr, nullptr, "Check it out", lpszHtml, true, false), 0);
    EXPECT_EQ(argsOf("xdg-email"),
              (std::vector<std::string>{"--utf8", "--subject", "Check it out", "--body",
                                        "Hey!\n\nI just played it & thought you should check it out.\n"
                                        "Get it here (https://example.org/app?id=1&mt=8)"}));

    ASSERT_TRUE(orvtest::writeFile(_folder.file("a picture; 'x'.png"), "png"));
    char szCwd[4096];
    ASSERT_NE(getcwd(szCwd, sizeof(szCwd)), nullptr);
    ASSERT_EQ(chdir(_folder.path().c_str()), 0);
    KDesktopMail mail;
    mail.szAttachment = "a picture; 'x'.png";
    bool bStarted = KDesktopServices::composeMail(mail, nullptr);
    mail.szAttachment = "missing.png";
    soundtest::LogCapture log;
    bool bMissingStarted = KDesktopServices::composeMail(mail, nullptr);
    ASSERT_EQ(chdir(szCwd), 0);
    EXPECT_TRUE(bStarted);
    EXPECT_FALSE(bMissingStarted);
    EXPECT_EQ(log.count("the attachment 'missing.png' is not a file"), 1);
    EXPECT_EQ(argsOf("xdg-email"),
              (std::vector<std::string>{"--utf8", "--attach", _folder.file("a picture; 'x'.png")}));
}

TEST_F(DesktopHelpers, TheAsynchronousMailAnswersWithTheMailClosedEvent) {
    const char *lpszTo[] = {"friend@example.org", nullptr};
    EXPECT_EQ(KSysiPhone::mailComposeViewSend(lpszTo, nullptr, nullptr, "Hi", "Body", false, true), -1);
    EXPECT_TRUE(g_desktopEvents.empty()); // never inside the call
    waitForEvent();
    ASSERT_EQ(g_desktopEvents.size(), 1u);
    EXPECT_EQ(g_desktopEvents[0].nType, K_EVENT_MAIL);
    EXPECT_EQ(g_desktopEvents[0].nMailResult, 0);
    EXPECT_EQ(argsOf("xdg-email"), (std::vector<std::string>{"--utf8", "--to", "friend@example.org", "--subject",
                                                             "Hi", "--body", "Body"}));
}

TEST_F(DesktopHelpers, AHelperThatKeepsRunningHasOpenedThePage) {
    // A browser started in the foreground keeps xdg-open running: after the browser wait it
    // counts as showing the page, long before the helper ends.
    KDesktopServices::setBrowserWait(0.2);
    setHelper("xdg-open", "sleep", "3");
    std::optional<bool> bOpened;
    EXPECT_TRUE(KDesktopServices::openWebPage("https://example.org/", [&](bool bTaken) { bOpened = bTaken; }));
    waitFor([&] { return bOpened.has_value(); });
    EXPECT_EQ(bOpened, std::optional<bool>(true));
    EXPECT_FALSE(std::filesystem::exists(_folder.file("xdg-open.done")));
}

TEST_F(DesktopHelpers, NothingWaitsForAHelperTheOutcomeComesInALaterPass) {
    // The helpers end only once the test lets them: the calls return while they still run, and
    // their outcome comes once they have ended, in a pass of the run loop.
    const std::string szMarker = _folder.file("marker");
    for (const char *lpszName : {"xdg-open", "xdg-email"})
        setHelper(lpszName, "waitfor", szMarker);
    setHelper("xdg-email", "status", "3");
    soundtest::LogCapture log;
    KSysiPhone::webViewBrowse("https://example.org/", "Close");
    const char *lpszTo[] = {"friend@example.org", nullptr};
    EXPECT_EQ(KSysiPhone::mailComposeViewSend(lpszTo, nullptr, nullptr, "Hi", "Body", false, true), -1);
    EXPECT_EQ(argsOf("xdg-open"), std::vector<std::string>{"https://example.org/"});
    EXPECT_EQ(argsOf("xdg-email").size(), 7u);
    KRunLoop::runPass(0.05);
    EXPECT_TRUE(g_desktopEvents.empty()) << "neither helper has ended";
    EXPECT_FALSE(std::filesystem::exists(_folder.file("xdg-open.done")));

    ASSERT_TRUE(orvtest::writeFile(szMarker, "x"));
    waitFor([] { return g_desktopEvents.size() >= 2; });
    ASSERT_EQ(g_desktopEvents.size(), 2u);
    std::sort(g_desktopEvents.begin(), g_desktopEvents.end(), [](const KEvent &a, const KEvent &b) { return a.nType < b.nType; });
    EXPECT_EQ(g_desktopEvents[0].nType, K_EVENT_MAIL);
    EXPECT_EQ(g_desktopEvents[0].nMailResult, K_MAIL_FAILED) << "no mail program took it: not a cancelled mail";
    EXPECT_EQ(g_desktopEvents[1].nType, K_EVENT_WEB_VIEW);
    EXPECT_EQ(g_desktopEvents[1].nWebViewResult, 1);
    EXPECT_EQ(log.count("iPhone: async mail compose view failed"), 1);
    EXPECT_EQ(log.count("result = 0"), 0);
}

TEST_F(DesktopHelpers, WhatAHelperWritesGoesToTheLogNotToTheTerminal) {
    // What xdg-open says when it finds no browser, as the real one says it.
    setHelper("xdg-open", "say", "/usr/bin/xdg-open: 882: x-www-browser: not found\nxdg-open: no method available\n");
    setHelper("xdg-open", "status", "3");
    orvtest::TempDir terminal;
    const std::string szTerminal = terminal.file("stderr");
    std::optional<bool> bOpened;
    soundtest::LogCapture log;
    {
        // The game's own errors and output, caught for the test.
        fflush(stdout);
        fflush(stderr);
        const int nSavedOut = dup(STDOUT_FILENO), nSavedErr = dup(STDERR_FILENO);
        const int nCaught = open(szTerminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(nCaught, 0);
        dup2(nCaught, STDOUT_FILENO);
        dup2(nCaught, STDERR_FILENO);
        close(nCaught);
        EXPECT_TRUE(KDesktopServices::openWebPage("https://example.org/", [&](bool bTaken) { bOpened = bTaken; }));
        waitFor([&] { return bOpened.has_value() && log.count("no method available") > 0; });
        dup2(nSavedOut, STDOUT_FILENO);
        dup2(nSavedErr, STDERR_FILENO);
        close(nSavedOut);
        close(nSavedErr);
    }
    EXPECT_EQ(bOpened, std::optional<bool>(false));
    EXPECT_EQ(log.count("iPhone: xdg-open: /usr/bin/xdg-open: 882: x-www-browser: not found"), 2) << "its output and errors";
    EXPECT_EQ(log.count("iPhone: xdg-open: xdg-open: no method available"), 2);
    EXPECT_EQ(log.count("iPhone: web view unavailable (xdg-open ended with status 3)"), 1);
    const std::vector<uint8_t> caught = orvtest::readFile(szTerminal);
    EXPECT_EQ(std::string(caught.begin(), caught.end()).find("not found"), std::string::npos);
}

TEST_F(DesktopHelpers, WhereAHelperCannotRunTheAnswerIsUnavailable) {
    struct Case {
        const char *lpszName;
        const char *lpszWebWhy;
        const char *lpszMailWhy;
    };
    const Case cases[] = {{"no display", "(no display)", "(no display)"},
                          {"not installed", "(xdg-open is not installed)", "(xdg-email is not installed)"},
                          {"helper fails", "(xdg-open ended with status 3)", "(xdg-email ended with status 3)"}};
    const char *lpszTo[] = {"friend@example.org", nullptr};
    const std::string szPath = getenv("PATH");
    for (const Case &c : cases) {
        if (std::string(c.lpszName) == "no display")
            unsetenv("DISPLAY");
        if (std::string(c.lpszName) == "not installed")
            orvtest::setEnv("PATH", _folder.file("empty"));
        if (std::string(c.lpszName) == "helper fails") {
            setHelper("xdg-open", "status", "3");
            setHelper("xdg-email", "status", "3");
        }
        // A helper that cannot start fails at once; one that fails after its start is seen to
        // end in a later pass, however long a busy machine takes to run it.
        const bool bCanRun = std::string(c.lpszName) == "helper fails";
        soundtest::LogCapture log;
        std::vector<bool> answers;
        auto record = [&answers](bool bTaken) { answers.push_back(bTaken); };
        EXPECT_EQ(KDesktopServices::openWebPage("https://example.org/", record), bCanRun) << c.lpszName;
        KSysiPhone::webViewBrowse("https://example.org/", "Close");
        EXPECT_EQ(KSysiPhone::isMailComposeViewAvailable(), bCanRun) << c.lpszName;
        EXPECT_EQ(KSysiPhone::mailComposeViewSend(lpszTo, nullptr, nullptr, "Hi", "Body", false, false), 0);
        EXPECT_EQ(KDesktopServices::composeMail(KDesktopMail{}, record), bCanRun) << c.lpszName;
        // Asynchronous: a mail that cannot even be handed over fails at once and sends no event;
        // one the helper refuses after the start ends with the mail-closed event, failed.
        EXPECT_EQ(KSysiPhone::mailComposeViewSend(lpszTo, nullptr, nullptr, "Hi", "Body", false, true),
                  bCanRun ? -1 : 0)
            << c.lpszName;
        EXPECT_TRUE(g_desktopEvents.empty()) << "never inside a call";
        const std::string szWebWhy = std::string("iPhone: web view unavailable ") + c.lpszWebWhy;
        const std::string szMailWhy = std::string("iPhone: mail composer unavailable ") + c.lpszMailWhy;
        waitFor([&] { return log.count(szWebWhy) == 2 && log.count(szMailWhy) == 3 && g_desktopEvents.size() == (bCanRun ? 2u : 1u); });
        KRunLoop::runPass(0.05);
        EXPECT_EQ(log.count(szWebWhy), 2) << c.lpszName;
        EXPECT_EQ(log.count(szMailWhy), 3) << c.lpszName;
        EXPECT_EQ(log.count("handed to the desktop browser"), bCanRun ? 2 : 0) << c.lpszName;
        EXPECT_EQ(answers, (bCanRun ? std::vector<bool>{false, false} : std::vector<bool>{})) << c.lpszName;
        std::vector<std::pair<int32_t, int32_t>> outcomes;
        for (const KEvent &event : g_desktopEvents)
            outcomes.emplace_back(event.nType, event.nType == K_EVENT_MAIL ? event.nMailResult : event.nWebViewResult);
        std::sort(outcomes.begin(), outcomes.end());
        std::vector<std::pair<int32_t, int32_t>> expected = {{K_EVENT_WEB_VIEW, 0}};
        if (bCanRun)
            expected.insert(expected.begin(), {K_EVENT_MAIL, K_MAIL_FAILED});
        EXPECT_EQ(outcomes, expected) << c.lpszName;
        g_desktopEvents.clear();
        orvtest::setEnv("DISPLAY", ":99");
        orvtest::setEnv("PATH", szPath);
    }
}

TEST(MailText, HtmlBodiesBecomePlainText) {
    const struct {
        const char *lpszHtml;
        const char *lpszText;
    } cases[] = {
        {"plain text", "plain text"},
        {"a<br>b<BR/>c<br />d", "a\nb\nc\nd"},
        {"<p>One</p><p>Two</p>", "One\n\nTwo"},
        {"  lots   of\n\t white  space ", "lots of white space"},
        {"<a href=\"https://x.org/?a=1&amp;b=2\">Link</a>", "Link (https://x.org/?a=1&b=2)"},
        {"<a href=https://x.org/>https://x.org/</a>", "https://x.org/"},
        {"<A HREF='https://x.org/'></A>", "(https://x.org/)"},
        {"<p><b><img src='data:image/png;base64,AAAA'></b></p>Text", "Text"},
        {"&lt;tag&gt; &quot;q&quot; &#39;s&#39; &#x263A; &#233;&nbsp;x", "<tag> \"q\" 's' \xE2\x98\xBA \xC3\xA9 x"},
        {"&unknown; &#0; &#xD800; & alone", "&unknown; &#0; &#xD800; & alone"},
        {"3 < 4 and no close", "3 < 4 and no close"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KSysiPhoneInternal::plainTextOfHtml(c.lpszHtml), c.lpszText) << c.lpszHtml;
}

} // namespace
