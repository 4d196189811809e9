// The logo over the main menu's dialogs (see LogoOverDialogs.h).

#include "LogoOverDialogs.h"

#include "GGame.h"
#include "KImage.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetEdit.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"
#include "WidgetClearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace menutest {

namespace {

/** The pictures the dialogs are drawn on: the big TV screen and the message box; and the small
 *  screen that frames parts of them. The logo may lie over their rims, not over what they hold. */
constexpr int32_t kDialogPictures[] = {25, 57};
// Left out of kDialogPictures because a dialog is not located by this picture: dialogPictureIn
// passes over it, while isFrame still keeps it from being measured.
constexpr int32_t kFramePicture = 26;
/** The layers of the menu's dialogs: the resume panel, the requesters and the game service's
 *  panels, the shake and music panels. */
constexpr int32_t kDialogLayers[] = {2, 10, 22};
/** A pixel of the logo's ink, and one it covers whole. */
constexpr uint32_t kInkAlpha = 128, kOpaqueAlpha = 255;
/** The mean difference from the logo's pixels below which the frame shows the logo. */
constexpr double kLogoShown = 8;

// Goes by which loaded picture the widget shows, comparing pointers with the game's picture table,
// so its layer and size play no part.
bool isDialogPicture(const KWidget &widget) {
    const auto *lpGraphic = dynamic_cast<const KWidgetGraphic *>(&widget);
    if (!lpGraphic)
        return false;
    return std::any_of(std::begin(kDialogPictures), std::end(kDialogPictures),
                       [&](int32_t nId) { return lpGraphic->_lpPicture == GGame::_lpGfx[nId]; });
}

bool isFrame(const KWidget &widget) {
    const auto *lpGraphic = dynamic_cast<const KWidgetGraphic *>(&widget);
    return lpGraphic && (isDialogPicture(widget) || lpGraphic->_lpPicture == GGame::_lpGfx[kFramePicture]);
}

// The order of the casts picks the wording. measure passes only texts, buttons, fields and
// graphics, so whatever reaches the last line is a graphic.
std::string nameOf(KWidget &widget) {
    if (auto *lpText = dynamic_cast<KWidgetText *>(&widget))
        return std::string("the text \"") + lpText->_szText + "\"";
    if (auto *lpButton = dynamic_cast<KWidgetButton *>(&widget))
        return std::string("the button \"") + (lpButton->_lpText ? lpButton->_lpText->_szText : "") + "\"";
    if (dynamic_cast<KWidgetEdit *>(&widget))
        return "a field";
    return "a picture";
}

// Walks the widget tree depth first and narrows room to the smallest distance between an inked
// logo pixel and a drawn widget's ink. Frames and plain containers are not measured themselves,
// but their children are.
void measure(KWidget &widget, const KImage &logo, LogoRoom &room) {
    // A hidden or wholly faded widget takes its whole subtree out of the measurement.
    if (!widget._bVisible || widget._fBlendingFactor <= 0)
        return;
    const bool bDrawn = dynamic_cast<KWidgetText *>(&widget) || dynamic_cast<KWidgetButton *>(&widget) ||
                        dynamic_cast<KWidgetEdit *>(&widget) ||
                        (dynamic_cast<KWidgetGraphic *>(&widget) && !isFrame(widget));
    if (bDrawn) {
        const textfit::Rect ink = clearance::inkOf(widget);
        if (ink.empty())
            return;
        room.nMeasured++;
        const uint32_t *lpPixels = logo.getPixels();
        for (uint32_t y = 0; y < logo.getImageHeight(); y++)
            for (uint32_t x = 0; x < logo.getImageWidth(); x++) {
                // Alpha is the top byte; logo pixels with alpha 127 or less do not count as
                // covering anything.
                if ((lpPixels[y * logo.getImageWidth() + x] >> 24) < kInkAlpha)
                    continue;
                // Each logo pixel is a unit square on the game screen: pixel (10, 4) spans kLogoX
                // + 10 to kLogoX + 11 across and kLogoY + 4 to kLogoY + 5 down.
                const auto fx = static_cast<float>(kLogoX + x), fy = static_cast<float>(kLogoY + y);
                const float fApart = clearance::roomApart(textfit::Rect{fx, fy, fx + 1, fy + 1}, ink);
                // Strictly less, so of several widgets equally near, the first one walked keeps
                // its name in the report.
                if (fApart < room.fRoom) {
                    room.fRoom = fApart;
                    room.szNearest = nameOf(widget);
                }
            }
        // A button is measured once as a whole; its children would otherwise be counted again.
        if (dynamic_cast<KWidgetButton *>(&widget))
            return;
    }
    for (KObjectListable *p = widget._children._lpHead; p; p = p->_lpNext)
        measure(*static_cast<KWidget *>(p), logo, room);
}

/** The first of a dialog's pictures it is drawn on. */
const KWidget *dialogPictureIn(const KWidget &widget) {
    if (isDialogPicture(widget))
        return &widget;
    for (KObjectListable *p = widget._children._lpHead; p; p = p->_lpNext)
        if (const KWidget *lpFound = dialogPictureIn(*static_cast<const KWidget *>(p)))
            return lpFound;
    return nullptr;
}

} // namespace

