// Every text the main menu draws fits its box in English, measured with the game's own fonts
// and texts from the data set: the disc's and panels' buttons, the labels, the resume panel's
// caption and descriptions, the requesters' captions, the credits' pages, the game service's
// panels and the loading text.

#include "FlowFixture.h"
#include "MenuRunFixture.h"

#include "GApp.h"
#include "GCreditsRules.h"
#include "GCreditsText.h"
#include "GGame.h"
#include "GGameFlow.h"
#include "GText.h"
#include "KGameServiceLocal.h"
#include "KImage.h"
#include "KMiscTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/** A text of the menu: its font, kerning and zoom, and the width it must fit. */
struct Box {
    const char *lpszWidget;
    GFlow::GFontKind nFont;
    float fKerning, fZoom;
    float fWidth;
};

std::vector<std::string> linesOf(const char *lpszText) {
    std::vector<std::string> lines(1);
    for (const char *p = lpszText ? lpszText : ""; *p; p++) {
        if (*p == '\n')
            lines.emplace_back();
        else
            lines.back() += *p;
    }
    return lines;
}

class MenuTextsFit : public flowtest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
        useStatePath();
        GFlow::mountGameData();
        GFlow::loadTexts("english");
        _lpFonts[0] = GFlow::makeFont(GFlow::kFontSmall, "english");
        _lpFonts[1] = GFlow::makeFont(GFlow::kFontBig, "english");
    }
    void TearDown() override {
        GFlow::deleteFont(_lpFonts[0]);
        GFlow::deleteFont(_lpFonts[1]);
        FlowFixture::TearDown();
    }
    /** Every line of the text fits the box. */
    void expectFits(const Box &box, const char *lpszText) {
        ASSERT_NE(lpszText, nullptr) << box.lpszWidget;
        for (const std::string &line : linesOf(lpszText)) {
            const float fWidth = _lpFonts[box.nFont]->getStringWidth(line.c_str(), box.fKerning, box.fZoom, false);
            EXPECT_LE(fWidth, box.fWidth) << box.lpszWidget << ": \"" << line << "\"";
        }
    }
    void expectFits(const Box &box, uint32_t nMessage) { expectFits(box, GApp::getMessage(nMessage)); }

    GText *_lpFonts[2] = {};
};

TEST_F(MenuTextsFit, ButtonsAndLabels) {
    using GFlow::kFontBig;
    using GFlow::kFontSmall;
    // The disc's buttons are 188 wide, with room for their rounded ends.
    const Box disc{"disc button", kFontBig, 0, 1, 188 - 16};
    expectFits(disc, G_MSG_MENU_PLAY);
    expectFits(disc, "SETTINGS");
    expectFits(disc, G_MSG_OPTIONS_HELP);
    expectFits(Box{"volume label", kFontSmall, 0, 1, 149}, G_MSG_OPTIONS_MUSICVOL);
    expectFits(Box{"volume label", kFontSmall, 0, 1, 149}, G_MSG_OPTIONS_SOUNDVOL);
    expectFits(Box{"shake button", kFontSmall, 0, 0.85f, 98 - 2}, G_MSG_OPTIONS_SHAKE);
    expectFits(Box{"my-music button", kFontSmall, 0, 0.75f, 104 - 2}, G_MSG_OPTIONS_MYMUSIC);
    expectFits(Box{"options OK", kFontSmall, -2, 0.85f, 98 - 2}, "OK");
    expectFits(Box{"resume caption", kFontBig, 0, 1, 588}, G_MSG_RESUME_CAPTION);
    for (uint32_t nMessage : {G_MSG_RESUME_YES, G_MSG_RESUME_NO, G_MSG_RESUME_CANCEL})
        expectFits(Box{"resume button", kFontSmall, 0, 1, 188 - 16}, nMessage);
    // Each line of a description is centred in the inset screen, 6 pixels narrower than it.
    for (uint32_t nMessage : {G_MSG_RESUME_YES_DESCR, G_MSG_RESUME_NO_DESCR, G_MSG_RESUME_CANCEL_DESCR})
        expectFits(Box{"resume description", kFontSmall, 0, 1, 242 - 6}, nMessage);
    for (uint32_t nMessage : {G_MSG_NOEMAIL_CAPTION, G_MSG_OPTIONS_NOT_AVAILABLE, G_MSG_NETWORK_NOT_AVAILABLE,
                              G_MSG_PLAYERSEL_DELETEDIAG_CAPTION})
        expectFits(Box{"requester caption", kFontSmall, -1, 1, 500 - 20}, nMessage);
    for (uint32_t nMessage : {G_MSG_PLAYERNAME_OK, G_MSG_RESUME_CONFIRM, G_MSG_PLAYERSEL_DELETEDIAG_CANCEL, G_MSG_HELP_DONE})
        expectFits(Box{"small button", kFontSmall, 0, 1, 144 - 12}, nMessage);
    expectFits(Box{"rate now", kFontBig, -2, 1, 188 - 16}, "rate now");
    expectFits(Box{"score label", kFontSmall, 0, 1, 500}, G_MSG_PLAY_SCORE);
    expectFits(Box{"best score", kFontBig, 0, 1, 500}, "9223372036854775807");
    expectFits(Box{"loading", kFontBig, 0, 1, 800}, G_MSG_MAIN_LOADING);
}

