// The text-fit check of one screen (see ScreenCheck.h).

#include "ScreenCheck.h"

#include "ArtLayout.h"
#include "DataPictures.h"
#include "GText.h"
#include "GWidgetNumber.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetEdit.h"
#include "KWidgetGraphic.h"
#include "KWidgetSlider.h"
#include "KWidgetText.h"
#include "TextInk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace textfit {

namespace {

std::string quoted(const char *lpszText) { return std::string("\"") + lpszText + "\""; }

std::string at(const char *lpszWhat, float x, float y) {
    char sz[128];
    snprintf(sz, sizeof(sz), "%s at (%.0f, %.0f)", lpszWhat, x, y);
    return sz;
}

/** A string drawn at this opacity (its blend times its colour's alpha) or less is not seen. */
constexpr float kUnseen = 0.01f;

/** The height of the font's capital "H" at zoom 1, the measure by which texts in different fonts
 *  are compared for size; 1 without one. */
float capitalHeight(GText *lpFont) {
    const char *lpszH = "H";
    int32_t nPage = 0;
    const int32_t nGlyph = lpFont ? lpFont->getCharIndex(lpszH, nPage, false) : -1;
    if (nGlyph < 0)
        return 1;
    const GFont &glyph = lpFont->_lpFontTable[nGlyph];
    return static_cast<float>(glyph.nY2 - glyph.nY1 + 1);
}

void setSqueeze(Text &text, const GlyphSpacing::Squeeze &squeeze) {
    text.fSqueeze = squeeze.fOverlap;
    text.fWordGap = squeeze.fWordGap;
}

/** The face of a card or full-screen panel that a picture widget at (x, y) shows, where its
 *  texts belong; none for any other picture. */
std::optional<Box> faceOf(const KWidget &widget, float x, float y) {
    const auto *lpPicture = dynamic_cast<const KWidgetGraphic *>(&widget);
    if (!lpPicture || lpPicture->_fSrcX != 0 || lpPicture->_fSrcY != 0)
        return std::nullopt;
    const std::string szName = pictureName(lpPicture->_lpPicture);
    const auto nOwner = reinterpret_cast<uintptr_t>(&widget);
    for (const artlayout::Card &card : artlayout::kCards)
        if (szName == card.lpszName) {
            const artlayout::Rect face = artlayout::cardFace(card);
            return Box{"card's face", Rect{x + face.x1, y + face.y1, x + face.x2, y + face.y2}, nOwner, true};
        }
    for (const artlayout::Panel &panel : artlayout::kPanels)
        if (szName == panel.lpszName) {
            const artlayout::Rect face = artlayout::panelFace(panel);
            return Box{"panel's face", Rect{x + face.x1, y + face.y1, x + face.x2, y + face.y2}, nOwner, true};
        }
    return std::nullopt;
}

/** The screen of a small screen picture (an inset) that a picture widget at (x, y) shows, scaled
 *  to the widget when it is stretched; none for any other picture. */
std::optional<Rect> insetFaceOf(const KWidget &widget, float x, float y) {
    const auto *lpPicture = dynamic_cast<const KWidgetGraphic *>(&widget);
    if (!lpPicture)
        return std::nullopt;
    const std::string szName = pictureName(lpPicture->_lpPicture);
    for (const artlayout::Inset &inset : artlayout::kInsets)
        if (szName == inset.lpszName) {
            const artlayout::Rect face = artlayout::insetFace(inset);
            const float sx = lpPicture->_bFit ? widget._fWidth / lpPicture->_fSrcW : 1;
            const float sy = lpPicture->_bFit ? widget._fHeight / lpPicture->_fSrcH : 1;
            return Rect{x + face.x1 * sx, y + face.y1 * sy, x + face.x2 * sx, y + face.y2 * sy};
        }
    return std::nullopt;
}

/** The face of the innermost card or full-screen panel that a widget at (x, y) or one of the
 *  widgets it lies in shows; none when it lies on none. */
std::optional<Box> faceAround(const KWidget &widget, float x, float y) {
    for (const KWidget *lpWidget = &widget; lpWidget; lpWidget = lpWidget->_lpParent) {
        if (std::optional<Box> face = faceOf(*lpWidget, x, y))
            return face;
        x -= lpWidget->_fX;
        y -= lpWidget->_fY;
    }
    return std::nullopt;
}

/** Whether every child of the widget is a label (the lines of a paragraph laid out there). */
bool holdsOnlyLabels(const KWidget &widget) {
    for (const KWidget *lpChild = widget._children._lpHead; lpChild;
         lpChild = static_cast<const KWidget *>(lpChild->_lpNext))
        if (!dynamic_cast<const KWidgetText *>(lpChild))
            return false;
    return true;
}

/** The rule under a card's caption that a picture widget at (x, y) shows; none for any other. */
std::optional<Rect> ruleOf(const KWidget &widget, float x, float y) {
    const auto *lpPicture = dynamic_cast<const KWidgetGraphic *>(&widget);
    if (!lpPicture)
        return std::nullopt;
    const std::string szName = pictureName(lpPicture->_lpPicture);
    for (const artlayout::Card &card : artlayout::kCards)
        if (szName == card.lpszName && card.bRule) {
            const artlayout::Rect rule = artlayout::cardRule(card);
            return Rect{x + rule.x1, y + rule.y1, x + rule.x2, y + rule.y2};
        }
    return std::nullopt;
}

/** The blend the tree draws a widget at: its blending factor times those of the widgets it lies
 *  in, as each is drawn. */
float blendOf(const KWidget &widget) {
    const float fAbove = widget._lpParent ? blendOf(*widget._lpParent) : 1;
    return std::clamp(fAbove * widget._fBlendingFactor, 0.0f, 1.0f);
}

/** Whether a button is drawn from the small strip, whose face is of its own kind. */
bool smallStrip(const KWidgetButton &button) {
    return button._lpGraphic && std::string(pictureName(button._lpGraphic->_lpPicture)) == "boutonsmall.tga";
}

} // namespace

