// The system views of the tablet on the desktop: the song picker and the mail composer answer
// "unavailable" at once; web pages go to xdg-open as one argument, and only http and https.

#include "KSysiPhone.h"
#include "KSysiPhoneTextField.h"
#include "SoundTestKit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

TEST(SongPicker, IsUnavailableAndAnswersNeutrally) {
    soundtest::LogCapture log;
    EXPECT_FALSE(KSysiPhone::isSongPickerAvailable());
    EXPECT_EQ(KSysiPhone::songPickerSelectList("Pick songs"), 0);
    EXPECT_EQ(log.count("iPhone: song picker unavailable"), 1);
    KSysiPhone::songPickerStart();
    KSysiPhone::songPickerSetVolume(150);
    EXPECT_EQ(KSysiPhone::songPickerGetStatus(), 0);
    EXPECT_EQ(KSysiPhone::songPickerGetVolume(), 0);

    char szTitle[4] = "abc", szArtist[4] = "abc", szAlbum[4] = "abc";
    KSysiPhone::songPickerGetCurrentItemName(szTitle, szArtist, szAlbum, 0);
    EXPECT_STREQ(szTitle, "abc"); // size 0: untouched
    KSysiPhone::songPickerGetCurrentItemName(szTitle, szArtist, szAlbum, 1);
    EXPECT_STREQ(szTitle, "");
    EXPECT_STREQ(szArtist, "");
    EXPECT_STREQ(szAlbum, "");
}

TEST(Mail, CannotBeShownSoBothModesFailAtOnce) {
    const char *lpszTo[] = {"friend@example.org", nullptr};
    EXPECT_FALSE(KSysiPhone::isMailComposeViewAvailable());
    EXPECT_FALSE(KSysiPhone::isMailComposeViewConfigured());
    EXPECT_EQ(KSysiPhone::mailComposeViewSend(lpszTo, nullptr, nullptr, "Hi", "Body", false, false), 0);
    // No mail-closed event would ever follow, so the asynchronous call does not answer -1.
    EXPECT_EQ(KSysiPhone::mailComposeViewSend(lpszTo, nullptr, nullptr, "Hi", "Body", true, true), 0);
    EXPECT_FALSE(KSysiPhone::isModalViewDisplayed());
}

/** Puts a fake xdg-open first on PATH that writes each argument on a line of a file. */
class WebView : public testing::Test {
protected:
    void SetUp() override {
        const char *lpszPath = getenv("PATH");
        _szOldPath = lpszPath ? lpszPath : "";
        _szOutput = _folder.file("opened.txt");
        std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + _szOutput + ".tmp'\nmv '" +
                             _szOutput + ".tmp' '" + _szOutput + "'\n";
        std::string program = _folder.file("bin/xdg-open");
        ASSERT_TRUE(orvtest::writeFile(program, script));
        chmod(program.c_str(), 0755);
        orvtest::setEnv("PATH", _folder.file("bin") + ":" + _szOldPath);
    }
    void TearDown() override { orvtest::setEnv("PATH", _szOldPath); }

    std::string waitForOutput() {
        for (int i = 0; i < 300; i++) {
            std::vector<uint8_t> bytes = orvtest::readFile(_szOutput);
            if (!bytes.empty())
                return std::string(bytes.begin(), bytes.end());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "";
    }

    orvtest::TempDir _folder;
    std::string _szOldPath;
    std::string _szOutput;
};

TEST_F(WebView, RefusesAnythingButHttpAndHttps) {
    for (const char *lpszUrl : {"file:///etc/passwd", "javascript:alert(1)", "-http://x", "http://a b", "ftp://x", ""})
        KSysiPhone::webViewBrowse(lpszUrl, "Close");
    KSysiPhone::webViewBrowse(nullptr, "Close");
    KSysiPhone::webViewBrowse("https://example.org/ok", "Close"); // ends the wait
    EXPECT_EQ(waitForOutput(), "https://example.org/ok\n");
}

TEST_F(WebView, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    const char *lpszUrl = "http://example.org/a?b=1;touch$(id)&c=`x`|y";
    KSysiPhone::webViewBrowse(lpszUrl, "Close");
    EXPECT_EQ(waitForOutput(), std::string(lpszUrl) + "\n");
}

TEST(TextFields, AreFoundByTheirSystemField) {
    int nSysField = 0;
    int nOtherField = 0;
    EXPECT_EQ(KSysiPhoneTextField::getInstanceFromUITextField(&nSysField), nullptr);
    {
        KSysiPhoneTextField field(&nSysField, 10, 10, 200, 40, 16, 10, nullptr);
        EXPECT_EQ(KSysiPhoneTextField::getInstanceFromUITextField(&nSysField), &field);
        EXPECT_EQ(KSysiPhoneTextField::getInstanceFromUITextField(&nOtherField), nullptr);
        EXPECT_EQ(field.getMaxChars(), 10);
        KSysiPhoneTextField::updateAll();
    }
    EXPECT_EQ(KSysiPhoneTextField::g_lTextFields._nCount, 0);
}

} // namespace
