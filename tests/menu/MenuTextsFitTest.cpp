// Every text the main menu draws fits its box in every shipped language, measured with the
// language's own fonts and texts from the data set: the disc's and panels' buttons, the labels,
// the resume panel's caption and descriptions, the requesters' captions, the credits' pages, the
// game service's panels and the loading text. Where the panels give a language a look of its own
// (the options' buttons and labels, the shake panel), the panel is built and its labels are
// measured as they are drawn, where they are placed.

#include "LanguageFixture.h"
#include "MenuRunFixture.h"
#include "WidgetTextFit.h"


#include "GApp.h"
#include "GCreditsRules.h"
#include "GCreditsText.h"
#include "GGame.h"
#include "GGameFlow.h"
#include "GMenuRules.h"
#include "GText.h"
#include "KGameServiceLocal.h"
#include "KImage.h"
#include "KMiscTools.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"
#include "KWidgetSlider.h"
#include "KWidgetText.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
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

class MenuTextsFit : public flowtest::LanguageFixture {
protected:
    /** Every line of the text fits the box. */
    void expectFits(const Box &box, const char *lpszText) {
        ASSERT_NE(lpszText, nullptr) << box.lpszWidget;
        for (const std::string &line : linesOf(lpszText)) {
            const float fWidth = font(box.nFont)->getStringWidth(line.c_str(), box.fKerning, box.fZoom, false);
            EXPECT_LE(fWidth, box.fWidth) << box.lpszWidget << ": \"" << line << "\"";
        }
    }
    void expectFits(const Box &box, uint32_t nMessage) { expectFits(box, GApp::getMessage(nMessage)); }
    /** The label of a message's text under the widget lies, as drawn, between x1 and x2 of its parent. */
    void expectLabelWithin(const KWidget *lpRoot, uint32_t nMessage, float x1, float x2) {
        const char *lpszText = GApp::getMessage(nMessage);
        const KWidgetText *lpLabel = findLabel(lpRoot, lpszText);
        ASSERT_NE(lpLabel, nullptr) << lpszText;
        const float fWidth = labelWidth(lpLabel);
        EXPECT_GE(lpLabel->_fX, x1 - 0.5f) << lpszText;
        EXPECT_LE(lpLabel->_fX + fWidth, x2 + 0.5f) << lpszText;
    }
    /** A label's width as it is drawn; -1 without a label. */
    static float labelWidth(const KWidgetText *lpLabel) {
        return lpLabel ? lpLabel->_lpFont->getStringWidth(lpLabel->_szText, lpLabel->_fKerningArg, lpLabel->_fZoomArg,
                                                          false)
                       : -1;
    }
    static const KWidgetText *findLabel(const KWidget *lpWidget, const char *lpszText) {
        const auto *lpLabel = dynamic_cast<const KWidgetText *>(lpWidget);
        if (lpLabel && strcmp(lpLabel->_szText, lpszText) == 0)
            return lpLabel;
        for (const KWidget *lpChild = lpWidget->_children._lpHead; lpChild;
             lpChild = static_cast<const KWidget *>(lpChild->_lpNext))
            if (const KWidgetText *lpFound = findLabel(lpChild, lpszText))
                return lpFound;
        return nullptr;
    }
};

