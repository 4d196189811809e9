// Drawing the tutorial: the bouncing arrow of the steps that point at something, each bubble's
// framed window with its text, and the bubbles' buttons.

#include "GLevel.h"

#include "GGame.h"
#include "GLevelUi.h"
#include "GText.h"
#include "GTutorialArrows.h"
#include "KGraphic.h"
#include "KWidget.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

/** The frame's source columns and rows; the middle ones stretch. */
constexpr float kColumns[3][2] = {{12, 69}, {73, 184}, {188, 244}};
constexpr float kRows[3][2] = {{15, 61}, {65, 129}, {133, 180}};

// Draws the frame as nine pieces so that its corners keep their size while the edges and centre
// stretch to the bubble. A 338 by 215 bubble gets a middle piece of 225 by 122. Below 113 by 93
// the middle is clamped to 0 and the corners alone reach past the bubble.
void blitFrame(KGraphic *lpFrame, const GTutorialBubble &bubble) {
    // The fixed sizes equal the outer source spans (69 - 12 = 57, 244 - 188 = 56), so a change to
    // kColumns or kRows has to be repeated here.
    float fWidths[3] = {57, std::max(bubble.fWidth - 113, 0.0f), 56};
    float fHeights[3] = {46, std::max(bubble.fHeight - 93, 0.0f), 47};
    float y = bubble.fY;
    for (int32_t r = 0; r < 3; r++) {
        float x = bubble.fX;
        for (int32_t c = 0; c < 3; c++) {
            lpFrame->stretchAlphaRect(kColumns[c][0], kRows[r][0], kColumns[c][1], kRows[r][1], x, y, x + fWidths[c],
                                      y + fHeights[r], bubble.fAlpha, 0, false, false, 0, 0);
            x += fWidths[c];
        }
        y += fHeights[r];
    }
}

} // namespace

void GLevel::blitTutorial() {
    GState &s = state();
    if (!s.bTutorial)
        return;
    KGraphic *lpFrame = GLevelUi::picture(GLevelUi::kGfxTutorialFrame);
    // The arrow takes the stronger bubble's alpha, so it fades only as both bubbles do.
    float fBlend = std::max(s.bubble[0].fAlpha, s.bubble[1].fAlpha);
    for (const GTutorialArrow &arrow : kTutorialArrows) {
        if (arrow.nStep != s._nTutorialStep || !lpFrame)
            continue;
        // Back against its direction and forth again, 0 to 8 pixels.
        double p = std::fmod(_fTutorialClock * 0.3, 180.0) + 180.0;
        // The sine runs 0, -1, 0 over 600 clock units. At clock 300 the shift is -8, which puts
        // step 3's arrow (direction 270) at y 288 instead of 280.
        double fShift = 8 * std::sin(p * kDegrees);
        float x = arrow.x + static_cast<float>(fShift * std::cos(arrow.fDirection * kDegrees));
        float y = arrow.y + static_cast<float>(fShift * std::sin(arrow.fDirection * kDegrees));
        lpFrame->blitAlphaRectFxF(338, arrow.fTop, 370, arrow.fBottom, x, y, arrow.fAngle, 1, fBlend, false, false, 0,
                                  0);
    }
    GText *lpFont = GGame::_lpFontSmall;
    for (const GTutorialBubble &bubble : s.bubble) {
        if (bubble.fAlpha == 0)
            continue;
        if (lpFrame)
            blitFrame(lpFrame, bubble);
        char szText[kBubbleTextSize];
        bubbleText(bubble.nMessage, szText, sizeof(szText));
        float fQuality = 0, fHeight = 0;
        // The font is shared, so its blend goes back to 1 after the text; otherwise later texts
        // would be drawn faded.
        if (lpFont)
            lpFont->setBlend(bubble.fAlpha);
        blitJustifiedText(szText, lpFont, 20, true, bubble.fX + 42, bubble.fY + 40, bubble.fWidth - 88,
                          bubble.fHeight - 88, 0, 0, fQuality, fHeight);
        if (lpFont)
            lpFont->setBlend(1);
    }
    // Comes after the bubbles so that the buttons lie on top of the frames.
    KWidget::blitAllWidgets(6);
}