const GlyphSpacing &FontSpacings::of(GText *lpFont) {
    std::unique_ptr<GlyphSpacing> &lpSpacing = _spacing[lpFont];
    if (!lpSpacing)
        lpSpacing = std::make_unique<GlyphSpacing>(lpFont);
    return *lpSpacing;
}

ScreenCheck::ScreenCheck(const std::string &szScreen, const std::string &szLanguage, FontSpacings &spacings,
                         TextRules rules)
    : _spacings(spacings), _rules(std::move(rules)) {
    _screen.szName = szScreen;
    _screen.szLanguage = szLanguage;
}

void ScreenCheck::addBox(const std::string &szName, const Rect &rect, bool bFramed) {
    _screen.boxes.push_back(Box{szName, rect, 0, bFramed});
}

void ScreenCheck::addBox(const Box &box) { _screen.boxes.push_back(box); }

bool ScreenCheck::Placed::drew(const DrawnText &text) const {
    return szText == text.szText && std::fabs(x - text.drawn.x) < 0.5f &&
           std::fabs(y - text.drawn.y) <= fHeight / 2 + 0.5f;
}

void ScreenCheck::addWidgets(const KWidget *lpRoot, const std::vector<DrawnText> &frame) {
    if (!lpRoot)
        return;
    _lpFrame = &frame;
    float x = 0, y = 0;
    std::vector<uintptr_t> owners;
    for (const KWidget *lpAbove = lpRoot->_lpParent; lpAbove; lpAbove = lpAbove->_lpParent) {
        x += lpAbove->_fX;
        y += lpAbove->_fY;
        owners.insert(owners.begin(), reinterpret_cast<uintptr_t>(lpAbove));
    }
    collectInsets(lpRoot, x, y);
    walk(lpRoot, x, y, owners);
    resolveNamed();
    _lpFrame = nullptr;
}

void ScreenCheck::resolveNamed() {
    for (const auto &[nText, nWidget] : _naming) {
        Text &text = _screen.texts[nText];
        const auto box = std::find_if(_screen.boxes.begin(), _screen.boxes.end(),
                                      [nWidget = nWidget](const Box &b) { return b.nOwner == nWidget; });
        if (box != _screen.boxes.end())
            text.named = *box;
        else
            _unseen.push_back(_screen.szName + " in " + _screen.szLanguage + ": \"" + text.szText +
                              "\" names a widget that shows nothing");
    }
    _naming.clear();
}

void ScreenCheck::collectInsets(const KWidget *lpWidget, float fParentX, float fParentY) {
    if (!lpWidget->_bVisible || lpWidget->_fBlendingFactor <= 0)
        return;
    const float x = fParentX + lpWidget->_fX, y = fParentY + lpWidget->_fY;
    if (std::optional<Rect> face = insetFaceOf(*lpWidget, x, y))
        _insets.push_back(Inset{Rect{x, y, x + lpWidget->_fWidth, y + lpWidget->_fHeight}, *face});
    for (const KWidget *lpChild = lpWidget->_children._lpHead; lpChild;
         lpChild = static_cast<const KWidget *>(lpChild->_lpNext))
        collectInsets(lpChild, x, y);
}

