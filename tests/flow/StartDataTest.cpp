// The game's data at start: the archive, the bundle's data/ folder when there is no usable
// archive, a clear error box when there is neither, every named message with a text, and the
// game's language following the texts that were loaded.

#include "FlowFixture.h"

#include "GApp.h"
#include "GGameFlow.h"
#include "GOptions.h"
#include "KMiscTools.h"
#include "KResource.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class StartDataTest : public flowtest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        KMiscTools::setGameFolder(_bundle.path().c_str());
        // No language yet, as at start: the error boxes use their built-in texts.
        for (const char *&lpszText : GApp::_lpszGameText)
            lpszText = nullptr;
    }
    void TearDown() override {
        KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
        FlowFixture::TearDown();
    }
    /** The error box that mounting ended with, "" when it did not end the game. */
    std::string mountError() {
        try {
            GFlow::mountGameData();
        } catch (const flowtest::GameEnded &ended) {
            EXPECT_NE(ended.nStatus, 0);
            return flowtest::alerts().empty() ? "(no box)" : flowtest::alerts().back();
        }
        return "";
    }
    bool canRead(const char *lpszName) {
        KResource file;
        return file.open(KMiscTools::makeFilePath(lpszName), K_RES_READ) == K_RES_OK;
    }

    orvtest::TempDir _bundle;
};

TEST_F(StartDataTest, TheArchiveIsMounted) {
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    EXPECT_EQ(mountError(), "");
    EXPECT_TRUE(canRead("data/english.lng"));
}

TEST_F(StartDataTest, NoArchiveAndNoDataFolderIsAClearError) {
    std::string szError = mountError();
    EXPECT_NE(szError.find("missing"), std::string::npos) << szError;
    EXPECT_NE(szError.find("data_ipad.gpk"), std::string::npos) << szError;
}

TEST_F(StartDataTest, RefusedArchiveWithoutDataFolderIsAClearError) {
    ASSERT_TRUE(orvtest::writeFile(_bundle.file("data_ipad.gpk"), std::string("not an archive at all")));
    std::string szError = mountError();
    EXPECT_NE(szError.find("damaged"), std::string::npos) << szError;
    EXPECT_NE(szError.find("data_ipad.gpk"), std::string::npos) << szError;
}

TEST_F(StartDataTest, WithoutTheArchiveTheDataFolderIsRead) {
    ASSERT_TRUE(orvtest::writeFile(_bundle.file("data/config/worlds.ini"), std::string("[world1]\nlevels=3\n")));
    EXPECT_EQ(mountError(), "");
    EXPECT_TRUE(canRead("data/config/worlds.ini"));
}

/** A language file with every named message but the two left out; texts take the printf
 *  conversions the game passes. */
std::string languageFileWithout(uint32_t nLeftOut1, uint32_t nLeftOut2) {
    std::string szFile;
    for (uint32_t nId = GApp::kFirstMessage; nId <= GApp::kLastMessage; nId++) {
        const char *lpszName = GApp::_lpszIdTable[nId - GApp::kFirstMessage];
        if (!lpszName[0] || nId == nLeftOut1 || nId == nLeftOut2)
            continue;
        szFile += std::string("[") + lpszName + "]text";
        for (const char *p = GApp::getPlaceholders(nId); *p; p++)
            szFile += std::string(" %") + *p;
        szFile += "\n";
    }
    return szFile;
}

TEST_F(StartDataTest, AMessageWithoutTextShowsItsNameInsteadOfNothing) {
    ASSERT_TRUE(orvtest::writeFile(_bundle.file("data/english.lng"), languageFileWithout(1003, 1167)));
    EXPECT_EQ(mountError(), "");
    GFlow::loadTexts("english");
    EXPECT_STREQ(GApp::getMessage(1003), "MENU_PLAY");
    EXPECT_STREQ(GApp::getMessage(1167), GApp::_lpszIdTable[1167 - GApp::kFirstMessage]);
    EXPECT_STREQ(GApp::getMessage(1004), "text");
    for (uint32_t nId = GApp::kFirstMessage; nId <= GApp::kLastMessage; nId++) {
        if (GApp::_lpszIdTable[nId - GApp::kFirstMessage][0]) {
            EXPECT_NE(GApp::getMessage(nId), nullptr) << nId;
        }
    }
    EXPECT_STREQ(GApp::_szChannelName, "QuillmoorGames");
}

TEST_F(StartDataTest, ALanguageWhoseFileGaveWayToEnglishIsEnglishForTheRestOfTheGame) {
    ASSERT_TRUE(orvtest::writeFile(_bundle.file("data/english.lng"), languageFileWithout(0, 0)));
    ASSERT_TRUE(orvtest::writeFile(_bundle.file("data/french.lng"), languageFileWithout(0, 0)));
    ASSERT_TRUE(orvtest::writeFile(_bundle.file("data/japanese.lng"), std::string("[MENU_PLAY]x\n[NOPE]y")));
    EXPECT_EQ(mountError(), "");
    struct Case {
        const char *lpszAsked, *lpszFollowed;
    };
    for (const Case &c : {Case{"japanese", "english"}, Case{"dutch", "english"}, Case{"french", "french"}}) {
        GOptions options;
        snprintf(options.szLanguage, sizeof(options.szLanguage), "%s", c.lpszAsked);
        GFlow::loadTexts(options.szLanguage);
        GFlow::followLoadedLanguage(options);
        EXPECT_STREQ(options.szLanguage, c.lpszFollowed) << c.lpszAsked;
    }
}

} // namespace