TEST_F(MenuTextsFit, CaptionsAndDescriptionsFitTheirHeight) {
    const std::unique_ptr<KImage> lpInset = menutest::loadPicture("ecraninsert.tga");
    ASSERT_TRUE(lpInset);
    // Lines of 30 pixels: a requester's caption from y 86 above its buttons at y 157, and a
    // resume description inside the inset screen.
    for (uint32_t nMessage : {G_MSG_NOEMAIL_CAPTION, G_MSG_OPTIONS_NOT_AVAILABLE, G_MSG_NETWORK_NOT_AVAILABLE,
                              G_MSG_PLAYERSEL_DELETEDIAG_CAPTION})
        EXPECT_LE(86 + 30 * linesOf(GApp::getMessage(nMessage)).size(), 157u) << nMessage;
    for (uint32_t nMessage : {G_MSG_RESUME_YES_DESCR, G_MSG_RESUME_NO_DESCR, G_MSG_RESUME_CANCEL_DESCR})
        EXPECT_LE(30 * linesOf(GApp::getMessage(nMessage)).size(), static_cast<size_t>(lpInset->getImageHeight()))
            << nMessage;
}

TEST_F(MenuTextsFit, AchievementTitlesFitTheirPanel) {
    KGameServiceLocal service(statePath().c_str(), KGameServiceLocal::kDescriptionsName);
    std::vector<KGameServiceDescription> descriptions;
    ASSERT_TRUE(service.loadDescriptions(descriptions));
    EXPECT_LE(descriptions.size(), 8u) << "eight rows fit between the icon and the button";
    for (const KGameServiceDescription &description : descriptions)
        expectFits(Box{"achievement title", GFlow::kFontSmall, 0, 1, 588 - 40}, description.szTitle.c_str());
}

TEST_F(MenuTextsFit, CreditsPagesFitThePanel) {
    GCreditsText::load();
    // The panel's face runs from x 60 to 740.
    for (int32_t nPage = 0; nPage < GGame::kCreditPages; nPage++) {
        expectFits(Box{"credits heading", GFlow::kFontSmall, 0, 1, 680}, GApp::getMessage(static_cast<uint32_t>(GCreditsRules::headingMessage(nPage))));
        expectFits(Box{"credits line", GFlow::kFontBig, 0, 1, 680}, GGame::_lpszCredit[nPage]);
    }
    EXPECT_STREQ(GGame::_lpszCredit[19], "VERSION 1.0.7");
}

TEST_F(MenuTextsFit, MusicAndShakePanels) {
    using GFlow::kFontBig;
    using GFlow::kFontSmall;
    // The shake panel's frames: the right one from x 272, 255 wide, with the slider 178 wide in
    // its middle and room for an end caption 4 away on each side; the left one from x 56 to 268.
    expectFits(Box{"shake caption", kFontBig, 0, 1, 255 - 8}, G_MSG_SHAKE_CAPTION);
    expectFits(Box{"shake instructions", kFontSmall, 0, 1, 255 - 8}, G_MSG_SHAKE_INSTRUCTIONS);
    for (uint32_t nMessage : {G_MSG_SHAKE_LOW, G_MSG_SHAKE_HIGH})
        expectFits(Box{"slider end caption", kFontSmall, 0, 1, (255 - 178) / 2 - 4}, nMessage);
    expectFits(Box{"swap mode caption", kFontBig, 0, 1, 212 - 8}, G_MSG_SHAKE_MODE);
    for (uint32_t nMessage : {G_MSG_SHAKE_MODE_SHAKE, G_MSG_SHAKE_MODE_SECONDTAP})
        expectFits(Box{"swap mode", kFontSmall, 0, 1, 268 - 114}, nMessage);
    expectFits(Box{"shake OK", kFontBig, 0, 1, 188 - 16}, G_MSG_SHAKE_OK);
    // The music panel: its rows' captions end before the fields at x 194.
    expectFits(Box{"music caption", kFontBig, 0, 1, 589}, G_MSG_MYMUSIC_CAPTION);
    for (uint32_t nMessage : {G_MSG_MYMUSIC_PICK, G_MSG_MYMUSIC_OK})
        expectFits(Box{"music button", kFontBig, 0, 0.7f, 188 - 16}, nMessage);
    for (uint32_t nMessage : {G_MSG_MYMUSIC_SONG, G_MSG_MYMUSIC_ALBUM, G_MSG_MYMUSIC_ARTIST})
        expectFits(Box{"music row caption", kFontBig, 0, 0.8f, 194 - 98 - 4}, nMessage);
    expectFits(Box{"please wait", kFontBig, 0, 1, 800}, G_MSG_MYMUSIC_PLEASEWAIT);
}

} // namespace