Rect ScreenCheck::widgetInk(KWidget &widget, float x, float y) {
    const float fMargin = std::max(widget._fWidth, widget._fHeight) / 2 + 8;
    return inkOf([&] { widget.blit(x, y, 0, 0, widget._fWidth, widget._fHeight, 1); },
                 Rect{x - fMargin, y - fMargin, x + widget._fWidth + fMargin, y + widget._fHeight + fMargin});
}

Rect ScreenCheck::sliderInk(KWidgetSlider &slider, float x, float y) {
    // The bar, and the button and knob over it anywhere along it (a knob not placed yet rides on
    // the button).
    const float fMargin = slider._fHeight + 16;
    return inkOf([&] {
        slider.blit(x, y, 0, 0, slider._fWidth, slider._fHeight, 1);
        for (auto *lpChild = static_cast<KWidget *>(slider._children._lpHead); lpChild;
             lpChild = static_cast<KWidget *>(lpChild->_lpNext)) {
            const float fTop = lpChild->_fX < -1000 && slider._lpButton ? slider._lpButton->_fY : lpChild->_fY;
            for (float fLeft : {0.0f, slider._fWidth - lpChild->_fWidth})
                lpChild->blitSubTree(lpChild->_nLayer, 0, 0, 800, 600, x + fLeft - lpChild->_fX, y + fTop - lpChild->_fY, 1);
        }
    }, Rect{x - fMargin, y - fMargin, x + slider._fWidth + fMargin, y + slider._fHeight + fMargin});
}

void ScreenCheck::walk(const KWidget *lpWidget, float fParentX, float fParentY, std::vector<uintptr_t> &owners) {
    // A widget at blend 0 hides what lies in it; a label at blend 0 is still drawn, unseen.
    if (!lpWidget->_bVisible || (lpWidget->_fBlendingFactor <= 0 && !dynamic_cast<const KWidgetText *>(lpWidget)))
        return;
    const float x = fParentX + lpWidget->_fX, y = fParentY + lpWidget->_fY;
    // A panel waiting off the screen (a card before it slides in) shows nothing.
    if (x >= kWholeScreen.x2 || y >= kWholeScreen.y2 || x + lpWidget->_fWidth <= kWholeScreen.x1 ||
        y + lpWidget->_fHeight <= kWholeScreen.y1)
        return;
    const auto nOwner = reinterpret_cast<uintptr_t>(lpWidget);
    owners.push_back(nOwner);
    auto *lpMutable = const_cast<KWidget *>(lpWidget);
    const Rect box{x, y, x + lpWidget->_fWidth, y + lpWidget->_fHeight};
    if (const auto *lpLabel = dynamic_cast<const KWidgetText *>(lpWidget)) {
        addLabel(*lpLabel, x, y, owners);
    } else if (auto *lpButton = dynamic_cast<KWidgetButton *>(lpMutable)) {
        Rect face = widgetInk(*lpButton->_lpGraphic, x + lpButton->_lpGraphic->_fX, y + lpButton->_lpGraphic->_fY);
        if (face.empty())
            face = box;
        const bool bLabelled = lpButton->_lpText && lpButton->_lpText->_szText[0];
        _screen.boxes.push_back(
            Box{bLabelled ? "button " + quoted(lpButton->_lpText->_szText) : at("the button", x, y), face, nOwner});
    } else if (auto *lpSlider = dynamic_cast<KWidgetSlider *>(lpMutable)) {
        _screen.boxes.push_back(Box{at("the slider", x, y), sliderInk(*lpSlider, x, y), nOwner});
    } else if (dynamic_cast<const GWidgetNumber *>(lpWidget)) {
        const Rect digits = widgetInk(*lpMutable, x, y);
        _screen.boxes.push_back(Box{at("the counter", x, y), digits.empty() ? box : digits, nOwner});
    } else if (std::optional<Rect> rule = ruleOf(*lpWidget, x, y)) {
        _screen.boxes.push_back(Box{"the divider under the caption", *rule, 0});
    } else if (dynamic_cast<const KWidgetEdit *>(lpWidget)) {
        _screen.boxes.push_back(Box{at("the field", x, y), box, nOwner});
        _fields.push_back(box);
        owners.pop_back();
        return; // its text scrolls inside it
    }
    for (const KWidget *lpChild = lpWidget->_children._lpHead; lpChild;
         lpChild = static_cast<const KWidget *>(lpChild->_lpNext))
        walk(lpChild, x, y, owners);
    owners.pop_back();
}

