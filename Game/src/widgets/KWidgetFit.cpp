// Labels fitted to their places, siblings at one size (see KWidgetFit.h).

#include "KWidgetFit.h"

#include "GText.h"
#include "GTextFit.h"
#include "GTextLine.h"
#include "KWidgetButton.h"
#include "KWidgetEdit.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace KWidgetFit {

namespace {

float labelWidth(const KWidgetText &label, float fZoom) {
    if (!label._lpFont || !label._szText[0])
        return 0;
    return std::max(0.0f, label._lpFont->getStringWidth(label._szText, label._fKerningArg, fZoom, false));
}

/** The smallest of the zooms fNeeded(i) that the first nCount of the things need (the null ones
 *  aside); 0 when none. */
template <class T, class F> float smallestNeeded(const std::vector<T *> &things, size_t nCount, F fNeeded) {
    float fZoom = 0;
    bool bFirst = true;
    for (size_t i = 0; i < things.size() && i < nCount; i++)
        if (things[i]) {
            const float fThing = fNeeded(i);
            fZoom = bFirst ? fThing : std::min(fZoom, fThing);
            bFirst = false;
        }
    return fZoom;
}

/** Draws each label at fZoom (none above its style's), its width that it measures then. */
float fitAll(const std::vector<KWidgetText *> &labels, float fZoom) {
    for (KWidgetText *lpLabel : labels)
        if (lpLabel) {
            lpLabel->fitZoom(std::min(fZoom, lpLabel->_fNominalZoom));
            lpLabel->_fWidth = labelWidth(*lpLabel, lpLabel->_fZoomArg);
        }
    return fZoom;
}

/** The buttons that have a label. */
std::vector<KWidgetButton *> labelled(const std::vector<KWidgetButton *> &buttons) {
    std::vector<KWidgetButton *> out;
    for (KWidgetButton *lpButton : buttons)
        if (lpButton && lpButton->_lpText)
            out.push_back(lpButton);
    return out;
}

/** The zoom a label needs for its ink to be no taller than fRoom. */
float zoomForHeight(const KWidgetText &label, float fRoom) {
    if (!label._lpFont || !label._szText[0])
        return label._fNominalZoom;
    // Scaled as a whole (as a zoomed label is drawn), its ink's height goes with its zoom.
    const GText::GInk ink = label._lpFont->getStringInk(label._szText, label._fKerningArg, label._fNominalZoom, false,
                                                        GText::Placement::Anchored);
    return ink.empty() ? label._fNominalZoom
                       : GTextFit::zoomToFit(ink.fBottom - ink.fTop, label._fNominalZoom, label._fNominalZoom, fRoom);
}

} // namespace

float labelRoom(const KWidgetButton &button) {
    const float fZoom = button._lpGraphic ? button._lpGraphic->_fZoom : 1;
    // The label is centred, moved by its offset: its far side comes that much nearer an end.
    return (button._fWidth - button._fHeight / 2) * fZoom - 2 * (std::fabs(button._fTextOffsetX) + kInkOverhang);
}

float neededZoom(const KWidgetText &label, float fRoom) {
    return GTextFit::zoomToFit(labelWidth(label, label._fNominalZoom), label._fNominalZoom, label._fNominalZoom, fRoom);
}

void fitButtonLabels(std::initializer_list<KWidgetButton *> buttons) {
    fitButtonLabels(std::vector<KWidgetButton *>(buttons));
}

void fitButtonLabels(const std::vector<KWidgetButton *> &buttons) {
    const std::vector<KWidgetButton *> withLabels = labelled(buttons);
    const float fZoom = smallestNeeded(withLabels, withLabels.size(), [&](size_t i) {
        return neededZoom(*withLabels[i]->_lpText, labelRoom(*withLabels[i]));
    });
    for (KWidgetButton *lpButton : withLabels)
        lpButton->fitTextZoom(std::min(fZoom, lpButton->_lpText->_fNominalZoom));
}

void fitButtonLabelsToFace(const std::vector<KWidgetButton *> &buttons, const GButtonFace &face) {
    const std::vector<KWidgetButton *> withLabels = labelled(buttons);
    const float fInkRoom = face.fBottom - face.fTop - 2 * face.fClearance;
    const float fZoom = smallestNeeded(withLabels, withLabels.size(), [&](size_t i) {
        const KWidgetText &label = *withLabels[i]->_lpText;
        return std::min(neededZoom(label, labelRoom(*withLabels[i])), zoomForHeight(label, fInkRoom));
    });
    for (KWidgetButton *lpButton : withLabels) {
        KWidgetText &label = *lpButton->_lpText;
        lpButton->fitTextZoom(std::min(fZoom, label._fNominalZoom));
        const GText::GInk ink = label.ink();
        if (ink.empty())
            continue;
        // The ink's middle on the face's, wherever the label's line puts it (the pressed look's
        // shift aside).
        const float fInkMiddle = label._fY - lpButton->_fPressOffsetY + (ink.fTop + ink.fBottom) / 2;
        lpButton->setTextOffset(lpButton->_fTextOffsetX,
                                lpButton->_fTextOffsetY + (face.fTop + face.fBottom) / 2 - fInkMiddle);
    }
}

