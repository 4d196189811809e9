// The tell-a-friend mail as a French player sends it: the program run through the menu with a
// scripted finger opens the options and presses the tell-a-friend button; a fake xdg-email first
// on PATH records what the desktop's mail program would get. The mail is in the player's
// language, tells of this game on a computer and carries the game's page.

#include "MenuRunFixture.h"

#include "GApp.h"
#include "GMessageIds.h"
#include "TestSupport.h"
#include "vrxReachability.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace menutest;

class TellAFriendRun : public MenuRunFixture {
protected:
    void SetUp() override {
        MenuRunFixture::SetUp();
        const std::string szProgram = _helpers.file("bin/xdg-email");
        ASSERT_TRUE(orvtest::writeFile(szProgram, "#!/bin/sh\n"
                                                  "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" +
                                                      _helpers.file("args.part") + "'\nmv '" +
                                                      _helpers.file("args.part") + "' '" + argsFile() + "'\n"));
        chmod(szProgram.c_str(), 0755);
        orvtest::setEnv("PATH", _helpers.file("bin") + ":/usr/bin:/bin");
        orvtest::setEnv("DISPLAY", ":99");
        vrxReachability::setFakeState(vrxNetworkState{true, false});
    }
    void TearDown() override {
        vrxReachability::setFakeState(std::nullopt);
        MenuRunFixture::TearDown();
    }
    std::string argsFile() { return _helpers.file("xdg-email.args"); }
    /** The mail program's arguments (it runs beside the game: waited for 30 s at most). */
    std::vector<std::string> mailArguments() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(argsFile()) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> args(1);
        for (uint8_t c : orvtest::readFile(argsFile())) {
            if (c == 0)
                args.emplace_back();
            else
                args.back() += static_cast<char>(c);
        }
        args.pop_back();
        return args;
    }

    orvtest::TempDir _helpers;
    orvtest::SavedEnv _path{"PATH"}, _display{"DISPLAY"};
    std::string _szSubject, _szBodyStart;
};

TEST_F(TellAFriendRun, AFrenchPlayersMailIsInFrenchAndSpeaksOfAComputer) {
    orvtest::setEnv("LANGUAGE", "fr");
    at(0, [this] {
        _szSubject = GApp::getMessage(G_MSG_TELLAFRIEND_SUBJECT);
        const std::string szBody = GApp::getMessage(G_MSG_TELLAFRIEND_BODY);
        _szBodyStart = szBody.substr(0, szBody.find('\n'));
    });
    tap(300, 600, 300);
    tap(2000, 404, 305);
    // With the options open the button rests at (185, 92), 150 by 82.
    tap(3500, 260, 133);
    at(6000, [this] { _script.pushQuit(); });
    EXPECT_EQ(runProgram(), 0);

    const std::vector<std::string> args = mailArguments();
    std::string szSubject, szBody;
    for (size_t i = 0; i + 1 < args.size(); i++) {
        if (args[i] == "--subject")
            szSubject = args[i + 1];
        if (args[i] == "--body")
            szBody = args[i + 1];
    }
    ASSERT_FALSE(szSubject.empty()) << "no mail was handed to the mail program";
    EXPECT_EQ(szSubject, _szSubject);
    EXPECT_NE(szSubject.find("Orvalune HD"), std::string::npos);
    ASSERT_FALSE(_szBodyStart.empty());
    EXPECT_EQ(szBody.rfind(_szBodyStart, 0), 0u) << szBody;
    EXPECT_NE(szBody.find("ordinateur"), std::string::npos) << szBody;
    EXPECT_NE(szBody.find("https://store.quillmoorgames.example/orvalune-hd"), std::string::npos) << szBody;
    for (const std::string &szPart : {szSubject, szBody})
        EXPECT_EQ(szPart.find("iPad"), std::string::npos) << szPart;
}

} // namespace