void ScreenCheck::addLabel(const KWidgetText &label, float x, float y, const std::vector<uintptr_t> &owners) {
    const KWidget *lpParent = label._lpParent;
    if (!label._lpFont || !label._szText[0] || !lpParent)
        return;
    _placed.push_back(Placed{label._szText, x, y, label._fHeight});
    Text text;
    text.szText = label._szText;
    text.nFlow = reinterpret_cast<uintptr_t>(lpParent);
    text.fLineY = y;
    if (std::optional<DrawnText> drawing = drawingOf(label, x, y)) {
        std::optional<Rect> ink = readBack(*drawing);
        if (!ink)
            return;
        text.ink = *ink;
    }
    text.owners = owners;
    text.fZoom = label._fZoomArg;
    text.fNominalZoom = label._fNominalZoom;
    text.fSize = label._fZoomArg * capitalHeight(label._lpFont);
    setSqueeze(text, _spacings.of(label._lpFont).squeeze(label._szText, label._fKerningArg, label._fZoomArg,
                                                         label.drawsAnchored() ? GText::Placement::Anchored
                                                                               : GText::Placement::FromLeft));
    const float px = x - label._fX, py = y - label._fY;
    // A label that starts on a small screen (an inset) belongs on its screen.
    const float fMiddleY = y + label._fHeight / 2;
    const auto inset = std::find_if(_insets.begin(), _insets.end(), [&](const Inset &i) {
        return x >= i.outer.x1 && x < i.outer.x2 && fMiddleY >= i.outer.y1 && fMiddleY < i.outer.y2;
    });
    if (std::optional<Box> room = _rules.widgetRoom ? _rules.widgetRoom(label) : std::nullopt) {
        text.room = room;
    } else if (inset != _insets.end() && !dynamic_cast<const KWidgetButton *>(lpParent)) {
        text.room = Box{"inset screen", inset->face, 0, true};
    } else if (const auto *lpButton = dynamic_cast<const KWidgetButton *>(lpParent)) {
        const uintptr_t nButton = reinterpret_cast<uintptr_t>(lpButton);
        for (const Box &box : _screen.boxes)
            if (box.nOwner == nButton) {
                const Rect &face = box.rect;
                if (x >= face.x2 - kInkTolerance) {
                    // A label beside its button's picture (a tick box's): the rest of the button.
                    text.room = Box{"button's place beside its picture",
                                    Rect{face.x2, py, px + lpButton->_fWidth, py + lpButton->_fHeight}, nButton};
                } else {
                    // Inside the brass rim round the face, as painted at the picture's size.
                    const float fZoom = lpButton->_lpGraphic && lpButton->_lpGraphic->_fZoom > 0
                                            ? lpButton->_lpGraphic->_fZoom
                                            : 1;
                    const float fRim = artlayout::buttonRim((face.y2 - face.y1) / fZoom) * fZoom;
                    char szFace[64];
                    snprintf(szFace, sizeof(szFace), "%.0f by %.0f button's face", lpButton->_fWidth,
                             lpButton->_fHeight);
                    text.room = Box{szFace, Rect{face.x1 + fRim, face.y1 + fRim, face.x2 - fRim, face.y2 - fRim},
                                    nButton, true, smallStrip(*lpButton) ? &kSmallButtonFace : nullptr};
                }
            }
        // The buttons of one size on a panel are siblings, whatever font each label is in.
        if (const KWidget *lpPanel = lpButton->_lpParent) {
            char szSize[32];
            snprintf(szSize, sizeof(szSize), "/%.0fx%.0f", lpButton->_fWidth, lpButton->_fHeight);
            text.szSizeGroup = at("the buttons of one size on the panel", px - lpButton->_fX, py - lpButton->_fY) +
                               "#" + std::to_string(reinterpret_cast<uintptr_t>(lpPanel)) + szSize;
        }
    } else if (std::optional<Box> face = faceOf(*lpParent, px, py)) {
        text.room = face;
    } else {
        text.room = Box{"panel", Rect{px, py, px + lpParent->_fWidth, py + lpParent->_fHeight},
                        reinterpret_cast<uintptr_t>(lpParent)};
    }
    // A room that is not itself a face lies on the face of the small screen, card or panel
    // round it, if any, clear of its frame.
    if (!text.room || !text.room->bFramed) {
        if (inset != _insets.end())
            text.frame = Box{"inset screen", inset->face, 0, true};
        else
            text.frame = faceAround(*lpParent, px, py);
    }
    // The lines of a paragraph (labels of one style in a widget that holds nothing else) are
    // siblings too.
    if (text.szSizeGroup.empty() && holdsOnlyLabels(*lpParent)) {
        char szStyle[48];
        snprintf(szStyle, sizeof(szStyle), "/%.3f", label._fNominalZoom);
        text.szSizeGroup = at("the lines of the paragraph", px, py) + "#" +
                           std::to_string(reinterpret_cast<uintptr_t>(lpParent)) + "/" +
                           std::to_string(reinterpret_cast<uintptr_t>(label._lpFont)) + szStyle;
    }
    if (_rules.sizeGroup) {
        std::string szGroup = _rules.sizeGroup(text.szText, label._lpFont);
        if (!szGroup.empty())
            text.szSizeGroup = std::move(szGroup);
    }
    if (const KWidget *lpNamed = _rules.namedWidget ? _rules.namedWidget(label) : nullptr) {
        text.fSpace = label._lpFont->getStringWidth(" ", label._fKerningArg, label._fZoomArg, false);
        _naming.emplace_back(_screen.texts.size(), reinterpret_cast<uintptr_t>(lpNamed));
    }
    _screen.texts.push_back(std::move(text));
}