// Mean absolute difference per colour channel between the frame and the logo, over the logo's
// opaque pixels inside rect. Zero means the logo shows unchanged. A single pixel off by 12 in one
// channel gives 12 / 3 = 4, still under kLogoShown.
double logoHiddenOver(const Frame &frame, const KImage &logo, const textfit::Rect &rect) {
    double fSum = 0;
    int32_t nPixels = 0;
    const uint32_t *lpPixels = logo.getPixels();
    for (uint32_t y = 0; y < logo.getImageHeight(); y++)
        for (uint32_t x = 0; x < logo.getImageWidth(); x++) {
            const uint32_t nLogo = lpPixels[y * logo.getImageWidth() + x];
            const int32_t sx = kLogoX + static_cast<int32_t>(x), sy = kLogoY + static_cast<int32_t>(y);
            // Only fully opaque pixels can be compared directly, since a translucent one is
            // blended with what lies under it. The rectangle's right and bottom edges are
            // exclusive.
            if ((nLogo >> 24) < kOpaqueAlpha || sx < rect.x1 || sx >= rect.x2 || sy < rect.y1 || sy >= rect.y2)
                continue;
            const uint32_t nShown = frame.at(sx, sy);
            for (int32_t nShift : {0, 8, 16})
                fSum += std::abs(static_cast<int32_t>(channel(nShown, nShift)) -
                                 static_cast<int32_t>(channel(nLogo, nShift)));
            nPixels += 3;
        }
    // A mean of absolute values cannot be negative, so -1 unmistakably says that no opaque logo
    // pixel fell inside the rectangle.
    return nPixels ? fSum / nPixels : -1;
}

LogoRoom roomFromLogo(KWidget &dialog, const KImage &logo) {
    LogoRoom room;
    measure(dialog, logo, room);
    return room;
}

// Positions and visibility are read from the live widget tree, so the frame must show the tree as
// it stands at the call; otherwise pixels and rectangles would not match.
std::vector<LogoOverDialog> logoOverShownDialogs(const Frame &frame, const KImage &logo) {
    std::vector<LogoOverDialog> seen;
    if (!GGame::_lpWidRoot)
        return seen;
    for (KObjectListable *p = GGame::_lpWidRoot->_children._lpHead; p; p = p->_lpNext) {
        auto *lpDialog = static_cast<KWidget *>(p);
        // A dialog still fading in is skipped, as its blended pixels would tell nothing certain
        // about which of the two lies on top.
        if (std::find(std::begin(kDialogLayers), std::end(kDialogLayers), lpDialog->_nLayer) == std::end(kDialogLayers) ||
            !lpDialog->_bVisible || lpDialog->_fBlendingFactor < 1)
            continue;
        const KWidget *lpPicture = dialogPictureIn(*lpDialog);
        if (!lpPicture)
            continue;
        float x = 0, y = 0;
        clearance::screenCorner(*lpPicture, x, y);
        // At rest on the screen, not above it waiting to slide in.
        if (y < 0 || y + lpPicture->_fHeight > 600)
            continue;
        LogoOverDialog dialog;
        const textfit::Rect picture{x, y, x + lpPicture->_fWidth, y + lpPicture->_fHeight};
        char szName[64];
        snprintf(szName, sizeof(szName), "the dialog on layer %d at (%.0f, %.0f)", lpDialog->_nLayer, x, y);
        dialog.szDialog = szName;
        dialog.fHidden = logoHiddenOver(frame, logo, picture);
        dialog.room = roomFromLogo(*lpDialog, logo);
        seen.push_back(dialog);
    }
    return seen;
}

// The assertion on an empty list ends only this function; the calling test runs on with the
// failure recorded.
void expectLogoOverDialog(const std::vector<LogoOverDialog> &seen, const std::string &szMoment) {
    ASSERT_FALSE(seen.empty()) << szMoment << ": no dialog at rest";
    for (const LogoOverDialog &dialog : seen) {
        printf("%s: the logo differs by %.1f from the frame over %s; %d of its widgets measured, the nearest, %s, "
               "%.0f pixels from the logo\n",
               szMoment.c_str(), dialog.fHidden, dialog.szDialog.c_str(), dialog.room.nMeasured,
               dialog.room.szNearest.c_str(), dialog.room.fRoom);
        // Needed beside the next check, because the -1 for no overlap would pass as less than
        // kLogoShown.
        EXPECT_GE(dialog.fHidden, 0) << szMoment << ": the logo lies nowhere over " << dialog.szDialog;
        EXPECT_LT(dialog.fHidden, kLogoShown) << szMoment << ": " << dialog.szDialog << " is drawn over the logo";
        // With nothing measured, the distance checked next would come from no widget at all.
        EXPECT_GT(dialog.room.nMeasured, 0) << szMoment;
        EXPECT_GE(dialog.room.fRoom, clearance::kLeastRoom)
            << szMoment << ": the logo covers " << dialog.room.szNearest << " of " << dialog.szDialog;
    }
}

} // namespace menutest