float fitLabels(const std::vector<KWidgetText *> &labels, const std::vector<float> &rooms) {
    return fitAll(labels,
                  smallestNeeded(labels, rooms.size(), [&](size_t i) { return neededZoom(*labels[i], rooms[i]); }));
}

float fitLabelsBefore(const std::vector<KWidgetText *> &labels, const std::vector<float> &edges) {
    return fitAll(labels, smallestNeeded(labels, edges.size(), [&](size_t i) {
                      const KWidgetText &label = *labels[i];
                      return GTextFit::zoomToEndBefore(label._lpFont, label._szText, label._fKerningArg,
                                                       label._fNominalZoom, edges[i] - label._fX);
                  }));
}

void fitFieldText(KWidgetEdit &field, const char *lpszText) {
    const std::string szText = lpszText ? lpszText : "";
    const float fRoom = field.textRoom();
    // The field's text has the font's own size (zoom 1) as its style.
    field._fTextZoom = GTextFit::zoomToFit(field.textWidth(szText.c_str(), 1), 1, 1, fRoom);
    const std::string szShown = GTextFit::cutToFit(
        szText, fRoom, [&](const std::string &szPart) { return field.textWidth(szPart.c_str(), field._fTextZoom); },
        false);
    field.setText(szShown.c_str());
    // Its letters (their ink, accents and descenders included) in the middle of the field up
    // and down: the font's line puts them near its top.
    field._fTextShiftY = 0;
    if (field._lpFont) {
        const GText::GInk ink = field._lpFont->getStringInk(szShown.c_str(), field._fTextKerning, field._fTextZoom,
                                                            false, GText::Placement::FromLeft);
        if (!ink.empty())
            field._fTextShiftY = field._fFontHeight / 2 - (ink.fTop + ink.fBottom) / 2;
    }
}

std::vector<KWidgetText *> makeFittedLines(KWidget *lpParent, float x, float fMiddleY, float fWidth, float fLineHeight,
                                           GText *lpFont, const char *lpszText, float fKerning, float fZoom,
                                           bool bBreakAtSpaces) {
    std::vector<std::string> texts;
    const char *lpszCursor = lpszText ? lpszText : "";
    const float fWhole = lpFont ? std::max(0.0f, lpFont->getStringWidth(lpszCursor, fKerning, fZoom, false)) : 0;
    if (fWhole * GTextFit::legibleZoom(1) <= fWidth || !lpFont) {
        texts.emplace_back(lpszCursor);
    } else {
        GTextLine line;
        do {
            line.read(lpszCursor, lpFont, fKerning, fZoom, fWidth, bBreakAtSpaces, true);
            texts.emplace_back(line.szText);
        } while (*lpszCursor);
    }
    std::vector<KWidgetText *> labels;
    float y = fMiddleY - fLineHeight * static_cast<float>(texts.size()) / 2;
    for (const std::string &szText : texts) {
        auto *lpLabel = new KWidgetText(lpParent, x, y, fWidth, fLineHeight, 1.0f);
        lpLabel->setFont(lpFont);
        lpLabel->setKerning(fKerning);
        lpLabel->setZoom(fZoom);
        lpLabel->setText(szText.c_str());
        labels.push_back(lpLabel);
        y += fLineHeight;
    }
    fitLabels(labels, std::vector<float>(labels.size(), fWidth));
    for (KWidgetText *lpLabel : labels)
        centre(lpLabel, x, fWidth);
    return labels;
}

std::vector<KWidgetText *> labelsOf(const KWidget *lpParent) {
    std::vector<KWidgetText *> labels;
    if (lpParent)
        for (KWidget *lpChild = lpParent->_children._lpHead; lpChild; lpChild = static_cast<KWidget *>(lpChild->_lpNext))
            if (auto *lpLabel = dynamic_cast<KWidgetText *>(lpChild))
                labels.push_back(lpLabel);
    return labels;
}

void centre(KWidgetText *lpLabel, float fLeft, float fSpan) {
    if (lpLabel)
        lpLabel->setPosition(fLeft + (fSpan - lpLabel->_fWidth) / 2, lpLabel->_fY, lpLabel->_fWidth,
                             lpLabel->_fHeight);
}

} // namespace KWidgetFit
