// Texts' ink against their boxes (see TextInk.h).

#include "TextInk.h"

#include "MenuRunFixture.h"

#include "GGame.h"
#include "GLevel.h"
#include "GText.h"
#include "KWidget.h"
#include "KWidgetText.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace menutest {

namespace {

/** The grey the frame is cleared to, and how far a pixel must differ from it to be ink. */
constexpr int32_t kGrey = 128, kInkStep = 24;

bool isInk(uint32_t nPixel) {
    for (int32_t nShift : {0, 8, 16})
        if (std::abs(static_cast<int32_t>((nPixel >> nShift) & 0xFF) - kGrey) > kInkStep)
            return true;
    return false;
}

/** Clears the drawable to grey, runs lpDraw and reads the frame back: the bounding box of the
 *  pixels it changed, in game coordinates. */
InkBox inkOf(const std::function<void()> &lpDraw) {
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    const GLboolean bScissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kGrey / 255.0f, kGrey / 255.0f, kGrey / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    lpDraw();
    const Frame frame = grabFrame();
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    if (bScissor)
        glEnable(GL_SCISSOR_TEST);

    InkBox box;
    int32_t nX1 = frame.nWidth, nY1 = frame.nHeight, nX2 = -1, nY2 = -1;
    for (int32_t y = 0; y < frame.nHeight; y++)
        for (int32_t x = 0; x < frame.nWidth; x++)
            if (isInk(frame.pixels[static_cast<size_t>(y) * frame.nWidth + x])) {
                nX1 = std::min(nX1, x);
                nX2 = std::max(nX2, x);
                nY1 = std::min(nY1, y);
                nY2 = std::max(nY2, y);
            }
    if (nX2 < 0)
        return box;
    const float fScaleX = 800.0f / static_cast<float>(frame.nWidth);
    const float fScaleY = 600.0f / static_cast<float>(frame.nHeight);
    box = {true, nX1 * fScaleX, nY1 * fScaleY, (nX2 + 1) * fScaleX, (nY2 + 1) * fScaleY};
    return box;
}

/** A line that tells where the ink runs against its room; "" when it stays inside. */
std::string outOfPlace(const char *lpszText, const InkBox &ink, const InkBox &room, float fTolerance) {
    if (!ink.bInk || (ink.x1 >= room.x1 - fTolerance && ink.y1 >= room.y1 - fTolerance &&
                      ink.x2 <= room.x2 + fTolerance && ink.y2 <= room.y2 + fTolerance))
        return "";
    char szWhere[160];
    snprintf(szWhere, sizeof(szWhere), "\" inks (%.0f, %.0f)-(%.0f, %.0f), its box is (%.0f, %.0f)-(%.0f, %.0f)",
             ink.x1, ink.y1, ink.x2, ink.y2, room.x1, room.y1, room.x2, room.y2);
    return "\"" + std::string(lpszText) + szWhere;
}

void walk(KWidget *lpWidget, float fParentX, float fParentY, float fTolerance, std::vector<std::string> &out) {
    if (!lpWidget->_bVisible || lpWidget->_fBlendingFactor <= 0)
        return;
    const float x = fParentX + lpWidget->_fX, y = fParentY + lpWidget->_fY;
    auto *lpLabel = dynamic_cast<KWidgetText *>(lpWidget);
    const KWidget *lpParent = lpWidget->_lpParent;
    if (lpLabel && lpParent && lpLabel->_lpFont && lpLabel->_szText[0]) {
        // The label's own drawing, at full strength, where the screen has it.
        const InkBox ink = inkOf([&] { lpLabel->blit(x, y, 0, 0, lpLabel->_fWidth, lpLabel->_fHeight, 1); });
        const InkBox room = {true, fParentX, fParentY, fParentX + lpParent->_fWidth, fParentY + lpParent->_fHeight};
        const std::string szOut = outOfPlace(lpLabel->_szText, ink, room, fTolerance);
        if (!szOut.empty())
            out.push_back(szOut);
    }
    for (auto *lpChild = static_cast<KWidget *>(lpWidget->_children._lpHead); lpChild;
         lpChild = static_cast<KWidget *>(lpChild->_lpNext))
        walk(lpChild, x, y, fTolerance, out);
}

} // namespace

std::vector<std::string> labelsInkOutOfPlace(const KWidget *lpRoot, float fTolerance) {
    std::vector<std::string> out;
    if (lpRoot)
        walk(const_cast<KWidget *>(lpRoot), 0, 0, fTolerance, out);
    return out;
}

std::vector<std::string> bubbleInkOutOfPlace(const GTutorialBubble &bubble, float fTolerance) {
    if (!bubble.bVisible || bubble.fAlpha <= 0 || !GGame::_lpFontSmall)
        return {};
    char szText[GLevel::kBubbleTextSize];
    GLevel::bubbleText(bubble.nMessage, szText, sizeof(szText));
    // As the level lays out a bubble's text (inside the frame's rim, with the bubble's line
    // height), but the whole text: the level stops drawing lines past the bubble's height, so a
    // text longer than its bubble would lose its end there; drawn whole it inks below the box.
    const InkBox ink = inkOf([&] {
        float fQuality = 0, fHeight = 0;
        GLevel::blitJustifiedText(szText, GGame::_lpFontSmall, 20, true, bubble.fX + 42, bubble.fY + 40,
                                  bubble.fWidth - 88, 0, 0, 0, fQuality, fHeight);
    });
    const InkBox room = {true, bubble.fX, bubble.fY, bubble.fX + bubble.fWidth, bubble.fY + bubble.fHeight};
    const std::string szOut = outOfPlace(szText, ink, room, fTolerance);
    return szOut.empty() ? std::vector<std::string>{} : std::vector<std::string>{szOut};
}

} // namespace menutest
