// The help panel's widgets on its background: a container for each text block, laid out in the
// small font with the language's settings, and the Done button. The registry keeps their
// pointers for the demonstration, which fades the upper blocks in and out.

#include "GApp.h"
#include "GGame.h"
#include "GOptions.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

constexpr int32_t kDoneMessage = 1126;
constexpr int32_t kButtonStrip = 21;
constexpr float kScreenWidth = 800, kScreenHeight = 600;

/** The blocks' texts: the small font at kerning -1, lines 24 apart. */
constexpr float kBlockKerning = -1, kBlockLineHeight = 24;
/** The lower blocks, one heading each over the squares below: drawn at one size. */
constexpr int32_t kFirstLowerBlock = 4;

bool isLanguage(const char *lpszName) {
    return GGame::_lpOptions && strcmp(GGame::_lpOptions->szLanguage, lpszName) == 0;
}

bool isAnyLanguage(std::initializer_list<const char *> names) {
    for (const char *lpszName : names)
        if (isLanguage(lpszName))
            return true;
    return false;
}

/** Fits the lines of blocks first to last (excluded) to their blocks' widths, all at one size;
 *  a centred block's lines are centred again. */
void fitBlocks(int32_t nFirst, int32_t nLast) {
    std::vector<KWidgetText *> lines;
    std::vector<float> rooms;
    for (int32_t i = nFirst; i < nLast; i++)
        for (KWidgetText *lpLine : KWidgetFit::labelsOf(GGame::_lpWidHelpTextContainer[i])) {
            lines.push_back(lpLine);
            rooms.push_back(static_cast<float>(GGame::_helpSquare[i].rect.x2 - GGame::_helpSquare[i].rect.x1));
        }
    KWidgetFit::fitLabels(lines, rooms);
    for (int32_t i = nFirst; i < nLast; i++) {
        const GGame::GHelpSquare &square = GGame::_helpSquare[i];
        if (square.bCentred)
            for (KWidgetText *lpLine : KWidgetFit::labelsOf(GGame::_lpWidHelpTextContainer[i]))
                KWidgetFit::centre(lpLine, static_cast<float>(square.rect.x1),
                                   static_cast<float>(square.rect.x2 - square.rect.x1));
    }
}

} // namespace

void GGame::createHelpWidgets(KWidgetGraphic *lpBackground) {
    if (!lpBackground)
        return;
    if (isAnyLanguage({"german", "spanish", "italian", "dutch", "french"})) {
        _helpSquare[1].rect.x1 = 87;
        _helpSquare[1].bCentred = true;
    }
    for (int32_t i = 0; i < kHelpSquares; i++) {
        const GHelpSquare &square = _helpSquare[i];
        auto *lpContainer = new KWidget(lpBackground, 0, 0, kScreenWidth, kScreenHeight, 1.0f);
        _lpWidHelpTextContainer[i] = lpContainer;
        const char *lpszText = GApp::getMessage(static_cast<uint32_t>(square.nMessage));
        float y = static_cast<float>(square.rect.y1);
        const char *lpszRest = nullptr;
        createMultilineText(static_cast<float>(square.rect.x1), y, static_cast<float>(square.rect.x2 - square.rect.x1),
                            0, lpContainer, _lpFontSmall, kBlockLineHeight, 1, square.bCentred ? 1 : 0,
                            lpszText ? lpszText : "", lpszRest, kBlockKerning, 0, false);
    }
    // A line too long for its block is made smaller (its letters are not squeezed together):
    // each upper block's lines at one size, and the lower blocks' headings all at one size.
    for (int32_t i = 0; i < kFirstLowerBlock; i++)
        fitBlocks(i, i + 1);
    fitBlocks(kFirstLowerBlock, kHelpSquares);
    auto *lpDone = new KWidgetButton(lpBackground, 328, 495, 144, 45, 1.0f);
    _lpWidHelpDoneButton = lpDone;
    lpDone->setFont(_lpFontSmall, 28);
    const char *lpszDone = GApp::getMessage(kDoneMessage);
    lpDone->setText(lpszDone ? lpszDone : "");
    lpDone->setGraphic(_lpGfx[kButtonStrip], 0, 0, 0, 0);
    // Each band of the strip is a whole button, fitted to the button's box (the strip's bands
    // are larger than the button, so a fixed zoom would not frame it).
    lpDone->_lpGraphic->setFit();
    lpDone->setTextOffset(-2, 0);
    lpDone->answerCloseKeys();
}

void GGame::destroyHelpWidgets() {
    _lpWidHelpDoneButton = nullptr;
    for (KWidget *&lpContainer : _lpWidHelpTextContainer)
        lpContainer = nullptr;
}
