// The texts and boxes of a view tree (see VrxTextFit.h).

#include "VrxTextFit.h"

#include "vrxAlertArt.h"
#include "vrxAlertView.h"
#include "vrxButton.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxScreenMap.h"
#include "vrxScrollView.h"
#include "vrxText.h"
#include "vrxView.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace vrxtextfit {

namespace {

/** Pictures up to this size (points) are boxes texts keep clear of; larger ones are backdrops. */
constexpr float kLargestBoxPicture = 200;
/** A button's title keeps this far from each end of a button whose picture's face is not known
 *  (its rounded edge, and more). */
constexpr float kButtonTitleInset = 8;

textfit::Rect toRect(const vrxRect &r) {
    return {r.origin.x, r.origin.y, r.origin.x + r.size.width, r.origin.y + r.size.height};
}

textfit::Rect intersect(const textfit::Rect &a, const textfit::Rect &b) {
    return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

/** The group of siblings a label belongs to: the title of a button among the buttons of one size
 *  in one view, or a label in one place of the views of one kind (a strip's games); "" for none. */
std::string siblingsOf(const vrxLabel &label) {
    const vrxView *lpAbove = label.superview();
    if (!lpAbove)
        return "";
    char szKey[96];
    if (dynamic_cast<const vrxButton *>(lpAbove)) {
        const vrxSize size = lpAbove->bounds().size;
        snprintf(szKey, sizeof(szKey), "#%p/%.0fx%.0f", static_cast<const void *>(lpAbove->superview()), size.width,
                 size.height);
        return std::string("the titles of the buttons of one size in one view") + szKey;
    }
    // A view of the kit's own kinds is a place, not one of many alike.
    const std::type_info &kind = typeid(*lpAbove);
    if (kind == typeid(vrxView) || kind == typeid(vrxImageView) || kind == typeid(vrxScrollView))
        return "";
    const auto &subviews = lpAbove->subviews();
    const auto it = std::find_if(subviews.begin(), subviews.end(), [&](const auto &lpSub) { return lpSub.get() == &label; });
    snprintf(szKey, sizeof(szKey), "#%s/%zd/%.1f", kind.name(), it - subviews.begin(), label.style().font.fSize);
    return std::string("the labels in one place of the views of one kind") + szKey;
}

class Walk {
public:
    /** Adds to screen; to lpLines, when given, each label's lines as laid out, for the language
     *  check. */
    Walk(textfit::Screen &screen, const Painted &painted, textfit::Screen *lpLines)
        : _screen(screen), _painted(painted), _lpLines(lpLines) {}

    void view(const vrxView &view, const vrxTransform &toScreen, const std::optional<textfit::Rect> &clip) {
        const vrxRect bounds = {view.bounds().origin, view.presentation().size};
        const textfit::Rect box = toRect(toScreen.applyToRect(bounds));
        const auto nOwner = reinterpret_cast<uintptr_t>(&view);
        _owners.push_back(nOwner);
        const bool bSmall = bounds.size.width <= kLargestBoxPicture && bounds.size.height <= kLargestBoxPicture;
        // A button's title is a label over it, its subview; a large button without a title is a
        // panel that takes taps (the weekly deal's), under its texts.
        if (const auto *lpButton = dynamic_cast<const vrxButton *>(&view)) {
            if (bSmall || !lpButton->currentTitle().empty())
                addBox("button \"" + lpButton->currentTitle() + "\"", box, clip, nOwner);
        } else if (const auto *lpLabel = dynamic_cast<const vrxLabel *>(&view)) {
            text(*lpLabel, bounds, toScreen, clip);
        } else if (dynamic_cast<const vrxImageView *>(&view) && bSmall) {
            addBox("a picture", box, clip, nOwner);
        }
        const size_t nFrames = _frames.size();
        if (const auto it = _painted.find(&view); it != _painted.end())
            for (const textfit::Box &part : it->second) {
                const textfit::Rect rect = toRect(toScreen.applyToRect(
                    vrxRect::make(part.rect.x1, part.rect.y1, part.rect.x2 - part.rect.x1, part.rect.y2 - part.rect.y1)));
                if (part.bFramed)
                    _frames.push_back(textfit::Box{part.szName, rect, nOwner, true});
                else
                    addBox(part.szName, rect, clip, 0);
            }
        std::optional<textfit::Rect> inner = clip;
        if (view.clipsToBounds())
            inner = clip ? intersect(*clip, box) : box;
        const auto *lpButton = dynamic_cast<const vrxButton *>(&view);
        for (const auto &lpSub : view.subviews()) {
            const vrxViewState &s = lpSub->presentation();
            if (lpSub->isHidden() || s.fAlpha <= 0)
                continue;
            if (lpButton && lpSub.get() == &lpButton->titleLabel()) {
                // The title as the button draws it, over its title's frame of the bounds now.
                _owners.push_back(reinterpret_cast<uintptr_t>(lpSub.get()));
                text(lpButton->titleLabel(), lpButton->titleFrame(), toScreen, inner);
                _owners.pop_back();
                continue;
            }
            const vrxRect sub = lpSub->bounds();
            const vrxTransform toCentre =
                vrxTransform::translation(-(sub.origin.x + s.size.width / 2), -(sub.origin.y + s.size.height / 2));
            const vrxTransform toParent =
                vrxTransform::translation(s.center.x, s.center.y).after(s.transform.after(toCentre));
            this->view(*lpSub, toScreen.after(toParent), inner);
        }
        _frames.resize(nFrames);
        _owners.pop_back();
    }

private:
    /** A box as far as it shows (none where a view cuts it away). */
    void addBox(const std::string &szName, const textfit::Rect &box, const std::optional<textfit::Rect> &clip,
                uintptr_t nOwner) {
        const textfit::Rect shown = clip ? intersect(box, *clip) : box;
        if (!shown.empty())
            _screen.boxes.push_back(textfit::Box{szName, shown, nOwner});
    }

    /** A text of a label or button: its whole extent (each line as wide as it measures, where
     *  the alignment puts it, the lines centred in the height), and how far its label cuts it. */
    void text(const vrxLabel &label, const vrxRect &bounds, const vrxTransform &toScreen,
              const std::optional<textfit::Rect> &clip) {
        const std::string &szText = label.text();
        const vrxTextStyle &style = label.style();
        const textfit::Rect box = toRect(toScreen.applyToRect(bounds));
        // A label that a view cuts away whole (on a page scrolled out of sight) is not shown.
        if (szText.empty() || bounds.size.width <= 0 || (clip && intersect(box, *clip).empty()))
            return;
        vrxTextStyle drawn = style;
        drawn.font.fSize = label.drawnFontSize();
        const float fLine = vrxText::lineHeight(drawn.font);
        textfit::Text text;
        text.szText = szText;
        std::vector<std::string> lines;
        if (style.nLines == 1 || style.lineBreak == vrxLineBreak::CLIP) {
            lines = {szText};
        } else {
            // Every line the text needs, and the most its label shows: as many as its height holds
            // (one at least), within the style's limit.
            lines = vrxText::breakLines(szText, drawn, bounds.size.width, 0);
            int32_t nShown = fLine > 0 ? std::max(1, static_cast<int32_t>(bounds.size.height / fLine + 1e-3f)) : 1;
            if (style.nLines > 0)
                nShown = std::min(nShown, style.nLines);
            if (static_cast<int32_t>(lines.size()) > nShown)
                text.szCut = "to " + std::to_string(nShown) + " of its " + std::to_string(lines.size()) +
                             " lines by its label";
        }
        float y = bounds.origin.y + (bounds.size.height - fLine * static_cast<float>(lines.size())) / 2;
        bool bFirst = true;
        for (const std::string &szLine : lines) {
            const float w = vrxText::measure(szLine, drawn.font).width;
            float x = bounds.origin.x;
            if (style.alignment == vrxTextAlignment::CENTER)
                x += (bounds.size.width - w) / 2;
            else if (style.alignment == vrxTextAlignment::RIGHT)
                x += bounds.size.width - w;
            const textfit::Rect line = toRect(toScreen.applyToRect(vrxRect::make(x, y, w, fLine)));
            text.ink = bFirst ? line
                              : textfit::Rect{std::min(text.ink.x1, line.x1), std::min(text.ink.y1, line.y1),
                                              std::max(text.ink.x2, line.x2), std::max(text.ink.y2, line.y2)};
            bFirst = false;
            if (_lpLines) {
                textfit::Text laidOut;
                laidOut.szText = szLine;
                laidOut.nFlow = reinterpret_cast<uintptr_t>(&label);
                laidOut.fLineY = y;
                _lpLines->texts.push_back(std::move(laidOut));
            }
            y += fLine;
        }
        textfit::Rect room = box;
        std::string szRoom = "label's box";
        // A button's title keeps clear of its ends, by the rim round the face of its picture where
        // that is known.
        const bool bOnFace = !_frames.empty() && _frames.back().nOwner == reinterpret_cast<uintptr_t>(label.superview());
        if (dynamic_cast<const vrxButton *>(label.superview()) && !bOnFace) {
            room.x1 += kButtonTitleInset;
            room.x2 -= kButtonTitleInset;
            szRoom = "button's face";
        }
        text.room = textfit::Box{clip ? szRoom + " in its clipping view" : szRoom, clip ? intersect(room, *clip) : room,
                                 _owners.back()};
        if (!_frames.empty())
            text.frame = _frames.back();
        text.owners = _owners;
        text.fZoom = style.font.fSize > 0 ? drawn.font.fSize / style.font.fSize : 1;
        text.fSize = drawn.font.fSize;
        text.szSizeGroup = siblingsOf(label);
        _screen.texts.push_back(std::move(text));
    }

    textfit::Screen &_screen;
    const Painted &_painted;
    textfit::Screen *_lpLines;
    std::vector<uintptr_t> _owners;
    /** The faces of the pictures the views walked into show, the innermost last. */
    std::vector<textfit::Box> _frames;
};

} // namespace

void addViews(textfit::Screen &screen, const vrxView &root, const Painted &painted, textfit::Screen *lpLines) {
    if (root.isHidden() || root.presentation().fAlpha <= 0)
        return;
    const vrxRect bounds = root.bounds();
    Walk(screen, painted, lpLines).view(root, vrxTransform::translation(-bounds.origin.x, -bounds.origin.y), std::nullopt);
}

std::vector<std::string> faultsOf(const std::string &szScreen, const std::string &szLanguage, const vrxView &root,
                                  const Painted &painted, const textfit::LanguageTexts *lpLanguage) {
    textfit::Screen screen;
    screen.szName = szScreen;
    screen.szLanguage = szLanguage;
    screen.fGamePixel = vrxScreenMap::kWidth / textfit::kGameScreenWidth;
    textfit::Screen lines;
    lines.szName = szScreen;
    lines.szLanguage = szLanguage;
    addViews(screen, root, painted, &lines);
    std::vector<std::string> faults = textfit::judge(screen);
    if (screen.texts.empty())
        faults.push_back(screen.szName + " in " + szLanguage + ": no text shows");
    // The language check reads the texts as their labels lay them out, line by line.
    if (lpLanguage)
        for (std::string &szFault : textfit::textsNotIn(lines, *lpLanguage))
            faults.push_back(std::move(szFault));
    return faults;
}

std::vector<std::string> faultsOfAlert(const std::string &szScreen, const std::string &szLanguage,
                                       const vrxAlertSpec &alert, const textfit::LanguageTexts &language) {
    const vrxAlertView view(alert, nullptr);
    // The faces inside the dark outlines of the panel and of its buttons.
    Painted faces;
    const auto face = [&](const vrxView &framed, float fOutline, const char *lpszName) {
        const vrxRect bounds = framed.bounds();
        faces[&framed].push_back(textfit::Box{lpszName,
                                              textfit::Rect{bounds.origin.x + fOutline, bounds.origin.y + fOutline,
                                                            bounds.maxX() - fOutline, bounds.maxY() - fOutline},
                                              0, true});
    };
    face(view.panel(), vrxAlertArt::kPanelOutline, "panel's face");
    for (const auto &lpButton : view.buttons())
        face(*lpButton, vrxAlertArt::kButtonOutline, "button's face");
    return faultsOf(szScreen, szLanguage, view, faces, &language);
}

std::vector<std::string> faultsOnEveryPage(const std::string &szScreen, const std::string &szLanguage,
                                           const vrxView &root, vrxScrollView &strip,
                                           const std::function<void()> &lpSettle, const Painted &painted,
                                           const textfit::LanguageTexts *lpLanguage) {
    std::vector<std::string> faults;
    const float fPageWidth = strip.frame().size.width;
    const int32_t nPages = fPageWidth > 0 ? static_cast<int32_t>(strip.contentSize().width / fPageWidth + 0.5f) : 0;
    for (int32_t nPage = 0; nPage < std::max(nPages, 1); nPage++) {
        strip.setContentOffset({nPage * fPageWidth, 0}, false);
        if (lpSettle)
            lpSettle();
        for (std::string &szFault :
             faultsOf(szScreen + ", page " + std::to_string(nPage + 1) + " of its games", szLanguage, root, painted,
                      lpLanguage))
            faults.push_back(std::move(szFault));
    }
    return faults;
}

} // namespace vrxtextfit