TEST_P(MenuTextsFit, ButtonsAndLabels) {
    using GFlow::kFontBig;
    using GFlow::kFontSmall;
    // The disc's buttons are 188 wide, with room for their rounded ends.
    const Box disc{"disc button", kFontBig, 0, 1, 188 - 16};
    expectFits(disc, G_MSG_MENU_PLAY);
    expectFits(disc, "SETTINGS");
    expectFits(disc, G_MSG_OPTIONS_HELP);
    expectFits(Box{"resume caption", kFontBig, 0, 1, 588}, G_MSG_RESUME_CAPTION);
    for (uint32_t nMessage : {G_MSG_RESUME_YES, G_MSG_RESUME_NO, G_MSG_RESUME_CANCEL})
        expectFits(Box{"resume button", kFontSmall, 0, 1, 188 - 16}, nMessage);
    // Each line of a description is centred in the inset screen, 6 pixels narrower than it.
    for (uint32_t nMessage : {G_MSG_RESUME_YES_DESCR, G_MSG_RESUME_NO_DESCR, G_MSG_RESUME_CANCEL_DESCR})
        expectFits(Box{"resume description", kFontSmall, 0, 1, 242 - 6}, nMessage);
    for (uint32_t nMessage : {G_MSG_NOEMAIL_CAPTION, G_MSG_OPTIONS_NOT_AVAILABLE, G_MSG_NETWORK_NOT_AVAILABLE,
                              G_MSG_PLAYERSEL_DELETEDIAG_CAPTION, G_MSG_WEB_PAGE_NOT_OPENED})
        expectFits(Box{"requester caption", kFontSmall, -1, 1, 500 - 20}, nMessage);
    // The banner that tells of a failed save, as the achievements' banner draws it.
    expectFits(Box{"banner title", kFontSmall, 0, 1, 420 - 8}, G_MSG_SAVE_FAILED_CAPTION);
    expectFits(Box{"banner message", kFontSmall, 0, 0.75f, 420 - 8}, G_MSG_SAVE_FAILED_MESSAGE);
    for (uint32_t nMessage : {G_MSG_PLAYERNAME_OK, G_MSG_RESUME_CONFIRM, G_MSG_PLAYERSEL_DELETEDIAG_CANCEL, G_MSG_HELP_DONE})
        expectFits(Box{"small button", kFontSmall, 0, 1, 144 - 12}, nMessage);
    expectFits(Box{"rate now", kFontBig, -2, 1, 188 - 16}, G_MSG_RATING_NOW);
    expectFits(Box{"score label", kFontSmall, 0, 1, 500}, G_MSG_PLAY_SCORE);
    expectFits(Box{"best score", kFontBig, 0, 1, 500}, "9223372036854775807");
    expectFits(Box{"loading", kFontBig, 0, 1, 800}, G_MSG_MAIN_LOADING);
}

TEST_P(MenuTextsFit, CaptionsAndDescriptionsFitTheirHeight) {
    const std::unique_ptr<KImage> lpInset = menutest::loadPicture("ecraninsert.tga");
    ASSERT_TRUE(lpInset);
    // Lines of 30 pixels: a requester's caption from y 86 above its buttons at y 157, and a
    // resume description inside the inset screen.
    for (uint32_t nMessage : {G_MSG_NOEMAIL_CAPTION, G_MSG_OPTIONS_NOT_AVAILABLE, G_MSG_NETWORK_NOT_AVAILABLE,
                              G_MSG_PLAYERSEL_DELETEDIAG_CAPTION, G_MSG_WEB_PAGE_NOT_OPENED})
        EXPECT_LE(86 + 30 * linesOf(GApp::getMessage(nMessage)).size(), 157u) << nMessage;
    for (uint32_t nMessage : {G_MSG_RESUME_YES_DESCR, G_MSG_RESUME_NO_DESCR, G_MSG_RESUME_CANCEL_DESCR})
        EXPECT_LE(30 * linesOf(GApp::getMessage(nMessage)).size(), static_cast<size_t>(lpInset->getImageHeight()))
            << nMessage;
}

TEST_P(MenuTextsFit, AchievementTitlesFitTheirPanel) {
    // The game service gives the descriptions in the device's language, the one that chose the
    // game's: the bundle's own for English, their translation for the others.
    orvtest::SavedEnv savedLanguage("LANGUAGE");
    std::vector<KGameServiceDescription> english, descriptions;
    orvtest::setEnv("LANGUAGE", "en");
    KGameServiceLocal service(statePath().c_str(), KGameServiceLocal::kDescriptionsName);
    ASSERT_TRUE(service.loadDescriptions(english));
    orvtest::setEnv("LANGUAGE", orvtest::deviceCodeOf(language()));
    ASSERT_TRUE(service.loadDescriptions(descriptions));
    ASSERT_EQ(descriptions.size(), english.size());
    EXPECT_LE(descriptions.size(), 8u) << "eight rows fit between the icon and the button";
    for (size_t i = 0; i < descriptions.size(); i++) {
        EXPECT_EQ(descriptions[i].szIdentifier, english[i].szIdentifier);
        if (strcmp(language(), "english") != 0) {
            EXPECT_NE(descriptions[i].szTitle, english[i].szTitle) << "not translated";
        }
        expectFits(Box{"achievement title", GFlow::kFontSmall, 0, 1, 588 - 40}, descriptions[i].szTitle.c_str());
    }
}

TEST_P(MenuTextsFit, CreditsPagesFitThePanel) {
    GCreditsText::load();
    // The panel's face runs from x 60 to 740.
    for (int32_t nPage = 0; nPage < GGame::kCreditPages; nPage++) {
        expectFits(Box{"credits heading", GFlow::kFontSmall, 0, 1, 680}, GApp::getMessage(static_cast<uint32_t>(GCreditsRules::headingMessage(nPage))));
        expectFits(Box{"credits line", GFlow::kFontBig, 0, 1, 680}, GGame::_lpszCredit[nPage]);
    }
    EXPECT_STREQ(GGame::_lpszCredit[19], "VERSION 1.0.7");
}