std::optional<DrawnText> ScreenCheck::drawingOf(const KWidgetText &label, float x, float y) {
    const Placed placed{label._szText, x, y, label._fHeight};
    // The last drawn there lies over any drawn before it.
    if (_lpFrame)
        for (auto it = _lpFrame->rbegin(); it != _lpFrame->rend(); ++it)
            if (it->drawn.lpFont == label._lpFont && placed.drew(*it)) {
                _nFromFrame++;
                return *it;
            }
    _nDrawnAlone++;
    DrawnTexts alone;
    const_cast<KWidgetText &>(label).blit(x, y, 0, 0, label._fWidth, label._fHeight, blendOf(label));
    if (alone.texts().empty())
        return std::nullopt;
    return alone.texts().back();
}

std::optional<Rect> ScreenCheck::readBack(const DrawnText &text) {
    const GText::GDrawnString &s = text.drawn;
    if (text.opacity() <= kUnseen) {
        char szHow[128];
        snprintf(szHow, sizeof(szHow), "\" is drawn unseen at (%.0f, %.0f), at blend %.2f in a colour of alpha %.2f",
                 s.x, s.y, text.fBlend, text.alpha());
        _unseen.push_back(_screen.szName + " in " + _screen.szLanguage + ": \"" + text.szText + szHow);
        return std::nullopt;
    }
    return text.lpUnder ? inkOver([&] { text.drawAgain(); }, *text.lpUnder)
                        : inkOf([&] { text.drawAgain(); }, text.around());
}

void ScreenCheck::addDrawn(const std::vector<DrawnText> &texts) {
    std::vector<Placed> seen = _placed;
    for (const DrawnText &drawn : texts) {
        const GText::GDrawnString &s = drawn.drawn;
        if (drawn.szText.empty() || !s.lpFont)
            continue;
        if (std::any_of(seen.begin(), seen.end(), [&](const Placed &placed) { return placed.drew(drawn); }) ||
            std::any_of(_fields.begin(), _fields.end(), [&](const Rect &field) {
                return s.x >= field.x1 && s.x < field.x2 && s.y >= field.y1 && s.y < field.y2;
            }))
            continue;
        std::optional<Rect> ink = readBack(drawn);
        if (!ink)
            continue;
        seen.push_back(Placed{drawn.szText, s.x, s.y, 0});
        Text text;
        text.szText = drawn.szText;
        text.nFlow = reinterpret_cast<uintptr_t>(&texts);
        text.fLineY = s.y;
        text.ink = *ink;
        text.fZoom = s.fZoom;
        text.fNominalZoom = _rules.nominalZoom ? _rules.nominalZoom(drawn) : 1;
        text.fSize = s.fZoom * capitalHeight(s.lpFont);
        setSqueeze(text, _spacings.of(s.lpFont).squeeze(drawn.szText.c_str(), s.fKerning, s.fZoom, s.placement));
        if (_rules.drawnRoom)
            text.room = _rules.drawnRoom(drawn);
        if (_rules.sizeGroup)
            text.szSizeGroup = _rules.sizeGroup(text.szText, s.lpFont);
        _screen.texts.push_back(std::move(text));
    }
}

std::vector<std::string> ScreenCheck::faults() const {
    std::vector<std::string> out = _unseen;
    for (std::string &szFault : judge(_screen))
        out.push_back(std::move(szFault));
    return out;
}

} // namespace textfit
