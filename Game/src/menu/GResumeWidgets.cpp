// The resume panel: a big TV screen asking whether to continue the saved game, with its three
// buttons and, in the small inset screen, the description of the button under the pointer.

#include "GApp.h"
#include "GGame.h"
#include "GMenuIds.h"
#include "GMenuRules.h"
#include "GMenuWidgets.h"
#include "GText.h"
#include "KGraphic.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <string>
#include <vector>

namespace {

constexpr int32_t kTvPicture = 25;
constexpr int32_t kResumeLayer = 2;
/** The code the descriptions write for ".": the small font draws it as its full stop. */
constexpr char kStopCode = 0x1E;
constexpr size_t kMaxDescription = 255;
/** A description's lines keep this far from the inset picture's sides: its panel's rim round the
 *  screen, and 3 pixels more from it than their letters' ink reaches. */
constexpr float kInsetScreenMargin = 17;

void pictureSize(int32_t nId, float &w, float &h) {
    KGraphic *lpPicture = GMenuWidgets::picture(nId);
    w = lpPicture ? lpPicture->getWidth() : 0;
    h = lpPicture ? lpPicture->getHeight() : 0;
}

/** A description's text: at most 255 bytes of whole characters, its full stops written as that code. */
std::string descriptionText(int32_t nMessage) {
    const char *lpszMessage = GApp::getMessage(nMessage);
    std::string szText = lpszMessage ? lpszMessage : "";
    if (szText.size() > kMaxDescription) {
        size_t nLength = kMaxDescription;
        // Never cut a character in two: step back to the start of the one that is cut.
        while (nLength > 0 && (static_cast<unsigned char>(szText[nLength]) & 0xC0) == 0x80)
            nLength--;
        szText.resize(nLength);
    }
    for (char &c : szText)
        if (c == '.')
            c = kStopCode;
    return szText;
}

} // namespace

void GGame::createResumeWidgets(KWidget *&lpPanel, KWidgetButton **lpButtons, KWidget **lpDescriptions) {
    float w = 0, h = 0;
    pictureSize(kTvPicture, w, h);
    lpPanel = new KWidget(_lpWidRoot, 0, -h, 800, 600, 1);
    lpPanel->setLayer(kResumeLayer);
    auto *lpTv = new KWidgetGraphic(lpPanel, (800 - w) / 2, 0, w, h, 1);
    lpTv->setGraphic(GMenuWidgets::picture(kTvPicture), 0, 0, w, h);
    lpTv->_bSpliced = true;
    lpTv->setOpaqueArea(GMenuRules::kTvOpaqueFace);

    GText *lpCaptionFont = GMenuWidgets::isCjkLanguage() ? _lpFontSmall : _lpFontBig;
    const char *lpszCaption = GApp::getMessage(G_MSG_RESUME_CAPTION);
    GMenuWidgets::makeLabel(lpTv, (w - GMenuWidgets::textWidth(lpCaptionFont, lpszCaption, 0, 1)) / 2, 70, 26,
                            lpCaptionFont, lpszCaption, 0, 1);

    for (int32_t i = 0; i < 3; i++) {
        lpButtons[i] = GMenuWidgets::makeStripButton(lpTv, 76, 146 + 53.0f * i, 188, 60, _lpFontSmall, 30,
                                       GApp::getMessage(G_MSG_RESUME_YES + i));
        lpButtons[i]->setTextOffset(0, 0);
    }
    KWidgetFit::fitButtonLabels({lpButtons[0], lpButtons[1], lpButtons[2]});

    float iw = 0, ih = 0;
    pictureSize(GMenuIds::kInsetPicture, iw, ih);
    KWidgetGraphic *lpInset = GMenuWidgets::makePicture(lpTv, 274, 144, iw, ih, GMenuIds::kInsetPicture);
    for (int32_t i = 0; i < 3; i++) {
        KWidget *lpDescription = new KWidget(lpInset, 0, 0, iw, ih, 0);
        const std::string szText = descriptionText(G_MSG_RESUME_YES_DESCR + i);
        float y = 0;
        const char *lpszRest = nullptr;
        createMultilineText(0, y, iw - 6, 0, lpDescription, _lpFontSmall, 30, 1, 1, szText.c_str(), lpszRest, 0, 0,
                            false);
        lpDescription->setPosition(0, (ih - y) / 2, iw, y);
        lpDescriptions[i] = lpDescription;
    }
    // Every line of the three descriptions on the inset's screen, all at one size, each centred.
    std::vector<KWidgetText *> lines;
    for (int32_t i = 0; i < 3; i++)
        for (KWidgetText *lpLine : KWidgetFit::labelsOf(lpDescriptions[i]))
            lines.push_back(lpLine);
    KWidgetFit::fitLabels(lines, std::vector<float>(lines.size(), iw - 2 * kInsetScreenMargin));
    for (KWidgetText *lpLine : lines)
        KWidgetFit::centre(lpLine, 0, iw);
}