/** The options panel as the menu builds it on the widget root (which deletes it). */
struct OptionsPanel {
    KWidget *lpPanel = nullptr;
    KWidgetButton *lpButtons[5] = {};
    KWidgetSlider *lpSliders[2] = {};
    KWidgetGraphic *lpKnobs[2] = {};
    KWidgetText *lpTexts[2] = {};
    KWidgetGraphic *lpWheels[GMenuRules::kWheels] = {};

    OptionsPanel() { GGame::createOptionsWidgets(lpPanel, lpButtons, lpSliders, lpKnobs, lpTexts, lpWheels); }
    /** The my-music button is within reach (a language may keep it out). */
    bool offersMyMusic() const { return lpButtons[4] && lpButtons[4]->_fBlendingFactor > 0; }
};

TEST_P(MenuTextsFit, OptionsPanel) {
    const OptionsPanel options;
    // The volume labels are centred over their sliders; the buttons' labels keep a pixel from
    // each end.
    const KWidgetSlider *lpSlider = options.lpSliders[0];
    for (uint32_t nMessage : {G_MSG_OPTIONS_MUSICVOL, G_MSG_OPTIONS_SOUNDVOL})
        expectLabelWithin(options.lpPanel, nMessage, lpSlider->_fX, lpSlider->_fX + lpSlider->_fWidth);
    flowtest::expectLabelsInPlace(options.lpPanel, 1, "options panel");
}

TEST_P(MenuTextsFit, MusicAndShakePanels) {
    using GFlow::kFontBig;
    using GFlow::kFontSmall;
    // The shake panel's frames: the right one from x 272, 255 wide, with the slider in its middle
    // and an end caption on each side of it; the left one from x 56 to 268.
    KWidget *lpPanel = nullptr, *lpGroup = nullptr;
    KWidgetButton *lpButtons[3] = {};
    KWidgetSlider *lpSlider[1] = {};
    KWidgetGraphic *lpKnob[1] = {};
    GGame::createShakeWidgets(lpPanel, lpGroup, lpButtons, lpSlider, lpKnob);
    expectLabelWithin(lpGroup, G_MSG_SHAKE_CAPTION, 272 + 4, 272 + 255 - 4);
    expectLabelWithin(lpGroup, G_MSG_SHAKE_INSTRUCTIONS, 272 + 4, 272 + 255 - 4);
    // The slider's end captions have the room beside a slider 178 wide.
    for (uint32_t nMessage : {G_MSG_SHAKE_LOW, G_MSG_SHAKE_HIGH}) {
        expectLabelWithin(lpGroup, nMessage, 272 + 4, 272 + 255 - 4);
        EXPECT_LE(labelWidth(findLabel(lpGroup, GApp::getMessage(nMessage))), (255 - 178) / 2 - 4);
    }
    const KWidget *lpBackground = lpGroup->_lpParent;
    expectLabelWithin(lpBackground, G_MSG_SHAKE_MODE, 56 + 4, 268 - 4);
    for (uint32_t nMessage : {G_MSG_SHAKE_MODE_SHAKE, G_MSG_SHAKE_MODE_SECONDTAP})
        expectLabelWithin(lpBackground, nMessage, 114, 268);
    flowtest::expectLabelsInPlace(lpPanel, 8, "shake panel");
    // The music panel, where the options offer it: its rows' captions end before the fields at
    // x 194.
    if (!OptionsPanel().offersMyMusic())
        return;
    expectFits(Box{"music caption", kFontBig, 0, 1, 589}, G_MSG_MYMUSIC_CAPTION);
    for (uint32_t nMessage : {G_MSG_MYMUSIC_PICK, G_MSG_MYMUSIC_OK})
        expectFits(Box{"music button", kFontBig, 0, 0.7f, 188 - 16}, nMessage);
    for (uint32_t nMessage : {G_MSG_MYMUSIC_SONG, G_MSG_MYMUSIC_ALBUM, G_MSG_MYMUSIC_ARTIST})
        expectFits(Box{"music row caption", kFontBig, 0, 0.8f, 194 - 98 - 4}, nMessage);
    expectFits(Box{"please wait", kFontBig, 0, 1, 800}, G_MSG_MYMUSIC_PLEASEWAIT);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuTextsFit, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);

} // namespace
